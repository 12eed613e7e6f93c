/*
 * Builds the menu texts in steps: label sets the font, shadowed adds the shadow, and heading and
 * button build on shadowed.
 */
#include "ui/MenuText.h"

#include "ui/VisibleArea.h"

eng::RefPtr<eng::Label> MenuText::label(const std::string& text, float size) {
    return eng::Label::createWithTTF(text, kFont, size);
}

eng::RefPtr<eng::Label> MenuText::shadowed(const std::string& text, float size, eng::Vec2 offset) {
    eng::RefPtr<eng::Label> result = label(text, size);
    if (result) result->enableShadow(eng::Color4B(0, 0, 0, 255), offset, 0);
    return result;
}

eng::RefPtr<eng::Label> MenuText::heading(const std::string& text, float size) {
    eng::RefPtr<eng::Label> result = shadowed(text, size, kHeadingShadow);
    if (!result) return result;
    result->setAdditionalKerning(kHeadingKerning);
    // Comes after the kerning, which widens the text being measured.
    fitWidth(*result, fitWidthOfScreen());
    return result;
}

eng::RefPtr<eng::MenuItemLabel> MenuText::button(const std::string& text, float size, eng::Vec2 shadow,
                                                 eng::MenuItem::Callback callback) {
    return eng::MenuItemLabel::create(shadowed(text, size, shadow), std::move(callback));
}

void MenuText::fitWidth(eng::Node& node, float maxWidth) {
    const float width = node.getContentSize().width;
    // Overwrites any scale set before: width 1200 with maxWidth 960 gives 0.8, and 900 gives 1.
    // The zero check keeps an empty node at 1.
    node.setScale(width > maxWidth && width > 0 ? maxWidth / width : 1.0f);
}

float MenuText::fitWidthOfScreen() { return VisibleArea::current().width - 2 * kFitMargin; }
