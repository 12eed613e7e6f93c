/*
 * Checks when scheduled callbacks run, how often and with what time step, and that they may
 * unschedule themselves or destroy nodes while being called. Each test schedules on a node, steps
 * frames of a fixed length and counts the calls. Callbacks run only for nodes that are on stage
 * and not paused. The counters and logs are captured by reference, so they are declared ahead of
 * the nodes and callbacks that use them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Node.h"

using namespace eng;

namespace {

class SchedulerTest : public coretest::CoreTest {};

// Counts its per-frame updates.
class Ticker : public Node {
public:
    // Records both the number of calls and the summed time, so a test can tell a missed frame from
    // a wrong time step.
    void update(float dt) override {
        ++updates;
        total += dt;
    }
    int updates = 0;
    float total = 0.0f;
};

TEST_F(SchedulerTest, ScheduledUpdateRunsEveryFrameWhileOnStage) {
    RefPtr<Ticker> ticker = eng::create<Ticker>();
    ticker->scheduleUpdate();
    runFrames(2, 0.0167f);
    EXPECT_EQ(ticker->updates, 0); // not on stage yet

    scene->addChild(ticker);
    runFrames(3, 0.0167f);
    EXPECT_EQ(ticker->updates, 3);
    EXPECT_FLOAT_EQ(ticker->total, 3 * 0.0167f);

    ticker->unscheduleUpdate();
    runFrames(1, 0.0167f);
    EXPECT_EQ(ticker->updates, 3);
}

TEST_F(SchedulerTest, IntervalCallbacksKeepTheirRateAcrossFrames) {
    RefPtr<Node> node = addNode();
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0.02f, "spitGlow");
    // 60 frames of 0.0167 s make 1.002 s, room for 50 intervals of 0.02 s. Time left over from one
    // call has to count towards the next: a timer restarting at zero would need two frames per
    // call and reach only 30. The lower bound of 49 allows for float rounding.
    runFrames(60, 0.0167f); // about 1 s: 50 calls at most one per frame
    EXPECT_GE(calls, 49);
    EXPECT_LE(calls, 50);

    int everyFrame = 0;
    // An interval of zero means once per frame, whatever the frame's length.
    node->schedule([&](float) { ++everyFrame; }, 0.0f, "frame");
    runFrames(5, 0.0167f);
    EXPECT_EQ(everyFrame, 5);
}

TEST_F(SchedulerTest, CallbackGetsTheTimeSinceItsLastCall) {
    RefPtr<Node> node = addNode();
    std::vector<float> received;
    // Two frames of 0.25 s fill one interval, so six frames give three calls. Each receives the
    // 0.5 s gathered since the last call, not the 0.25 s of the current frame.
    node->schedule([&](float dt) { received.push_back(dt); }, 0.5f, "half");
    runFrames(6, 0.25f);
    ASSERT_EQ(received.size(), 3u);
    for (float dt : received) {
        EXPECT_FLOAT_EQ(dt, 0.5f);
    }
}

TEST_F(SchedulerTest, DelayAndRepeatCountAreHonoured) {
    RefPtr<Node> node = addNode();
    std::vector<int> frames;
    int frame = 0;
    // First call after 0.5 s, then two more, 0.25 s apart.
    node->schedule([&](float) { frames.push_back(frame); }, 0.25f, 2, 0.5f, "burst");
    // The callback reads this loop variable by reference to note the frame it ran in. At 0.125 s a
    // frame the delay of 0.5 s ends in frame 4, and each 0.25 s after it takes two more: 4, 6, 8.
    for (frame = 1; frame <= 12; ++frame) {
        director().stepFrame(0.125f);
    }
    EXPECT_EQ(frames, (std::vector<int>{4, 6, 8}));
    // A repeat count of 2 means three calls in all; after the last one the entry is gone without
    // an explicit unschedule.
    EXPECT_FALSE(node->isScheduled("burst"));

    int once = 0;
    node->scheduleOnce([&](float) { ++once; }, 0.25f, "once");
    runFrames(10, 0.125f);
    EXPECT_EQ(once, 1);
}

TEST_F(SchedulerTest, UnschedulingFromInsideTheCallbackIsSafe) {
    RefPtr<Node> node = addNode();
    int calls = 0;
    std::string captured(64, 'x'); // makes the closure own heap memory
    // The inner `node` is a raw pointer that hides the outer `RefPtr`. Capturing the `RefPtr`
    // itself would make the node's own callback keep the node alive.
    node->schedule(
        [&, node = node.get(), captured](float) {
            ++calls;
            node->unschedule("self");
            EXPECT_EQ(captured.size(), 64u); // still alive after unscheduling
        },
        0.0f, "self");
    runFrames(3, 0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, ACallbackMayRemoveItsOwnNode) {
    int calls = 0;
    {
        // The handle ends with this block, leaving the scene with the only reference. The callback
        // therefore destroys its own node, and with it its own schedule entry, while it is still
        // running.
        RefPtr<Node> node = addNode();
        node->schedule(
            [&, node = node.get()](float) {
                ++calls;
                node->removeFromParent(); // drops the last reference
            },
            0.0f, "leave");
    }
    runFrames(3, 0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(SchedulerTest, DroppingACallbackThatOwnsTheLastReferenceToANodeIsSafe) {
    RefPtr<Node> owner = addNode();
    {
        RefPtr<Node> owned = Node::create();
        owned->schedule([](float) {}, 0.0f, "owned");
        // The closure copies the `RefPtr`, so once the block ends it is the only owner of `owned`.
        owner->schedule([owned](float) {}, 0.0f, "holds");
    }
    // Releases `owned`, whose destructor unschedules its own callback meanwhile.
    owner->unschedule("holds");
    EXPECT_FALSE(owner->isScheduled("holds"));
    runFrames(1, 0.1f);
}

TEST_F(SchedulerTest, CallbacksRunInInsertionOrderAndNewOnesWaitAFrame) {
    RefPtr<Node> a = addNode();
    RefPtr<Node> b = addNode();
    std::vector<std::string> log;
    // `b` is scheduled first although `a` was added to the scene first, so the expected order
    // shows that scheduling order counts, not tree order.
    b->schedule([&](float) { log.push_back("b"); }, 0.0f, "t");
    a->schedule(
        [&](float) {
            log.push_back("a");
            // True only in the first frame, when "b" and then "a" have been written; in the second
            // frame the log already holds four entries here. So "late" is scheduled once, and its
            // first call comes a frame later, after the two older callbacks.
            if (log.size() == 2) {
                b->schedule([&](float) { log.push_back("b2"); }, 0.0f, "late");
            }
        },
        0.0f, "t");
    director().stepFrame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
    director().stepFrame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "b", "a", "b2"}));
}

TEST_F(SchedulerTest, PausedAndRemovedNodesAreSkipped) {
    RefPtr<Node> node = addNode();
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0.0f, "t");
    node->pause();
    runFrames(2, 0.1f);
    EXPECT_EQ(calls, 0);
    // Pausing holds the callback back without removing it, so it goes on after this with no new
    // `schedule` call.
    node->resume();
    runFrames(2, 0.1f);
    EXPECT_EQ(calls, 2);
    node->removeFromParent(); // with cleanup
    runFrames(2, 0.1f);
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, ANodeThatDiesTakesItsCallbacksWithIt) {
    int calls = 0;
    {
        RefPtr<Node> node = addNode();
        node->schedule([&](float) { ++calls; }, 0.0f, "t");
        // The local handle still keeps the node alive here; it dies at the end of the block,
        // before any frame has run.
        node->removeFromParent(false); // no cleanup: only its death unschedules
    }
    runFrames(2, 0.1f);
    EXPECT_EQ(calls, 0);
}

} // namespace
