#pragma once

#include <functional>

#include "engine/input/NavDirection.h"
#include "engine/core/Node.h"

namespace eng {

// A button inside a Menu. The menu selects it when a touch lands or slides on
// it, unselects it when the touch slides off, lifts or is cancelled, and
// activates it when the touch lifts on it. Activation runs the callback,
// unless the item is disabled. Anchor (0.5, 0.5).
//
// Keys (MenuNavigator) add a focus beside that: focused() and unfocused()
// change the item's look only and never run a callback, so an item that acts
// on selected() or unselected() acts only when it is pressed.
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;

    static RefPtr<MenuItem> create(Callback callback = {});
    bool init() override;
    bool init(Callback callback);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    bool hasCallback() const { return static_cast<bool>(callback_); }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // A tap-only item is activated only by a touch that began on it: one
    // that slid onto it from another item and lifts there just lets it go.
    void setTapOnly(bool tapOnly) { tapOnly_ = tapOnly; }
    bool isTapOnly() const { return tapOnly_; }
    bool isSelected() const { return selected_; }

    virtual void selected();
    virtual void unselected();
    virtual void activate();

    // The keyboard focus came or went. By default it shows the pressed look.
    virtual void focused();
    virtual void unfocused();
    bool isFocused() const { return focused_; }
    // A direction key while focused: true when the item used it itself (a
    // paged row turns a page), so the focus stays where it is.
    virtual bool navigate(NavDirection) { return false; }

    // Whether a point in world space lies on the item's content rectangle
    // (edges included), whatever the transforms above it.
    virtual bool isUnderWorldPoint(Vec2 worldPoint);

protected:
    // Runs the callback with this item, if enabled; safe if the callback
    // replaces itself or removes the item.
    void runCallback();

private:
    Callback callback_;
    bool enabled_ = true;
    bool tapOnly_ = false;
    bool selected_ = false;
    bool focused_ = false;
};

} // namespace eng
