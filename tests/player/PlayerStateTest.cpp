/*
 * Checks the body's state changes: ground, air and wall jumps, clinging, delayed release from a
 * wall, landing, reset and facing. Controls act on the flags at once, but letting go of a wall
 * waits on a clock that only advanceClock moves, so tests count frames to land just before or just
 * after the delay. A bare PlayerBody is enough for the flags and velocity; where pose, mirroring
 * or sounds matter, ShownBody shows the body through a real figure after each operation.
 */
#include "PlayerTestSupport.h"

namespace playertest {
namespace {

using PlayerStateTest = PlayerTest;

// The body's clock for `frames` frames of kStep, as the stage counts it.
void runClock(PlayerBody& body, int frames) {
    // Only the clock runs: without advance there is no gravity or wall slide to disturb the
    // velocity and flags under test.
    for (int i = 0; i < frames; ++i) body.advanceClock(kStep);
}

// 0.125 s of release delay: 7 frames are short of it, 8 pass it.
constexpr int kFramesShortOfRelease = 7;
// 7 x 0.0167 = 0.1169 s and 8 x 0.0167 = 0.1336 s, so both counts must be worked out again if
// kStep or the delay changes.
constexpr int kFramesPastRelease = 8;

TEST_F(PlayerStateTest, GroundJumpThenAirJumpThenOnlyLift) {
    PlayerBody body;
    body.velocity.x = 123.0f;
    body.jump();
    EXPECT_TRUE(body.jumping);
    EXPECT_FALSE(body.doubleJumped);
    EXPECT_TRUE(body.jumpHeld);
    EXPECT_EQ(body.velocity, eng::Vec2(123.0f, 2700.0f));

    body.unjump();
    EXPECT_FALSE(body.jumpHeld);
    EXPECT_TRUE(body.jumping) << "releasing changes nothing else";

    // Falling before the second press shows that a jump sets the upward speed outright: adding
    // 2700 to -500 would give 2200.
    body.velocity.y = -500.0f;
    body.jump();
    EXPECT_TRUE(body.doubleJumped);
    EXPECT_EQ(body.velocity, eng::Vec2(123.0f, 2700.0f));

    body.unjump();
    body.velocity.y = -500.0f;
    body.jump();
    EXPECT_EQ(body.velocity.y, -500.0f) << "no third jump";
    EXPECT_TRUE(body.jumpHeld) << "but the press still holds for lift";
}

TEST_F(PlayerStateTest, WalkingOffAnEdgeLeavesBothJumps) {
    PlayerBody body;
    body.velocity.y = -300.0f; // falling, never jumped
    body.jump();
    EXPECT_TRUE(body.jumping);
    EXPECT_FALSE(body.doubleJumped) << "the first press is a jump, not the air jump";
    body.jump();
    EXPECT_TRUE(body.doubleJumped);
}

TEST_F(PlayerStateTest, ClingGivesTheAirJumpBackAndAJumpLeapsAway) {
    struct Case {
        int wall;
        bool left;
        float leapX;
    };
    // Wall 1 is on the left and pushes right, 40 + 2775 = 2815; wall 2 is on the right and pushes
    // left, 40 - 2775 = -2735.
    for (const Case c : {Case{1, true, 40.0f + 2775.0f}, Case{2, false, 40.0f - 2775.0f}}) {
        SCOPED_TRACE(c.wall);
        PlayerBody body;
        body.jump();
        body.jump();
        ASSERT_TRUE(body.doubleJumped);

        body.clingWall(c.wall);
        EXPECT_EQ(body.clingingLeftWall, c.left);
        EXPECT_EQ(body.clingingRightWall, !c.left);
        EXPECT_FALSE(body.doubleJumped);
        EXPECT_FALSE(body.jumpHeld);

        body.velocity = eng::Vec2(40.0f, -100.0f);
        body.jump();
        EXPECT_EQ(body.velocity, eng::Vec2(c.leapX, 1800.0f)) << "x impulse adds to the speed it had";
        EXPECT_FALSE(body.isClingingWall()) << "let go at once";
        EXPECT_TRUE(body.jumping);
        EXPECT_FALSE(body.doubleJumped);

        body.jump();
        EXPECT_TRUE(body.doubleJumped) << "an air jump after every wall jump";
        EXPECT_EQ(body.velocity.y, 2700.0f);
    }
}

TEST_F(PlayerStateTest, WallJumpFromAnUnknownSideOnlyLetsGo) {
    PlayerBody body;
    body.clingWall(1);
    body.velocity = eng::Vec2(40.0f, -100.0f);
    // Side 3 matches neither wall, so there is no impulse: x keeps its 40 and y goes from -100 to
    // 0, not to the usual 1800.
    body.wallJump(3);
    EXPECT_EQ(body.velocity, eng::Vec2(40.0f, 0.0f));
    EXPECT_FALSE(body.isClingingWall());
    EXPECT_TRUE(body.jumping);
}

TEST_F(PlayerStateTest, EveryDelayedReleaseLetsGoAfterAnEighthOfASecond) {
    struct Case {
        const char* name;
        void (*release)(PlayerBody&);
    };
    const Case cases[] = {
        {"clingWall(0)", [](PlayerBody& p) { p.clingWall(0); }},
        {"stopHMovement", [](PlayerBody& p) { p.stopHMovement(); }},
        {"landed", [](PlayerBody& p) { p.landed(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerBody body;
        // Puts the body in the air first, because landed does nothing for a body already on the
        // ground and would then start no release.
        body.jump();
        body.moveLeft();
        body.clingWall(1);
        c.release(body);
        runClock(body, kFramesShortOfRelease);
        EXPECT_TRUE(body.clingingLeftWall);
        runClock(body, kFramesPastRelease - kFramesShortOfRelease);
        EXPECT_FALSE(body.isClingingWall());
    }
}

TEST_F(PlayerStateTest, LandingEndsTheAirborneStateAtOnce) {
    PlayerBody body;
    body.jump();
    body.jump();
    // No clock runs after this: unlike the wall release, these two flags must not wait.
    body.landed();
    EXPECT_FALSE(body.jumping);
    EXPECT_FALSE(body.doubleJumped);
}

TEST_F(PlayerStateTest, PendingReleaseCutsANewClingShort) {
    PlayerBody body;
    body.clingWall(2);
    body.clingWall(0);
    runClock(body, 5);
    body.clingWall(1);
    EXPECT_TRUE(body.clingingLeftWall);
    // Three more frames make eight since the release was asked for, though the new cling is only
    // three frames old. A release is not tied to the cling it was meant for.
    runClock(body, kFramesPastRelease - 5);
    EXPECT_FALSE(body.isClingingWall()) << "the old release clears the new cling too";
}

TEST_F(PlayerStateTest, OverlappingReleasesEachKeepTheirOwnTimingAndLaterOnesToo) {
    constexpr int kGap = 3;
    PlayerBody body;
    body.clingWall(1);
    body.clingWall(0);
    runClock(body, kGap);
    body.clingWall(0); // a second release while the first still waits
    // Counting from the first release, this reaches frame 8. The second was asked for at frame 3,
    // so it has waited only five frames and is due at frame 11.
    runClock(body, kFramesPastRelease - kGap);
    EXPECT_FALSE(body.isClingingWall()) << "the first release lets go on its own time";
    body.clingWall(2);
    // Two frames bring the count to 10, where the second release has waited seven and is still
    // short; the single frame after that makes it eight.
    runClock(body, kGap - 1);
    EXPECT_TRUE(body.clingingRightWall) << "the second release is still waiting";
    runClock(body, 1);
    EXPECT_FALSE(body.isClingingWall()) << "the second release lets go an eighth after its own start";

    // Both have finished: a release asked for now waits the full eighth again.
    body.clingWall(1);
    body.clingWall(0);
    runClock(body, kFramesShortOfRelease);
    EXPECT_TRUE(body.clingingLeftWall);
    runClock(body, kFramesPastRelease - kFramesShortOfRelease);
    EXPECT_FALSE(body.isClingingWall());
}

// The figure that shows the body keeps the wall-hang pose through a delayed
// release: only the next change of motion re-poses it.
TEST_F(PlayerStateTest, ReleaseLeavesThePoseAlone) {
    eng::RefPtr<Player> player = makePlayer();
    ShownBody shown(*player);
    shown.act([](PlayerBody& b) { b.jump(); });
    shown.act([](PlayerBody& b) { b.clingWall(1); });
    shown.act([](PlayerBody& b) { b.clingWall(0); });
    // Well past the eight frames a release needs, so the figure is shown for several frames after
    // the cling flags have cleared.
    shown.frames(20);
    ASSERT_FALSE(shown.body.isClingingWall());
    EXPECT_NEAR(player->upperArmR->getRotation(), -30.0f, 1e-3f) << "still the wall-hang pose";
    EXPECT_EQ(sounds.jumps(), 1) << "the jump pose was not re-selected";
    EXPECT_EQ(eng::LogSink::count("animateJump"), 1);
}

TEST_F(PlayerStateTest, ResetDuringAHangClearsAtOnceAndTheOldReleaseIsHarmless) {
    PlayerBody body;
    body.jump();
    body.moveRight();
    body.clingWall(2);
    body.clingWall(0);
    body.velocity = eng::Vec2(10.0f, -61.0f);
    body.resetToStationary();
    EXPECT_EQ(body.velocity, eng::Vec2());
    EXPECT_FALSE(body.isClingingWall() || body.jumping || body.doubleJumped || body.jumpHeld ||
                 body.movingLeft || body.movingRight);
    body.moveRight();
    // Long enough for the release asked for before the reset to come due, so if it is still
    // pending it fires here, while the body is running again.
    runClock(body, kFramesPastRelease);
    EXPECT_TRUE(body.movingRight) << "the release only clears cling flags";
    EXPECT_FALSE(body.isClingingWall());
}

TEST_F(PlayerStateTest, FacingFollowsTheLastDirectionAndRepeatsAreIgnored) {
    eng::RefPtr<Player> player = makePlayer();
    ShownBody shown(*player);
    const PlayerBody& body = shown.body;
    shown.act([](PlayerBody& b) { b.moveLeft(); });
    // A positive x scale shows the figure facing left and a negative one facing right; the hit box
    // sprite mirrors the same way at scale 1.
    EXPECT_EQ(player->figureRoot->getScaleX(), 1.2f);
    EXPECT_EQ(player->hitBoxSprite->getScaleX(), 1.0f);
    shown.frames(1);
    ASSERT_EQ(sounds.footsteps(), 1) << "the step cycle starts with a footstep";
    shown.frames(5);
    // A restarted run would begin with another footstep on the next frame, so an unchanged count
    // shows that the repeated press was ignored.
    shown.act([](PlayerBody& b) { b.moveLeft(); });
    shown.frames(1);
    EXPECT_EQ(sounds.footsteps(), 1) << "pressing left again does not restart the run";

    shown.act([](PlayerBody& b) { b.moveRight(); });
    EXPECT_TRUE(body.movingRight);
    EXPECT_FALSE(body.movingLeft);
    EXPECT_FALSE(body.facingLeft);
    EXPECT_EQ(player->figureRoot->getScaleX(), -1.2f);
    EXPECT_EQ(player->hitBoxSprite->getScaleX(), -1.0f);
    shown.frames(1);
    // Turning round does start a new run, and its opening footstep makes two.
    EXPECT_EQ(sounds.footsteps(), 2);

    shown.act([](PlayerBody& b) { b.landed(); }); // on the ground already: nothing to do
    shown.frames(1);
    EXPECT_EQ(sounds.footsteps(), 2);
}

TEST_F(PlayerStateTest, FallingFastMeansBelowMinus800) {
    PlayerBody body;
    body.velocity.y = -800.0f;
    EXPECT_FALSE(body.isFallingFast());
    // The limit itself does not count, so the values sit on it and just beyond it.
    body.velocity.y = -800.5f;
    EXPECT_TRUE(body.isFallingFast());
}

} // namespace
} // namespace playertest
