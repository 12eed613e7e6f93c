#pragma once

#include "engine/widgets/MenuItem.h"

namespace eng {

// A menu item that shows one of three nodes: the normal one, the selected one
// while pressed or focused, the disabled one while disabled. A missing selected or
// disabled node falls back to the normal one. The item takes the normal
// node's content size; the nodes are its children, laid over its content
// rectangle from the bottom-left corner.
class MenuItemSprite : public MenuItem {
public:
    static RefPtr<MenuItemSprite> create(const RefPtr<Node>& normal, const RefPtr<Node>& selected,
                                         const RefPtr<Node>& disabled = nullptr, Callback callback = {});
    using MenuItem::init; // the overloads below add to it, not hide it
    bool init(const RefPtr<Node>& normal, const RefPtr<Node>& selected, const RefPtr<Node>& disabled,
              Callback callback);

    void setNormalImage(const RefPtr<Node>& image);
    void setSelectedImage(const RefPtr<Node>& image);
    void setDisabledImage(const RefPtr<Node>& image);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;
    void focused() override;
    void unfocused() override;

private:
    void replaceImage(RefPtr<Node>& slot, const RefPtr<Node>& image);
    void showCurrentImage();

    RefPtr<Node> normal_;
    RefPtr<Node> selected_;
    RefPtr<Node> disabled_;
};

} // namespace eng
