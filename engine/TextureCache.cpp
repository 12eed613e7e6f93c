#include "engine/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace eng {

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
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr) {
        return placeholderFor(name, IMG_GetError());
    }
    RefPtr<Texture> texture = Texture::createFromSurface(surface, name);
    SDL_FreeSurface(surface);
    return texture ? texture : placeholderFor(name, "cannot convert");
}

RefPtr<Texture> TextureCache::placeholderFor(const std::string& name, const char* why) {
    if (reported_.insert(name).second) {
        log("TextureCache: image '%s' not loaded (%s); drawing a placeholder", name.c_str(), why);
    }
    return placeholder();
}

} // namespace eng
