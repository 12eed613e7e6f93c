/*
 * Draws one stage's block and switches it between open and locked. init() lays out the number and
 * four badges around the block's middle, and setUnlock() then recolours them from a record whose
 * decimal digits serve as flags. The press target is created here but left for the page to add to
 * its menu, so enabling and placing have to address it apart from the child nodes.
 */
#include "menus/StageSelectBlock.h"

#include <cstdio>

#include "ui/MenuText.h"
#include "progress/DataManager.h"

namespace {

constexpr float kInset = 25.0f;
constexpr std::uint8_t kPressedOpacity = 175;
constexpr const char* kPadlockImage = "padlock.png";
// Light, so it reads on the grey block without outshining open blocks.
constexpr eng::Color3B kPadlockTint{215, 215, 215};
// Right of the stage number, between the clear badge and the bottom row.
constexpr eng::Vec2 kPadlockPlace{62, -4};
constexpr float kPadlockScale = 0.8f;

eng::RefPtr<eng::Sprite> badge(const char* image, eng::Vec2 anchor, eng::Vec2 position) {
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create(image);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    sprite->setOpacity(255);
    return sprite;
}

bool digitSet(std::int32_t record, std::int32_t flag) {
    // The flag must be a power of ten; it picks one decimal digit, and a digit other than 0 counts
    // as set. For record 10110, flag 100 gives 101 % 10 = 1, set, and flag 1000 gives 10 % 10 = 0,
    // not set.
    return (record / flag) % 10 != 0;
}

} // namespace

eng::RefPtr<StageSelectBlock> StageSelectBlock::create(int world, int stage, bool cleared, bool trophy, bool gems,
                                                       bool medal) {
    return eng::create<StageSelectBlock>(world, stage, cleared, trophy, gems, medal);
}

bool StageSelectBlock::init(int world, int stage, bool cleared, bool trophy, bool gems, bool medal) {
    if (!Node::init()) return false;
    menuItem = eng::MenuItemImage::create("stage-select-block.png", "stage-select-block.png");
    if (!menuItem) return false;
    if (eng::Node* pressed = menuItem->getSelectedImage()) pressed->setOpacity(kPressedOpacity);
    const eng::Size block = menuItem->getContentSize();

    // Two ints of up to 11 characters, the dash and the terminator take 24 bytes at most, so the
    // text is not cut.
    char number[32];
    std::snprintf(number, sizeof number, "%d-%d", world, stage);
    numberLabel = MenuText::label(number, 96);
    numberLabel->setAnchorPoint(eng::Vec2(0, 1));
    // Positions count from the block's middle: in a block 300 wide the label's left edge is at
    // -150 + 25 = -125.
    numberLabel->setPosition(-block.width / 2 + kInset, block.height / 2 - kInset);
    addChild(numberLabel);

    buildBadges(block);
    tintBadges(cleared, trophy, gems, medal);
    return true;
}

// Added in the order label, clear, gem, trophy, time.
void StageSelectBlock::buildBadges(eng::Size block) {
    const float top = block.height / 2 - kInset;
    const float bottom = -block.height / 2 + kInset;
    clearBadge = badge("stage-select-badge-clear.png", eng::Vec2(1, 1), eng::Vec2(block.width / 2 - kInset, top));
    gemBadge = badge("stage-select-badge-gem.png", eng::Vec2(0.5f, 0), eng::Vec2(0, bottom));
    trophyBadge = badge("stage-select-badge-trophy.png", eng::Vec2(0.5f, 0), eng::Vec2(-80, bottom));
    timeBadge = badge("stage-select-badge-time.png", eng::Vec2(0.5f, 0), eng::Vec2(80, bottom));
    addChild(clearBadge);
    addChild(gemBadge);
    addChild(trophyBadge);
    addChild(timeBadge);
}

void StageSelectBlock::tintBadges(bool cleared, bool trophy, bool gems, bool medal) {
    // Sets the four badges either way. showOpen() only lights badges, so the grey of an unset one
    // has to come from here or from showLocked().
    clearBadge->setColor(cleared ? kClearTint : kOffTint);
    trophyBadge->setColor(trophy ? kTrophyTint : kOffTint);
    gemBadge->setColor(gems ? kGemTint : kOffTint);
    timeBadge->setColor(medal ? kTimeTint : kOffTint);
}

void StageSelectBlock::setUnlock(std::int32_t record) {
    if (record >= DataManager::kUnlockedFlag) {
        showOpen(record);
    } else {
        showLocked();
    }
}

void StageSelectBlock::showOpen(std::int32_t record) {
    menuItem->setEnabled(true);
    if (padlock) padlock->setVisible(false);
    // Undoes the grey of an earlier showLocked().
    numberLabel->setColor(eng::Color3B::white());
    if (digitSet(record, DataManager::kClearedFlag)) clearBadge->setColor(kClearOpenTint);
    if (digitSet(record, DataManager::kTrophyFlag)) trophyBadge->setColor(kTrophyTint);
    if (digitSet(record, DataManager::kGemsFlag)) gemBadge->setColor(kGemTint);
    if (digitSet(record, DataManager::kMedalFlag)) timeBadge->setColor(kTimeTint);
}

void StageSelectBlock::showLocked() {
    // Reaches the number, the badges and a padlock made earlier, but not menuItem, which is no
    // child. The padlock therefore gets its own tint after this loop.
    for (const eng::RefPtr<eng::Node>& child : getChildren()) child->setColor(kOffTint);
    menuItem->setEnabled(false);
    // Made at the first lock and then kept: showOpen() hides it and a later lock shows it again.
    if (!padlock) {
        padlock = eng::Sprite::create(kPadlockImage);
        padlock->setPosition(kPadlockPlace);
        padlock->setScale(kPadlockScale);
        addChild(padlock);
    }
    padlock->setColor(kPadlockTint);
    padlock->setVisible(true);
}

void StageSelectBlock::placeAt(eng::Vec2 position) {
    setPosition(position);
    // Equal coordinates mean the same spot only while the block's parent and the item's menu share
    // an origin; the page's menu at (0, 0) provides that.
    menuItem->setPosition(position);
}
