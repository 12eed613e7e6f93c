#pragma once

#include <array>

#include "engine/core/Color.h"
#include "engine/text/Label.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/core/Vec2.h"

// The dark bar with the player's four totals out of 96 (clears, trophies,
// all-gem stages, medal times), as the title and character select screens
// show it. Its pieces are children of the scene layer that builds it; they
// wait one screen width to the right and slide in and out to the left.
class TotalsRow final {
public:
    static constexpr int kKinds = 4;
    static constexpr int kOutOf = 96;

    // The badge picture and tint of kind 0..3 (clear, trophy, gem, time).
    static const char* badgeImage(int kind);
    static eng::Color3B badgeTint(int kind);
    // A badge of kind 0..3, tinted.
    static eng::RefPtr<eng::Sprite> makeBadge(int kind);

    void build(eng::Node& parent);
    // "%02d/%02d" of each total over 96.
    void show(const std::array<int, kKinds>& totals);
    void animateIn();
    void animateOut();

    std::array<eng::RefPtr<eng::Sprite>, kKinds> totalBadges;
    std::array<eng::RefPtr<eng::Label>, kKinds> totalLabels;
    eng::RefPtr<eng::Sprite> bottomBar;
};
