/*
 * Feeds hand-built SDL key and window events to a started Application and compares the journal its
 * listeners write, where "Left+" is a press and "Left-" a release. The tests follow one idea:
 * whichever listener takes a press holds that key until it is released. Topmost order,
 * cross-fades, fullscreen keys and lost focus are all checked against that rule. Handlers write to
 * the journal during handleEvent, so most checks need no frame to run. The last test drives a
 * KeyDispatcher directly, with a scene but no Application.
 */
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "engine/input/KeyDispatcher.h"

using namespace inputtest;
using eng::Application;
using eng::KeyCode;

TEST(KeyboardInput, APressAndItsReleaseArriveOnceAndRepeatsAreDropped) {
    KeyJournalDelegate delegate;
    Application app(delegate, headlessOptions());
    ASSERT_TRUE(app.start());

    app.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    app.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT, KMOD_NONE, 1)); // SDL's key repeat
    app.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT));               // a lost release
    app.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    app.handleEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_LEFT));
    app.handleEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_LEFT));
    app.handleEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE));
    // Seven events leave four entries: the repeat, the second press of a key already held and the
    // second release of a free key are dropped. The two keys are held independently, so their
    // entries interleave.
    EXPECT_EQ(joined(delegate.journal), "Left+ Space+ Left- Space-");
}

TEST(KeyboardInput, EveryBoundKeyHasItsCodeAndOthersAreIgnored) {
    KeyJournalDelegate delegate;
    Application app(delegate, headlessOptions());
    ASSERT_TRUE(app.start());
    // Q comes last as the key without a binding: twelve keys are pressed and released, but only
    // eleven pairs are expected.
    const SDL_Scancode keys[] = {SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP,     SDL_SCANCODE_DOWN,  SDL_SCANCODE_A,
                                 SDL_SCANCODE_D,     SDL_SCANCODE_W,      SDL_SCANCODE_S,     SDL_SCANCODE_Z,
                                 SDL_SCANCODE_K,     SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_Q};
    for (SDL_Scancode key : keys) {
        app.handleEvent(keyEvent(SDL_KEYDOWN, key));
        app.handleEvent(keyEvent(SDL_KEYUP, key));
    }
    EXPECT_EQ(joined(delegate.journal), "Right+ Right- Up+ Up- Down+ Down- A+ A- D+ D- W+ W- S+ S- Z+ Z- K+ K- "
                                        "Enter+ Enter- Escape+ Escape-");
}

// Topmost drawn first; a listener that does not take a key lets it pass;
// hidden and disabled listeners are passed over for presses.
TEST(KeyboardInput, APressGoesToTheTopmostListenerThatTakesItAndItsReleaseFollows) {
    KeyJournalDelegate delegate; // its own listener, at the bottom, takes everything
    Application app(delegate, headlessOptions());
    ASSERT_TRUE(app.start());
    auto box = eng::Node::create();
    // Order 10 lifts the box above the delegate's own listener, so the new listener is asked
    // first.
    delegate.scene->addChild(box, 10);
    // Writes to the delegate's journal as well, so that one string shows the order across both
    // listeners. It takes Escape alone, which is why Left falls through to the bottom.
    auto top = journalingListener(delegate.journal, "top:", [](KeyCode k) { return k == KeyCode::Escape; });
    box->addChild(top);

    app.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    app.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    EXPECT_EQ(joined(delegate.journal), "top:Escape+ Left+");

    // The holder hears the release even if it has been disabled meanwhile.
    top->setEnabled(false);
    app.handleEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
    app.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    EXPECT_EQ(joined(delegate.journal), "top:Escape+ Left+ top:Escape- Escape+");
    // Frees Escape from the bottom listener, which took the last press. Without this the next
    // press would count as one of a held key and be dropped.
    app.handleEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE));

    top->setEnabled(true);
    // Only the parent is hidden; the listener itself stays enabled. The press must still pass it
    // by, so visibility is judged along the tree.
    box->setVisible(false);
    app.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    EXPECT_EQ(delegate.journal.back(), "Escape+");
    app.handleEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
    box->setVisible(true);

    // A holder that leaves the tree hears nothing more, and the key is free
    // for the next press.
    delegate.journal.clear();
    app.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    box->removeFromParent();
    app.handleEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
    app.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    // Left has been held by the bottom listener since the start of the test. Clearing the journal
    // and removing the box do not touch that hold, so "Left-" still arrives.
    app.handleEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_LEFT));
    EXPECT_EQ(joined(delegate.journal), "top:Escape+ Escape+ Left-");
}

TEST(KeyboardInput, NoNewPressIsTakenDuringACrossFadeAndTheOldSceneKeepsItsReleases) {
    KeyJournalDelegate delegate;
    Application app(delegate, headlessOptions());
    ASSERT_TRUE(app.start());
    app.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));

    auto next = eng::Scene::create();
    // The prefix tells the new scene's entries from those of the old one, which shares the
    // journal.
    next->addChild(journalingListener(delegate.journal, "next:"));
    eng::Director::getInstance().replaceSceneWithCrossFade(next, 0.35f);
    ASSERT_TRUE(app.runOneFrame());
    ASSERT_TRUE(eng::Director::getInstance().isInTransition());
    app.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    app.handleEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_RIGHT));
    // Space finds no taker in either scene during the fade, while the release of Right still
    // reaches the old scene's listener, which took the press before the fade.
    EXPECT_EQ(joined(delegate.journal), "Right+ Right-");

    // The count bounds the wait: a fade that never ended would fail the next assertion instead of
    // hanging the test.
    for (int i = 0; i < 30 && eng::Director::getInstance().isInTransition(); ++i) {
        app.runOneFrame();
    }
    ASSERT_EQ(eng::Director::getInstance().getRunningScene(), next.get());
    app.handleEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE)); // pressed mid-fade: nobody holds it
    // This press also shows that the one made mid-fade left no hold behind, since a held Space
    // would be dropped here.
    app.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    EXPECT_EQ(joined(delegate.journal), "Right+ Right- next:Space+");
}

TEST(KeyboardInput, F11AndAltEnterToggleFullscreenAndOnlyF11IsPassedOn) {
    KeyJournalDelegate delegate;
    Application app(delegate, windowedOptions());
    ASSERT_TRUE(app.start());
    ASSERT_FALSE(app.isFullscreen());

    app.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11));
    app.handleEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_F11));
    EXPECT_TRUE(app.isFullscreen());
    app.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT));
    // Must not toggle again. Fullscreen goes on with F11 and off with the first Alt+Enter; acting
    // on this repeat would turn it back on and fail the check below.
    app.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT, 1));
    app.handleEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_LALT));
    EXPECT_FALSE(app.isFullscreen());
    EXPECT_EQ(joined(delegate.journal), "F11+ F11-");
    // The letterbox still fills the design area after the round trip.
    ASSERT_TRUE(app.runOneFrame());
}

TEST(KeyboardInput, LosingFocusReleasesHeldKeysAndStopsTheFramesUntilFocusComesBack) {
    KeyJournalDelegate delegate;
    Application app(delegate, windowedOptions());
    ASSERT_TRUE(app.start());
    app.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT));

    app.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(joined(delegate.journal), "Left+ Left-");
    EXPECT_FALSE(eng::Director::getInstance().isAnimating());
    const std::uint64_t frozenAt = app.framesRun();
    app.runOneFrame();
    // Lets real time pass between the two passes, longer than one frame at 60 a second (16.7 ms),
    // so an unchanged count means that frames are really stopped.
    SDL_Delay(20);
    app.runOneFrame();
    EXPECT_EQ(app.framesRun(), frozenAt);
    app.handleEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_LEFT)); // SDL's own late release: already done

    app.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(eng::Director::getInstance().isAnimating());
    app.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    // The late release adds no second "Left-", and the new press is accepted because losing focus
    // had already freed the key.
    EXPECT_EQ(joined(delegate.journal), "Left+ Left- Left+");
}

TEST(KeyDispatcher, WorksWithoutAnApplicationAndIgnoresANullScene) {
    // The Director is one shared instance, so the test begins with a fresh one rather than with
    // what an earlier test left running.
    eng::Director::purgeDirector();
    std::vector<std::string> journal;
    auto scene = eng::Scene::create();
    scene->addChild(journalingListener(journal));
    eng::Director::getInstance().runWithScene(scene);

    eng::KeyDispatcher keys;
    keys.keyPressed(nullptr, KeyCode::KeyZ);
    // The press without a scene had no taker, so this release has nobody to go to and writes
    // nothing.
    keys.keyReleased(KeyCode::KeyZ);
    keys.keyPressed(scene.get(), KeyCode::KeyK);
    EXPECT_NE(keys.holderOf(KeyCode::KeyK), nullptr);
    keys.releaseAll();
    // The second call finds no key held, so the journal gets a single "K-".
    keys.releaseAll();
    EXPECT_EQ(joined(journal), "K+ K-");
    eng::Director::purgeDirector();
}
