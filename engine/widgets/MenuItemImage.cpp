/*
 * Builds a menu item from image file names: each name becomes a sprite, and MenuItemSprite takes
 * over from there, choosing which one shows.
 */
#include "engine/widgets/MenuItemImage.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace eng {

namespace {

// A sprite for a file name, or nothing for an empty name.
RefPtr<Node> imageFor(const std::string& file) {
    if (file.empty()) {
        return nullptr;
    }
    return Sprite::create(file);
}

} // namespace

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                            Callback callback) {
    // The empty disabled name becomes a null image, which the base class accepts.
    return create(normalFile, selectedFile, std::string(), std::move(callback));
}

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                            const std::string& disabledFile, Callback callback) {
    return eng::create<MenuItemImage>(normalFile, selectedFile, disabledFile, std::move(callback));
}

bool MenuItemImage::init(const std::string& normalFile, const std::string& selectedFile,
                         const std::string& disabledFile, Callback callback) {
    RefPtr<Node> normal = imageFor(normalFile);
    // Only the normal image is required. Without it init fails before the base class is set up;
    // null selected or disabled images are passed on as they are.
    if (!normal) {
        log("menu: no image for item \"%s\"", normalFile.c_str());
        return false;
    }
    return MenuItemSprite::init(normal, imageFor(selectedFile), imageFor(disabledFile), std::move(callback));
}

} // namespace eng
