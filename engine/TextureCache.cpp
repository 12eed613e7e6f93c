/*
 * Keeps one shared texture per image name and hands out a common placeholder for images that
 * cannot be loaded. addImage() looks in the map first, then load() finds the file and either
 * defers it by its header size or decodes it. Without a renderer, textures wait in the map, and
 * setRenderer() uploads them once one arrives.
 */
#include "engine/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <optional>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace eng {

namespace {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The size a PNG file states in its header (signature, then the IHDR chunk
// first, as the format requires); nothing for anything else.
std::optional<PixelSize> pngHeaderSize(const std::string& path) {
    constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The largest side a picture of ours could have, far above any.
    constexpr std::uint32_t kMaxSide = 1u << 15;
    std::array<unsigned char, 24> head{};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) {
        return std::nullopt;
    }
    // Bytes 8 to 11 hold the chunk length, so the chunk type starts at 12, the width at 16 and the
    // height at 20.
    if (!std::equal(kSignature.begin(), kSignature.end(), head.begin()) || head[12] != 'I' || head[13] != 'H' ||
        head[14] != 'D' || head[15] != 'R') {
        return std::nullopt;
    }
    // PNG stores numbers with the high byte first: 00 00 08 E0 gives 8 * 256 + 224 = 2272. Each
    // byte is widened before the shift, so a high first byte cannot overflow an int.
    const auto word = [&](int at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    const std::uint32_t width = word(16);
    const std::uint32_t height = word(20);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        return std::nullopt;
    }
    return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

} // namespace

TextureCache& TextureCache::getInstance() {
    // Never destroyed: a video device torn down at exit may still call in.
    static TextureCache* cache = new TextureCache();
    return *cache;
}

void TextureCache::setRenderer(SDL_Renderer* renderer) {
    if (renderer == renderer_) {
        return;
    }
    // GPU copies belong to the renderer that made them, so the old ones are released while
    // renderer_ still names it.
    if (renderer_ != nullptr) {
        Texture::releaseGpuCopies(renderer_);
    }
    renderer_ = renderer;
    if (renderer_ == nullptr) {
        return;
    }
    for (auto& [name, texture] : textures_) {
        texture->upload(renderer_);
    }
}

RefPtr<Texture> TextureCache::addImage(const std::string& name) {
    // A name that failed finds the placeholder here, so its file is not tried again until the
    // entry is removed.
    if (auto found = textures_.find(name); found != textures_.end()) {
        return found->second;
    }
    RefPtr<Texture> texture = load(name);
    // Null only when even the placeholder could not be made; nothing is stored then, and the next
    // call tries again.
    if (texture) {
        if (renderer_ != nullptr) {
            texture->upload(renderer_);
        }
        textures_[name] = texture;
    }
    return texture;
}

RefPtr<Texture> TextureCache::getTextureForKey(const std::string& name) const {
    auto found = textures_.find(name);
    return found != textures_.end() ? found->second : nullptr;
}

RefPtr<Texture> TextureCache::placeholder() {
    if (!placeholder_) {
        placeholder_ = RefPtr<Texture>::make();
        if (!placeholder_->initPlaceholder("placeholder")) {
            log("TextureCache: cannot make the placeholder image");
            placeholder_.reset();
        }
    }
    return placeholder_;
}

void TextureCache::removeTextureForKey(const std::string& name) {
    textures_.erase(name);
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the map's own reference. Entries that share the placeholder are also held by
    // placeholder_, so they stay.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

RefPtr<Texture> TextureCache::load(const std::string& name) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) {
        return placeholderFor(name, "missing");
    }
    // With nothing to upload to, the header's size is enough and decoding can wait. Other formats
    // and odd headers fall through to a full decode.
    if (renderer_ == nullptr) {
        if (const std::optional<PixelSize> size = pngHeaderSize(path)) {
            RefPtr<Texture> texture = RefPtr<Texture>::make();
            if (texture->initDeferred(path, name, size->width, size->height)) {
                return texture;
            }
        }
    }
    return decode(path, name);
}

RefPtr<Texture> TextureCache::decode(const std::string& path, const std::string& name) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr) {
        return placeholderFor(name, IMG_GetError());
    }
    RefPtr<Texture> texture = Texture::createFromSurface(surface, name);
    // Freed before the result is looked at, so the surface does not leak when the conversion
    // fails.
    SDL_FreeSurface(surface);
    return texture ? texture : placeholderFor(name, "cannot convert");
}

RefPtr<Texture> TextureCache::placeholderFor(const std::string& name, const char* why) {
    // insert reports true only for a new name, so each name is logged once, even if it is removed
    // and asked for again.
    if (reported_.insert(name).second) {
        log("TextureCache: image '%s' not loaded (%s); drawing a placeholder", name.c_str(), why);
    }
    return placeholder();
}

} // namespace eng
