#pragma once

#include <array>

#include "engine/text/Label.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemLabel.h"
#include "engine/widgets/MenuItemPager.h"
#include "engine/input/MenuNavigator.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/widgets/ScrollView.h"
#include "engine/render/Sprite.h"
#include "ui/MenuBackdrop.h"
#include "menus/TotalsRow.h"
#include "player/Player.h"
#include "progress/DataManager.h"

// Browse the 50 characters and pick the one to play with. The selection
// view is one long row of running figures that the player drags; the figure
// that comes to rest under the fixed frame is shown large above with its
// name, biography and requirement, and becomes the selected character at once
// if its requirement is met. The gallery view lays the same figures out as a
// still 10 x 5 grid. Locked characters are greyed; new ones carry a blinking
// "new" tag until the player leaves through Back.
class CharacterSelect final : public eng::Node {
public:
    static constexpr int kCharacters = DataManager::kCharacterCount;
    static constexpr float kPitch = 150.0f;  // between figures in the row, and the page size
    static constexpr float kRowDrop = -290.0f;
    static constexpr float kViewChange = 0.5f;
    static constexpr eng::Color3B kReqNone{25, 25, 25};
    static constexpr eng::Color3B kReqUnmet{255, 205, 55};
    static constexpr eng::Color3B kReqMet{195, 255, 195};

    // A new scene holding one CharacterSelect.
    static eng::RefPtr<eng::Scene> createScene();
    static eng::RefPtr<CharacterSelect> create();
    bool init() override;

    void goToTitle();
    // Shows the character under the frame for the scroller's horizontal offset.
    void updateCharData(float offsetX);
    void changeToGalleryView();
    void changeToDetailView();
    void updateReqMedalCounts(int clears, int trophies, int gems, int times);
    void updateMedalCounts();
    void animateComponentsIn();
    void animateComponentsOut();
    void loadBG();

    // The requirement tint of one total against the player's.
    static eng::Color3B requirementTint(int required, int have);

    eng::RefPtr<eng::Sprite> border;
    MenuBackdrop backdrop;
    eng::RefPtr<eng::Label> titleLabel;
    eng::RefPtr<Player> detailFigure;
    eng::RefPtr<eng::Sprite> portal;
    eng::RefPtr<eng::ScrollView> scroller;
    eng::RefPtr<eng::Node> figureLayer;
    std::array<eng::RefPtr<Player>, kCharacters> figures;
    eng::RefPtr<eng::Sprite> selector;
    eng::RefPtr<eng::Menu> menu;
    eng::RefPtr<eng::MenuItemLabel> backItem;
    eng::RefPtr<eng::MenuItemLabel> selectionViewItem;
    eng::RefPtr<eng::MenuItemLabel> galleryViewItem;
    TotalsRow totalsRow;
    std::array<int, TotalsRow::kKinds> totals{};
    eng::RefPtr<eng::Label> nameLabel;
    eng::RefPtr<eng::Label> descLabel;
    std::array<eng::RefPtr<eng::Sprite>, TotalsRow::kKinds> reqBadges;
    eng::RefPtr<eng::Label> reqTitleLabel;
    std::array<eng::RefPtr<eng::Label>, TotalsRow::kKinds> reqLabels;
    eng::RefPtr<eng::Sprite> detailPanel;
    int currentIndex = -1;
    // Keys: the row is a focus stop under the frame whose left and right turn
    // it a figure at a time; Escape does what "Back" does.
    eng::RefPtr<eng::MenuItemPager> rowItem;
    eng::RefPtr<eng::MenuNavigator> navigator;

private:
    void readTotals();
    void buildHeadingAndMenu();
    void buildDetailFigureAndPortal();
    void buildFigureRow();
    void addNewTag(Player& figure);
    void buildScroller();
    void addKeys();
    void buildDetailTexts();
    void buildRequirementRow();
    void placeDetailFigure(int index, const CharacterData& record);
    // The nodes of the selection view that the gallery view hides.
    void showSelectionNodes(bool shown);
    void frameStep(float dt);
    eng::Vec2 rowPlace(int index) const;

    bool leaving_ = false;
};
