/*
 * Builds a screen of option buttons whose captions are derived from the values in DataManager, and
 * links each button to a method through addButton. A switch changes its setting first and then
 * rewrites its own caption from the stored value, so the text follows the data. The reset takes a
 * longer path: resetData opens a message box and sets busy, and the box's answer either runs
 * confirmReset or just clears busy. While busy is set the switches, the reset and the way back
 * return early, and the navigator is given the same flag to check.
 */
#include "menus/GeneralOption.h"

#include <algorithm>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "menus/MenuKeys.h"
#include "ui/MenuText.h"
#include "menus/SceneFlow.h"
#include "menus/Title.h"
#include "ui/VisibleArea.h"
#include "progress/DataManager.h"
#include "sound/SoundManager.h"
#include "ui/GenericMessageBox.h"

namespace {

constexpr float kSwitchSize = 128.0f;
// The four switches stand in a grid of two columns and two rows around the
// centre line. Their texts are wider than the grid's 600-unit pitch, so the
// columns and rows move apart until the widest and tallest captions keep
// these gaps between them.
constexpr float kColumnGap = 110.0f;
constexpr float kRowGap = 30.0f;
constexpr float kLowerRowY = 600.0f;
constexpr float kMinColumnOffset = 300.0f;
constexpr float kMinRowPitch = 150.0f;
// The ghost switch sits on the centre line between "Back" (at 50, in 96)
// and the more-games button (at 350), clear of both.
constexpr float kGhostRowY = 196.0f;
// Taking the text size as its height, "Back" reaches 50 + 96 = 146 and this switch reaches 196 +
// 112 = 308, which leaves 50 below it and 42 above.
constexpr float kGhostSize = 112.0f;

// Measures a caption by building a throwaway label in the switches' own size and style. If no
// label can be made the size is zero, and switchGrid then falls back on its minimum spacing.
eng::Size captionSize(const char* text) {
    const eng::RefPtr<eng::Label> label = MenuText::shadowed(text, kSwitchSize, MenuText::kButtonShadow);
    return label ? label->getContentSize() : eng::Size(0, 0);
}

} // namespace

// Every caption a switch can show, both states.
GeneralOption::Grid GeneralOption::switchGrid() {
    float widest = 0.0f;
    float tallest = 0.0f;
    // Both states are measured because setString later changes a caption without moving its
    // button. The ghost captions are left out since that switch stands on the centre line, outside
    // the grid. A new grid switch needs its captions added here.
    for (const char* text : {soundCaption(0), soundCaption(1), musicCaption(0), musicCaption(1), efxCaption(0),
                             efxCaption(1), "RESET DATA"}) {
        const eng::Size size = captionSize(text);
        widest = std::max(widest, size.width);
        tallest = std::max(tallest, size.height);
    }
    // The offset is half the distance between columns, hence the division by two. With a widest
    // caption of 700 it is (700 + 110) / 2 = 405, so the columns stand 810 apart and 110 stays
    // free; with 400 it would be 255, and the minimum of 300 applies. A tallest caption of 140
    // gives a row pitch of 170 and an upper row at 770.
    return {std::max(kMinColumnOffset, (widest + kColumnGap) / 2), kLowerRowY,
            kLowerRowY + std::max(kMinRowPitch, tallest + kRowGap)};
}

eng::RefPtr<eng::Scene> GeneralOption::createScene() {
    return SceneFlow::sceneWith<GeneralOption>();
}

eng::RefPtr<GeneralOption> GeneralOption::create() {
    return eng::create<GeneralOption>();
}

const char* GeneralOption::soundCaption(int soundOn) {
    return soundOn != 0 ? "SOUND: ON" : "SOUND: OFF";
}

const char* GeneralOption::musicCaption(int musicOn) {
    return musicOn != 0 ? "MUSIC: ON" : "MUSIC: OFF";
}

// The stored flag is the reverse of the other three: 0 means high effects, and a nonzero value
// means low.
const char* GeneralOption::efxCaption(int lowEfx) {
    return lowEfx == 0 ? "EFX: HI" : "EFX: LOW";
}

const char* GeneralOption::ghostCaption(int ghostOn) {
    return ghostOn != 0 ? "GHOST: ON" : "GHOST: OFF";
}

bool GeneralOption::init() {
    if (!Node::init()) return false;
    const VisibleArea area = VisibleArea::current();
    const DataManager& data = DataManager::getInstance();
    const float cx = area.centre().x;
    const float y0 = area.bottom();
    busy = false;

    border = eng::Sprite::create("stage-select-border.png");
    border->setPosition(area.centre());
    addChild(border, 3);

    titleLabel = MenuText::heading("General Options", 172);
    titleLabel->setPosition(cx, area.top() - 250);
    titleLabel->setOpacity(0);
    addChild(titleLabel, 77);

    menu = eng::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu, 99);
    // addButton puts its item into `menu`, so the menu must be created before the first button.
    backItem = addButton("Back", 96, {cx, y0 + 50}, &GeneralOption::goToTitle);
    const Grid grid = switchGrid();
    const float left = cx - grid.columnOffset;
    const float right = cx + grid.columnOffset;
    soundItem = addButton(soundCaption(data.soundOn), kSwitchSize, {left, y0 + grid.lowerRowY},
                          &GeneralOption::toggleSound);
    musicItem = addButton(musicCaption(data.musicOn), kSwitchSize, {left, y0 + grid.upperRowY},
                          &GeneralOption::toggleMusic);
    efxItem = addButton(efxCaption(data.lowEfx), kSwitchSize, {right, y0 + grid.upperRowY}, &GeneralOption::toggleEFX);
    resetItem = addButton("RESET DATA", kSwitchSize, {right, y0 + grid.lowerRowY}, &GeneralOption::resetData);
    resetItem->setColor(eng::Color3B(255, 200, 200));
    moreItem = addButton("MORE GAMES BY HOLLOWPINE", 128, {cx, y0 + 350}, &GeneralOption::gotoMore);
    moreItem->setColor(eng::Color3B(215, 255, 200));
    // On a narrow screen the long caption shrinks, tap area and all.
    MenuText::fitWidth(*moreItem, MenuText::fitWidthOfScreen());
    ghostItem = addButton(ghostCaption(data.ghostOn), kGhostSize, {cx, y0 + kGhostRowY}, &GeneralOption::toggleGhost);
    navigator = MenuKeys::attach(*this, [this] { goToTitle(); });
    // Lets the navigator see that the confirmation is open; without it only the handlers' own
    // checks would hold back the keys.
    if (navigator) navigator->setBusyCheck([this] { return busy; });

    loadBG();
    runAction(eng::Sequence::create({eng::DelayTime::create(0.3f), eng::CallFunc::create([this] { animateComponentsIn(); })}));
    return true;
}

eng::RefPtr<eng::MenuItemLabel> GeneralOption::addButton(const char* text, float size, eng::Vec2 place,
                                                         void (GeneralOption::*action)()) {
    eng::RefPtr<eng::MenuItemLabel> item =
        MenuText::button(text, size, MenuText::kButtonShadow, [this, action](eng::MenuItem*) { (this->*action)(); });
    item->setAnchorPoint(eng::Vec2(0.5f, 0));
    item->setPosition(place);
    menu->addChild(item);
    return item;
}

void GeneralOption::loadBG() {
    backdrop.build(*this, MenuBackdrop::Variant::Menu);
}

void GeneralOption::animateComponentsIn() {
    titleLabel->runAction(eng::FadeIn::create(0.65f));
}

void GeneralOption::animateComponentsOut() {
    titleLabel->runAction(eng::FadeOut::create(0.3f));
}

// The caption is read back from DataManager after the toggle, as in toggleMusic, because
// SoundManager does the switching. toggleEFX and toggleGhost flip and save their flags themselves.
void GeneralOption::toggleSound() {
    if (busy) return;
    SoundManager::getInstance().toggleSFXVol();
    soundItem->setString(soundCaption(DataManager::getInstance().soundOn));
}

void GeneralOption::toggleMusic() {
    if (busy) return;
    SoundManager::getInstance().toggleBGMVol();
    musicItem->setString(musicCaption(DataManager::getInstance().musicOn));
}

void GeneralOption::toggleEFX() {
    if (busy) return;
    DataManager& data = DataManager::getInstance();
    // Anything other than 0 becomes 0, so the flag is 0 or 1 after a press whatever it held
    // before.
    data.lowEfx = data.lowEfx == 0 ? 1 : 0;
    data.saveSettings();
    efxItem->setString(efxCaption(data.lowEfx));
}

void GeneralOption::toggleGhost() {
    if (busy) return;
    DataManager& data = DataManager::getInstance();
    data.ghostOn = data.ghostOn == 0 ? 1 : 0;
    data.saveSettings();
    ghostItem->setString(ghostCaption(data.ghostOn));
}

void GeneralOption::resetData() {
    if (busy) return;
    eng::RefPtr<GenericMessageBox> box = GenericMessageBox::create();
    // Checked before busy is set: if the box could not be made, a set flag would have nothing to
    // clear it and the buttons would stay dead.
    if (!box) return;
    busy = true;
    SoundManager::getInstance().playSFXFor(SFX_CLICK, -1, false);
    // The first callback wipes the data and the second only releases the buttons. Each path has to
    // end with busy false, or the screen would stay locked.
    box->fullInit("<:r>All data will be reset.</r>\n\nConfirm?", [this] { confirmReset(); }, [this] { busy = false; },
                  true, true);
    // Under the parent the box is ordered against this whole screen, not among its children; the
    // screen itself is the host only when it has no parent.
    eng::Node* host = getParent() ? getParent() : this;
    host->addChild(box, 99999);
    box->show();
}

void GeneralOption::confirmReset() {
    SoundManager::getInstance().playSFXFor(SFX_CLICK, -1, false);
    // The data is reset before the scene change is requested, so the title is created from the
    // cleared state.
    DataManager::getInstance().resetData();
    SceneFlow::replace([] { return Title::createScene(); }, kResetFade);
    busy = false;
}

// Nothing to open: the button is shown as written and reacts to nothing.
void GeneralOption::gotoMore() {}

void GeneralOption::goToTitle() {
    // busy blocks leaving under an open confirmation, while leaving_ makes a second press during
    // the 0.4 second delay do nothing.
    if (busy || leaving_) return;
    leaving_ = true;
    SoundManager::getInstance().playSFXFor(SFX_CLICK, -1, false);
    animateComponentsOut();
    SceneFlow::replaceAfter(*this, 0.4f, [] { return Title::createScene(); });
}
