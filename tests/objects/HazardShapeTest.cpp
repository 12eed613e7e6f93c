// Collision boxes, eye tracking, glow puffs and the blink of the hazards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "objects/Rover.h"
#include "objects/Shooter.h"
#include "objects/Spike.h"
#include "objects/Spinner.h"
#include "objects/Stomper.h"
#include "tests/objects/ObjectsTestSupport.h"

namespace {

using objectstest::kStageStep;
using objectstest::ObjectsTest;

constexpr float kNear = 1e-3f;

void expectRectNear(const eng::Rect& actual, const eng::Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, kNear);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, kNear);
    EXPECT_NEAR(actual.size.width, expected.size.width, kNear);
    EXPECT_NEAR(actual.size.height, expected.size.height, kNear);
}

class HazardShapeTest : public ObjectsTest {
protected:
    // Hazards of every kind placed at `at`, their bodies (and the shooter's
    // projectile) sized by hand so the boxes do not depend on the art.
    eng::RefPtr<Spike> spikeAt(eng::Vec2 at, eng::Size bodySize) {
        eng::RefPtr<Spike> spike = Spike::create();
        layer->addChild(spike, 2);
        spike->setPosition(at);
        spike->body->setContentSize(bodySize);
        return spike;
    }
    // Start left of the end: faces right (horizontal scale -1).
    eng::RefPtr<Rover> roverAt(eng::Vec2 at, float scale) {
        eng::RefPtr<Rover> rover = Rover::create();
        layer->addChild(rover, 2);
        rover->body->setContentSize({64, 64});
        rover->setStartEndPoint(at, at + eng::Vec2(300, 0), 1.0f, scale);
        rover->resetToStart();
        return rover;
    }
    eng::RefPtr<Stomper> stomperAt(eng::Vec2 at, float scale) {
        eng::RefPtr<Stomper> stomper = Stomper::create();
        layer->addChild(stomper, 2);
        stomper->body->setContentSize({64, 64});
        stomper->setStartEndPoint(at, at - eng::Vec2(0, 200), 1.0f, scale);
        stomper->resetToStart();
        return stomper;
    }
    // The centre left of the start: angle 0, sitting on the start point.
    eng::RefPtr<Spinner> spinnerAt(eng::Vec2 at, float scale) {
        eng::RefPtr<Spinner> spinner = Spinner::create();
        layer->addChild(spinner, -1);
        spinner->body->setContentSize({64, 64});
        spinner->setStartEndPoint(at, at - eng::Vec2(100, 0), 1.0f, scale, 1);
        spinner->resetToStart();
        return spinner;
    }
    eng::RefPtr<Shooter> shooterAt(eng::Vec2 at, float scale) {
        eng::RefPtr<Shooter> shooter = Shooter::create();
        layer->addChild(shooter, 2);
        shooter->projectile->setContentSize({40, 40});
        shooter->setStartEndPoint(at, at + eng::Vec2(300, 0), 1.0f, scale, 0.0f);
        shooter->resetToStart();
        return shooter;
    }
};

// ---------------------------------------------------------------- getBB

TEST_F(HazardShapeTest, CollisionBoxPerKind) {
    struct Case {
        const char* name;
        std::function<eng::Rect()> box;
        eng::Rect expected;
    };
    const eng::Vec2 at(100, 100);
    const std::vector<Case> cases = {
        // 40 x 80 body: inset by a quarter of the width (10) on all four sides.
        {"spike, taller than wide", [&] { return spikeAt(at, {40, 80})->getBB(); }, {90, 70, 20, 60}},
        // 64 x 64 grown to 128, inset by 0.2 x 128 = 25.6; the facing flip changes nothing.
        {"rover, NodeScale 2", [&] { return roverAt(at, 2.0f)->getBB(); }, {61.6f, 61.6f, 76.8f, 76.8f}},
        {"rover, NodeScale 1", [&] { return roverAt(at, 1.0f)->getBB(); }, {80.8f, 80.8f, 38.4f, 38.4f}},
        {"spinner, NodeScale 1", [&] { return spinnerAt(at, 1.0f)->getBB(); }, {80.8f, 80.8f, 38.4f, 38.4f}},
        {"stomper, NodeScale 1", [&] { return stomperAt(at, 1.0f)->getBB(); }, {82.4f, 82.4f, 35.2f, 35.2f}},
        {"stomper, NodeScale 0.5", [&] { return stomperAt(at, 0.5f)->getBB(); }, {91.2f, 91.2f, 17.6f, 17.6f}},
        // The projectile's own 40 x 40 box, inset by a quarter of its width.
        {"shooter, NodeScale 1", [&] { return shooterAt(at, 1.0f)->getBB(); }, {90, 90, 20, 20}},
        // The projectile is already 80 wide; the formula scales it once more (to 160) and insets by 40.
        {"shooter, NodeScale 2", [&] { return shooterAt(at, 2.0f)->getBB(); }, {60, 60, 80, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRectNear(c.box(), c.expected);
        layer->removeAllChildren();
    }
}

TEST_F(HazardShapeTest, MovingBoxesFollowTheMotion) {
    eng::RefPtr<Rover> rover = roverAt({100, 100}, 1.0f);
    eng::RefPtr<Shooter> shooter = shooterAt({100, 100}, 1.0f);
    const eng::Rect roverBefore = rover->getBB();
    rover->body->setRotation(45.0f);  // a rocking body's box is that of the turned sprite
    EXPECT_GT(rover->getBB().size.width, roverBefore.size.width);

    shooter->projectile->setPosition(300, 150);  // the launcher itself is harmless
    expectRectNear(shooter->getBB(), {290, 140, 20, 20});
}

// ------------------------------------------------------------ eye tracking

TEST_F(HazardShapeTest, EyeLeansTenUnitsTowardThePlayer) {
    struct Case {
        const char* name;
        std::function<eng::Node*()> place;  // returns the hazard, placed at (100, 100)
        std::function<void(eng::Vec2)> aim;
        std::function<eng::Vec2()> eye;
        eng::Vec2 expected;  // for a target 30 right of and 40 above the hazard
    };
    eng::RefPtr<Spike> spike;
    eng::RefPtr<Rover> rover;
    eng::RefPtr<Shooter> shooter;
    eng::RefPtr<Spinner> spinner;
    eng::RefPtr<Stomper> stomper;
    const std::vector<Case> cases = {
        {"spike", [&] { return (spike = spikeAt({100, 100}, {64, 64})).get(); },
         [&](eng::Vec2 t) { spike->updateEyePos(t); }, [&] { return spike->eye->getPosition(); }, {6, 8}},
        // Container space: mirrored by the facing, so the eye goes to the art's left.
        {"rover facing right", [&] { return (rover = roverAt({100, 100}, 2.0f)).get(); },
         [&](eng::Vec2 t) { rover->updateEyePos(t); }, [&] { return rover->eye->getPosition(); }, {-6, 8}},
        {"spinner facing left", [&] { return (spinner = spinnerAt({100, 100}, 2.0f)).get(); },
         [&](eng::Vec2 t) { spinner->updateEyePos(t, kStageStep); }, [&] { return spinner->eye->getPosition(); },
         {6, 8}},
        {"shooter", [&] { return (shooter = shooterAt({100, 100}, 2.0f)).get(); },
         [&](eng::Vec2 t) { shooter->updateEyePos(t); }, [&] { return shooter->eye->getPosition(); }, {6, 8}},
        {"stomper", [&] { return (stomper = stomperAt({100, 100}, 2.0f)).get(); },
         [&](eng::Vec2 t) { stomper->updateEyePos(t); }, [&] { return stomper->eye->getPosition(); }, {6, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Node* hazard = c.place();
        c.aim(toWorld(hazard->getPosition() + eng::Vec2(30, 40)));
        EXPECT_NEAR(c.eye().x, c.expected.x, kNear);
        EXPECT_NEAR(c.eye().y, c.expected.y, kNear);
        c.aim(toWorld(hazard->getPosition()));  // right on the hazard: centred, not NaN
        EXPECT_EQ(c.eye(), eng::Vec2());
        layer->removeAllChildren();
    }
}

// ------------------------------------------------------------- glow puffs

TEST_F(HazardShapeTest, MovingHazardsLeaveOnePuffPerFrameUnlessLowEffects) {
    eng::RefPtr<Spike> spike = spikeAt({0, 0}, {64, 64});
    eng::RefPtr<Rover> rover = roverAt({100, 100}, 1.0f);
    eng::RefPtr<Shooter> shooter = shooterAt({300, 100}, 1.0f);
    eng::RefPtr<Spinner> spinner = spinnerAt({500, 100}, 1.0f);
    eng::RefPtr<Stomper> stomper = stomperAt({700, 300}, 1.0f);
    auto trackAll = [&] {
        const eng::Vec2 target = toWorld({1000, 1000});
        spike->updateEyePos(target);
        rover->updateEyePos(target);
        shooter->updateEyePos(target);
        spinner->updateEyePos(target, kStageStep);
        stomper->updateEyePos(target);
    };

    useLowEffects(true);
    trackAll();
    EXPECT_EQ(childrenAtZ(*layer, Hazard::kEffectZ), 0);

    useLowEffects(false);
    trackAll();
    EXPECT_EQ(childrenAtZ(*layer, Hazard::kEffectZ), 4);  // spikes leave none
    for (const eng::RefPtr<eng::Node>& child : layer->getChildren()) {
        if (child->getLocalZOrder() != Hazard::kEffectZ || child->getPositionX() < 250 || child->getPositionX() > 350)
            continue;
        // The shooter's puff trails its projectile, within 20 units.
        EXPECT_NEAR(child->getPositionY(), 100.0f, 20.0f);
    }
    runFor(0.7f);  // each puff removes itself after 0.6 s
    EXPECT_EQ(childrenAtZ(*layer, Hazard::kEffectZ), 0);
}

// ------------------------------------------------------------------ blink

TEST_F(HazardShapeTest, RedEyeAndGlowBlinkTogetherAfterTheDrawnPeriod) {
    for (long seed : {1L, 2L, 3L}) {
        SCOPED_TRACE(seed);
        srand48(seed);
        eng::RefPtr<Spike> spike = spikeAt({0, 0}, {64, 64});
        const float period = spike->blinkPeriod;
        EXPECT_GE(period, 1.05f - 1e-5f);
        EXPECT_LE(period, 8.95f + 1e-5f);
        const float twentieths = period * 20.0f;
        EXPECT_NEAR(twentieths, std::round(twentieths), 1e-3f);

        director().stepFrame(period);
        director().stepFrame(0.15f);  // shut
        EXPECT_NEAR(spike->redEye->getScaleY(), 0.0f, kNear);
        EXPECT_NEAR(spike->glow->getScaleY(), 0.0f, kNear);
        director().stepFrame(0.15f);  // open again: the spike's glow to (1, 1.5)
        EXPECT_NEAR(spike->redEye->getScaleY(), 1.0f, kNear);
        EXPECT_NEAR(spike->glow->getScaleX(), 1.0f, kNear);
        EXPECT_NEAR(spike->glow->getScaleY(), 1.5f, kNear);
        layer->removeAllChildren();
    }
}

// ------------------------------------------------------------------ pulse

// The glow fades to its peak (eased out) and back to nothing (eased in),
// round after round; the first rise starts from the glow's full opacity.
TEST_F(HazardShapeTest, GlowPulsesToItsPeakAndOutAgain) {
    struct Case {
        const char* what;
        float seconds;  // since the hazard was made
        int spikeOpacity;
        int roverOpacity;
    };
    // A spike rises for 1.85 s to 175 and falls for 1.75 s; the others rise
    // for 0.85 s to full and fall for 0.75 s.
    const std::vector<Case> cases = {
        {"both start full", 0.0f, 255, 255},
        {"the rover is out, the spike still on its way to its peak", 1.6f, 177, 0},
        {"the spike at its peak, the rover rising again from nothing", 1.85f, 175, 114},
        {"the spike is out", 3.6f, 0, 172},
        {"the spike rises again from nothing, eased out", 3.6f + 0.925f, 124, 139},
        {"and reaches its peak again", 3.6f + 1.85f, 175, 238},
    };
    eng::RefPtr<Spike> spike = spikeAt({0, 0}, {64, 64});
    eng::RefPtr<Rover> rover = roverAt({0, 0}, 1.0f);
    float now = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Frame steps up to the time, the last one shorter.
        while (now < c.seconds - 1e-6f) {
            const float dt = std::min(objectstest::kFrame, c.seconds - now);
            director().stepFrame(dt);
            now += dt;
        }
        EXPECT_NEAR(spike->glow->getOpacity(), c.spikeOpacity, 1);
        EXPECT_NEAR(rover->glow->getOpacity(), c.roverOpacity, 1);
    }
}

} // namespace
