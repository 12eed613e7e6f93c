#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace eng {

// Changes the target's opacity from its value at the start to `opacity`.
class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    std::uint8_t endOpacity_ = 255;
    std::uint8_t startOpacity_ = 255;
};

} // namespace eng
