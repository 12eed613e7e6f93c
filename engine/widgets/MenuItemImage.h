#pragma once

#include <string>

#include "engine/widgets/MenuItemSprite.h"

namespace eng {

// A menu item made of image files: normal, pressed (selected) and disabled,
// each shown as a Sprite. An empty file name leaves that image out (the
// normal one shows instead). A missing file shows the placeholder picture.
class MenuItemImage : public MenuItemSprite {
public:
    static RefPtr<MenuItemImage> create(const std::string& normalFile, const std::string& selectedFile,
                                        Callback callback = {});
    static RefPtr<MenuItemImage> create(const std::string& normalFile, const std::string& selectedFile,
                                        const std::string& disabledFile, Callback callback = {});
    bool init(const std::string& normalFile, const std::string& selectedFile,
              const std::string& disabledFile, Callback callback = {});
};

} // namespace eng
