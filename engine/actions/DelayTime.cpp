/*
 * Only creates the action; the waiting comes from ActionInterval's elapsed time.
 */
#include "engine/actions/DelayTime.h"

namespace eng {

RefPtr<DelayTime> DelayTime::create(float duration) {
    return eng::create<DelayTime>(duration);
}

} // namespace eng
