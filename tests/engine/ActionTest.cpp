/*
 * Drives the engine's actions through hand-picked frame times and checks what the node shows
 * afterwards. A typical test takes a node from addNode(), starts an action with runAction(),
 * advances time with director().stepFrame() or runFrames(), and reads position, rotation, opacity
 * or the number of running actions. Time moves only through those steps, so the expected values
 * are worked out from the sum of the frame times. The fixture purges the director around each
 * test, so running actions do not leak from one test into the next. The later rerun test records
 * poses over a fixed series of frames and compares whole recordings instead of single values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseAction.h"
#include "engine/core/Easing.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Follow.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/Speed.h"
#include "engine/actions/TintTo.h"

using namespace eng;

namespace {

class ActionTest : public coretest::CoreTest {};

// One interval action, what it reads off the node, and the value expected at
// 0, 1/4, 1/2 and the end of its 2 s.
struct IntervalCase {
    const char* what;
    // Sets the start value before the action runs, because these actions interpolate from what the
    // node holds when they start.
    std::function<void(Node&)> prepare;
    // A factory rather than a ready action, so the action is built when its case is reached.
    std::function<RefPtr<Action>()> make;
    // Returns float so that byte-sized opacity and colour channels go through the same comparison
    // as positions.
    std::function<float(const Node&)> read;
    float expected[4];
};

// Each expected value is start + (end - start) * progress. MoveTo from 100 to 300 gives 150 at a
// quarter and 200 at half. FadeIn also pins the rounding: 255 * 0.25 is 63.75 and must read 64,
// and 127.5 must read 128, where truncation would give 63 and 127.
TEST_F(ActionTest, IntervalActionsInterpolateLinearlyAndEndExactly) {
    const IntervalCase cases[] = {
        {"MoveTo x", [](Node& n) { n.setPosition(100, 0); },
         [] { return MoveTo::create(2.0f, Vec2(300, 40)); },
         [](const Node& n) { return n.getPositionX(); }, {100, 150, 200, 300}},
        {"MoveBy y", [](Node& n) { n.setPosition(0, 10); },
         [] { return MoveBy::create(2.0f, Vec2(0, -40)); },
         [](const Node& n) { return n.getPositionY(); }, {10, 0, -10, -30}},
        {"ScaleTo x", [](Node& n) { n.setScale(1.0f); },
         [] { return ScaleTo::create(2.0f, 3.0f, 0.5f); },
         [](const Node& n) { return n.getScaleX(); }, {1, 1.5f, 2, 3}},
        {"RotateBy", [](Node& n) { n.setRotation(10.0f); },
         [] { return RotateBy::create(2.0f, -360.0f); },
         [](const Node& n) { return n.getRotation(); }, {10, -80, -170, -350}},
        {"FadeTo", [](Node& n) { n.setOpacity(255); },
         [] { return FadeTo::create(2.0f, 55); },
         [](const Node& n) { return float(n.getOpacity()); }, {255, 205, 155, 55}},
        {"FadeIn", [](Node& n) { n.setOpacity(0); }, [] { return FadeIn::create(2.0f); },
         [](const Node& n) { return float(n.getOpacity()); }, {0, 64, 128, 255}},
        {"FadeOut", [](Node& n) { n.setOpacity(200); }, [] { return FadeOut::create(2.0f); },
         [](const Node& n) { return float(n.getOpacity()); }, {200, 150, 100, 0}},
        {"TintTo green", [](Node& n) { n.setColor(Color3B(255, 255, 255)); },
         [] { return TintTo::create(2.0f, 135, 55, 135); },
         [](const Node& n) { return float(n.getColor().g); }, {255, 205, 155, 55}},
    };
    for (const IntervalCase& c : cases) {
        RefPtr<Node> node = addNode();
        c.prepare(*node);
        // The temporary returned by make() is gone after this statement, so the running action has
        // to be kept alive by the engine.
        Action* action = node->runAction(c.make());
        ASSERT_NE(action, nullptr) << c.what;
        // A zero step starts the action without advancing it, so the node must still show its
        // start value.
        director().stepFrame(0.0f);
        EXPECT_FLOAT_EQ(c.read(*node), c.expected[0]) << c.what << " at 0";
        director().stepFrame(0.5f);
        EXPECT_FLOAT_EQ(c.read(*node), c.expected[1]) << c.what << " at 1/4";
        director().stepFrame(0.5f);
        EXPECT_FLOAT_EQ(c.read(*node), c.expected[2]) << c.what << " at 1/2";
        EXPECT_EQ(node->getNumberOfRunningActions(), 1) << c.what;
        // The clock now stands at 2.25 s of a 2 s action. Progress has to be capped at 1, or
        // MoveTo x would run on to 325.
        director().stepFrame(1.25f); // overshooting the end still lands on it
        EXPECT_FLOAT_EQ(c.read(*node), c.expected[3]) << c.what << " at the end";
        // The action must leave the running count in the same frame it finishes, not one frame
        // later.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0) << c.what;
        node->removeFromParent();
    }
}

// Sixty additions of a rounded 1/60 need not sum to exactly 1.0 in float. The move must still end
// on the 60th frame, and must not end on the 59th, at about 0.983 s.
TEST_F(ActionTest, SixtyFramesOfASixtiethEndAOneSecondAction) {
    RefPtr<Node> node = addNode();
    node->runAction(MoveTo::create(1.0f, Vec2(60, 0)));
    runFrames(59, 1.0f / 60.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    runFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    // Compared exactly, without a tolerance, so the last step has to land on the target itself.
    EXPECT_EQ(node->getPosition(), Vec2(60, 0));
}

struct EaseCase {
    Easing curve;
    float t;
    float expected;
};

// Uses TEST without the fixture because ease() needs neither a director nor a node. SineInOut at
// 0.25 is (1 - cos(pi/4)) / 2 = 0.14644661, and BackOut mirrors BackIn: 1 - (-0.0876975) =
// 1.0876975.
TEST(EasingTest, CurvesHaveTheirTextbookValues) {
    const EaseCase cases[] = {
        {Easing::Linear, 0.3f, 0.3f},
        {Easing::SineIn, 0.5f, 0.29289322f},   // 1 - cos(pi/4)
        {Easing::SineOut, 0.5f, 0.70710678f},  // sin(pi/4)
        {Easing::SineInOut, 0.5f, 0.5f},
        {Easing::SineInOut, 0.25f, 0.14644661f},
        {Easing::ExponentialIn, 0.5f, 0.03125f},      // 2^-5
        {Easing::ExponentialOut, 0.5f, 0.96875f},     // 1 - 2^-5
        {Easing::ExponentialOut, 0.1f, 0.5f},         // 1 - 2^-1
        {Easing::QuadraticIn, 0.5f, 0.25f},
        {Easing::QuarticIn, 0.5f, 0.0625f},
        {Easing::BackIn, 0.5f, -0.0876975f},          // 0.25 * (2.70158 * 0.5 - 1.70158)
        {Easing::BackOut, 0.5f, 1.0876975f},
    };
    for (const EaseCase& c : cases) {
        EXPECT_NEAR(ease(c.curve, c.t), c.expected, 1e-6f)
            << "curve " << int(c.curve) << " at " << c.t;
    }
    // Listed by hand, so a curve added to Easing gets its end points checked once it is added here
    // too.
    const Easing all[] = {Easing::Linear,        Easing::SineIn,         Easing::SineOut,
                          Easing::SineInOut,     Easing::ExponentialIn,  Easing::ExponentialOut,
                          Easing::QuadraticIn,   Easing::QuarticIn,      Easing::BackIn,
                          Easing::BackOut};
    for (Easing curve : all) {
        // The end points matter for the exponential curves: 2^(10 * (t - 1)) at t = 0 is 2^-10,
        // about 0.00098, which is well outside this tolerance. Those curves need their ends
        // handled apart from the formula.
        EXPECT_NEAR(ease(curve, 0.0f), 0.0f, 1e-6f) << "curve " << int(curve);
        EXPECT_NEAR(ease(curve, 1.0f), 1.0f, 1e-6f) << "curve " << int(curve);
    }
}

// Halfway through, QuadraticIn turns 0.5 into 0.25, so the 100 unit move stands at 25. At the end
// the curve returns 1 and the full offset is reached.
TEST_F(ActionTest, EaseActionAppliesTheCurveToItsAction) {
    RefPtr<Node> node = addNode();
    node->runAction(EaseAction::create(MoveBy::create(1.0f, Vec2(100, 0)), Easing::QuadraticIn));
    director().stepFrame(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25.0f);
    director().stepFrame(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, CallFuncRunsAfterThePrecedingActionsEvenWhenOneFrameSpansSeveral) {
    RefPtr<Node> node = addNode();
    std::vector<std::string> log;
    // Builds a call that logs its label and the node's x at the moment it runs, which shows both
    // the order of calls and how far the moves had come. It holds the node by plain pointer, so
    // the callable does not own the node that runs it, and it refers to the log, which must
    // outlive the action.
    auto note = [&](const char* what) {
        return CallFunc::create([&log, what, n = node.get()] {
            log.push_back(std::string(what) + " at " + std::to_string(int(n->getPositionX())));
        });
    };
    node->runAction(Sequence::create({MoveBy::create(1.0f, Vec2(100, 0)), note("first"),
                                      DelayTime::create(0.0f), note("second"),
                                      MoveBy::create(1.0f, Vec2(100, 0)), note("third")}));
    director().stepFrame(0.5f);
    EXPECT_TRUE(log.empty());
    director().stepFrame(1.0f); // crosses the end of the first move and two calls
    // Both calls must read 100: the first move is completed before they run, and the second move
    // has not yet used the rest of the frame.
    EXPECT_EQ(log, (std::vector<std::string>{"first at 100", "second at 100"}));
    // 1.5 s have passed, so the 0.5 s left over after the first move go into the second one: 100 +
    // 50.
    EXPECT_FLOAT_EQ(node->getPositionX(), 150.0f);
    director().stepFrame(0.5f);
    EXPECT_EQ(log.back(), "third at 200");
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, SequenceEndingOnACallRunsItOnTheExactBoundary) {
    RefPtr<Node> node = addNode();
    int calls = 0;
    node->runAction(Sequence::create(
        {MoveTo::create(0.5f, Vec2(10, 0)), CallFunc::create([&] { ++calls; })}));
    // The frame ends exactly where the move ends, with no time left over. The call must still run
    // now instead of waiting for another frame.
    director().stepFrame(0.5f);
    EXPECT_EQ(calls, 1);
    // A further frame shows that the finished sequence does not run its call a second time.
    director().stepFrame(0.5f);
    EXPECT_EQ(calls, 1);
}

// With a duration of 0 and a step of 0, elapsed time over duration would be 0/0, so zero-length
// intervals must jump straight to their end. Both a bare action and a sequence made wholly of
// zero-length parts are covered, running side by side on one node.
TEST_F(ActionTest, DurationZeroIntervalsCompleteOnTheirFirstStep) {
    RefPtr<Node> node = addNode();
    node->runAction(MoveTo::create(0.0f, Vec2(7, 8)));
    node->runAction(Sequence::create({DelayTime::create(0.0f), ScaleTo::create(0.0f, 2.0f)}));
    director().stepFrame(0.0f);
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    EXPECT_EQ(node->getScale(), 2.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, SpawnRunsTogetherAndFinishesEachAtItsOwnEnd) {
    RefPtr<Node> node = addNode();
    int calls = 0;
    node->runAction(Spawn::create({MoveBy::create(1.0f, Vec2(100, 0)),
                                   FadeTo::create(0.5f, 55), CallFunc::create([&] { ++calls; })}));
    // After 0.25 s the move is a quarter done (25), the 0.5 s fade is half done (255 - 100 = 155),
    // and the call has already run.
    director().stepFrame(0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25.0f);
    EXPECT_EQ(node->getOpacity(), 155);
    // At 0.75 s the fade is past its end and must hold 55 while the longer move carries on to 75.
    director().stepFrame(0.5f);
    EXPECT_EQ(node->getOpacity(), 55);
    EXPECT_FLOAT_EQ(node->getPositionX(), 75.0f);
    director().stepFrame(0.25f);
    // The spawn ends with its longest part, and reaching that end must not run the call again.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

// MoveBy has to take a new start position in each round. If it kept the first one, the node would
// jump back to 0 and never get past 10.
TEST_F(ActionTest, RepeatRestartsRelativeActionsSoTheyAddUp) {
    RefPtr<Node> node = addNode();
    node->runAction(Repeat::create(MoveBy::create(0.5f, Vec2(10, 0)), 3));
    // 0.75 s is one full round (10) plus half of the next (5).
    director().stepFrame(0.75f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 15.0f);
    // 2.75 s is far past the 1.5 s that three rounds take, so the surplus is dropped and the node
    // stops at 30.
    director().stepFrame(2.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

// Whatever the frame length, 2.5 s of a 1 s quarter turn must give 2.5 * 90 = 225 degrees. With
// frames of 0.625 s the second frame ends at 1.25 s, and losing the 0.25 s beyond the first round
// would cost 22.5 degrees. The 2.5 s case spans two and a half rounds in a single frame.
TEST_F(ActionTest, RepeatForeverCarriesTheRemainderIntoTheNextRound) {
    for (float dt : {0.1f, 0.5f, 0.625f, 2.5f}) {
        RefPtr<Node> node = addNode();
        node->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
        // Rounded rather than truncated, because a quotient such as 2.5f / 0.1f may fall just
        // under 25 and would lose a frame.
        runFrames(int(std::lround(2.5f / dt)), dt);
        EXPECT_NEAR(node->getRotation(), 225.0f, 1e-3f) << "frames of " << dt;
        EXPECT_EQ(node->getNumberOfRunningActions(), 1);
        node->removeFromParent();
    }
}

// A loop far shorter than a frame plays a few rounds a frame, not thousands.
TEST_F(ActionTest, RepeatForeverOfATinyLoopPlaysAFewRoundsAFrame) {
    RefPtr<Node> node = addNode();
    int calls = 0;
    // One frame of 1/60 s holds more than 16,000 rounds of this loop, so playing each of them
    // would stall the frame.
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(1.0e-6f), CallFunc::create([&] { ++calls; })})));
    for (int frame = 1; frame <= 10; ++frame) {
        runFrames(1, 1.0f / 60.0f);
        // The running total is bounded on both sides: after 10 frames it lies between 10 and 50.
        // The lower bound catches a loop that stops once its rounds are cut short.
        EXPECT_GE(calls, frame) << "it goes on";
        EXPECT_LE(calls, 5 * frame);
    }
}

TEST_F(ActionTest, RepeatForeverOfASequenceRunsItsCallsOncePerRound) {
    RefPtr<Node> node = addNode();
    int calls = 0;
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++calls; })})));
    // Rounds end at 0.25, 0.5, 0.75 and 1.0 s, so the calls fall in frames 3, 5, 8 and 10. The
    // last one sits on the boundary of the tenth frame and must not slip into an eleventh.
    runFrames(10, 0.1f); // 1.0 s: four rounds
    EXPECT_EQ(calls, 4);
}

TEST_F(ActionTest, SpeedScalesTheTimeOfTheActionItWraps) {
    RefPtr<Node> node = addNode();
    // Kept as a RefPtr<Speed> because runAction() returns a plain Action pointer, while setSpeed()
    // is needed later in the run.
    RefPtr<Speed> fast = Speed::create(RepeatForever::create(MoveBy::create(1.0f, Vec2(10, 0))), 2.0f);
    node->runAction(fast);
    // 1 s at double speed is two rounds of 10.
    runFrames(4, 0.25f);
    EXPECT_NEAR(node->getPositionX(), 20.0f, 1e-4f);
    // The new factor applies to time still to come and leaves the distance already covered alone:
    // 1 s at half speed adds half a round, 5.
    fast->setSpeed(0.5f);
    runFrames(4, 0.25f);
    EXPECT_NEAR(node->getPositionX(), 25.0f, 1e-4f);
}

// From 350 to 10 the short way is +20 degrees through 360, so halfway reads 360, where plain
// interpolation would read 180. The end must read 10 as requested, not the equivalent 370.
TEST_F(ActionTest, RotateToTakesTheShortWayAndEndsOnTheAngle) {
    RefPtr<Node> node = addNode();
    node->setRotation(350.0f);
    node->runAction(RotateTo::create(1.0f, 10.0f));
    director().stepFrame(0.5f);
    EXPECT_FLOAT_EQ(node->getRotation(), 360.0f);
    director().stepFrame(0.5f);
    EXPECT_FLOAT_EQ(node->getRotation(), 10.0f);
}

// With a single hop the peak of 35 comes at half time, while x moves evenly. The landing is
// compared exactly, so no height may be left over at the end.
TEST_F(ActionTest, JumpByHopsAndLandsOnTheOffset) {
    RefPtr<Node> node = addNode();
    node->runAction(JumpBy::create(1.0f, Vec2(100, 0), 35.0f, 1));
    director().stepFrame(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 35.0f);
    director().stepFrame(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

// The curve starts at the node's own position (0, 0). At half time the four points weigh 1/8, 3/8,
// 3/8 and 1/8, which gives x = 37.5 + 12.5 = 50 and y = 37.5 + 37.5 = 75.
TEST_F(ActionTest, BezierToFollowsTheCubicCurve) {
    RefPtr<Node> node = addNode();
    node->runAction(BezierTo::create(1.0f, Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)));
    director().stepFrame(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 75.0f);
    director().stepFrame(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

// Two blinks in 1 s give slots of 0.5 s, hidden in the first half and shown in the second. The
// checks fall at 0.1 s (hidden), 0.3 s (shown) and 0.6 s, which is 0.1 s into the second slot
// (hidden).
TEST_F(ActionTest, BlinkHidesThenShowsAndRestoresVisibilityWhenStopped) {
    RefPtr<Node> node = addNode();
    Action* blink = node->runAction(Blink::create(1.0f, 2));
    director().stepFrame(0.1f);
    EXPECT_FALSE(node->isVisible());
    director().stepFrame(0.2f);
    EXPECT_TRUE(node->isVisible());
    director().stepFrame(0.3f);
    EXPECT_FALSE(node->isVisible());
    // Stopped while hidden on purpose: without a restore on stop the node would stay invisible.
    node->stopAction(blink);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, FollowPlacesTheLayerOnAZeroStepAndKeepsTheAnchorCentred) {
    RefPtr<Node> layer = Node::create();
    RefPtr<Node> anchor = Node::create();
    anchor->setPosition(500, 300);
    layer->addChild(anchor);
    // A start far from the result, so a zero step that moved nothing would fail the check below.
    layer->setPosition(-99999, -99999);
    RefPtr<Follow> follow = Follow::create(anchor);
    follow->setTag(165);
    layer->runAction(follow);

    // Set-up happens before the layer is on stage: a manual zero step places it.
    layer->getActionByTag(165)->step(0.0f);
    // The layer goes to the view centre minus the anchor's place inside the layer. The 2272 x 1280
    // design size has its centre at (1136, 640), which gives (636, 340).
    EXPECT_EQ(layer->getPosition(), Vec2(1136 - 500, 640 - 300));

    scene->addChild(layer);
    anchor->setPosition(-4000, 9000); // no clamping, far past any edge
    director().stepFrame(1.0f / 60.0f);
    EXPECT_EQ(layer->getPosition(), Vec2(1136 + 4000, 640 - 9000));
    // Checks the same thing from the other side: however far the anchor strays, its world position
    // is the view centre.
    EXPECT_EQ(anchor->convertToWorldSpace(Vec2()), Vec2(1136, 640));

    layer->stopActionByTag(165);
    // Once the follow is stopped, moving the anchor must leave the layer where it was.
    anchor->setPosition(0, 0);
    director().stepFrame(1.0f / 60.0f);
    EXPECT_EQ(layer->getPosition(), Vec2(1136 + 4000, 640 - 9000));
}

TEST_F(ActionTest, FollowWithABoundaryStopsAtItsEdges) {
    RefPtr<Node> layer = addNode();
    RefPtr<Node> anchor = Node::create();
    layer->addChild(anchor);
    // The boundary is wider than the 2272 view but lower than its 1280 height, so the two axes
    // take different paths.
    layer->runAction(Follow::create(anchor, Rect(0, 0, 5000, 1000)));
    anchor->setPosition(100, 100); // near the lower-left corner
    director().stepFrame(0.0f);
    // x clamps to the left edge; the boundary is lower than the view, so y is centred.
    EXPECT_EQ(layer->getPosition(), Vec2(0, 140));
    anchor->setPosition(4990, 500);
    director().stepFrame(0.0f);
    // Unclamped, x would be 1136 - 4990 = -3854. The right edge of the boundary may not come
    // inside the view, so x stops at 2272 - 5000 = -2728.
    EXPECT_EQ(layer->getPosition(), Vec2(2272 - 5000, 140));
}

// Counts destructor runs through a pointer handed to init(), which lets a test see that a node was
// really freed and not merely taken off the stage. The counter has to outlive the node, since the
// destructor writes to it.
class DeathCounter : public Node {
public:
    bool init(int* deaths) {
        deaths_ = deaths;
        return true;
    }
    ~DeathCounter() override { ++*deaths_; }

private:
    int* deaths_ = nullptr;
};

TEST_F(ActionTest, AnActionMayRemoveItsOwnNode) {
    int deaths = 0;
    {
        // The references end with this block, before any frame runs, so the scene's hold on the
        // nodes is not backed up by the test and the removals can free them.
        RefPtr<DeathCounter> a = eng::create<DeathCounter>(&deaths);
        RefPtr<DeathCounter> b = eng::create<DeathCounter>(&deaths);
        scene->addChild(a);
        scene->addChild(b);
        a->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create()}));
        // The call removes the node in the middle of its own sequence, with another move still to
        // come that must not touch the freed node.
        b->runAction(Sequence::create({MoveBy::create(0.1f, Vec2(1, 0)),
                                       CallFunc::create([n = b.get()] { n->removeFromParent(); }),
                                       MoveBy::create(1.0f, Vec2(1, 0))}));
        // A second action on the same node that would run after the removal.
        b->runAction(RepeatForever::create(RotateBy::create(1.0f, 10.0f)));
    }
    // Both removals fall due in the first frame. The other two frames would expose an action that
    // still tries to step a removed node.
    runFrames(3, 0.1f);
    // Two deaths show that neither the scene nor the action manager kept a reference.
    EXPECT_EQ(deaths, 2);
    EXPECT_TRUE(scene->getChildren().empty());
    EXPECT_EQ(director().getActionManager().getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, ACallMayStopAllActionsOfItsNodeAndStartNewOnes) {
    RefPtr<Node> node = addNode();
    RefPtr<Node> other = addNode();
    // The call stops the very sequence that is running it, so that sequence must stay alive until
    // the call returns, and its remaining 1000 unit move must not play.
    node->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
                                          node->stopAllActions();
                                          node->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
                                          other->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
                                      }),
                                      MoveBy::create(1.0f, Vec2(1000, 0))}));
    director().stepFrame(0.1f);
    // Actions added during the step start moving next frame.
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    // Stepping a newly added action with this same 0.1 s frame would already show x = 1.
    EXPECT_EQ(other->getPosition(), Vec2(0, 0));
    // Just the new move counts. The stopped sequence must not linger beside it.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    director().stepFrame(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5.0f);
    EXPECT_FLOAT_EQ(other->getPositionX(), 5.0f);
}

TEST_F(ActionTest, TagsFindAndStopActions) {
    RefPtr<Node> node = addNode();
    // Tag 125 is used twice to tell stopping one match from stopping the rest.
    for (int tag : {125, 126, 125}) {
        RefPtr<Action> action = RepeatForever::create(DelayTime::create(1.0f));
        action->setTag(tag);
        node->runAction(action);
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 3);
    EXPECT_EQ(node->getActionByTag(126)->getTag(), 126);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    // Takes away a single match, so one action with tag 125 and the one with 126 remain.
    node->stopActionByTag(125);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2);
    node->stopAllActionsByTag(125);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, AnActionRunsOnOneNodeAtATime) {
    RefPtr<Node> first = addNode();
    RefPtr<Node> second = addNode();
    RefPtr<Action> move = MoveBy::create(1.0f, Vec2(10, 0));
    EXPECT_NE(first->runAction(move), nullptr);
    // A running action is refused with a null result and stays with its first node.
    EXPECT_EQ(second->runAction(move), nullptr);
    first->stopAllActions();
    EXPECT_NE(second->runAction(move), nullptr); // free again once stopped
}

// What a node shows at one moment, plus how often the case's calls ran.
struct Pose {
    float x, y, rotation, scaleX;
    int opacity;
    int calls;
    // Compares floats exactly. That works here because a rerun from the same start over the same
    // frames should repeat the same arithmetic.
    bool operator==(const Pose&) const = default;
};

// GoogleTest finds this by its name and argument type and uses it when a comparison fails. Without
// it a Pose would be printed as raw bytes.
void PrintTo(const Pose& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ") rot " << p.rotation << " scale " << p.scaleX << " opacity "
         << p.opacity << " calls " << p.calls;
}

// An action built once and run again, after it finished or after it was
// stopped part-way, against a fresh copy of it. `finite` cases can finish.
struct RerunCase {
    const char* what;
    // The built action may keep a reference to the counter, so the counter has to outlive it.
    std::function<RefPtr<Action>(int& calls)> make;
    bool finite;
};

class ActionRerunTest : public ActionTest {
protected:
    // Resets what a Pose reads from the node, so two recordings differ only if the action behaved
    // differently.
    static void setStart(Node& node) {
        node.setPosition(10, 20);
        node.setRotation(0.0f);
        node.setScale(1.0f);
        node.setOpacity(255);
    }

    // Starts `action` on `node` from the start state and notes what the node
    // shows over 1.4 s of uneven frames.
    std::vector<Pose> record(Node& node, const RefPtr<Action>& action, const int& calls) {
        setStart(node);
        // The counter keeps growing across the runs of one case, so poses store the increase since
        // this run began.
        const int callsBefore = calls;
        EXPECT_NE(node.runAction(action), nullptr) << "a finished or stopped action may run again";
        std::vector<Pose> poses;
        // The zero step captures the start, and the clock then reads 0.2, 0.35, 0.65, 0.9, 1.1 and
        // 1.4 s. The cases that last 1 s therefore finish inside the recording, on the sixth
        // frame.
        for (float dt : {0.0f, 0.2f, 0.15f, 0.3f, 0.25f, 0.2f, 0.3f}) {
            director().stepFrame(dt);
            poses.push_back({node.getPositionX(), node.getPositionY(), node.getRotation(), node.getScaleX(),
                             int(node.getOpacity()), calls - callsBefore});
        }
        // Ends endless actions such as RepeatForever, which frees them to be run again.
        node.stopAllActions();
        return poses;
    }
};

TEST_F(ActionRerunTest, AFinishedOrStoppedActionRunsAgainLikeAFreshOne) {
    const RerunCase cases[] = {
        {"MoveBy", [](int&) { return MoveBy::create(1.0f, Vec2(100, -40)); }, true},
        {"Sequence with a call",
         [](int& calls) {
             return Sequence::create({MoveBy::create(0.5f, Vec2(20, 0)), CallFunc::create([&calls] { ++calls; }),
                                      RotateBy::create(0.5f, 90.0f), CallFunc::create([&calls] { ++calls; })});
         },
         true},
        {"RepeatForever",
         [](int& calls) {
             // One round lasts 0.35 + 0.15 = 0.5 s, turns the node by 30 degrees and lifts it by
             // 5, so a 1.4 s recording reaches into the third round.
             return RepeatForever::create(Sequence::create(
                 {RotateBy::create(0.35f, 30.0f), CallFunc::create([&calls] { ++calls; }),
                  MoveBy::create(0.15f, Vec2(0, 5))}));
         },
         false},
        {"EaseAction",
         [](int&) { return EaseAction::create(ScaleTo::create(1.0f, 3.0f), Easing::SineOut); }, true},
        {"Speed",
         [](int&) {
             // At double speed the 2 s move takes 1 s and the 1 s fade takes 0.5 s.
             return Speed::create(Spawn::create({MoveTo::create(2.0f, Vec2(-50, 60)), FadeTo::create(1.0f, 55)}),
                                  2.0f);
         },
         true},
    };
    for (const RerunCase& c : cases) {
        SCOPED_TRACE(c.what);
        int calls = 0;
        RefPtr<Node> node = addNode();
        // The baseline: an action that has never run before.
        const std::vector<Pose> fresh = record(*node, c.make(calls), calls);

        RefPtr<Action> finished = c.make(calls);
        if (c.finite) {
            record(*node, finished, calls);
            ASSERT_FALSE(finished->isRunning());
            // The second run must not reuse elapsed time, start values or the position in a
            // sequence left over from the first.
            EXPECT_EQ(record(*node, finished, calls), fresh) << "run again after finishing";
        }

        RefPtr<Action> stopped = c.make(calls);
        // Start values taken in this interrupted run may not carry over into the recording that
        // follows.
        setStart(*node);
        node->runAction(stopped);
        // Part-way: past the sequence's first call and the Speed case's fade,
        // into the loop's second round.
        director().stepFrame(0.6f);
        node->stopAllActions();
        EXPECT_EQ(record(*node, stopped, calls), fresh) << "run again after a stop part-way";
        node->removeFromParent();
    }
}

// The order in which nodes are stepped must not change when one of them is briefly without
// actions.
TEST_F(ActionTest, ATargetKeepsItsTurnWhenItsActionsEndAndStartAgain) {
    RefPtr<Node> first = addNode();
    RefPtr<Node> second = addNode();
    std::vector<std::string> order;
    auto note = [&order](const char* who) {
        return Sequence::create({DelayTime::create(0.1f), CallFunc::create([&order, who] { order.push_back(who); })});
    };
    RefPtr<Action> again = note("first");
    first->runAction(again);
    second->runAction(RepeatForever::create(note("second")));
    director().stepFrame(0.1f); // the first node's only action ends here
    // A whole frame passes with nothing running on the first node, so its place has to survive an
    // idle frame as well.
    director().stepFrame(0.05f);
    first->runAction(again);
    order.clear();
    // The first node's restarted delay ends at exactly 0.1 s, and the second node's loop, already
    // 0.05 s into its round, ends too. Both calls fall in this frame, so the log shows the
    // stepping order.
    director().stepFrame(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}))
        << "the first node still steps before the second";
}

} // namespace
