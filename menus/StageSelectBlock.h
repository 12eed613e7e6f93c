#pragma once

#include <cstdint>

#include "engine/text/Label.h"
#include "engine/widgets/MenuItemImage.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"

// One stage on a world page: the block picture, the stage number "w-s" and
// four badges (cleared, trophy, all gems, medal time) coloured from the
// stage's packed record.
//
// The block's touch target, menuItem, is not its child: it lives in the
// page's menu. placeAt() puts both at the same spot, and whoever moves the
// block moves the item with it, so they always stand together.
class StageSelectBlock final : public eng::Node {
public:
    static constexpr eng::Color3B kOffTint{75, 75, 75};
    static constexpr eng::Color3B kClearTint{12, 245, 23};
    static constexpr eng::Color3B kClearOpenTint{0, 255, 0};
    static constexpr eng::Color3B kTrophyTint{235, 145, 23};
    static constexpr eng::Color3B kGemTint{15, 95, 235};
    static constexpr eng::Color3B kTimeTint{255, 255, 235};

    static eng::RefPtr<StageSelectBlock> create(int world, int stage, bool cleared, bool trophy, bool gems,
                                                bool medal);
    using eng::Node::init; // the overloads below add to it, not hide it
    bool init(int world, int stage, bool cleared, bool trophy, bool gems, bool medal);

    // Open (10000 or more): the item takes presses and the set flags light
    // their badges. Locked: everything grey, a padlock over the middle and the
    // item disabled.
    void setUnlock(std::int32_t record);
    eng::MenuItemImage* getMenuItem() const { return menuItem.get(); }

    // Places the block and its item together.
    void placeAt(eng::Vec2 position);

    eng::RefPtr<eng::MenuItemImage> menuItem;
    eng::RefPtr<eng::Sprite> clearBadge;
    eng::RefPtr<eng::Sprite> trophyBadge;
    eng::RefPtr<eng::Sprite> gemBadge;
    eng::RefPtr<eng::Sprite> timeBadge;
    eng::RefPtr<eng::Label> numberLabel;
    // Shown on a locked block only, over its middle.
    eng::RefPtr<eng::Sprite> padlock;

private:
    void buildBadges(eng::Size block);
    void tintBadges(bool cleared, bool trophy, bool gems, bool medal);
    void showOpen(std::int32_t record);
    void showLocked();
};
