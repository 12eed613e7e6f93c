#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/core/Ref.h"

struct SDL_Renderer;

namespace eng {

class Texture;

// The process-wide store of images by file name.
//
// Images are found through FileUtils. With a renderer set they are decoded
// and copied to the GPU at once. With none (the stage tools, logic tests),
// a PNG is known by the size in its header and decoded only if its pixels
// are ever needed (Texture::ensurePixels, or a renderer set later), so sizes
// are known with no video and nothing is decoded that is never drawn.
// A PNG with a "Scale" text chunk (tEXt, keyword Scale, value N) is drawn
// N times its pixel size: smooth full-screen pictures are stored small.
//
// A missing or unreadable image gives the shared placeholder (a magenta and
// black checker) and one log line per name; it never fails.
class TextureCache final {
public:
    static TextureCache& getInstance();

    // The renderer to upload to; null drops the GPU copies of the old one.
    void setRenderer(SDL_Renderer* renderer);
    SDL_Renderer* renderer() const { return renderer_; }

    // The texture for image `name`, loaded on first use; null only when even
    // the placeholder cannot be made.
    RefPtr<Texture> addImage(const std::string& name);
    // The cached texture for `name`, or null; loads nothing.
    RefPtr<Texture> getTextureForKey(const std::string& name) const;
    RefPtr<Texture> placeholder();

    void removeTextureForKey(const std::string& name);
    // Drops the textures nothing else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t textureCount() const { return textures_.size(); }

private:
    TextureCache() = default;
    RefPtr<Texture> load(const std::string& name);
    RefPtr<Texture> decode(const std::string& path, const std::string& name, int scale);
    RefPtr<Texture> placeholderFor(const std::string& name, const char* why);

    SDL_Renderer* renderer_ = nullptr;
    std::map<std::string, RefPtr<Texture>> textures_;
    RefPtr<Texture> placeholder_;
    std::set<std::string> reported_;
};

} // namespace eng
