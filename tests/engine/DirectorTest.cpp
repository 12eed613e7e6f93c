/*
 * Checks how the director swaps scenes, counts frames and hands out touches. Traced scenes and
 * pads write what happens to them into one log owned by the fixture, and the tests compare that
 * log with the exact expected order. Scene changes are requested first and take effect in a later
 * stepFrame(), whereas touches are passed to the director directly and reach the pads without a
 * frame in between. Frame counters on the scenes show which of them were updated during a given
 * step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/core/Scene.h"
#include "engine/actions/Sequence.h"
#include "engine/input/Touch.h"

using namespace eng;

namespace {

using Log = std::vector<std::string>;

// A scene that writes its lifecycle calls and its per-frame updates to a log.
class TracedScene : public Scene {
public:
    // Stores the log before the scene can enter, since the lifecycle methods write through this
    // pointer.
    bool init(Log* log, std::string name) {
        log_ = log;
        name_ = std::move(name);
        return Scene::init();
    }
    void onEnter() override {
        Scene::onEnter();
        log_->push_back(name_ + " enter");
        // Asks for update() on each frame; without this request frames would stay at 0.
        scheduleUpdate();
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        log_->push_back(name_ + " ready");
    }
    void onExit() override {
        Scene::onExit();
        log_->push_back(name_ + " exit");
    }
    void update(float) override { ++frames; }
    int frames = 0;

private:
    Log* log_ = nullptr;
    std::string name_;
};

// A touchable square that claims touches landing inside it.
class Pad : public Node {
public:
    bool init(Log* log, std::string name, Rect area) {
        log_ = log;
        name_ = std::move(name);
        setPosition(area.origin);
        setContentSize(area.size);
        setTouchEnabled(true);
        return true;
    }
    // Returning true claims the touch. A busy pad still logs "began" but returns false, so the log
    // shows that it was offered the touch, while "declined" means the touch fell outside. The
    // location is compared without conversion, which suits pads placed directly in an unmoved
    // scene.
    bool onTouchBegan(const Touch& touch) override {
        const bool inside = getBoundingBox().containsPoint(touch.location);
        log_->push_back(name_ + (inside ? " began " : " declined ") + std::to_string(touch.id));
        return inside && !busy;
    }
    void onTouchMoved(const Touch& touch) override {
        log_->push_back(name_ + " moved " + std::to_string(touch.id));
    }
    void onTouchEnded(const Touch& touch) override {
        log_->push_back(name_ + " ended " + std::to_string(touch.id));
    }
    void onTouchCancelled(const Touch& touch) override {
        log_->push_back(name_ + " cancelled " + std::to_string(touch.id));
    }
    bool busy = false;

private:
    Log* log_ = nullptr;
    std::string name_;
};

class DirectorTest : public coretest::CoreTest {
protected:
    RefPtr<TracedScene> makeScene(const std::string& name) {
        return eng::create<TracedScene>(&log, name);
    }
    RefPtr<Pad> addPad(const std::string& name, Rect area, int z = 0) {
        RefPtr<Pad> pad = eng::create<Pad>(&log, name, area);
        scene->addChild(pad, z);
        return pad;
    }
    // Scenes and pads keep a plain pointer to this. As a fixture member it is still alive when
    // TearDown() purges the director and a running scene logs its exit.
    Log log;
};

TEST_F(DirectorTest, VisibleAreaIsTheDesignArea) {
    EXPECT_EQ(director().getVisibleOrigin(), Vec2(0, 0));
    EXPECT_EQ(director().getVisibleSize(), Size(2272, 1280));
    EXPECT_EQ(director().getWinSize(), Size(2272, 1280));
    // The scene takes its size from the director, which is why SetUp() sets the design resolution
    // before creating it.
    EXPECT_EQ(scene->getContentSize(), Size(2272, 1280));
    EXPECT_EQ(scene->getAnchorPoint(), Vec2(0, 0));
}

TEST_F(DirectorTest, ReplaceSceneTakesEffectAtTheStartOfTheNextFrame) {
    RefPtr<TracedScene> first = makeScene("first");
    director().replaceScene(first);
    // The request alone changes nothing; the old scene keeps running until the next step.
    EXPECT_EQ(director().getRunningScene(), scene.get());
    director().stepFrame(0.1f);
    EXPECT_EQ(director().getRunningScene(), first.get());
    EXPECT_FALSE(scene->isRunning());
    EXPECT_EQ(first->frames, 1); // it already ran the frame it arrived in

    RefPtr<TracedScene> second = makeScene("second");
    director().replaceScene(second);
    director().stepFrame(0.1f);
    // With no transition the old scene exits before the new one enters, and "ready" follows
    // "enter" at once.
    EXPECT_EQ(log, (Log{"first enter", "first ready", "first exit", "second enter", "second ready"}));
    // Any reference still held by the director would make this 2 or more.
    EXPECT_EQ(first->referenceCount(), 1); // only this test holds it now
}

TEST_F(DirectorTest, CrossFadeRunsBothScenesThenHandsOverAfterItsDuration) {
    RefPtr<TracedScene> oldScene = makeScene("old");
    director().replaceScene(oldScene);
    director().stepFrame(0.05f);
    log.clear();

    RefPtr<TracedScene> newScene = makeScene("new");
    director().replaceSceneWithCrossFade(newScene, 0.35f);
    director().stepFrame(0.05f);
    EXPECT_TRUE(director().isInTransition());
    // During the fade the new scene has entered but is not "ready", and the old one has not
    // exited.
    EXPECT_EQ(log, (Log{"new enter"}));
    EXPECT_EQ(director().getRunningScene(), oldScene.get());
    EXPECT_TRUE(oldScene->isRunning());
    EXPECT_TRUE(newScene->isRunning());

    runFrames(5, 0.05f); // 0.30 s into the fade
    EXPECT_EQ(director().getRunningScene(), oldScene.get());
    // The old scene ran once on arrival, once in the first fade frame and five times since, which
    // makes 7. The new one missed the arrival frame, so it has 6.
    EXPECT_EQ(oldScene->frames, 7);
    EXPECT_EQ(newScene->frames, 6);

    director().stepFrame(0.05f); // 0.35 s: the fade is over
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(director().getRunningScene(), newScene.get());
    EXPECT_FALSE(oldScene->isRunning());
    // The old scene exits before the new one is told that the transition is over.
    EXPECT_EQ(log, (Log{"new enter", "old exit", "new ready"}));

    director().stepFrame(0.05f);
    // The frame that ended the fade still updated both scenes, taking them to 8 and 7. This last
    // frame reaches the new scene alone, so both counters now read 8.
    EXPECT_EQ(oldScene->frames, 8);
    EXPECT_EQ(newScene->frames, 8);
}

TEST_F(DirectorTest, ASceneCanReplaceItselfFromItsOwnAction) {
    RefPtr<Node> holder = addNode();
    RefPtr<TracedScene> next = makeScene("next");
    holder->runAction(Sequence::create(
        {DelayTime::create(0.2f),
         CallFunc::create([next] { Director::getInstance().replaceSceneWithCrossFade(next, 0.35f); })}));
    // From here the scene's own reference keeps the node and its action going.
    holder.reset();
    runFrames(2, 0.1f);
    // The call ran in the second frame, but the change waits for a later one, so the scene is not
    // torn down under its own running action.
    EXPECT_EQ(director().getRunningScene(), scene.get());
    // 0.5 s is enough for the 0.35 s fade, which at this frame length is over in its fourth frame.
    runFrames(5, 0.1f);
    EXPECT_EQ(director().getRunningScene(), next.get());
    EXPECT_FALSE(scene->isRunning());
}

TEST_F(DirectorTest, StoppedAnimationFreezesFrames) {
    RefPtr<TracedScene> traced = makeScene("s");
    director().replaceScene(traced);
    director().stepFrame(0.1f);
    director().stopAnimation();
    runFrames(3, 0.1f);
    EXPECT_EQ(traced->frames, 1);
    // Frames requested while stopped are not counted either, so the total stays at 1 after three
    // more steps.
    EXPECT_EQ(director().getTotalFrames(), 1u);
    director().startAnimation();
    director().stepFrame(0.1f);
    EXPECT_EQ(traced->frames, 2);
    EXPECT_EQ(director().getTotalFrames(), 2u);
}

TEST_F(DirectorTest, TopmostTouchableNodeIsOfferedTheTouchFirst) {
    const Rect area(0, 0, 200, 200);
    RefPtr<Pad> below = addPad("below", area, 1);
    RefPtr<Pad> above = addPad("above", area, 2);
    RefPtr<Pad> later = addPad("sameZlater", area, 1); // drawn above `below`, under `above`
    // Has the highest z of the four, so it would be asked first if being invisible did not rule it
    // out.
    RefPtr<Pad> hidden = addPad("hidden", area, 9);
    hidden->setVisible(false);

    director().handleTouchBegan(1, Vec2(50, 50));
    director().handleTouchMoved(1, Vec2(60, 50));
    director().handleTouchEnded(1, Vec2(60, 50));
    // The first pad to claim ends the search, so the pads beneath log nothing, not even an offer.
    EXPECT_EQ(log, (Log{"above began 1", "above moved 1", "above ended 1"}));

    log.clear();
    above->busy = true; // declines even though the touch lands on it
    director().handleTouchBegan(2, Vec2(50, 50));
    director().handleTouchEnded(2, Vec2(50, 50));
    // After the refusal the offer moves down to the later of the two pads with z 1. That pad
    // claims the touch, so "below" is not asked.
    EXPECT_EQ(log, (Log{"above began 2", "sameZlater began 2", "sameZlater ended 2"}));
}

TEST_F(DirectorTest, TwoTouchesCanBeHeldByTwoNodes) {
    RefPtr<Pad> left = addPad("left", Rect(0, 0, 500, 500));
    RefPtr<Pad> right = addPad("right", Rect(1500, 0, 500, 500));
    director().handleTouchBegan(1, Vec2(100, 100));
    director().handleTouchBegan(2, Vec2(1600, 100));
    // Claims are kept per touch id, so two touches held at once do not disturb each other.
    EXPECT_EQ(director().getTouchDispatcher().getClaimer(1), left.get());
    EXPECT_EQ(director().getTouchDispatcher().getClaimer(2), right.get());
    log.clear();
    // A move far away still goes to the claimer.
    director().handleTouchMoved(2, Vec2(100, 100));
    director().handleTouchEnded(1, Vec2(100, 100));
    director().handleTouchCancelled(2, Vec2(100, 100));
    director().handleTouchMoved(2, Vec2(100, 100)); // already over
    // The last move adds no line, because cancelling touch 2 had already released its claim.
    EXPECT_EQ(log, (Log{"right moved 2", "left ended 1", "right cancelled 2"}));
}

TEST_F(DirectorTest, AClaimerThatLeavesTheTreeGetsNothingMore) {
    RefPtr<Pad> pad = addPad("pad", Rect(0, 0, 100, 100));
    director().handleTouchBegan(3, Vec2(10, 10));
    // The test still holds the pad, so the silence that follows comes from leaving the tree and
    // not from the pad being destroyed. The pad gets no cancel call either.
    pad->removeFromParent();
    director().handleTouchMoved(3, Vec2(20, 10));
    director().handleTouchEnded(3, Vec2(20, 10));
    EXPECT_EQ(log, (Log{"pad began 3"}));
    EXPECT_EQ(director().getTouchDispatcher().getClaimer(3), nullptr);
}

TEST_F(DirectorTest, NewTouchesAreIgnoredDuringACrossFade) {
    addPad("pad", Rect(0, 0, 100, 100));
    director().replaceSceneWithCrossFade(Scene::create(), 0.35f);
    // This step starts the fade. The old scene and its pad are still running, so the empty log
    // comes from the transition blocking new touches.
    director().stepFrame(0.05f);
    director().handleTouchBegan(1, Vec2(10, 10));
    EXPECT_TRUE(log.empty());
}

TEST_F(DirectorTest, PurgeReleasesTheRunningSceneAndItsNodes) {
    RefPtr<Node> node = addNode();
    node->runAction(DelayTime::create(10.0f));
    node->schedule([](float) {}, 0.0f, "t");
    // The fixture's own reference keeps the scene alive after the purge, so its state can still be
    // read.
    Director::purgeDirector();
    EXPECT_FALSE(scene->isRunning());
    // The purge stops the scene but does not take its tree apart.
    EXPECT_EQ(node->getParent(), scene.get());
    // getInstance() after a purge gives a director without a scene or running actions, even though
    // the 10 s delay had not finished.
    EXPECT_EQ(Director::getInstance().getRunningScene(), nullptr);
    EXPECT_EQ(Director::getInstance().getActionManager().getNumberOfRunningActions(), 0);
}

} // namespace
