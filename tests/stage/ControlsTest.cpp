// The on-screen controls: their layout for every setting and what fingers
// pressing, sliding and lifting do.
#include <optional>

#include "stage/StageTestSupport.h"

namespace stagetest {
namespace {

class ControlsTest : public StageTest {
protected:
    // The table tests call this once per case, so each case begins on a new stage and nothing held
    // in one carries over to the next.
    GameScene& openStage() {
        MapText map(floorRows(10, 6));
        map.spawn(320, 96, 544, 96);
        return play(map);
    }
};

// Compares within a thousandth, because scaled and shifted edges need not come out exact in float.
void expectRect(const eng::Rect& actual, const eng::Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
}

void expectPoint(eng::Vec2 actual, eng::Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

TEST_F(ControlsTest, LayoutFollowsTheSizeAndPositionSettings) {
    // Sizes 1 to 5 choose the scale s, and positions 1 to 4 give a shift d of 100 * (pos - 1).
    // Values outside those ranges, such as size 6 or position 99, fall back to scale 1 and shift
    // 0.
    const struct {
        int size;
        int pos;
        float s;
        float d;
    } cases[] = {
        {1, 1, 1.0f, 0},    {2, 2, 1.25f, 100}, {3, 4, 1.5f, 300}, {4, 3, 0.8f, 200},
        {5, 2, 0.6f, 100},  {0, 0, 1.0f, 0},    {6, 5, 1.0f, 0},   {-3, 99, 1.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " pos " << c.pos);
        data().controllerSize = c.size;
        data().controllerPos = c.pos;
        // The settings are written before the stage is opened, as the layout is checked with no
        // later refresh.
        GameScene& s = openStage();
        // Size 2 at position 2 gives w = 320 and half = 160. The left strip then starts at 100,
        // the right one at 420, and the jump strip at 2272 - 100 - 320 = 1852: the shift moves it
        // inward from the right edge.
        const float w = 256 * c.s;
        const float half = 128 * c.s;
        // The menus sit at the visible origin (0, 0): menu space is screen space.
        expectRect(s.leftButton->getBoundingBox(), {c.d, 0, w, 1280});
        expectRect(s.rightButton->getBoundingBox(), {w + c.d, 0, w, 1280});
        // The jump strip ends at 1135 instead of 1280, which leaves room for the exit button above
        // it.
        expectRect(s.jumpButton->getBoundingBox(), {2272 - c.d - w, 0, w, 1135});
        expectPoint(s.leftButtonImage->getPosition(), {c.d + half, half});
        expectPoint(s.rightButtonImage->getPosition(), {w + c.d + half, half});
        expectPoint(s.jumpButtonImage->getPosition(), {2272 - half - c.d, half});
        for (eng::Sprite* arrow : {s.leftButtonImage.get(), s.rightButtonImage.get(), s.jumpButtonImage.get()}) {
            EXPECT_FLOAT_EQ(arrow->getScale(), c.s);
            // An arrow at rest shows 25; the tests below expect 55 while its strip is held.
            EXPECT_EQ(arrow->getOpacity(), 25);
        }
        EXPECT_FLOAT_EQ(s.rightButtonImage->getRotation(), 180.0f);
        EXPECT_FLOAT_EQ(s.jumpButtonImage->getRotation(), 90.0f);
        // The strip itself is invisible and only takes touches; the arrow image is what the player
        // sees.
        EXPECT_EQ(s.leftButton->getOpacity(), 0);
    }
}

TEST_F(ControlsTest, OneFingerSlidesFromLeftToRightWithoutLifting) {
    GameScene& s = openStage();
    touchDown(1, inside(*s.leftButton));
    EXPECT_TRUE(s.sim.body().movingLeft);
    EXPECT_TRUE(s.leftHeld);
    EXPECT_EQ(s.leftButtonImage->getOpacity(), 55);
    EXPECT_TRUE(s.inPlay);

    // Sliding has to drop left in the same step that takes right, or the body would be told to run
    // both ways.
    touchMove(1, inside(*s.rightButton));
    EXPECT_TRUE(s.sim.body().movingRight);
    EXPECT_FALSE(s.sim.body().movingLeft);
    EXPECT_TRUE(s.rightHeld);
    EXPECT_FALSE(s.leftHeld);
    EXPECT_EQ(s.leftButtonImage->getOpacity(), 25);
    EXPECT_EQ(s.rightButtonImage->getOpacity(), 55);

    // The lift releases right (twice: unselect, then activate), which stops
    // all running.
    touchUp(1, inside(*s.rightButton));
    EXPECT_FALSE(s.sim.body().movingLeft || s.sim.body().movingRight);
    EXPECT_FALSE(s.rightHeld || s.leftHeld);
    EXPECT_EQ(s.rightButtonImage->getOpacity(), 25);
}

TEST_F(ControlsTest, OneFingerRunsWhileAnotherJumps) {
    GameScene& s = openStage();
    touchDown(1, inside(*s.leftButton));
    frames(3);
    touchDown(2, inside(*s.jumpButton, 0.5f, 0.2f));
    EXPECT_TRUE(s.sim.body().jumpHeld);
    EXPECT_EQ(s.jumpButtonImage->getOpacity(), 55);
    // jumpHeld follows the finger straight away, while jumping is looked at only after the
    // simulation has had frames to act on it.
    frames(3);
    EXPECT_TRUE(s.sim.body().jumping);
    EXPECT_TRUE(s.sim.body().movingLeft);
    // The lift names its finger, so it ends the jump and leaves the strip under finger 1 alone.
    touchUp(2, inside(*s.jumpButton, 0.5f, 0.2f));
    EXPECT_FALSE(s.sim.body().jumpHeld);
    EXPECT_EQ(s.jumpButtonImage->getOpacity(), 25);
    EXPECT_TRUE(s.sim.body().movingLeft) << "the running finger is still down";
}

TEST_F(ControlsTest, AFingerOnTheJumpStripBlocksTheExitButton) {
    GameScene& s = openStage();
    touchDown(1, inside(*s.jumpButton, 0.5f, 0.2f));
    // The exit button and the jump strip share a menu, which stays with finger 1 until that lifts,
    // so the whole tap of finger 2 is lost.
    touchDown(2, inside(*s.exitButton));
    touchUp(2, inside(*s.exitButton));
    EXPECT_FALSE(s.leavingScene);
    touchUp(1, inside(*s.jumpButton, 0.5f, 0.2f));

    touchDown(3, inside(*s.exitButton));
    touchUp(3, inside(*s.exitButton));
    EXPECT_TRUE(s.leavingScene);
    EXPECT_EQ(sound.output.clicks(), 1) << "one tap leaves once";
}

// The exit button sits just above the jump strip in the same menu: only a
// touch that began on it and lifts on it leaves the stage.
TEST_F(ControlsTest, OnlyATapOnTheExitButtonLeaves) {
    enum class Spot { Exit, Jump, Away };
    enum class Step { Down, Move, Up, Cancel };
    const struct {
        const char* what;
        std::vector<std::pair<Step, Spot>> steps;
        bool leaves;
    } cases[] = {
        {"a tap", {{Step::Down, Spot::Exit}, {Step::Up, Spot::Exit}}, true},
        {"held, slid off and back, lifted on it",
         {{Step::Down, Spot::Exit}, {Step::Move, Spot::Jump}, {Step::Move, Spot::Exit}, {Step::Up, Spot::Exit}},
         true},
        {"a jump thumb brushing it",
         {{Step::Down, Spot::Jump}, {Step::Move, Spot::Exit}, {Step::Move, Spot::Jump}, {Step::Up, Spot::Jump}},
         false},
        {"a jump thumb lifting on it", {{Step::Down, Spot::Jump}, {Step::Move, Spot::Exit}, {Step::Up, Spot::Exit}},
         false},
        {"held, then cancelled (a lost focus cancels too)", {{Step::Down, Spot::Exit}, {Step::Cancel, Spot::Exit}},
         false},
        {"held, slid onto the jump strip, lifted there",
         {{Step::Down, Spot::Exit}, {Step::Move, Spot::Jump}, {Step::Up, Spot::Jump}},
         false},
        {"held, slid away, lifted in the open", {{Step::Down, Spot::Exit}, {Step::Move, Spot::Away}, {Step::Up, Spot::Away}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case counts its own click, so the effects of the last one are cleared.
        sound.output.effects.clear();
        GameScene& s = openStage();
        frames(1);  // the new stage takes over from the last one
        // Touches go to the running scene. If that were still the last case's stage, the checks on
        // s would prove nothing.
        ASSERT_EQ(director().getRunningScene(), stageScene.get());
        const auto at = [&s](Spot spot) {
            switch (spot) {
            case Spot::Exit: return inside(*s.exitButton);
            case Spot::Jump: return inside(*s.jumpButton, 0.5f, 0.9f);
            // The middle of the 2272 by 1280 screen, clear of both the button and the strip.
            case Spot::Away: return eng::Vec2(1136, 640);
            }
            return eng::Vec2();
        };
        for (const auto& [step, spot] : c.steps) {
            switch (step) {
            case Step::Down: touchDown(1, at(spot)); break;
            case Step::Move: touchMove(1, at(spot)); break;
            case Step::Up: touchUp(1, at(spot)); break;
            case Step::Cancel: director().handleTouchCancelled(1, at(spot)); break;
            }
        }
        EXPECT_EQ(s.leavingScene, c.leaves);
        EXPECT_EQ(sound.output.clicks(), c.leaves ? 1 : 0);
        // After a lift or a cancel alike the menu must let go of its finger, or it would go on
        // ignoring others, as in the test above.
        EXPECT_FALSE(s.hudMenu->isTrackingTouch());
    }
}

TEST_F(ControlsTest, TurningControlsOffReleasesTheHeldStripWithoutItsHandler) {
    GameScene& s = openStage();
    touchDown(1, inside(*s.leftButton));
    ASSERT_TRUE(s.leftButton->isSelected());
    // This only unselects and disables the strip. leftHeld and the body's movingLeft are separate
    // state and stay set, and not even the later lift clears leftHeld. Clearing them is left to
    // others, such as the restart tested next.
    s.enableControls(false);
    EXPECT_FALSE(s.leftButton->isSelected());
    EXPECT_FALSE(s.leftButton->isEnabled());
    EXPECT_TRUE(s.leftHeld) << "no release handler ran";
    EXPECT_TRUE(s.sim.body().movingLeft);
    touchUp(1, inside(*s.leftButton));
    EXPECT_TRUE(s.leftHeld) << "a disabled strip runs nothing";
}

// A death turns the strips off until the restart: the restart holds nothing
// from the last attempt but the strip a finger still presses. A finger that
// slid while the strips were off holds nothing until it moves again.
TEST_F(ControlsTest, ARestartHoldsOnlyWhatAFingerStillPresses) {
    enum class Strip { Left, Right, Jump };
    using Held = std::optional<Strip>;
    // heldAtRestart is what must be held before the finger moves again. In the last row the finger
    // rests on right, yet nothing is held: it has left the strip it pressed, and only a move
    // presses the new one.
    const struct {
        const char* what;
        Strip pressed;
        Held slidTo;  // during the banner
        bool liftedDuringBanner;
        Held heldAtRestart;
    } cases[] = {
        {"run left, lifted during the banner", Strip::Left, std::nullopt, true, std::nullopt},
        {"run right, lifted during the banner", Strip::Right, std::nullopt, true, std::nullopt},
        {"jump, lifted during the banner", Strip::Jump, std::nullopt, true, std::nullopt},
        {"run right, still down", Strip::Right, std::nullopt, false, Strip::Right},
        {"jump, still down", Strip::Jump, std::nullopt, false, Strip::Jump},
        {"run left, slid onto right during the banner", Strip::Left, Strip::Right, false, std::nullopt},
    };
    // Checks the scene's flags, the body's flags and the arrows together, so a strip that was only
    // half released is caught. An empty Held equals no Strip, which makes all three expectations
    // false.
    const auto expectHeld = [](GameScene& s, Held held) {
        const bool left = held == Strip::Left;
        const bool right = held == Strip::Right;
        const bool jump = held == Strip::Jump;
        EXPECT_EQ(s.leftHeld, left);
        EXPECT_EQ(s.rightHeld, right);
        EXPECT_EQ(s.sim.body().movingLeft, left);
        EXPECT_EQ(s.sim.body().movingRight, right);
        EXPECT_EQ(s.sim.body().jumpHeld, jump);
        EXPECT_EQ(s.leftButtonImage->getOpacity(), left ? 55 : 25);
        EXPECT_EQ(s.rightButtonImage->getOpacity(), right ? 55 : 25);
        EXPECT_EQ(s.jumpButtonImage->getOpacity(), jump ? 55 : 25);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameScene& s = openStage();
        frames(1);  // the new stage takes over from the last one
        const auto at = [&s](Strip strip, float fy = 0.2f) {
            switch (strip) {
            case Strip::Left: return inside(*s.leftButton, 0.5f, fy);
            case Strip::Right: return inside(*s.rightButton, 0.5f, fy);
            case Strip::Jump: return inside(*s.jumpButton, 0.5f, fy);
            }
            return eng::Vec2();
        };
        touchDown(1, at(c.pressed));
        frames(5);
        s.gameOver();
        // The slide or lift falls half a second after the death, while the strips are off. The
        // further second runs past the restart, so 1.5 seconds must cover the whole banner.
        seconds(0.5f);
        // Where the finger is now: the strip it slid to, or the one it first pressed if it stayed.
        const Strip last = c.slidTo.value_or(c.pressed);
        if (c.slidTo) touchMove(1, at(last));
        if (c.liftedDuringBanner) touchUp(1, at(last));
        seconds(1.0f);
        ASSERT_FALSE(s.dead) << "restarted";

        expectHeld(s, c.heldAtRestart);
        EXPECT_EQ(s.inPlay, c.heldAtRestart.has_value()) << "a strip pressed again starts play";
        if (!c.liftedDuringBanner) {
            // This moves to another height on the same strip. For the finger that slid, it is the
            // move that presses right; for one that stayed down it must change nothing.
            touchMove(1, at(last, 0.3f));
            expectHeld(s, last);
            touchUp(1, at(last, 0.3f));
            expectHeld(s, std::nullopt);
        }
    }
}

TEST_F(ControlsTest, LockedInputIgnoresEveryHandler) {
    GameScene& s = openStage();
    // The strips are not disabled here, only the scene's flag is set, so it is the handlers that
    // must turn the presses away before they touch the body, the arrows or inPlay.
    s.inputLocked = true;
    touchDown(1, inside(*s.leftButton));
    touchDown(2, inside(*s.jumpButton, 0.5f, 0.2f));
    EXPECT_FALSE(s.sim.body().movingLeft || s.sim.body().jumpHeld || s.leftHeld);
    EXPECT_FALSE(s.inPlay);
    EXPECT_EQ(s.leftButtonImage->getOpacity(), 25);
}

} // namespace
} // namespace stagetest
