#pragma once

#include <string>

#include "engine/widgets/MenuItemImage.h"

// An image button that reports the finger going down on it and leaving it,
// not just a finished tap: the stage's run and jump buttons hold their action
// while pressed, and a finger sliding from one button to the next switches.
//
// Down: the down callback, from selected(). Up: the item's own callback
// (setCallback), from unselected(). A lift on the item also activates it, so
// the up callback then runs twice in a row: up actions must be idempotent.
// A disabled item calls neither.
class eMenuItemImage final : public eng::MenuItemImage {
public:
    // The pressed image doubles as the disabled one; no callbacks yet.
    // Null when the images cannot be set up.
    static eng::RefPtr<eMenuItemImage> create(const std::string& normalFile, const std::string& pressedFile);
    bool init(const std::string& normalFile, const std::string& pressedFile);

    void setOnDownCallback(Callback callback) { onDownCallback = std::move(callback); }

    void selected() override;
    void unselected() override;

    Callback onDownCallback;
};
