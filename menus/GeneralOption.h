#pragma once

#include "engine/text/Label.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemLabel.h"
#include "engine/input/MenuNavigator.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "ui/MenuBackdrop.h"

// The general options, opened from the title's "Options": switches for
// sound effects, music and the effects level, each stored at once, and a
// reset of all progress behind a confirmation. The more-games button is shown
// but does nothing. Below it, in the free band above "Back", a fifth switch
// turns the stages' ghost of their best run on and off.
class GeneralOption final : public eng::Node {
public:
    static constexpr float kResetFade = 0.5f;

    // A new scene holding one GeneralOption.
    static eng::RefPtr<eng::Scene> createScene();
    static eng::RefPtr<GeneralOption> create();
    bool init() override;

    void toggleSound();
    void toggleMusic();
    void toggleEFX();
    void toggleGhost();
    void resetData();
    void gotoMore();
    void goToTitle();
    void animateComponentsIn();
    void animateComponentsOut();
    void loadBG();

    // The captions of the four switches for the stored settings.
    static const char* soundCaption(int soundOn);
    static const char* musicCaption(int musicOn);
    static const char* efxCaption(int lowEfx);
    static const char* ghostCaption(int ghostOn);

    MenuBackdrop backdrop;
    // Set while the reset confirmation is open; the buttons ignore presses then.
    bool busy = false;
    eng::RefPtr<eng::Sprite> border;
    eng::RefPtr<eng::Label> titleLabel;
    eng::RefPtr<eng::Menu> menu;
    eng::RefPtr<eng::MenuItemLabel> musicItem;
    eng::RefPtr<eng::MenuItemLabel> soundItem;
    eng::RefPtr<eng::MenuItemLabel> efxItem;
    eng::RefPtr<eng::MenuItemLabel> resetItem;
    eng::RefPtr<eng::MenuItemLabel> moreItem;
    eng::RefPtr<eng::MenuItemLabel> backItem;
    eng::RefPtr<eng::MenuItemLabel> ghostItem;
    // Keys: Escape does what "Back" does; nothing while busy.
    eng::RefPtr<eng::MenuNavigator> navigator;

private:
    // Where the four switches stand: columns at the centre line +- columnOffset,
    // rows at these heights above the visible bottom.
    struct Grid {
        float columnOffset;
        float lowerRowY;
        float upperRowY;
    };
    static Grid switchGrid();
    eng::RefPtr<eng::MenuItemLabel> addButton(const char* text, float size, eng::Vec2 place,
                                              void (GeneralOption::*action)());
    void confirmReset();

    bool leaving_ = false;
};
