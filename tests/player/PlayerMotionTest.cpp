/*
 * Checks how one motion step turns a body's state into velocity, a proposed position and glow
 * puffs. The tests of plain numbers drive a bare PlayerBody: they arrange it, call advance with
 * kStep and read the fields, since advance leaves position for the caller to commit. The tests of
 * anchors and puffs pair the body with a figure through ShownBody, whose step commits the proposal
 * and shows it, while its frames only runs the clock and the figure's actions. Expected values
 * depend on kStep, including the settled speed written as a plain 918.5.
 */
#include "PlayerTestSupport.h"

namespace playertest {
namespace {

using PlayerMotionTest = PlayerTest;

// One or more steps from a prepared state, with the velocity they must give.
struct StepCase {
    const char* name;
    void (*arrange)(PlayerBody&);
    int steps;
    float expectedX;
    float expectedY;
    // Passed to EXPECT_NEAR, so 0 demands an exact float match; only the cases that settle over
    // 400 steps allow rounding drift.
    float tolerance;
};

const StepCase kStepCases[] = {
    {"holding right settles at 8250 x dt / 0.15, far below the cap",
     [](PlayerBody& p) { p.moveRight(); }, 400, 918.5f, -2700.0f, 0.01f},
    {"holding left mirrors it", [](PlayerBody& p) { p.moveLeft(); }, 400, -918.5f, -2700.0f, 0.01f},
    {"a jump's 2700 is clamped to 2025 before it moves", [](PlayerBody& p) { p.jump(); }, 1, 0.0f, 2025.0f, 0.0f},
    {"a wall slide replaces all speed with 3675 x dt",
     [](PlayerBody& p) {
         p.clingWall(1);
         // Set after the cling so that the step itself has to discard it: x goes from 500 to 0 and
         // y from 300 to about -61.4.
         p.velocity = eng::Vec2(500.0f, 300.0f);
     },
     1, 0.0f, -3675.0f * kStep, 0.0f},
    {"pressing into the wall adds one step of run after the slide",
     [](PlayerBody& p) {
         p.clingWall(2);
         p.moveRight();
     },
     1, 8250.0f * kStep, -3675.0f * kStep, 0.0f},
    {"speeds are capped at 4125 and -2700", [](PlayerBody& p) { p.velocity = eng::Vec2(10000.0f, -10000.0f); }, 1,
     4125.0f, -2700.0f, 0.0f},
    {"and at -4125 and 2025", [](PlayerBody& p) { p.velocity = eng::Vec2(-10000.0f, 10000.0f); }, 1, -4125.0f,
     2025.0f, 0.0f},
    // 1 x 0.85 x 0.9, each product in double and narrowed: float arithmetic
    // would give 0x1.87ae14p-1.
    {"damping and idle friction are double-precision products", [](PlayerBody& p) { p.velocity.x = 1.0f; }, 1,
     0x1.87ae16p-1f, -14700.0f * kStep, 0.0f},
};

TEST_F(PlayerMotionTest, StepGivesTheTunedVelocities) {
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(c.name);
        PlayerBody body;
        c.arrange(body);
        for (int i = 0; i < c.steps; ++i) {
            // The second argument marks the step as live; with false, advance leaves velocity and
            // the proposed position as they were.
            body.advance(kStep, true);
        }
        EXPECT_NEAR(body.velocity.x, c.expectedX, c.tolerance);
        EXPECT_NEAR(body.velocity.y, c.expectedY, c.tolerance);
    }
}

TEST_F(PlayerMotionTest, FirstRiseAfterAJumpIs2025TimesDt) {
    PlayerBody body;
    body.placeAt(eng::Vec2(300.0f, 100.0f));
    body.jump();
    body.advance(kStep, true);
    // The rise uses the clamped speed, 2025 x 0.0167 = 33.8, so y goes from 100 to about 133.8;
    // the unclamped 2700 would propose about 145.
    EXPECT_EQ(body.desiredPosition, eng::Vec2(300.0f, 100.0f + 2025.0f * kStep));
    EXPECT_EQ(body.position, eng::Vec2(300.0f, 100.0f)) << "the step only proposes";
}

TEST_F(PlayerMotionTest, HoldingJumpWhileFallingGivesNet6450Down) {
    PlayerBody body;
    body.jump();
    body.jump();
    body.jump(); // the air jump is used: this press only holds
    ASSERT_TRUE(body.doubleJumped);
    ASSERT_TRUE(body.jumpHeld);
    // Run past the top of the jump, so that neither the upward clamp nor the rise can hide the
    // rate being measured. The position is not committed here, so each proposal starts from the
    // same place and the floor stays out of reach.
    while (body.velocity.y >= 0.0f) {
        body.advance(kStep, true);
    }
    const float before = body.velocity.y;
    body.advance(kStep, true);
    EXPECT_NEAR(body.velocity.y - before, -6450.0f * kStep, 1e-3f);
}

TEST_F(PlayerMotionTest, FloorHoldsThePlayerAtMinus1500AndLandsIt) {
    PlayerBody body;
    body.placeAt(eng::Vec2(0.0f, -1490.0f));
    body.jump();
    // With jump held the step brings the speed to about -1107.7, which is 18.5 down. From -1490
    // that would reach about -1508.5, so the floor has to cut it short.
    body.velocity.y = -1000.0f;
    body.advance(kStep, true);
    EXPECT_EQ(body.desiredPosition.y, -1500.0f);
    EXPECT_EQ(body.velocity.y, 0.0f);
    EXPECT_FALSE(body.jumping);
}

TEST_F(PlayerMotionTest, NotLiveChangesNothingWhateverIsHeld) {
    PlayerBody body;
    body.placeAt(eng::Vec2(50.0f, 60.0f));
    body.moveRight();
    body.jump();
    body.velocity = eng::Vec2(300.0f, -2000.0f);
    body.desiredPosition = eng::Vec2(1.0f, 2.0f);
    // Drop whatever the controls above asked for, so the glow check at the end sees only what
    // advance does. The speed of -2000 counts as falling fast, which would ask for a puff in a
    // live step.
    body.events = {};
    for (int i = 0; i < 10; ++i) {
        body.advance(kStep, false);
    }
    EXPECT_EQ(body.velocity, eng::Vec2(300.0f, -2000.0f));
    EXPECT_EQ(body.desiredPosition, eng::Vec2(1.0f, 2.0f));
    EXPECT_EQ(body.position, eng::Vec2(50.0f, 60.0f));
    EXPECT_FALSE(body.events.glow) << "no puff asked for";
}

// A frame that does not step (before play, after a death) shows the body
// without trails: the anchors stay and no puff is made.
TEST_F(PlayerMotionTest, AFrameWithoutAStepLeavesAnchorsAndPuffsAlone) {
    eng::RefPtr<Player> player = makePlayer();
    ShownBody shown(*player);
    shown.act([](PlayerBody& b) { b.moveRight(); });
    shown.body.placeAt(eng::Vec2(50.0f, 60.0f));
    player->cameraAnchor->setPosition(-40.0f, 10.0f);
    const int glows = player->glowCount;
    // Ask for a puff by hand: the first frame hands this event to the figure with stepped false,
    // and it must be ignored.
    shown.body.events.glow = true;
    shown.frames(10);
    EXPECT_EQ(player->getPosition(), eng::Vec2(50.0f, 60.0f));
    EXPECT_EQ(player->cameraAnchor->getPosition(), eng::Vec2(-40.0f, 10.0f));
    EXPECT_EQ(player->farBackdropAnchor->getPosition(), eng::Vec2());
    EXPECT_EQ(player->glowCount, glows);
    EXPECT_EQ(childrenAtZ(1), 0) << "no puffs";
}

TEST_F(PlayerMotionTest, AnchorsTrailTheCommittedPositionOutsideTheDeadZone) {
    eng::RefPtr<Player> player = makePlayer();
    // Must come before ShownBody is built, because its constructor places the body at the figure's
    // position.
    player->setPosition(100.0f, 40.0f);
    ShownBody shown(*player);
    player->nearBackdropAnchor->setPosition(100.6f, 40.6f); // 0.85 away: inside the dead zone
    shown.step();
    const eng::Vec2 camera = player->cameraAnchor->getPosition();
    EXPECT_NEAR(camera.x, 100.0f * kStep * 6.25f, 1e-4f);
    EXPECT_NEAR(camera.y, 40.0f * kStep * 3.75f, 1e-4f);
    const eng::Vec2 far = player->farBackdropAnchor->getPosition();
    EXPECT_NEAR(far.x, 100.0f * kStep * 0.15f, 1e-5f);
    EXPECT_NEAR(far.y, 40.0f * kStep * 0.15f, 1e-5f);
    EXPECT_EQ(player->nearBackdropAnchor->getPosition(), eng::Vec2(100.6f, 40.6f));

    player->nearBackdropAnchor->setPosition(0.0f, 0.0f);
    player->setPosition(100.0f, 40.0f); // the puffs and anchors start from the step's start
    shown.step();
    const eng::Vec2 near = player->nearBackdropAnchor->getPosition();
    EXPECT_NEAR(near.x, 100.0f * kStep * 0.3f, 1e-5f);
    EXPECT_NEAR(near.y, 40.0f * kStep * 0.3f, 1e-5f);
}

TEST_F(PlayerMotionTest, AtMostOneGlowPuffPerStep) {
    struct Case {
        const char* name;
        bool moving;
        bool jumpHeld;
        bool fallingFast;
        int puffsPerStep;
    };
    const Case cases[] = {
        {"nothing", false, false, false, 0},     {"falling fast", false, false, true, 1},
        {"running", true, false, false, 1},      {"holding jump", false, true, false, 1},
        {"all three at once", true, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::RefPtr<Player> player = makePlayer();
        ShownBody shown(*player);
        if (c.moving) shown.act([](PlayerBody& b) { b.moveLeft(); });
        shown.body.jumpHeld = c.jumpHeld;
        // Three steps is the limit for the quiet case: gravity adds about -245.5 a step, giving
        // -736.5 after three, and a fourth would pass -800 and count as falling fast. Puffs pile
        // up between steps because step does not run the director.
        for (int i = 0; i < 3; ++i) {
            if (c.fallingFast) shown.body.velocity.y = -2000.0f;
            shown.step();
        }
        EXPECT_EQ(childrenAtZ(1), 3 * c.puffsPerStep);
        player->removeFromParent();
        // Clears this case's puffs, so the next count starts from zero.
        scene->removeAllChildren();
    }
}

} // namespace
} // namespace playertest
