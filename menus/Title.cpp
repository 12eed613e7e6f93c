/*
 * Builds the main menu with its parts off screen or transparent, brings them in 0.3 s later and
 * sends each button to another scene. Save data is loaded first, because the figure and the totals
 * are read from DataManager. Each way out ends in leaveTo, which plays the closing animation and
 * swaps the scene 0.4 s later. Two flags guard the buttons: busy while a message box is open,
 * leaving_ from the first accepted way out onwards.
 */
#include "menus/Title.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseAction.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "menus/CharacterSelect.h"
#include "menus/ControlOption.h"
#include "menus/GeneralOption.h"
#include "menus/MenuKeys.h"
#include "ui/MenuText.h"
#include "menus/ShowcaseFigure.h"
#include "menus/StageSelect.h"
#include "ui/VisibleArea.h"
#include "progress/DataManager.h"
#include "sound/SoundManager.h"
#include "ui/GenericMessageBox.h"

namespace {

constexpr const char* kFrameStepKey = "playerUpdate";
// The music starts a few frames in, once the first picture is on screen:
// opening the sound device and the mixer's libraries would hold it up.
constexpr const char* kMusicKey = "music";
constexpr float kMusicDelay = 0.1f;
constexpr float kMoveDuration = 0.35f;
// The figure enters from 1300 left of the centre and runs 1250, so it stops 50 left of it, 100
// short of the portal at +50.
constexpr eng::Vec2 kFigureStart{-1300, 50};
constexpr eng::Vec2 kFigureRunIn{1250, 0};

// Start offsets of the buttons; the entry moves each by minus its offset.
constexpr eng::Vec2 kPlayOffset{0, -600};
constexpr eng::Vec2 kNegaOffset{0, -1000};
constexpr eng::Vec2 kCharacterOffset{0, -1000};
// The item is anchored by its right edge at right - 50, so this start puts that edge 450 past the
// screen and a label up to 450 wide waits unseen; kControlOffset mirrors it.
constexpr eng::Vec2 kOptionsOffset{500, 0};
constexpr eng::Vec2 kControlOffset{-500, 0};

eng::RefPtr<eng::FiniteTimeAction> delayedMove(float delay, float duration, eng::Vec2 delta) {
    return eng::Sequence::create(
        {eng::DelayTime::create(delay), eng::EaseAction::create(eng::MoveBy::create(duration, delta), eng::Easing::SineOut)});
}

} // namespace

eng::RefPtr<eng::Scene> Title::createScene() {
    return SceneFlow::sceneWith<Title>();
}

eng::RefPtr<Title> Title::create() {
    return eng::create<Title>();
}

bool Title::init() {
    if (!Node::init()) return false;
    busy = false;
    StageSelect::registerWithStage();
    // Must come before buildFigureAndPortal and updateMedalCounts, which read the selected
    // character and the totals from it.
    DataManager::getInstance().loadData();
    scheduleOnce([](float) { SoundManager::getInstance().playBGM(); }, kMusicDelay, kMusicKey);

    border = eng::Sprite::create("stage-select-border.png");
    border->setPosition(VisibleArea::current().centre());
    addChild(border, 3);
    buildFigureAndPortal();
    buildTitleWord();
    totalsRow.build(*this);
    buildButtons();
    addKeys();
    loadBG();
    // Writes into the labels that totalsRow.build made, so it has to follow that call.
    updateMedalCounts();

    runAction(eng::Sequence::create({eng::DelayTime::create(0.3f), eng::CallFunc::create([this] {
                                         animateComponentsIn();
                                         showSavesOffMessage();
                                     })}));
    schedule([this](float dt) { frameStep(dt); }, 0.0f, kFrameStepKey);
    return true;
}

void Title::buildFigureAndPortal() {
    const eng::Vec2 centre = VisibleArea::current().centre();
    // A null figure is accepted: the menu then runs without one, which is why later uses test it.
    figure = ShowcaseFigure::make(DataManager::getInstance().selectedChar);
    if (figure) {
        figure->setPosition(centre + kFigureStart);
        addChild(figure, 3);
    }
    portal = eng::Sprite::create("portal.png");
    portal->setPosition(centre + eng::Vec2(50, 50));
    portal->setOpacity(0);
    addChild(portal, 2);
}

void Title::buildTitleWord() {
    const VisibleArea area = VisibleArea::current();
    titleLabel = MenuText::heading("thornvale", 256);
    titleLabel->setPosition(area.centre().x, area.top() - 325);
    titleLabel->setOpacity(0);
    addChild(titleLabel, 77);
}

void Title::buildButtons() {
    const VisibleArea area = VisibleArea::current();
    const float cx = area.centre().x;
    menu = eng::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu, 99);
    playItem = addButton("-Play-", 102, {8, -8}, {0.5f, 0}, {cx, area.bottom() + 450}, kPlayOffset,
                         &Title::goToStageSelect);
    negaItem = addButton("-NEGA WORLD-", 102, {8, -8}, {0.5f, 0.5f}, {cx, area.bottom() + 375}, kNegaOffset,
                         &Title::goToNegaStageSelect);
    characterItem = addButton("Character", 86, MenuText::kButtonShadow, {0.5f, 0}, {cx, area.bottom() + 50},
                              kCharacterOffset, &Title::goToCharacterSelect);
    optionsItem = addButton("Options", 86, MenuText::kButtonShadow, {1, 0}, {area.right() - 50, area.bottom() + 50},
                            kOptionsOffset, &Title::resetData);
    controlItem = addButton("Control", 86, MenuText::kButtonShadow, {0, 0}, {area.left() + 50, area.bottom() + 50},
                            kControlOffset, &Title::goToControlOption);
}

// Needs menu to exist, since the item is added to it. The item is put at its start offset, not at
// its place: Play rests at bottom + 450 but begins at bottom - 150, and moveButtons covers the 600
// between.
eng::RefPtr<eng::MenuItemLabel> Title::addButton(const char* text, float size, eng::Vec2 shadow, eng::Vec2 anchor,
                                                 eng::Vec2 place, eng::Vec2 startOffset, void (Title::*action)()) {
    eng::RefPtr<eng::MenuItemLabel> item =
        MenuText::button(text, size, shadow, [this, action](eng::MenuItem*) { (this->*action)(); });
    item->setAnchorPoint(anchor);
    item->setPosition(place + startOffset);
    menu->addChild(item);
    return item;
}

void Title::addKeys() {
    navigator = MenuKeys::attach(*this, {});
    if (!navigator) return;
    // Both lambdas are asked later, so they see the current playItem and busy. leaving_ needs no
    // check here: a press after the first way out is turned away in the handlers or in leaveTo.
    navigator->setDefaultItem([this] { return playItem.get(); });
    navigator->setBusyCheck([this] { return busy; });
}

void Title::loadBG() {
    backdrop.build(*this, MenuBackdrop::Variant::Menu);
}

bool Title::isNegaUnlocked() const {
    return DataManager::getInstance().getCurrentTotalClear() >= kNegaUnlockClears;
}

void Title::updateMedalCounts() {
    const DataManager& data = DataManager::getInstance();
    // The order is that of the badge kinds 0 to 3: clear, trophy, gem, time.
    totalsRow.show({data.getCurrentTotalClear(), data.getCurrentTotalTrophy(), data.getCurrentTotalGem(),
                 data.getCurrentTotalTime()});
}

// sign +1 brings the buttons in from their start offsets, -1 sends them back.
void Title::moveButtons(float sign) {
    const bool entering = sign > 0;
    const float early = 0.05f;
    playItem->runAction(delayedMove(early, kMoveDuration, -kPlayOffset * sign));
    negaItem->runAction(delayedMove(early, kMoveDuration, -kNegaOffset * sign));
    // On the way in this button trails the others by 0.1 s. On the way out all five start at 0.05
    // s and take 0.35 s, so they are back at their start offsets at 0.4 s, which is kWayOutWait.
    characterItem->runAction(delayedMove(entering ? 0.15f : early, kMoveDuration, -kCharacterOffset * sign));
    optionsItem->runAction(delayedMove(early, kMoveDuration, -kOptionsOffset * sign));
    controlItem->runAction(delayedMove(early, kMoveDuration, -kControlOffset * sign));
}

// Meant to run once per scene: the moves are relative, so a second call would carry figure,
// buttons and totals past their places.
void Title::animateComponentsIn() {
    if (figure) {
        figure->runAction(eng::EaseAction::create(eng::MoveBy::create(0.65f, kFigureRunIn), eng::Easing::SineOut));
    }
    portal->runAction(eng::FadeIn::create(0.5f));
    titleLabel->runAction(eng::FadeIn::create(0.65f));
    moveButtons(1.0f);
    totalsRow.animateIn();
}

void Title::animateComponentsOut() {
    // Stopped first, because RemoveSelf takes the figure out of the scene after 0.15 s while the
    // RefPtr keeps it, and frameStep would go on using it.
    unschedule(kFrameStepKey);
    if (figure) {
        figure->runAction(eng::Sequence::create(
            {eng::EaseAction::create(eng::MoveBy::create(0.15f, eng::Vec2(50, 0)), eng::Easing::SineOut),
             eng::RemoveSelf::create()}));
    }
    portal->runAction(eng::FadeOut::create(0.35f));
    titleLabel->runAction(eng::FadeOut::create(0.3f));
    moveButtons(-1.0f);
    totalsRow.animateOut();
}

void Title::frameStep(float) {
    if (figure) figure->spitGlowStatic();
}

// A second press during the 0.4 s wait would start a second scene change;
// only the first way out counts.
void Title::leaveTo(SceneFlow::SceneFactory target) {
    if (leaving_) return;
    leaving_ = true;
    SoundManager::getInstance().playSFXFor(SFX_CLICK, -1, false);
    animateComponentsOut();
    SceneFlow::replaceAfter(*this, kWayOutWait, std::move(target));
}

void Title::goToStageSelect() {
    // leaving_ is tested here as well as in leaveTo, because the lines below change shared state.
    // Without it, Play followed by Nega within the 0.4 s would set isNega before the stage select
    // for the normal worlds is created.
    if (busy || leaving_) return;
    DataManager& data = DataManager::getInstance();
    data.currentWorld = data.getLatestWorldNormal();
    data.isNega = false;
    leaveTo([] { return StageSelect::createScene(); });
}

void Title::goToNegaStageSelect() {
    if (busy || leaving_) return;
    if (!isNegaUnlocked()) {
        showNegaLockedMessage();
        return;
    }
    DataManager& data = DataManager::getInstance();
    data.currentWorld = data.getLatestWorldNega();
    data.isNega = true;
    leaveTo([] { return StageSelect::createScene(); });
}

// No click here: the box clicks when it is dismissed.
void Title::showNegaLockedMessage() {
    eng::RefPtr<GenericMessageBox> box = GenericMessageBox::create();
    // busy is set only once the box exists; set earlier, a failed create would leave the buttons
    // dead with nothing to dismiss.
    if (!box) return;
    busy = true;
    // The 10 is spelled out in the text, so it has to change together with kNegaUnlockClears.
    box->fullInit("Clear 10 Stages to\nUnlock Nega World", {}, [this] { busy = false; }, false, true);
    eng::Node* host = getParent() ? getParent() : this;
    host->addChild(box, 99999);
    box->show();
}

void Title::showSavesOffMessage() {
    if (!eng::KeyValueStore::getInstance().takeOffDiskNotice()) return;
    eng::RefPtr<GenericMessageBox> box = GenericMessageBox::create();
    if (!box) return;
    // The box opens as the entry starts, so the buttons slide in meanwhile but ignore presses
    // until the callback clears busy.
    busy = true;
    box->fullInit("Your saved game cannot be read.\nPlaying on without saving.", {}, [this] { busy = false; }, false,
                  true);
    eng::Node* host = getParent() ? getParent() : this;
    host->addChild(box, 99999);
    box->show();
}

// Writes no shared state, so the leaving_ test inside leaveTo is enough; the two handlers after it
// work the same way.
void Title::goToCharacterSelect() {
    if (busy) return;
    leaveTo([] { return CharacterSelect::createScene(); });
}

void Title::resetData() {
    if (busy) return;
    leaveTo([] { return GeneralOption::createScene(); });
}

void Title::goToControlOption() {
    if (busy) return;
    leaveTo([] { return ControlOption::createScene(); });
}
