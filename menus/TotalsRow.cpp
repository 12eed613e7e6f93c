/*
 * Builds a bar with four badge-and-count pairs one screen width right of its resting place, fills
 * in the counts and slides the lot in and out. build has to run first, since show and the two
 * animations dereference the sprites and labels it makes. Both slides go one width to the left, so
 * the row passes from +width to 0 to -width, and a second entry needs a new build.
 */
#include "menus/TotalsRow.h"

#include <cstdio>

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseAction.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "ui/MenuText.h"
#include "ui/VisibleArea.h"

namespace {

constexpr float kRowDrop = -425.0f;
constexpr float kKindPitch = 300.0f;
constexpr float kLabelShift = 130.0f;
constexpr float kBarDelay = 0.075f;
// Kind i starts at 0.1 + 0.025 * i, so the last one sets off at 0.175 s and rests at 0.525 s.
constexpr float kFirstKindDelay = 0.1f;
constexpr float kKindStagger = 0.025f;
constexpr float kExitDelay = 0.05f;
constexpr float kSlideDuration = 0.35f;

void slideAfter(eng::Node& node, float delay, float dx) {
    node.runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay),
         eng::EaseAction::create(eng::MoveBy::create(kSlideDuration, eng::Vec2(dx, 0)), eng::Easing::SineOut)}));
}

} // namespace

const char* TotalsRow::badgeImage(int kind) {
    static const char* const kImages[kKinds] = {"stage-select-badge-clear.png", "stage-select-badge-trophy.png",
                                                "stage-select-badge-gem.png", "stage-select-badge-time.png"};
    // The mask keeps the index inside the table, wrapping 4 to 0 and 5 to 1; it fits only while
    // kKinds is 4.
    return kImages[kind & 3];
}

eng::Color3B TotalsRow::badgeTint(int kind) {
    static constexpr eng::Color3B kTints[kKinds] = {{12, 245, 23}, {235, 145, 23}, {15, 95, 235}, {255, 255, 255}};
    return kTints[kind & 3];
}

eng::RefPtr<eng::Sprite> TotalsRow::makeBadge(int kind) {
    eng::RefPtr<eng::Sprite> badge = eng::Sprite::create(badgeImage(kind));
    badge->setColor(badgeTint(kind));
    return badge;
}

void TotalsRow::build(eng::Node& parent) {
    const VisibleArea area = VisibleArea::current();
    const eng::Vec2 offstage(area.width, 0);

    bottomBar = eng::Sprite::create("whitepixel.png");
    bottomBar->setScaleX(area.width);
    bottomBar->setScaleY(100);
    bottomBar->setColor(eng::Color3B::black());
    bottomBar->setOpacity(190);
    bottomBar->setPosition(area.centre() + eng::Vec2(0, kRowDrop) + offstage);
    parent.addChild(bottomBar, 76);

    // Resting places for a width of 1920: badges at -480, -180, 120 and 420 from the centre, each
    // label 130 further right. The starting quarter scales with the width, the pitch does not.
    const eng::Vec2 base = area.centre() + eng::Vec2(-0.25f * area.width, kRowDrop) + offstage;
    for (int i = 0; i < kKinds; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        totalBadges[slot] = makeBadge(i);
        totalBadges[slot]->setPosition(base + eng::Vec2(kKindPitch * i, 0));
        parent.addChild(totalBadges[slot], 77);
        totalLabels[slot] = MenuText::label("00/00", 72);
        totalLabels[slot]->setPosition(base + eng::Vec2(kKindPitch * i + kLabelShift, 0));
        parent.addChild(totalLabels[slot], 77);
    }
}

void TotalsRow::show(const std::array<int, kKinds>& totals) {
    for (std::size_t i = 0; i < totals.size(); ++i) {
        char text[32];
        // 7 gives 07/96; the 2 is a minimum width, so a total of 100 would print all three digits.
        std::snprintf(text, sizeof text, "%02d/%02d", totals[i], kOutOf);
        totalLabels[i]->setString(text);
    }
}

void TotalsRow::animateIn() {
    const float width = VisibleArea::current().width;
    slideAfter(*bottomBar, kBarDelay, -width);
    for (std::size_t i = 0; i < totalBadges.size(); ++i) {
        const float delay = kFirstKindDelay + kKindStagger * static_cast<float>(i);
        slideAfter(*totalBadges[i], delay, -width);
        slideAfter(*totalLabels[i], delay, -width);
    }
}

void TotalsRow::animateOut() {
    const float width = VisibleArea::current().width;
    slideAfter(*bottomBar, kExitDelay, -width);
    for (std::size_t i = 0; i < totalBadges.size(); ++i) {
        // One shared delay without stagger: the row leaves as a block and is done after 0.4 s.
        slideAfter(*totalBadges[i], kExitDelay, -width);
        slideAfter(*totalLabels[i], kExitDelay, -width);
    }
}
