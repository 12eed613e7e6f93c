/*
 * Builds the character choice screen and keeps its details matched to the figure in the frame. A
 * horizontal scroller carries the row of figures; each frame frameStep reads its offset, and
 * updateCharData turns an offset on a whole pitch into an index, rebuilds the large figure, fills
 * the texts and stores an unlocked choice. The gallery view moves the same row figures to a grid
 * and hides the detail nodes; the detail view moves them back. The visibility of galleryViewItem
 * tells the two views apart, and leaving_ blocks view changes and a second exit once the way back
 * to the title has begun.
 */
#include "menus/CharacterSelect.h"

#include <cstdio>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseAction.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "menus/MenuKeys.h"
#include "ui/MenuText.h"
#include "menus/SceneFlow.h"
#include "menus/ShowcaseFigure.h"
#include "menus/Title.h"
#include "ui/VisibleArea.h"
#include "sound/SoundManager.h"

namespace {

constexpr const char* kFrameStepKey = "playerUpdate";
// The gallery numbers its cells as columns * row + column, up to 10 * 4 + 9 = 49, so figures must
// have at least 50 slots.
constexpr int kGridColumns = 10;
constexpr int kGridRows = 5;
constexpr eng::Vec2 kDetailFigureOffstage{-1300, 295};
constexpr eng::Vec2 kDetailFigurePlace{-50, 295};
// The figure shown large above the row, about as tall as the portal beside it.
constexpr float kDetailFigureScale = 1.7f;
// The "new" tag stands at the figure's shoulder, in the gap to its
// neighbour (the panel above the row and the bar below leave no room over the
// head or under the feet), with a black shadow to read on any backdrop.
constexpr eng::Vec2 kNewTagPlace{70, 44};
constexpr float kNewTagSize = 56.0f;
constexpr const char* kLockedName = "???";
constexpr const char* kLockedDescription = "??? ???? ???";

} // namespace

eng::RefPtr<eng::Scene> CharacterSelect::createScene() {
    return SceneFlow::sceneWith<CharacterSelect>();
}

eng::RefPtr<CharacterSelect> CharacterSelect::create() {
    return eng::create<CharacterSelect>();
}

bool CharacterSelect::init() {
    if (!Node::init()) return false;
    const VisibleArea area = VisibleArea::current();
    // No valid index equals -1, so the first frame on a whole pitch fills in the details instead
    // of matching currentIndex.
    currentIndex = -1;
    readTotals();

    border = eng::Sprite::create("stage-select-border.png");
    border->setPosition(area.centre());
    addChild(border, 3);
    // Order matters here: the scroller takes the figureLayer that buildFigureRow makes, and
    // addKeys needs the menu, the scroller and the selector.
    buildHeadingAndMenu();
    buildDetailFigureAndPortal();
    buildFigureRow();
    buildScroller();
    addKeys();
    totalsRow.build(*this);

    detailPanel = eng::Sprite::create("whitepixel.png");
    detailPanel->setScaleX(area.width);
    detailPanel->setScaleY(600);
    detailPanel->setColor(eng::Color3B::black());
    detailPanel->setOpacity(150);
    detailPanel->setPosition(area.centre() + eng::Vec2(0, 100));
    addChild(detailPanel, 1);
    buildDetailTexts();
    buildRequirementRow();
    loadBG();

    // The heading and the portal are built with opacity 0 and stay unseen until this fade-in
    // starts.
    runAction(eng::Sequence::create({eng::DelayTime::create(0.3f), eng::CallFunc::create([this] { animateComponentsIn(); })}));
    schedule([this](float dt) { frameStep(dt); }, 0.0f, kFrameStepKey);
    updateMedalCounts();
    return true;
}

void CharacterSelect::readTotals() {
    const DataManager& data = DataManager::getInstance();
    // The order clears, trophies, gems, time must match the required array in
    // updateReqMedalCounts, which is compared with this one slot by slot.
    totals = {data.getCurrentTotalClear(), data.getCurrentTotalTrophy(), data.getCurrentTotalGem(),
              data.getCurrentTotalTime()};
}

void CharacterSelect::buildHeadingAndMenu() {
    const VisibleArea area = VisibleArea::current();
    titleLabel = MenuText::heading("who shall die ?", 172);
    titleLabel->setPosition(area.centre().x, area.top() - 150);
    titleLabel->setOpacity(0);
    addChild(titleLabel, 77);

    menu = eng::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu, 99);
    backItem = MenuText::button("Back", 96, MenuText::kButtonShadow, [this](eng::MenuItem*) { goToTitle(); });
    backItem->setAnchorPoint(eng::Vec2(0.5f, 0));
    backItem->setPosition(area.centre().x, area.bottom() + 50);
    galleryViewItem =
        MenuText::button("Gallery View", 72, MenuText::kButtonShadow, [this](eng::MenuItem*) { changeToGalleryView(); });
    selectionViewItem = MenuText::button("Selection View", 72, MenuText::kButtonShadow,
                                         [this](eng::MenuItem*) { changeToDetailView(); });
    for (eng::MenuItemLabel* item : {galleryViewItem.get(), selectionViewItem.get()}) {
        item->setAnchorPoint(eng::Vec2(0, 0));
        item->setPosition(area.centre().x + 500, area.bottom() + 50);
    }
    // The screen opens in the detail view; frameStep and placeDetailFigure read galleryViewItem's
    // visibility as the sign of it.
    selectionViewItem->setVisible(false);
    menu->addChild(backItem);
    menu->addChild(galleryViewItem);
    menu->addChild(selectionViewItem);
}

// A stand-in outside the screen until the first frame shows the character in the frame.
void CharacterSelect::buildDetailFigureAndPortal() {
    const eng::Vec2 centre = VisibleArea::current().centre();
    detailFigure = ShowcaseFigure::make(0, false, eng::Color3B::black());
    if (detailFigure) {
        detailFigure->setPosition(centre + kDetailFigureOffstage);
        detailFigure->setScale(kDetailFigureScale);
        addChild(detailFigure, 5);
    }
    portal = eng::Sprite::create("portal.png");
    portal->setPosition(centre + eng::Vec2(50, 295));
    portal->setOpacity(0);
    addChild(portal, 4);
}

eng::Vec2 CharacterSelect::rowPlace(int index) const {
    // Places are in the layer's own space, with index 0 at the centre. Scrolling to -3 * kPitch
    // therefore brings figure 3, built 3 * kPitch to the right, into the frame.
    return VisibleArea::current().centre() + eng::Vec2(kPitch * static_cast<float>(index), kRowDrop);
}

void CharacterSelect::buildFigureRow() {
    DataManager& data = DataManager::getInstance();
    figureLayer = eng::Node::create();
    for (int k = 0; k < kCharacters; ++k) {
        const CharacterData record = data.getCharData(k);
        eng::RefPtr<Player> figure = ShowcaseFigure::make(record.number - 1, record.hasCape, record.capeColor);
        // The slot stays null rather than closing up, so the index into figures remains the
        // character's index; both view changes skip null slots.
        if (!figure) continue;
        figure->setPosition(rowPlace(k));
        figureLayer->addChild(figure, 3);
        if (!data.isConditionMetFor(k)) figure->setToDisabledColor(true);
        if (data.charState[static_cast<std::size_t>(k)] == DataManager::kCharacterNew) addNewTag(*figure);
        figures[static_cast<std::size_t>(k)] = figure;
    }
}

void CharacterSelect::addNewTag(Player& figure) {
    eng::RefPtr<eng::Label> tag = MenuText::shadowed("new", kNewTagSize, eng::Vec2(6, -6));
    tag->setPosition(kNewTagPlace);
    tag->setColor(eng::Color3B(0, 255, 0));
    tag->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::TintTo::create(0.35f, eng::Color3B(205, 205, 0)), eng::TintTo::create(0.35f, eng::Color3B(0, 225, 0))})));
    // As a child of the figure the tag follows it through scrolling and into the gallery grid.
    figure.addChild(tag, 4);
}

// Pages of one figure's width, so the row always comes to rest with a figure
// exactly in the frame.
void CharacterSelect::buildScroller() {
    const VisibleArea area = VisibleArea::current();
    scroller = eng::ScrollView::create(eng::Size(area.width, area.height), figureLayer);
    // This width makes the lowest allowed offset -kPitch * (kCharacters - 1), one resting place
    // per character. Three characters would rest at 0, -kPitch and -2 * kPitch.
    scroller->setContentSize(eng::Size(area.width + kPitch * (kCharacters - 1), area.height));
    scroller->setPosition(0, 0);
    scroller->setDirection(eng::ScrollView::Direction::Horizontal);
    scroller->setContentOffset(eng::Vec2(0, 0), false);
    scroller->setPagingEnabled(true);
    scroller->setPageSize(eng::Size(kPitch, 0));
    addChild(scroller, 1);

    selector = eng::Sprite::create("char-selector.png");
    selector->setPosition(area.centre() + eng::Vec2(0, kRowDrop));
    addChild(selector, 2);

    // A stored choice outside the roster opens on character 0.
    int selected = DataManager::getInstance().selectedChar;
    if (selected < 0 || selected >= kCharacters) selected = 0;
    // Set without animation, so the first frame already finds the chosen figure's exact offset.
    scroller->setContentOffset(eng::Vec2(-kPitch * static_cast<float>(selected), 0), false);
}

// The row's focus stop lies over the frame and takes no touches, so drags
// still reach the scroller.
void CharacterSelect::addKeys() {
    rowItem = eng::MenuItemPager::create(scroller, selector->getContentSize());
    if (rowItem) {
        rowItem->setPosition(selector->getPosition());
        menu->addChild(rowItem);
    }
    navigator = MenuKeys::attach(*this, [this] { goToTitle(); });
    if (navigator) navigator->setDefaultItem([this] { return rowItem.get(); });
}

void CharacterSelect::buildDetailTexts() {
    const eng::Vec2 centre = VisibleArea::current().centre();
    nameLabel = MenuText::label("NAME", 78);
    nameLabel->setColor(eng::Color3B(255, 255, 155));
    nameLabel->setAnchorPoint(eng::Vec2(0.5f, 0));
    // The name stands on its bottom edge and the description hangs from its top edge at the same
    // point, so longer text grows away from the other label.
    nameLabel->setPosition(centre + eng::Vec2(0, 120));
    addChild(nameLabel, 5);

    descLabel = MenuText::label("DESCRIPTION OF THIS \n CHARACTER. BIOGRAPHY.", 65);
    descLabel->setColor(eng::Color3B(200, 200, 200));
    descLabel->setHorizontalAlignment(eng::TextHAlignment::Center);
    descLabel->setAnchorPoint(eng::Vec2(0.5f, 1));
    descLabel->setPosition(centre + eng::Vec2(0, 120));
    addChild(descLabel, 5);
}

void CharacterSelect::buildRequirementRow() {
    const eng::Vec2 base = VisibleArea::current().centre() + eng::Vec2(-350, -150);
    reqTitleLabel = MenuText::label("REQUIREMENT", 72);
    reqTitleLabel->setPosition(base + eng::Vec2(-275, 0));
    addChild(reqTitleLabel, 77);
    for (int i = 0; i < TotalsRow::kKinds; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        reqBadges[slot] = TotalsRow::makeBadge(i);
        // Badge i stands 300 * i to the right of base and its count 130 further: i = 2 is at -350
        // + 600 = 250 from the centre, its label at 380. Slot i later receives required[i] in
        // updateReqMedalCounts.
        reqBadges[slot]->setPosition(base + eng::Vec2(300.0f * i, 0));
        addChild(reqBadges[slot], 77);
        reqLabels[slot] = MenuText::label("00/00", 72);
        reqLabels[slot]->setPosition(base + eng::Vec2(300.0f * i + 130, 0));
        addChild(reqLabels[slot], 77);
    }
}

void CharacterSelect::loadBG() {
    backdrop.build(*this, MenuBackdrop::Variant::CharacterSelect);
}

void CharacterSelect::frameStep(float) {
    // The glow is for the detail view only, while the offset is read in both views: a glide still
    // running when the gallery opens can still change the choice.
    if (galleryViewItem->isVisible() && detailFigure) detailFigure->spitGlowStatic();
    updateCharData(scroller->getContentOffset().x);
}

// The shown character changes only on frames that find the truncated offset
// on a whole multiple of the pitch; the row always rests on one.
void CharacterSelect::updateCharData(float offsetX) {
    // The cast cuts toward zero. With a pitch of 150, -300.4 becomes -300 and gives index 2, while
    // -299.6 becomes -299, leaves a remainder and changes nothing.
    const int x = static_cast<int>(offsetX);
    const int pitch = static_cast<int>(kPitch);
    if (x % pitch != 0) return;
    const int index = x / -pitch;
    // Past the start the index is negative and past the end too high. A repeat of currentIndex
    // stops here too, or the figure would be rebuilt and the settings could be saved on each
    // resting frame.
    if (index < 0 || index >= kCharacters || index == currentIndex) return;

    currentIndex = index;
    DataManager& data = DataManager::getInstance();
    const CharacterData record = data.getCharData(index);
    placeDetailFigure(index, record);
    // A locked character is shown as unknown and does not become selectedChar, so the saved choice
    // stays the last unlocked one.
    if (!data.isConditionMetFor(index)) {
        if (detailFigure) detailFigure->setToDisabledColor(true);
        nameLabel->setString(kLockedName);
        descLabel->setString(kLockedDescription);
    } else {
        data.selectedChar = index;
        nameLabel->setString(record.name);
        descLabel->setString(record.description);
        data.saveSettings();
    }
    updateReqMedalCounts(record.reqClear, record.reqTrophy, record.reqGem, record.reqTime);
}

void CharacterSelect::placeDetailFigure(int index, const CharacterData& record) {
    // The old figure goes first, since detailFigure holds just one; if no new one can be made the
    // pointer stays null and the screen runs on without it.
    if (detailFigure) detailFigure->removeFromParent(true);
    detailFigure = ShowcaseFigure::make(index, record.hasCape, record.capeColor);
    if (!detailFigure) return;
    detailFigure->setPosition(VisibleArea::current().centre() + kDetailFigurePlace);
    detailFigure->setScale(kDetailFigureScale);
    // A glide that ends after the switch to the gallery must not show it there.
    detailFigure->setVisible(galleryViewItem->isVisible());
    addChild(detailFigure, 5);
}

eng::Color3B CharacterSelect::requirementTint(int required, int have) {
    // With nothing required the player's total does not count. With 5 required, 4 is unmet and 5
    // is met.
    if (required == 0) return kReqNone;
    return have < required ? kReqUnmet : kReqMet;
}

void CharacterSelect::updateReqMedalCounts(int clears, int trophies, int gems, int times) {
    const std::array<int, TotalsRow::kKinds> required{clears, trophies, gems, times};
    for (std::size_t i = 0; i < required.size(); ++i) {
        char text[16];
        // Pads to two digits, so 7 reads 07 and 120 stays 120; 16 bytes hold any 32-bit int.
        std::snprintf(text, sizeof text, "%02d", required[i]);
        reqLabels[i]->setString(text);
        reqLabels[i]->setColor(requirementTint(required[i], totals[i]));
    }
}

void CharacterSelect::updateMedalCounts() {
    readTotals();
    totalsRow.show(totals);
}

void CharacterSelect::showSelectionNodes(bool shown) {
    // The casts give the braced list the single element type that the loop needs. The row figures
    // are left out because the gallery shows the same ones.
    for (eng::Node* node : {static_cast<eng::Node*>(selector.get()), static_cast<eng::Node*>(nameLabel.get()),
                            static_cast<eng::Node*>(descLabel.get()), static_cast<eng::Node*>(detailPanel.get()),
                            static_cast<eng::Node*>(portal.get()), static_cast<eng::Node*>(reqTitleLabel.get())}) {
        node->setVisible(shown);
    }
    if (detailFigure) detailFigure->setVisible(shown);
    if (rowItem) rowItem->setVisible(shown);
    for (std::size_t i = 0; i < reqBadges.size(); ++i) {
        reqBadges[i]->setVisible(shown);
        reqLabels[i]->setVisible(shown);
    }
}

void CharacterSelect::changeToGalleryView() {
    if (leaving_) return;
    selectionViewItem->setVisible(true);
    galleryViewItem->setVisible(false);
    showSelectionNodes(false);
    scroller->setTouchEnabled(false);

    const eng::Vec2 centre = VisibleArea::current().centre();
    const float x = scroller->getContentOffset().x;
    for (int i = 0; i < kGridRows; ++i) {
        for (int j = 0; j < kGridColumns; ++j) {
            Player* figure = figures[static_cast<std::size_t>(kGridColumns * i + j)].get();
            if (!figure) continue;
            // Cells are in the scrolled layer's space, so subtracting the offset cancels it on
            // screen: at offset -3 * kPitch, column 0 gets centre - 675 + 3 * kPitch and appears
            // at centre - 675. Rows go up from the row's own height.
            const eng::Vec2 cell = centre + eng::Vec2(kPitch * j - 675 - x, kPitch * i + kRowDrop);
            figure->runAction(eng::EaseAction::create(eng::MoveTo::create(kViewChange, cell), eng::Easing::SineOut));
        }
    }
}

void CharacterSelect::changeToDetailView() {
    if (leaving_) return;
    selectionViewItem->setVisible(false);
    galleryViewItem->setVisible(true);
    scroller->setTouchEnabled(true);
    showSelectionNodes(true);
    for (int k = 0; k < kCharacters; ++k) {
        Player* figure = figures[static_cast<std::size_t>(k)].get();
        if (!figure) continue;
        // The scroller's offset is left alone here, so rowPlace needs no correction and the framed
        // character stands in the frame again.
        figure->runAction(eng::EaseAction::create(eng::MoveTo::create(kViewChange, rowPlace(k)), eng::Easing::SineOut));
    }
}

void CharacterSelect::animateComponentsIn() {
    titleLabel->runAction(eng::FadeIn::create(0.65f));
    portal->runAction(eng::FadeIn::create(0.5f));
    totalsRow.animateIn();
}

void CharacterSelect::animateComponentsOut() {
    titleLabel->runAction(eng::FadeOut::create(0.3f));
    // Stopped before the slide-out, or a frame could replace the figure halfway or go on making it
    // glow.
    unschedule(kFrameStepKey);
    if (detailFigure) {
        detailFigure->runAction(eng::Sequence::create(
            {eng::EaseAction::create(eng::MoveBy::create(0.15f, eng::Vec2(50, 0)), eng::Easing::SineOut),
             eng::RemoveSelf::create()}));
    }
    portal->runAction(eng::FadeOut::create(0.35f));
    totalsRow.animateOut();
}

// Leaving through Back is the moment the new characters count as seen.
void CharacterSelect::goToTitle() {
    // The Back item and the navigator both lead here; a second call would start the exit and the
    // scene change again.
    if (leaving_) return;
    leaving_ = true;
    DataManager::getInstance().setNewCharaToOld();
    SoundManager::getInstance().playSFXFor(SFX_CLICK, -1, false);
    animateComponentsOut();
    // The 0.4 seconds outlast the exits of the heading, the figure and the portal, the longest of
    // which is the portal's 0.35.
    SceneFlow::replaceAfter(*this, 0.4f, [] { return Title::createScene(); });
}
