#pragma once

#include <array>

#include "engine/text/Label.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemLabel.h"
#include "engine/input/MenuNavigator.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "ui/MenuBackdrop.h"
#include "ui/eMenuItemImage.h"

// Choose the size and the side inset of the stage's on-screen controls. Each
// press stores the choice at once and re-lays a live preview of the three
// touch strips and their arrows, placed by the same layout code the stage
// uses, with a "tap area" caption on each strip. The preview takes no touches.
class ControlOption final : public eng::Node {
public:
    static constexpr int kSizeChoices = 5;
    static constexpr int kPositionChoices = 4;

    // A new scene holding one ControlOption.
    static eng::RefPtr<eng::Scene> createScene();
    static eng::RefPtr<ControlOption> create();
    bool init() override;

    // The pressed button's tag is the value stored.
    void setControllerSize(eng::MenuItem* pressed);
    void setControllerPos(eng::MenuItem* pressed);
    void loadController();
    // Lays the preview and the two markers out for the stored settings; clicks.
    void resizeController();
    void goToTitle();
    void animateComponentsIn();
    void animateComponentsOut();
    void loadBG();

    eng::RefPtr<eng::Sprite> border;
    MenuBackdrop backdrop;
    eng::RefPtr<eng::Label> titleLabel;
    // Left, right and jump strip, in that order.
    std::array<eng::RefPtr<eng::Label>, 3> tapAreaLabels;
    eng::RefPtr<eng::Menu> menu;
    eng::RefPtr<eng::MenuItemLabel> backItem;
    eng::RefPtr<eng::Sprite> sizeMarker;
    eng::RefPtr<eng::Sprite> positionMarker;
    // "xs", "s", "m", "l", "xl".
    std::array<eng::RefPtr<eng::MenuItemLabel>, kSizeChoices> sizeItems;
    // "D", "C", "B", "A".
    std::array<eng::RefPtr<eng::MenuItemLabel>, kPositionChoices> positionItems;
    eng::RefPtr<eng::Menu> controlsMenu;
    eng::RefPtr<eng::Menu> jumpMenu;
    eng::RefPtr<eMenuItemImage> jumpButton;
    eng::RefPtr<eMenuItemImage> leftButton;
    eng::RefPtr<eMenuItemImage> rightButton;
    eng::RefPtr<eng::Sprite> leftButtonImage;
    eng::RefPtr<eng::Sprite> rightButtonImage;
    eng::RefPtr<eng::Sprite> jumpButtonImage;
    // Keys: Escape does what "Back" does; the focus starts on the chosen size.
    eng::RefPtr<eng::MenuNavigator> navigator;

private:
    void buildMenus();
    void buildChoiceButtons();
    eng::RefPtr<eng::MenuItemLabel> addChoice(const char* caption, eng::Vec2 place, int tag,
                                              void (ControlOption::*action)(eng::MenuItem*));
    void buildMarkersAndCaptions();
    void addKeys();
    eng::MenuItem* chosenSizeItem() const;
    eng::RefPtr<eMenuItemImage> makePreviewStrip(eng::Menu& holder);
    eng::RefPtr<eng::Sprite> makePreviewArrow(float rotation);
    template <std::size_t N>
    static void moveMarker(eng::Sprite& marker, const std::array<eng::RefPtr<eng::MenuItemLabel>, N>& items, int value);
    void placeCaptions(float scale);

    bool leaving_ = false;
};
