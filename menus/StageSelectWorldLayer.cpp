/*
 * Builds one world's title and blocks off to the right, slides them in and out, and turns a press
 * into a change to the stage scene. The row-by-row order in which blocks are made is relied on
 * later, as it sets their delays in the animations. The moves are relative, so a page should enter
 * once from its waiting place before it leaves. A pick is checked first, then stored in
 * DataManager, and only then do the page and the surrounding StageSelect start to leave.
 */
#include "menus/StageSelectWorldLayer.h"

#include <cstdio>

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseAction.h"
#include "engine/core/Log.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "ui/MenuText.h"
#include "menus/SceneFlow.h"
#include "menus/StageSelect.h"
#include "ui/VisibleArea.h"
#include "progress/DataManager.h"
#include "sound/SoundManager.h"
#include "stage/GameScene.h"

namespace {

constexpr int kColumns = 4;
constexpr int kRows = 2;
constexpr float kBlockPitch = 330.0f;

eng::RefPtr<eng::FiniteTimeAction> delayedMove(float delay, float duration, eng::Vec2 delta, eng::Easing curve) {
    return eng::Sequence::create(
        {eng::DelayTime::create(delay), eng::EaseAction::create(eng::MoveBy::create(duration, delta), curve)});
}

} // namespace

eng::RefPtr<StageSelectWorldLayer> StageSelectWorldLayer::create() {
    return eng::create<StageSelectWorldLayer>();
}

bool StageSelectWorldLayer::init() {
    return Node::init();
}

std::string StageSelectWorldLayer::getWorldTitle(int world) {
    static const char* const kNormal[DataManager::kWorldCount] = {
        "WORLD 1 - NOT FOR NOOBS",     "WORLD 2 - GIVING UP YET?", "WORLD 3 - STILL HERE?",
        "WORLD 4 - IMPRESSIVE, A LIL", "WORLD 5 - HAVE YOU PAID?", "WORLD 6 - YOU MANIAC YOU",
    };
    static const char* const kNega[DataManager::kWorldCount] = {
        "WORLD -1 - SAME YET DIFFERENT", "WORLD -2 - HAVING FUN?", "WORLD -3 - RATE THIS GAME!",
        "WORLD -4 - BEAT MY MEDAL TIME", "WORLD -5 - IF YOU CAN",  "WORLD -6 - CONGRATS",
    };
    // Guards the table index: world 6 reads entry 5, while 0 and 7 get the fallback text.
    if (world < 1 || world > DataManager::kWorldCount) return "something is wrong";
    return DataManager::getInstance().isNega ? kNega[world - 1] : kNormal[world - 1];
}

void StageSelectWorldLayer::initWorld(int worldNumber) {
    const VisibleArea area = VisibleArea::current();
    // Stored before the blocks are added, since addBlock() works out each stage's record from it.
    world = worldNumber;

    titleLabel = MenuText::shadowed(getWorldTitle(world), 172, MenuText::kButtonShadow);
    MenuText::fitWidth(*titleLabel, MenuText::fitWidthOfScreen());
    titleLabel->setPosition(area.centre().x + area.width, area.top() - 120);
    addChild(titleLabel, 7);

    menu = eng::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu, 1);

    // Rows outside and columns inside append stages 1 to 8 in order.
    // StageSelect::lastOpenBlockItem() and the column delays on leaving depend on that.
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) addBlock(row, column);
    }
}

// Each block waits one screen width to the right of its place for the entry.
void StageSelectWorldLayer::addBlock(int row, int column) {
    const VisibleArea area = VisibleArea::current();
    const DataManager& data = DataManager::getInstance();
    // The stage counts from 1 within the world, the index from 0 across the worlds. World 3, row
    // 1, column 2 gives stage 4 + 2 + 1 = 7 and index 2 * 8 + 4 + 2 = 22.
    const int stage = kColumns * row + column + 1;
    const int index = (world - 1) * DataManager::kStagesPerWorld + kColumns * row + column;

    eng::RefPtr<StageSelectBlock> block = StageSelectBlock::create(world, stage, false, false, false, false);
    addChild(block, 2, stage + kBlockTagBase);
    if (index >= 0 && index < DataManager::kStageCount) {
        const auto slot = static_cast<std::size_t>(index);
        block->setUnlock(data.isNega ? data.negaStageState[slot] : data.stageState[slot]);
    } else {
        // A record of 0 is below the unlocked flag, so a world outside the table gets locked
        // blocks and no state is read.
        block->setUnlock(0);
    }

    eng::MenuItemImage* item = block->getMenuItem();
    // The item's tag is the bare stage number, which selectStage() reads back; the block's own tag
    // has kBlockTagBase added.
    item->setTag(stage);
    item->setCallback([this](eng::MenuItem* pressed) { selectStage(pressed); });
    menu->addChild(block->menuItem);
    blocks.push_back(block);

    // Columns stand at -495, -165, 165 and 495 from the centre, rows at +150 and -180.
    const eng::Vec2 place(area.centre().x - 495 + kBlockPitch * column, area.centre().y + 150 - kBlockPitch * row);
    block->placeAt(place + eng::Vec2(area.width, 0));
}

void StageSelectWorldLayer::moveBlock(StageSelectBlock& block,
                                      const std::function<eng::RefPtr<eng::FiniteTimeAction>()>& make) {
    // Calling make() twice gives each node an action object of its own; the equal delay and move
    // keep picture and touch target together.
    block.runAction(make());
    block.menuItem->runAction(make());
}

void StageSelectWorldLayer::animateComponentsIn(bool fromLeft) {
    const float width = VisibleArea::current().width;
    const float d = fromLeft ? -1.0f : 1.0f;
    if (fromLeft) {
        // The page waits one width to the right, so two widths back put it one width to the left.
        // With width 2000, a block bound for x 500 goes from 2500 to -1500, and the move of +2000
        // brings it to 500.
        titleLabel->setPosition(titleLabel->getPosition() + eng::Vec2(-2 * width, 0));
        for (const eng::RefPtr<StageSelectBlock>& block : blocks) {
            block->placeAt(block->getPosition() + eng::Vec2(-2 * width, 0));
        }
    }
    const eng::Vec2 delta(-width * d, 0);
    titleLabel->runAction(eng::EaseAction::create(eng::MoveBy::create(0.65f, delta), eng::Easing::BackOut));
    for (std::size_t n = 0; n < blocks.size(); ++n) {
        // Blocks enter one by one: the eighth waits 0.7 s and arrives after 1.05 s.
        const float delay = static_cast<float>(n) * 0.1f;
        moveBlock(*blocks[n], [&] { return delayedMove(delay, 0.35f, delta, eng::Easing::SineOut); });
    }
}

void StageSelectWorldLayer::animateComponentsOut(bool, bool toRight) {
    const float width = VisibleArea::current().width;
    const float d = toRight ? -1.0f : 1.0f;
    const eng::Vec2 delta(-width * d, 0);
    titleLabel->runAction(eng::EaseAction::create(eng::MoveBy::create(0.35f, delta), eng::Easing::BackOut));
    for (std::size_t n = 0; n < blocks.size(); ++n) {
        // The delay goes by column, so both rows leave together. The last column is out after
        // 0.225 + 0.225 = 0.45 s, before either StageSelect::kPageSwap or kPickToStage has run
        // out.
        const float delay = static_cast<float>(n % kColumns) * 0.075f;
        moveBlock(*blocks[n], [&] { return delayedMove(delay, 0.225f, delta, eng::Easing::SineIn); });
    }
}

// Picking a second block while the first one's way out runs would start a
// second scene change; only the first pick counts. A stage whose map the game
// cannot play is never left for: the stage select says so and stays (the
// map's faults are logged by the check).
void StageSelectWorldLayer::selectStage(eng::MenuItem* item) {
    // Null when the page has some other parent; a pick then works without the busy check and
    // without the message box.
    auto* stageSelect = dynamic_cast<StageSelect*>(getParent());
    if (stagePicked_ || !item || (stageSelect && stageSelect->busy)) return;
    const int stage = item->getTag();
    eng::log("load w%ds%d", world, stage);
    char mapFile[32];
    // World 3, stage 7 gives w3s7.tmx, in the normal and the Nega set alike.
    std::snprintf(mapFile, sizeof mapFile, "w%ds%d.tmx", world, stage);
    if (!GameScene::isMapPlayable(mapFile)) {
        eng::log("stage w%ds%d is not available: staying on the stage select", world, stage);
        if (stageSelect) stageSelect->showStageUnavailable();
        return;
    }
    // Set only after the check, so a refused stage leaves the page open to another pick.
    stagePicked_ = true;
    SoundManager::getInstance().playSFXFor(SFX_CLICK, -1, false);

    DataManager& data = DataManager::getInstance();
    // Stored before the delayed factory below runs. Stage and world count from 0 here: stage 7 of
    // world 3 is kept as 6 and 2.
    data.currentMapFile = mapFile;
    data.currentStage = stage - 1;
    data.currentWorld = world - 1;

    animateComponentsOut(false, false);
    if (stageSelect) stageSelect->leaveForStage();
    // The timer runs on this page, which must therefore stay in place for 0.65 s; leaveForStage()
    // sees to that by making a waiting swapInNewPage() return early.
    SceneFlow::replaceAfter(*this, kPickToStage, [] { return GameScene::createScene(); });
}
