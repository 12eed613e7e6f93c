/*
 * Only creates the action; FadeTo does the fading, with end value 255.
 */
#include "engine/actions/FadeIn.h"

namespace eng {

RefPtr<FadeIn> FadeIn::create(float duration) {
    return eng::create<FadeIn>(duration);
}

} // namespace eng
