/*
 * Checks how nodes behave in a tree: child order, cascading opacity and colour, enter and exit
 * calls, lifetime, and what happens to actions and schedules when a node leaves. The tests build
 * small trees, either detached or hung under the fixture's `scene`, and read the result back
 * through the nodes' getters or a log. Being under the running scene is what makes a node run, so
 * several tests check a node before and after adding it there. Time passes only through
 * `runFrames`, which makes every expected position exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/core/Node.h"

using eng::Node;
using eng::RefPtr;
using eng::Vec2;

namespace {

// Writes its lifecycle calls and its death into a shared log.
class TracedNode : public Node {
public:
    // Receives the arguments handed to `eng::create`. The log is borrowed, not owned, and the
    // destructor still writes to it, so it has to outlive the node; the tests declare it before
    // their nodes for that reason.
    bool init(std::vector<std::string>* log, std::string name) {
        log_ = log;
        name_ = std::move(name);
        return true;
    }
    ~TracedNode() override { log_->push_back(name_ + " destroyed"); }
    // The base call passes the event on to the children before this node writes its own line, so a
    // child's entry comes ahead of its parent's.
    void onEnter() override {
        Node::onEnter();
        log_->push_back(name_ + " enter");
    }
    void onExit() override {
        Node::onExit();
        log_->push_back(name_ + " exit");
    }

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

class NodeTest : public coretest::CoreTest {};

TEST_F(NodeTest, EqualZOrdersKeepInsertionOrder) {
    RefPtr<Node> parent = Node::create();
    std::vector<RefPtr<Node>> added;
    // Sorted by z, the tags fall into -1: {3}, 0: {0, 2, 5} and 5: {1, 4}. Within each group they
    // keep the order they were added in, which gives 3, 0, 2, 5, 1, 4.
    const int zs[] = {0, 5, 0, -1, 5, 0};
    for (int i = 0; i < 6; ++i) {
        RefPtr<Node> child = Node::create();
        child->setTag(i);
        parent->addChild(child, zs[i]);
    }
    std::vector<int> order;
    for (const RefPtr<Node>& child : parent->getChildren()) {
        order.push_back(child->getTag());
    }
    EXPECT_EQ(order, (std::vector<int>{3, 0, 2, 5, 1, 4}));
}

TEST_F(NodeTest, ChangingZOrderPutsTheNodeLastAmongItsNewEquals) {
    RefPtr<Node> parent = Node::create();
    for (int i = 0; i < 3; ++i) {
        RefPtr<Node> child = Node::create();
        child->setTag(i);
        // Tag 0 starts alone at z 1, in front of tags 1 and 2 in the list. Moving it to z 2 must
        // not let it keep that earlier place: it counts as the newest of its equals and ends up
        // last.
        parent->addChild(child, i == 0 ? 1 : 2);
    }
    parent->getChildByTag(0)->setLocalZOrder(2);
    std::vector<int> order;
    for (const RefPtr<Node>& child : parent->getChildren()) {
        order.push_back(child->getTag());
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0}));
}

TEST_F(NodeTest, OpacityAndColourCascadeToDescendants) {
    RefPtr<Node> parent = addNode();
    RefPtr<Node> child = Node::create();
    RefPtr<Node> grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);

    parent->setOpacity(128);
    child->setOpacity(128);
    // Displayed opacity is the node's own value scaled by its parent's displayed one: 128 * 128 /
    // 255 is 64.25, stored as 64. The grandchild's own 255 is a factor of one, so it shows 64 too
    // while its own value stays untouched.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getOpacity(), 255);

    parent->setColor(eng::Color3B(255, 0, 128));
    // Colour multiplies channel by channel in the same way: red 255 * 128 / 255 = 128, green 0 *
    // 255 / 255 = 0, blue 128 * 255 / 255 = 128. The child between them has no colour set and
    // changes nothing.
    grandchild->setColor(eng::Color3B(128, 255, 255));
    EXPECT_EQ(grandchild->getDisplayedColor(), eng::Color3B(128, 0, 128));

    // A node added later picks up what is above it.
    RefPtr<Node> late = Node::create();
    child->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 64);

    // Switching the cascade off on the middle node cuts the chain below it: its 200 no longer
    // reaches the grandchild, which goes back to its own 255.
    child->setCascadeOpacityEnabled(false);
    child->setOpacity(200);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtree) {
    std::vector<std::string> log;
    RefPtr<TracedNode> parent = eng::create<TracedNode>(&log, "parent");
    RefPtr<TracedNode> child = eng::create<TracedNode>(&log, "child");
    parent->addChild(child);
    EXPECT_TRUE(log.empty()); // not on stage yet

    scene->addChild(parent);
    // The whole subtree enters within the `addChild` call, with no frame run in between.
    EXPECT_EQ(log, (std::vector<std::string>{"child enter", "parent enter"}));
    EXPECT_TRUE(child->isRunning());

    log.clear();
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"child exit", "parent exit"}));
    EXPECT_FALSE(child->isRunning());
}

TEST_F(NodeTest, LeavingTheTreeReleasesTheNode) {
    std::vector<std::string> log;
    {
        RefPtr<TracedNode> node = eng::create<TracedNode>(&log, "n");
        scene->addChild(node);
        // One reference is the local `node`, the other belongs to the scene's child list.
        EXPECT_EQ(node->referenceCount(), 2);
    }
    ASSERT_EQ(scene->getChildren().size(), 1u);
    // The block above has dropped the local reference, so the child list holds the last one and
    // removal destroys the node on the spot. The size assertion guards `front()`, which must not
    // be called on an empty list.
    scene->getChildren().front()->removeFromParent();
    EXPECT_EQ(log.back(), "n destroyed");
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndSchedulesWithoutCleanupKeepsThem) {
    for (bool cleanup : {true, false}) {
        RefPtr<Node> node = addNode();
        node->runAction(eng::DelayTime::create(5.0f));
        node->schedule([](float) {}, 0.0f, "tick");
        node->removeFromParent(cleanup);
        // The same action and callback are set up in both passes, so the flag alone explains the
        // difference: nothing is left with cleanup, one action and the "tick" callback without.
        EXPECT_EQ(node->getNumberOfRunningActions(), cleanup ? 0 : 1);
        EXPECT_EQ(node->isScheduled("tick"), !cleanup);
        // Ends what the pass without cleanup left behind, before the node's handle goes out of
        // scope.
        node->cleanup();
    }
}

TEST_F(NodeTest, ActionsOfANodeOffStageWaitUntilItEnters) {
    RefPtr<Node> node = Node::create();
    // The move covers 100 units in one second, so two frames of 0.25 s are worth 50. Had the first
    // two frames counted while the node was off stage, the check after entering would read 100
    // instead of 50.
    node->runAction(eng::MoveBy::create(1.0f, Vec2(100, 0)));
    runFrames(2, 0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));

    scene->addChild(node);
    runFrames(2, 0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(50, 0));

    node->pause();
    runFrames(2, 0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(50, 0));
    // Resuming continues from the halfway point, and the remaining 0.5 s carries the node from 50
    // to 100.
    node->resume();
    runFrames(2, 0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

TEST_F(NodeTest, RemoveAllChildrenDetachesEveryChild) {
    RefPtr<Node> parent = addNode();
    RefPtr<Node> a = Node::create();
    RefPtr<Node> b = Node::create();
    // The third argument is the tag that `getChildByTag` looks up below.
    parent->addChild(a, 0, 7);
    parent->addChild(b);
    EXPECT_EQ(parent->getChildByTag(7), a.get());
    parent->removeAllChildren();
    EXPECT_TRUE(parent->getChildren().empty());
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_FALSE(b->isRunning());
    // A detached node can be added again.
    parent->addChild(a);
    EXPECT_TRUE(a->isRunning());
}

TEST_F(NodeTest, AddingANodeThatHasAParentIsRefused) {
    RefPtr<Node> first = addNode();
    RefPtr<Node> second = addNode();
    RefPtr<Node> child = Node::create();
    first->addChild(child);
    second->addChild(child);
    // The first parent wins: the second `addChild` neither moves the child nor leaves an entry in
    // the second parent's list.
    EXPECT_EQ(child->getParent(), first.get());
    EXPECT_TRUE(second->getChildren().empty());
}

} // namespace
