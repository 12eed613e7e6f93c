/*
 * Hands out shared fonts and atlases, making each on first request. A file name is resolved to a
 * path, and the path with the size forms the font's key. An atlas is then looked up by font and
 * blur.
 */
#include "engine/text/FontCache.h"

#include <cmath>

#include "engine/platform/FileUtils.h"

namespace eng {

FontCache& FontCache::getInstance() {
    static FontCache instance;
    return instance;
}

// Sizes that round to the same 1/64 pixel share a face.
std::string FontCache::fontKey(const std::string& path, float pixelSize) {
    // A size of 24 gives "path@1536"; 24.005 gives 1536.32, which rounds to the same key.
    return path + "@" + std::to_string(std::lround(pixelSize * 64.0f));
}

RefPtr<Font> FontCache::font(const std::string& fileName, float pixelSize) {
    if (failedFiles_.count(fileName)) return nullptr;
    const std::string path = FileUtils::getInstance().fullPathForFilename(fileName);
    if (path.empty()) {
        failedFiles_.insert(fileName);
        return nullptr;
    }
    const std::string key = fontKey(path, pixelSize);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;

    RefPtr<Font> font = create<Font>(path, pixelSize);
    if (!font) {
        // A bad size is the caller's fault, not the file's: only bad files are barred.
        if (pixelSize > 0.0f) failedFiles_.insert(fileName);
        return nullptr;
    }
    fonts_.emplace(key, font);
    return font;
}

RefPtr<GlyphAtlas> FontCache::atlas(const RefPtr<Font>& font, int blurRadius) {
    if (!font) return nullptr;
    // The font's address can serve as a key because the cached atlas holds a reference to its
    // font, so the address cannot be reused while the entry exists.
    const auto key = std::make_pair(static_cast<const Font*>(font.get()), blurRadius);
    auto found = atlases_.find(key);
    if (found != atlases_.end()) return found->second;
    RefPtr<GlyphAtlas> atlas = create<GlyphAtlas>(font, blurRadius);
    if (atlas) atlases_.emplace(key, atlas);
    return atlas;
}

void FontCache::clear() {
    atlases_.clear();
    fonts_.clear();
    failedFiles_.clear();
}

} // namespace eng
