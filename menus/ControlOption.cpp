/*
 * Builds a settings screen where a pressed button's tag is the value stored in DataManager, and
 * the preview is then laid out again from what was stored. A press goes from addChoice's callback
 * to setControllerSize or setControllerPos, which save and call resizeController; that method
 * takes no arguments and reads both settings back, so the write has to come first. The build steps
 * in init depend on one another: the menus hold the buttons, and the buttons, markers and captions
 * must exist before loadController makes its first layout. Once leaving_ is set by goToTitle,
 * further choices and a second exit are ignored.
 */
#include "menus/ControlOption.h"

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
#include "stage/ControllerLayout.h"

namespace {

constexpr float kChoiceSize = 96.0f;
// Out of 255, so the strips show at about a tenth of full opacity and the arrows, at 75, at a
// little under a third.
constexpr std::uint8_t kStripOpacity = 25;
constexpr std::uint8_t kArrowOpacity = 75;
constexpr float kCaptionRise = 625.0f;

} // namespace

eng::RefPtr<eng::Scene> ControlOption::createScene() {
    return SceneFlow::sceneWith<ControlOption>();
}

eng::RefPtr<ControlOption> ControlOption::create() {
    return eng::create<ControlOption>();
}

bool ControlOption::init() {
    if (!Node::init()) return false;
    const VisibleArea area = VisibleArea::current();
    border = eng::Sprite::create("stage-select-border.png");
    border->setPosition(area.centre());
    addChild(border, 3);

    titleLabel = MenuText::heading("Control Options", 172);
    titleLabel->setPosition(area.centre().x, area.top() - 250);
    // Starts invisible because animateComponentsIn, run 0.3 seconds after the build, fades it in.
    titleLabel->setOpacity(0);
    addChild(titleLabel, 77);

    buildMenus();
    buildChoiceButtons();
    buildMarkersAndCaptions();
    addKeys();
    loadBG();
    loadController();
    runAction(eng::Sequence::create({eng::DelayTime::create(0.3f), eng::CallFunc::create([this] { animateComponentsIn(); })}));
    return true;
}

void ControlOption::buildMenus() {
    const VisibleArea area = VisibleArea::current();
    menu = eng::Menu::create();
    controlsMenu = eng::Menu::create();
    jumpMenu = eng::Menu::create();
    for (const eng::RefPtr<eng::Menu>& each : {menu, controlsMenu, jumpMenu}) {
        // With the menus at the origin, an item's position inside its menu is also its position in
        // this node. moveMarker and placeCaptions rely on that when they copy item positions to
        // sprites and labels that are children of this node, so moving a menu would shift them
        // apart.
        each->setPosition(0, 0);
        addChild(each, 99);
    }
    backItem = MenuText::button("Back", 96, MenuText::kButtonShadow, [this](eng::MenuItem*) { goToTitle(); });
    backItem->setAnchorPoint(eng::Vec2(0.5f, 0));
    backItem->setPosition(area.centre().x, area.bottom() + 50);
    menu->addChild(backItem);
}

void ControlOption::buildChoiceButtons() {
    const eng::Vec2 centre = VisibleArea::current().centre();
    eng::RefPtr<eng::Label> sizeHeading = MenuText::shadowed("Size", 96, MenuText::kButtonShadow);
    sizeHeading->setPosition(centre + eng::Vec2(0, 180));
    addChild(sizeHeading, 6);
    eng::RefPtr<eng::Label> positionHeading = MenuText::shadowed("Position", 96, MenuText::kButtonShadow);
    positionHeading->setPosition(centre + eng::Vec2(0, -120));
    addChild(positionHeading, 7);

    // Small to large, left to right; the stored values are not in that order.
    const auto size = &ControlOption::setControllerSize;
    // Left to right the tags run 5, 4, 1, 2, 3, so pressing "l" stores 2 and pressing "xs" stores
    // 5. Changing a tag changes what an already saved setting selects.
    sizeItems[0] = addChoice("xs", centre + eng::Vec2(-400, 0), 5, size);
    sizeItems[1] = addChoice("s", centre + eng::Vec2(-200, 0), 4, size);
    sizeItems[2] = addChoice("m", centre, 1, size);
    sizeItems[3] = addChoice("l", centre + eng::Vec2(200, 0), 2, size);
    sizeItems[4] = addChoice("xl", centre + eng::Vec2(400, 0), 3, size);

    const auto position = &ControlOption::setControllerPos;
    // The array runs from "D" to "A" while the tags run from 1 at "A" to 4 at "D", so index 3
    // holds tag 1. Lookups compare tags and never use the index as the setting.
    positionItems[3] = addChoice("A", centre + eng::Vec2(-300, -300), 1, position);
    positionItems[2] = addChoice("B", centre + eng::Vec2(-100, -300), 2, position);
    positionItems[1] = addChoice("C", centre + eng::Vec2(100, -300), 3, position);
    positionItems[0] = addChoice("D", centre + eng::Vec2(300, -300), 4, position);
}

// Wraps the member function pointer in a callback that passes the pressed item on, which lets one
// handler serve a whole row and tell its buttons apart by tag. Needs `menu` to be built already.
eng::RefPtr<eng::MenuItemLabel> ControlOption::addChoice(const char* caption, eng::Vec2 place, int tag,
                                                         void (ControlOption::*action)(eng::MenuItem*)) {
    eng::RefPtr<eng::MenuItemLabel> item = MenuText::button(
        caption, kChoiceSize, MenuText::kButtonShadow, [this, action](eng::MenuItem* pressed) { (this->*action)(pressed); });
    // The bottom-centre anchor matches the one given to the markers, so a marker that takes over
    // an item's position lines up with it without an offset.
    item->setAnchorPoint(eng::Vec2(0.5f, 0));
    item->setPosition(place);
    item->setTag(tag);
    menu->addChild(item);
    return item;
}

// The markers stay at (0, 0) until a stored value names one of their buttons.
void ControlOption::buildMarkersAndCaptions() {
    for (eng::RefPtr<eng::Sprite>* marker : {&sizeMarker, &positionMarker}) {
        *marker = eng::Sprite::create("stage-select-block.png");
        (*marker)->setScaleX(0.5f);
        (*marker)->setScaleY(0.35f);
        (*marker)->setAnchorPoint(eng::Vec2(0.5f, 0));
        // At 50 the markers lie under the buttons, whose menu is at 99, so the captions stay
        // readable on top of them.
        addChild(*marker, 50);
    }
    for (eng::RefPtr<eng::Label>& caption : tapAreaLabels) {
        caption = MenuText::label("tap area", 92);
        caption->setRotation(-90);
        caption->setOpacity(125);
        addChild(caption, 77);
    }
}

void ControlOption::addKeys() {
    navigator = MenuKeys::attach(*this, [this] { goToTitle(); });
    // The default item is looked up through a callback, not fixed here, so it follows the size
    // stored at the time the navigator asks.
    if (navigator) navigator->setDefaultItem([this] { return chosenSizeItem(); });
}

// Returns a plain pointer to an item that sizeItems keeps alive, or null when the stored size
// matches none of the tags 1 to 5.
eng::MenuItem* ControlOption::chosenSizeItem() const {
    const int chosen = DataManager::getInstance().controllerSize;
    for (const eng::RefPtr<eng::MenuItemLabel>& item : sizeItems) {
        if (item->getTag() == chosen) return item.get();
    }
    return nullptr;
}

void ControlOption::loadBG() {
    backdrop.build(*this, MenuBackdrop::Variant::Menu);
}

// Faint, disabled copies of the stage's strips: they show the tap areas and
// let every touch through to the buttons beneath.
eng::RefPtr<eMenuItemImage> ControlOption::makePreviewStrip(eng::Menu& holder) {
    eng::RefPtr<eMenuItemImage> strip = eMenuItemImage::create("whitepixel.png", "whitepixel.png");
    strip->setOpacity(kStripOpacity);
    strip->setEnabled(false);
    holder.addChild(strip);
    return strip;
}

eng::RefPtr<eng::Sprite> ControlOption::makePreviewArrow(float rotation) {
    eng::RefPtr<eng::Sprite> arrow = eng::Sprite::create("btnLeft.png");
    arrow->setRotation(rotation);
    arrow->setOpacity(kArrowOpacity);
    addChild(arrow, 99);
    return arrow;
}

// Must run after buildMenus and buildMarkersAndCaptions: the strips go into controlsMenu and
// jumpMenu, and the closing resizeController moves the markers and captions. That call also plays
// the click once as the screen opens.
void ControlOption::loadController() {
    const VisibleArea area = VisibleArea::current();
    leftButton = makePreviewStrip(*controlsMenu);
    rightButton = makePreviewStrip(*controlsMenu);
    jumpButton = makePreviewStrip(*jumpMenu);
    // One left-pointing image serves all three arrows: turned by 180 degrees it points right, and
    // turned by 90 it serves the jump strip.
    leftButtonImage = makePreviewArrow(0);
    rightButtonImage = makePreviewArrow(180);
    jumpButtonImage = makePreviewArrow(90);

    // The stage's first, never-shown pass, then the real one.
    ControllerLayout::at(1.0f, 0.0f, ControllerLayout::kFirstPassJumpTopMargin, area.origin,
                         eng::Size(area.width, area.height))
        .apply(*leftButton, *rightButton, *jumpButton, *leftButtonImage, *rightButtonImage, *jumpButtonImage);
    resizeController();
}

// Finds the button by tag and stops at the first match. A value that no button carries leaves the
// marker where it was, which is (0, 0) if it has not been placed yet. N lets the five sizes and
// the four positions share the code.
template <std::size_t N>
void ControlOption::moveMarker(eng::Sprite& marker, const std::array<eng::RefPtr<eng::MenuItemLabel>, N>& items,
                               int value) {
    for (const eng::RefPtr<eng::MenuItemLabel>& item : items) {
        if (item->getTag() == value) {
            marker.setPosition(item->getPosition());
            return;
        }
    }
}

void ControlOption::resizeController() {
    SoundManager::getInstance().playSFXFor(SFX_CLICK, -1, false);
    const DataManager& data = DataManager::getInstance();
    const VisibleArea area = VisibleArea::current();
    const ControllerLayout layout = ControllerLayout::forSettings(data.controllerSize, data.controllerPos, area.origin,
                                                                  eng::Size(area.width, area.height));
    moveMarker(*sizeMarker, sizeItems, data.controllerSize);
    moveMarker(*positionMarker, positionItems, data.controllerPos);
    layout.apply(*leftButton, *rightButton, *jumpButton, *leftButtonImage, *rightButtonImage, *jumpButtonImage);
    // Has to follow apply, because the captions are placed from the strips' new positions.
    placeCaptions(layout.scale);
}

// Each caption stands upright in the middle of its strip's width.
void ControlOption::placeCaptions(float scale) {
    // The half width scales with the strip: for a strip 400 wide at scale 1.5 it is 300. The
    // captions go 300 to the right of the left and right strips' positions but 300 to the left of
    // the jump strip's, which extends leftwards from its position. The rise of 625 is not scaled.
    const float half = ControllerLayout::kStripWidth / 2 * scale;
    tapAreaLabels[0]->setPosition(leftButton->getPosition() + eng::Vec2(half, kCaptionRise));
    tapAreaLabels[1]->setPosition(rightButton->getPosition() + eng::Vec2(half, kCaptionRise));
    tapAreaLabels[2]->setPosition(jumpButton->getPosition() + eng::Vec2(-half, kCaptionRise));
}

// A null item or a press after leaving has begun changes nothing. Otherwise the tag is saved
// before the layout is redone, since resizeController reads the stored value.
void ControlOption::setControllerSize(eng::MenuItem* pressed) {
    if (leaving_ || !pressed) return;
    DataManager& data = DataManager::getInstance();
    data.controllerSize = pressed->getTag();
    data.saveSettings();
    resizeController();
}

void ControlOption::setControllerPos(eng::MenuItem* pressed) {
    if (leaving_ || !pressed) return;
    DataManager& data = DataManager::getInstance();
    data.controllerPos = pressed->getTag();
    data.saveSettings();
    resizeController();
}

void ControlOption::animateComponentsIn() {
    titleLabel->runAction(eng::FadeIn::create(0.65f));
}

void ControlOption::animateComponentsOut() {
    // At 0.3 seconds the fade is shorter than the 0.4 that goToTitle passes to replaceAfter.
    titleLabel->runAction(eng::FadeOut::create(0.3f));
}

void ControlOption::goToTitle() {
    if (leaving_) return;
    // Set before anything else so that a second press or Escape during the delay cannot request
    // another scene change; nothing here clears it again.
    leaving_ = true;
    SoundManager::getInstance().playSFXFor(SFX_CLICK, -1, false);
    animateComponentsOut();
    SceneFlow::replaceAfter(*this, 0.4f, [] { return Title::createScene(); });
}
