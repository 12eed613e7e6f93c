/*
 * Only creates the action; FadeTo does the fading, with end value 0.
 */
#include "engine/actions/FadeOut.h"

namespace eng {

RefPtr<FadeOut> FadeOut::create(float duration) {
    return eng::create<FadeOut>(duration);
}

} // namespace eng
