#pragma once

#include "engine/actions/FadeTo.h"

namespace eng {

// Fades the target to full opacity (255).
class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 255); }
};

} // namespace eng
