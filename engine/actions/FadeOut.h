#pragma once

#include "engine/actions/FadeTo.h"

namespace eng {

// Fades the target to full transparency (0).
class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 0); }
};

} // namespace eng
