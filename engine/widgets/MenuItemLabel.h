#pragma once

#include <string>

#include "engine/text/Label.h"
#include "engine/widgets/MenuItem.h"

namespace eng {

// A text button: a Label centred on the item. While disabled the label shows
// the disabled colour; while pressed or focused it grows a little. The
// item's content size follows the label's.
class MenuItemLabel : public MenuItem {
public:
    static constexpr float kSelectedZoom = 1.1f;

    static RefPtr<MenuItemLabel> create(const RefPtr<Label>& label, Callback callback = {});
    using MenuItem::init; // the overloads below add to it, not hide it
    bool init(const RefPtr<Label>& label, Callback callback);

    Label* getLabel() const { return label_.get(); }
    void setLabel(const RefPtr<Label>& label);
    // New text; the item's size follows.
    void setString(const std::string& text);
    const std::string& getString() const;

    void setDisabledColor(Color3B color);
    Color3B getDisabledColor() const { return disabledColor_; }

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;
    void focused() override;
    void unfocused() override;
    bool isUnderWorldPoint(Vec2 worldPoint) override;

private:
    void fitToLabel();
    void showEnabledState();
    void showPressedState();

    RefPtr<Label> label_;
    Color3B disabledColor_ = Color3B(126, 126, 126);
    Color3B enabledColor_;
};

} // namespace eng
