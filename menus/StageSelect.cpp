/*
 * Runs the world-by-world stage menu: pages of stage blocks slide in and out, while the buttons,
 * banner, rovers and backdrop belong to the screen itself. The shared state is `world`: a paging
 * button changes it first, then the enable checks, the backdrop tint and the delayed page swap
 * read it. The buttons are built off their places and reach them by relative moves, so where they
 * end depends on the moves run before. Once a way out has begun `leaving_` stops paging, and
 * `busy` holds presses back while a message box is open.
 */
#include "menus/StageSelect.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseAction.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "menus/MenuKeys.h"
#include "ui/MenuText.h"
#include "menus/SceneFlow.h"
#include "menus/Title.h"
#include "ui/VisibleArea.h"
#include "progress/DataManager.h"
#include "sound/SoundManager.h"
#include "stage/SceneFactory.h"
#include "ui/GenericMessageBox.h"

namespace {

constexpr eng::Color3B kDisabledText{75, 75, 75};
constexpr eng::Vec2 kBackOffset{-500, 0};
constexpr eng::Vec2 kMenuOffset{0, -500};
constexpr eng::Vec2 kNextOffset{500, 0};
constexpr eng::Vec2 kBannerOffset{0, 1500};
constexpr float kEntryDelay = 0.75f;
constexpr float kExitDelay = 0.05f;
constexpr float kMoveDuration = 0.35f;

// MoveBy adds delta to wherever the node stands when the delay ends, so repeated calls add up.
void moveAfter(eng::Node& node, float delay, eng::Vec2 delta) {
    node.runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay),
         eng::EaseAction::create(eng::MoveBy::create(kMoveDuration, delta), eng::Easing::SineOut)}));
}

} // namespace

eng::RefPtr<eng::Scene> StageSelect::createScene() {
    return SceneFlow::sceneWith<StageSelect>();
}

eng::RefPtr<StageSelect> StageSelect::create() {
    return eng::create<StageSelect>();
}

void StageSelect::registerWithStage() {
    // A maker that is already set is kept, so later visits to this screen change nothing.
    if (!SceneFactory::hasStageSelectMaker()) SceneFactory::setStageSelectMaker([] { return createScene(); });
}

bool StageSelect::init() {
    if (!Node::init()) return false;
    registerWithStage();
    const VisibleArea area = VisibleArea::current();
    // The stored world counts from 0 and pages count from 1: a stored 2 opens world 3.
    // StageSelectWorldLayer::selectStage() stores it the same way.
    world = DataManager::getInstance().currentWorld + 1;

    worldPage = StageSelectWorldLayer::create();
    worldPage->initWorld(world);
    addChild(worldPage, 99);

    border = eng::Sprite::create("stage-select-border.png");
    border->setPosition(area.centre());
    addChild(border, 3);
    menu = eng::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu, 99);
    // Needs `menu` from just above, and the two enable checks at the end need the buttons made
    // here.
    buildButtons();
    addKeys();
    buildNegaBanner();
    loadBG();

    // After this 0.5 s wait the last block arrives at 0.5 + 0.7 + 0.35 = 1.55 s and the buttons at
    // 0.5 + 0.75 + 0.35 = 1.6 s.
    runAction(eng::Sequence::create({eng::DelayTime::create(0.5f), eng::CallFunc::create([this] {
                                         worldPage->animateComponentsIn(false);
                                         animateComponentsIn();
                                     })}));
    buildRovers();
    checkEnableNextBtn();
    checkEnableBackBtn();
    return true;
}

void StageSelect::buildButtons() {
    const VisibleArea area = VisibleArea::current();
    backItem = MenuText::button("Back", 128, MenuText::kButtonShadow, [this](eng::MenuItem*) { btnBackCallback(); });
    backItem->setAnchorPoint(eng::Vec2(0, 0));
    // Final place plus offset: the item starts 500 left of its place, and the entry move takes the
    // offset off again.
    backItem->setPosition(eng::Vec2(area.left() + 50, area.bottom() + 50) + kBackOffset);

    menuItem = MenuText::button("Menu", 100, MenuText::kButtonShadow, [this](eng::MenuItem*) { btnMenuCallback(); });
    menuItem->setAnchorPoint(eng::Vec2(0.5f, 0));
    menuItem->setPosition(eng::Vec2(area.centre().x, area.bottom() + 50) + kMenuOffset);
    menuItem->setDisabledColor(kDisabledText);

    nextItem = MenuText::button("Next", 128, MenuText::kButtonShadow, [this](eng::MenuItem*) { btnNextCallback(); });
    nextItem->setAnchorPoint(eng::Vec2(1, 0));
    nextItem->setPosition(eng::Vec2(area.right() - 50, area.bottom() + 50) + kNextOffset);
    nextItem->setDisabledColor(kDisabledText);

    menu->addChild(backItem);
    menu->addChild(menuItem);
    menu->addChild(nextItem);
}

void StageSelect::addKeys() {
    navigator = MenuKeys::attach(*this, [this] { btnMenuCallback(); });
    if (!navigator) return;
    // The lambda looks up worldPage when it is called, so after a page swap it gives an item of
    // the new page, not of the removed one.
    navigator->setDefaultItem([this] { return lastOpenBlockItem(); });
    navigator->setBusyCheck([this] { return busy; });
}

eng::MenuItem* StageSelect::lastOpenBlockItem() const {
    if (!worldPage) return nullptr;
    // The page fills `blocks` in stage order, so searching from the back meets the highest open
    // stage first: with stages 1 to 3 open it returns the item of stage 3. The result is null when
    // no block is open.
    for (auto it = worldPage->blocks.rbegin(); it != worldPage->blocks.rend(); ++it) {
        eng::MenuItem* item = (*it)->getMenuItem();
        if (item && item->isEnabled()) return item;
    }
    return nullptr;
}

// The banner waits far above the screen; only the Nega set brings it down.
void StageSelect::buildNegaBanner() {
    const VisibleArea area = VisibleArea::current();
    // The black shadow and a soft dark plate keep the purple words apart from
    // world 6's purple.
    negaBanner = MenuText::shadowed("THIS IS NEGA WORLD", 96, MenuText::kHeadingShadow);
    if (eng::RefPtr<eng::Sprite> plate = eng::Sprite::create("hud-plate.png")) {
        const eng::Size text = negaBanner->getContentSize();
        const eng::Size picture = plate->getContentSize();
        // The scale divides by the picture's size, so an empty picture is left unscaled. The plate
        // reaches 110 past the text on the left and right, and 35 above and below.
        if (picture.width > 0 && picture.height > 0) {
            plate->setScaleX((text.width + 220) / picture.width);
            plate->setScaleY((text.height + 70) / picture.height);
        }
        plate->setPosition(text.width / 2, text.height / 2);
        negaBanner->addChild(plate, -1);
    }
    negaBanner->setPosition(eng::Vec2(area.centre().x, area.top() - 240) + kBannerOffset);
    negaBanner->setColor(eng::Color3B(175, 0, 175));
    negaBanner->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::TintTo::create(1.35f, eng::Color3B(100, 0, 100)), eng::TintTo::create(1.35f, eng::Color3B(200, 0, 200))})));
    addChild(negaBanner, 99);
}

void StageSelect::buildRovers() {
    const eng::Vec2 left(256, 162);
    const eng::Vec2 right(2039, 162);
    const eng::Vec2 route[2][2] = {{left, right}, {right, left}};
    const eng::Vec2 shift[2] = {{-500, 0}, {500, 0}};
    for (std::size_t i = 0; i < rovers.size(); ++i) {
        rovers[i] = eng::create<Rover>();
        // A rover that could not be made leaves its slot null and the other one still runs.
        if (!rovers[i]) continue;
        addChild(rovers[i], 3);
        rovers[i]->setStartEndPoint(route[i][0], route[i][1], 1.0f, 1.0f);
        rovers[i]->resetToStart();
        // The shift is added to the position left by resetToStart(), so it has to come after it.
        // The first rover is put 500 further left and the second 500 further right, while the end
        // points given above stay unshifted.
        rovers[i]->setPosition(rovers[i]->getPosition() + shift[i]);
        rovers[i]->startRoving();
    }
}

void StageSelect::loadBG() {
    backdrop.build(*this, MenuBackdrop::Variant::Menu);
    updateBGColor(true);
}

void StageSelect::updateBGColor(bool instant) {
    if (instant) {
        backdrop.setWorldColor(world);
    } else {
        backdrop.tintToWorldColor(world, MenuBackdrop::kWorldTintDuration);
    }
}

void StageSelect::checkEnableNextBtn() {
    const int clears = DataManager::getInstance().getCurrentTotalClear();
    // With 8 stages per world, going on from world 2 takes 16 clears. The last world has no next
    // page, whatever the count.
    nextItem->setEnabled(world < DataManager::kWorldCount && clears >= DataManager::kStagesPerWorld * world);
}

void StageSelect::checkEnableBackBtn() {
    backItem->setEnabled(world != 1);
}

void StageSelect::moveComponents(float sign, float delay) {
    // For "Back" the offset is -500 in x, so sign +1 moves it by +500 and cancels the offset from
    // buildButtons(), while -1 sends it out again.
    moveAfter(*backItem, delay, -kBackOffset * sign);
    moveAfter(*menuItem, delay, -kMenuOffset * sign);
    moveAfter(*nextItem, delay, -kNextOffset * sign);
    // The banner is built in the normal set too, but gets no move there and stays up.
    if (DataManager::getInstance().isNega) moveAfter(*negaBanner, delay, -kBannerOffset * sign);
}

void StageSelect::animateComponentsIn() {
    moveComponents(1.0f, kEntryDelay);
}

void StageSelect::animateComponentsOut() {
    moveComponents(-1.0f, kExitDelay);
}

void StageSelect::btnNextCallback() {
    if (leaving_ || busy) return;
    SoundManager::getInstance().playSFXFor(SFX_CLICK, -1, false);
    // Changed before the checks and changePage(), which read the new value. The upper limit comes
    // from checkEnableNextBtn(), which disables the item on the last world.
    world += 1;
    checkEnableNextBtn();
    checkEnableBackBtn();
    changePage(false, false);
}

void StageSelect::btnBackCallback() {
    if (leaving_ || busy) return;
    SoundManager::getInstance().playSFXFor(SFX_CLICK, -1, false);
    // World 1 has no page before it, so stepping back from it means leaving for the title.
    if (world == 1) {
        btnMenuCallback();
        return;
    }
    world -= 1;
    checkEnableNextBtn();
    checkEnableBackBtn();
    changePage(true, true);
}

void StageSelect::changePage(bool newPageFromLeft, bool oldPageToRight) {
    // "Back" passes true twice: the old page leaves to the right and the new one enters from the
    // left. "Next" does the reverse. The slowest blocks are out after 0.225 + 0.225 = 0.45 s, just
    // before the swap at 0.465 s.
    worldPage->animateComponentsOut(oldPageToRight, oldPageToRight);
    // Run on the old page: removing it with clean-up also drops a swap that a
    // second quick press queued on it, so only one new page ever arrives.
    worldPage->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kPageSwap),
         eng::CallFunc::create([this, newPageFromLeft] { swapInNewPage(newPageFromLeft); })}));
    updateBGColor(false);
}

// A stage picked on the leaving page has its way out running on that page:
// keep the page then, so the change of scene still happens.
void StageSelect::swapInNewPage(bool fromLeft) {
    if (leaving_) return;
    // This runs from an action on the old page, so the local reference keeps that page alive
    // through its own removal until the function ends.
    eng::RefPtr<StageSelectWorldLayer> oldPage = worldPage;
    oldPage->removeAllChildren(true);
    oldPage->removeFromParent(true);
    worldPage = StageSelectWorldLayer::create();
    // The world is read now, not at the press: two quick presses of "Next" from world 1 bring in
    // world 3's page and skip world 2's.
    worldPage->initWorld(world);
    worldPage->animateComponentsIn(fromLeft);
    addChild(worldPage, 99);
}

void StageSelect::btnMenuCallback() {
    if (leaving_ || busy) return;
    // Set first, so a page swap still waiting does nothing and further button presses are ignored.
    // The change to the title starts 0.35 + 0.35 = 0.7 s after the press.
    leaving_ = true;
    animateComponentsOut();
    worldPage->animateComponentsOut(true, true);
    runAction(eng::Sequence::create({eng::DelayTime::create(0.35f), eng::CallFunc::create([this] { goToTitle(); })}));
}

void StageSelect::goToTitle() {
    animateComponentsOut();
    SceneFlow::replaceAfter(*this, 0.35f, [] { return Title::createScene(); });
}

void StageSelect::leaveForStage() {
    leaving_ = true;
    // The buttons need 0.05 + 0.35 = 0.4 s, less than the page's kPickToStage of 0.65 s, so they
    // are out before the scene changes.
    animateComponentsOut();
}

// No click here: the box clicks when it is dismissed.
void StageSelect::showStageUnavailable() {
    if (busy) return;
    eng::RefPtr<GenericMessageBox> box = GenericMessageBox::create();
    if (!box) return;
    // Set only once the box exists, because the box's callback is what clears it; without a box
    // the screen would stay blocked.
    busy = true;
    box->fullInit(kUnavailableMessage, {}, [this] { busy = false; }, false, true);
    // On the parent, the box is a sibling of this whole screen, and its high order puts it in
    // front.
    eng::Node* host = getParent() ? getParent() : this;
    host->addChild(box, 99999);
    box->show();
}
