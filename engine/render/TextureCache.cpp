#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>

#include "engine/platform/FileUtils.h"
#include "engine/render/ImageFile.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

struct PngHeader {
    int width = 0;
    int height = 0;
    int scale = 1; // design units per pixel along each side
};

// The largest side a picture of ours could have, far above any.
constexpr std::uint32_t kMaxSide = 1u << 15;
// How far into a file its text chunks are looked for (they come before the
// pixels, and ours are the first chunks after the header).
constexpr std::size_t kHeadBytes = 512;

std::uint32_t bigEndianWord(const unsigned char* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) |
           std::uint32_t{at[3]};
}

// A "Scale" text chunk before the pixels: a picture stored smaller than it
// is drawn (a smooth full-screen picture), each pixel covering scale x scale
// design units. 1 when there is none or it makes no sense.
int scaleFromTextChunks(const unsigned char* head, std::size_t size) {
    constexpr std::string_view kKeyword("Scale\0", 6);
    constexpr int kMaxScale = 16;
    std::size_t at = 33; // signature and IHDR
    while (at + 8 <= size) {
        const std::uint32_t length = bigEndianWord(head + at);
        const std::string_view type(reinterpret_cast<const char*>(head + at + 4), 4);
        if (type == "IDAT" || length > size) break;
        const std::size_t body = at + 8;
        if (type == "tEXt" && body + length <= size) {
            const std::string_view text(reinterpret_cast<const char*>(head + body), length);
            if (text.substr(0, kKeyword.size()) == kKeyword) {
                const std::string value(text.substr(kKeyword.size()));
                const int scale = std::atoi(value.c_str());
                return scale >= 1 && scale <= kMaxScale ? scale : 1;
            }
        }
        at = body + length + 4; // and the CRC
    }
    return 1;
}

// The size a PNG file states in its header (signature, then the IHDR chunk
// first, as the format requires), and its scale; nothing for anything else.
std::optional<PngHeader> readPngHeader(const std::string& path) {
    constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::array<unsigned char, kHeadBytes> head{};
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got < 24 || !std::equal(kSignature.begin(), kSignature.end(), head.begin()) || head[12] != 'I' ||
        head[13] != 'H' || head[14] != 'D' || head[15] != 'R') {
        return std::nullopt;
    }
    const std::uint32_t width = bigEndianWord(head.data() + 16);
    const std::uint32_t height = bigEndianWord(head.data() + 20);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        return std::nullopt;
    }
    return PngHeader{static_cast<int>(width), static_cast<int>(height), scaleFromTextChunks(head.data(), got)};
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
    if (auto found = textures_.find(name); found != textures_.end()) {
        return found->second;
    }
    RefPtr<Texture> texture = load(name);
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
    const std::optional<PngHeader> header = readPngHeader(path);
    if (renderer_ == nullptr && header) {
        RefPtr<Texture> texture = RefPtr<Texture>::make();
        if (texture->initDeferred(path, name, header->width, header->height)) {
            texture->setContentScale(header->scale);
            return texture;
        }
    }
    return decode(path, name, header ? header->scale : 1);
}

RefPtr<Texture> TextureCache::decode(const std::string& path, const std::string& name, int scale) {
    SDL_Surface* surface = imagefile::load(path);
    if (surface == nullptr) {
        return placeholderFor(name, SDL_GetError());
    }
    RefPtr<Texture> texture = Texture::createFromSurface(surface, name);
    SDL_FreeSurface(surface);
    if (!texture) {
        return placeholderFor(name, "cannot convert");
    }
    texture->setContentScale(scale);
    // Its GPU copy can be made again from the file, so the pixels need not stay.
    texture->rememberSource(path);
    return texture;
}

RefPtr<Texture> TextureCache::placeholderFor(const std::string& name, const char* why) {
    if (reported_.insert(name).second) {
        log("TextureCache: image '%s' not loaded (%s); drawing a placeholder", name.c_str(), why);
    }
    return placeholder();
}

} // namespace eng
