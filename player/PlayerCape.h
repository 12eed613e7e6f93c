#pragma once

#include <array>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/core/Vec2.h"

namespace eng {
class Node;
}

// The cape: a chain of thin strips hung behind the figure's back. Each update
// pulls every strip toward the one above it, offset against the motion, so
// the chain streams behind the figure and ripples while it runs. The strips
// are made once and reused; an update allocates nothing.
class PlayerCape final {
public:
    static constexpr int kSegmentCount = 40;
    static constexpr int kWavePhases = 20;
    // Vertical ripple per strip while running, in tenths of a unit.
    static constexpr std::array<int, kWavePhases> kWave{1, 2, 3, 4, 5, 5, 4, 3, 2, 1,
                                                        0, -1, -2, -3, -4, -4, -3, -2, -1, 0};

    // What the cape reacts to in one update.
    struct Motion {
        eng::Vec2 velocity;
        bool jumping = false;
        bool clinging = false;
        bool movingLeft = false;
        bool movingRight = false;
    };

    // Hangs the strips on `figureRoot` behind every part, from `topY` down.
    void build(eng::Node& figureRoot, float topY, eng::Color3B color);
    bool isBuilt() const { return segments_[0] != nullptr; }

    // One update of the chain; strip 0 stays where it was hung.
    void stream(const Motion& motion);
    void setTint(eng::Color3B color);

    eng::Sprite* segment(int index) const { return segments_[index].get(); }
    int phase() const { return phase_; }

private:
    static eng::Vec2 awayFrom(eng::Vec2 velocity);
    eng::Vec2 waveFor(const Motion& motion) const;
    eng::Vec2 offsetFor(const Motion& motion) const;
    void pullChain(eng::Vec2 offset);

    std::array<eng::RefPtr<eng::Sprite>, kSegmentCount> segments_;
    int phase_ = 0;
};
