/*
 * Builds the menus' text in layers, from a plain label through a black shadow to a heading's
 * letter spacing or a pressable item.
 */
#include "menus/MenuText.h"

eng::RefPtr<eng::Label> MenuText::label(const std::string& text, float size) {
    return eng::Label::createWithTTF(text, kFont, size);
}

eng::RefPtr<eng::Label> MenuText::shadowed(const std::string& text, float size, eng::Vec2 offset) {
    eng::RefPtr<eng::Label> result = label(text, size);
    // Label creation can give null; it is then passed up unstyled, and heading() tests again for
    // the same reason.
    if (result) result->enableShadow(eng::Color4B(0, 0, 0, 255), offset, 0);
    return result;
}

eng::RefPtr<eng::Label> MenuText::heading(const std::string& text, float size) {
    eng::RefPtr<eng::Label> result = shadowed(text, size, kHeadingShadow);
    if (result) result->setAdditionalKerning(kHeadingKerning);
    return result;
}

eng::RefPtr<eng::MenuItemLabel> MenuText::button(const std::string& text, float size, eng::Vec2 shadow,
                                                 eng::MenuItem::Callback callback) {
    return eng::MenuItemLabel::create(shadowed(text, size, shadow), std::move(callback));
}
