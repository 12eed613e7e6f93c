/*
 * Creates a screen's key navigator, gives it the back action and adds it above the menus.
 */
#include "menus/MenuKeys.h"

eng::RefPtr<eng::MenuNavigator> MenuKeys::attach(eng::Node& screen, eng::MenuNavigator::Action back) {
    eng::RefPtr<eng::MenuNavigator> navigator = eng::MenuNavigator::create();
    if (!navigator) return nullptr;
    navigator->setBackAction(std::move(back));
    screen.addChild(navigator, kNavigatorZ);
    return navigator;
}
