#pragma once

#include <string>

#include "engine/text/Label.h"
#include "engine/widgets/MenuItemLabel.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

// The menus' text styles: every text in the UI font, buttons with a black
// drop shadow, headings with a heavier shadow and wider letter spacing.
class MenuText final {
public:
    static constexpr const char* kFont = "Cadenza.ttf";
    static constexpr eng::Vec2 kButtonShadow{10, -10};
    static constexpr eng::Vec2 kHeadingShadow{12, -12};
    static constexpr float kHeadingKerning = 10.0f;
    // Room kept free at each side of the visible width by texts that fit.
    static constexpr float kFitMargin = 60.0f;

    // A plain label in the UI font.
    static eng::RefPtr<eng::Label> label(const std::string& text, float size);
    // A label with a black, unblurred shadow at `offset`.
    static eng::RefPtr<eng::Label> shadowed(const std::string& text, float size, eng::Vec2 offset);
    // A screen heading: shadow (12, -12) and letter spacing 10.
    static eng::RefPtr<eng::Label> heading(const std::string& text, float size);
    // Scales `node` down, never up, so that its width is at most `maxWidth`;
    // a node that already fits keeps its size.
    static void fitWidth(eng::Node& node, float maxWidth);
    // The widest a text may be on screen: the visible width less both margins.
    static float fitWidthOfScreen();
    // A text button with a shadowed label.
    static eng::RefPtr<eng::MenuItemLabel> button(const std::string& text, float size, eng::Vec2 shadow,
                                                  eng::MenuItem::Callback callback);
};
