#include "PlayerTestSupport.h"

namespace playertest {
namespace {

using PlayerStateTest = PlayerTest;

// 0.125 s of release delay: 7 frames are short of it, 8 pass it.
constexpr int kFramesShortOfRelease = 7;
constexpr int kFramesPastRelease = 8;

TEST_F(PlayerStateTest, GroundJumpThenAirJumpThenOnlyLift) {
    eng::RefPtr<Player> player = makePlayer();
    player->velocity.x = 123.0f;
    player->jump();
    EXPECT_TRUE(player->jumping);
    EXPECT_FALSE(player->doubleJumped);
    EXPECT_TRUE(player->jumpHeld);
    EXPECT_EQ(player->velocity, eng::Vec2(123.0f, 2700.0f));

    player->unjump();
    EXPECT_FALSE(player->jumpHeld);
    EXPECT_TRUE(player->jumping) << "releasing changes nothing else";

    player->velocity.y = -500.0f;
    player->jump();
    EXPECT_TRUE(player->doubleJumped);
    EXPECT_EQ(player->velocity, eng::Vec2(123.0f, 2700.0f));

    player->unjump();
    player->velocity.y = -500.0f;
    player->jump();
    EXPECT_EQ(player->velocity.y, -500.0f) << "no third jump";
    EXPECT_TRUE(player->jumpHeld) << "but the press still holds for lift";
}

TEST_F(PlayerStateTest, WalkingOffAnEdgeLeavesBothJumps) {
    eng::RefPtr<Player> player = makePlayer();
    player->velocity.y = -300.0f; // falling, never jumped
    player->jump();
    EXPECT_TRUE(player->jumping);
    EXPECT_FALSE(player->doubleJumped) << "the first press is a jump, not the air jump";
    player->jump();
    EXPECT_TRUE(player->doubleJumped);
}

TEST_F(PlayerStateTest, ClingGivesTheAirJumpBackAndAJumpLeapsAway) {
    struct Case {
        int wall;
        bool left;
        float leapX;
    };
    for (const Case c : {Case{1, true, 40.0f + 2775.0f}, Case{2, false, 40.0f - 2775.0f}}) {
        SCOPED_TRACE(c.wall);
        eng::RefPtr<Player> player = makePlayer();
        player->jump();
        player->jump();
        ASSERT_TRUE(player->doubleJumped);

        player->clingWall(c.wall);
        EXPECT_EQ(player->clingingLeftWall, c.left);
        EXPECT_EQ(player->clingingRightWall, !c.left);
        EXPECT_FALSE(player->doubleJumped);
        EXPECT_FALSE(player->jumpHeld);

        player->velocity = eng::Vec2(40.0f, -100.0f);
        player->jump();
        EXPECT_EQ(player->velocity, eng::Vec2(c.leapX, 1800.0f)) << "x impulse adds to the speed it had";
        EXPECT_FALSE(player->isClingingWall()) << "let go at once";
        EXPECT_TRUE(player->jumping);
        EXPECT_FALSE(player->doubleJumped);

        player->jump();
        EXPECT_TRUE(player->doubleJumped) << "an air jump after every wall jump";
        EXPECT_EQ(player->velocity.y, 2700.0f);
        player->removeFromParent();
    }
}

TEST_F(PlayerStateTest, WallJumpFromAnUnknownSideOnlyLetsGo) {
    eng::RefPtr<Player> player = makePlayer();
    player->clingWall(1);
    player->velocity = eng::Vec2(40.0f, -100.0f);
    player->wallJump(3);
    EXPECT_EQ(player->velocity, eng::Vec2(40.0f, 0.0f));
    EXPECT_FALSE(player->isClingingWall());
    EXPECT_TRUE(player->jumping);
}

TEST_F(PlayerStateTest, EveryDelayedReleaseLetsGoAfterAnEighthOfASecond) {
    struct Case {
        const char* name;
        void (*release)(Player&);
    };
    const Case cases[] = {
        {"clingWall(0)", [](Player& p) { p.clingWall(0); }},
        {"stopHMovement", [](Player& p) { p.stopHMovement(); }},
        {"landed", [](Player& p) { p.landed(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::RefPtr<Player> player = makePlayer();
        player->jump();
        player->moveLeft();
        player->clingWall(1);
        c.release(*player);
        runFrames(kFramesShortOfRelease);
        EXPECT_TRUE(player->clingingLeftWall);
        runFrames(kFramesPastRelease - kFramesShortOfRelease);
        EXPECT_FALSE(player->isClingingWall());
        player->removeFromParent();
    }
}

TEST_F(PlayerStateTest, LandingEndsTheAirborneStateAtOnce) {
    eng::RefPtr<Player> player = makePlayer();
    player->jump();
    player->jump();
    player->landed();
    EXPECT_FALSE(player->jumping);
    EXPECT_FALSE(player->doubleJumped);
}

TEST_F(PlayerStateTest, PendingReleaseCutsANewClingShort) {
    eng::RefPtr<Player> player = makePlayer();
    player->clingWall(2);
    player->clingWall(0);
    runFrames(5);
    player->clingWall(1);
    EXPECT_TRUE(player->clingingLeftWall);
    runFrames(kFramesPastRelease - 5);
    EXPECT_FALSE(player->isClingingWall()) << "the old release clears the new cling too";
}

TEST_F(PlayerStateTest, OverlappingReleasesEachKeepTheirOwnTimingAndLaterOnesToo) {
    constexpr int kGap = 3;
    eng::RefPtr<Player> player = makePlayer();
    player->clingWall(1);
    player->clingWall(0);
    runFrames(kGap);
    player->clingWall(0); // a second release while the first still waits
    runFrames(kFramesPastRelease - kGap);
    EXPECT_FALSE(player->isClingingWall()) << "the first release lets go on its own time";
    player->clingWall(2);
    runFrames(kGap - 1);
    EXPECT_TRUE(player->clingingRightWall) << "the second release is still waiting";
    runFrames(1);
    EXPECT_FALSE(player->isClingingWall()) << "the second release lets go an eighth after its own start";

    // Both have finished: a release asked for now waits the full eighth again.
    player->clingWall(1);
    player->clingWall(0);
    runFrames(kFramesShortOfRelease);
    EXPECT_TRUE(player->clingingLeftWall);
    runFrames(kFramesPastRelease - kFramesShortOfRelease);
    EXPECT_FALSE(player->isClingingWall());
}

TEST_F(PlayerStateTest, ReleaseLeavesThePoseAlone) {
    eng::RefPtr<Player> player = makePlayer();
    player->jump();
    player->clingWall(1);
    player->clingWall(0);
    runFrames(20);
    ASSERT_FALSE(player->isClingingWall());
    EXPECT_NEAR(player->upperArmR->getRotation(), -30.0f, 1e-3f) << "still the wall-hang pose";
    EXPECT_EQ(sounds.jumps(), 1) << "the jump pose was not re-selected";
}

TEST_F(PlayerStateTest, ResetDuringAHangClearsAtOnceAndTheOldReleaseIsHarmless) {
    eng::RefPtr<Player> player = makePlayer();
    player->jump();
    player->moveRight();
    player->clingWall(2);
    player->clingWall(0);
    player->velocity = eng::Vec2(10.0f, -61.0f);
    player->resetToStationary();
    EXPECT_EQ(player->velocity, eng::Vec2());
    EXPECT_FALSE(player->isClingingWall() || player->jumping || player->doubleJumped || player->jumpHeld ||
                 player->movingLeft || player->movingRight);
    player->moveRight();
    runFrames(kFramesPastRelease);
    EXPECT_TRUE(player->movingRight) << "the release only clears cling flags";
    EXPECT_FALSE(player->isClingingWall());
}

TEST_F(PlayerStateTest, FacingFollowsTheLastDirectionAndRepeatsAreIgnored) {
    eng::RefPtr<Player> player = makePlayer();
    player->moveLeft();
    EXPECT_EQ(player->figureRoot->getScaleX(), 1.2f);
    EXPECT_EQ(player->hitBoxSprite->getScaleX(), 1.0f);
    runFrames(1);
    ASSERT_EQ(sounds.footsteps(), 1) << "the step cycle starts with a footstep";
    runFrames(5);
    player->moveLeft();
    runFrames(1);
    EXPECT_EQ(sounds.footsteps(), 1) << "pressing left again does not restart the run";

    player->moveRight();
    EXPECT_TRUE(player->movingRight);
    EXPECT_FALSE(player->movingLeft);
    EXPECT_EQ(player->figureRoot->getScaleX(), -1.2f);
    EXPECT_EQ(player->hitBoxSprite->getScaleX(), -1.0f);
    runFrames(1);
    EXPECT_EQ(sounds.footsteps(), 2);

    player->landed(); // on the ground already: nothing to do
    runFrames(1);
    EXPECT_EQ(sounds.footsteps(), 2);
}

TEST_F(PlayerStateTest, FallingFastMeansBelowMinus800) {
    eng::RefPtr<Player> player = makePlayer();
    player->velocity.y = -800.0f;
    EXPECT_FALSE(player->isFallingFast());
    player->velocity.y = -800.5f;
    EXPECT_TRUE(player->isFallingFast());
}

} // namespace
} // namespace playertest
