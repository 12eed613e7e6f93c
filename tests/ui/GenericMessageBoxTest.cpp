/*
 * Drives GenericMessageBox in a test scene, stepping frames and sending touches as a player would.
 * A box is created, given its message and two functions, added to the scene and shown; a press or
 * kill() then marks it closing, shrinks it and removes it. The tests check the scale frame by
 * frame against the easing curve, and check that a press runs at most one function, clicks after
 * it and closes. Touches, frames and recorded sounds come from the shared scene fixture.
 */
#include "ui/GenericMessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Easing.h"
#include "tests/ui/UiTestSupport.h"

namespace {

constexpr int kMessageZ = 99999;

class GenericMessageBoxTest : public uitest::SceneTest {
protected:
    // A box as every user builds it: create, fullInit, add, show; then let
    // the pop-in finish.
    eng::RefPtr<GenericMessageBox> openBox(GenericMessageBox::Function yes, GenericMessageBox::Function no,
                                           bool showOk = true, bool showCancel = true) {
        auto box = GenericMessageBox::create();
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failure is recorded
        // here and the null pointer is handed back to the caller.
        EXPECT_TRUE(box);
        if (!box) return box;
        box->fullInit("<:r>All data will be reset.</r>\n\nConfirm?", std::move(yes), std::move(no), showOk,
                      showCancel);
        scene->addChild(box, kMessageZ);
        box->show();
        // Longer than the pop, which ShowPopsInWithBackOutEasing finds finished by frame 25, so
        // callers start from a box at full size.
        frames(30);
        return box;
    }

    // The scale the box has `frameCount` frames into a pop along `curve`.
    static float easedScale(eng::Easing curve, int frameCount, float from, float to) {
        // Progress stops at 1, so frames counted past the end give the final scale instead of
        // running on along the curve.
        const float t = std::min(1.0f, static_cast<float>(frameCount) * kFrame / GenericMessageBox::kPopDuration);
        return from + (to - from) * eng::ease(curve, t);
    }
};

TEST_F(GenericMessageBoxTest, BuildsItsLayoutAroundTheScreenCentre) {
    auto box = GenericMessageBox::create();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getPosition(), eng::Vec2(1136, 640));
    EXPECT_FALSE(box->isClosing);
    // Placeholder text that stays until fullInit sets the real message.
    EXPECT_EQ(box->messageLabel->getString(), "message here");
    EXPECT_EQ(box->messageLabel->getPosition(), eng::Vec2(0, 100));
    EXPECT_EQ(box->messageLabel->getLocalZOrder(), 2);
    EXPECT_EQ(box->background->getLocalZOrder(), 0);
    EXPECT_EQ(box->okButton->getPosition(), eng::Vec2(400, -400));
    EXPECT_EQ(box->cancelButton->getPosition(), eng::Vec2(200, -400));
    EXPECT_FLOAT_EQ(box->okButton->getScale(), 0.5f);
    EXPECT_EQ(box->okButton->getSelectedImage()->getOpacity(), 175);
    EXPECT_EQ(box->cancelButton->getSelectedImage()->getOpacity(), 175);
}

// The tags must be gone from the text and live on as colours. Hiding one button leaves the other
// in its place, and an empty function is stored as empty, which the press handling relies on.
TEST_F(GenericMessageBoxTest, FullInitSetsTheMessageThroughTheMarkupAndTheButtons) {
    auto box = GenericMessageBox::create();
    ASSERT_TRUE(box);
    box->fullInit("<:r>All data will be reset.</r>\n\nConfirm?", {}, [] {}, false, true);
    EXPECT_EQ(box->messageLabel->getString(), "All data will be reset.\n\nConfirm?");
    EXPECT_EQ(box->messageLabel->letterColors[0], PPLabel::kRed);
    EXPECT_FALSE(box->okButton->isVisible());
    EXPECT_TRUE(box->cancelButton->isVisible());
    EXPECT_EQ(box->cancelButton->getPosition(), eng::Vec2(200, -400));
    EXPECT_FALSE(box->yesCallback);
    EXPECT_TRUE(box->noCallback);
}

TEST_F(GenericMessageBoxTest, ShowPopsInWithBackOutEasing) {
    auto box = GenericMessageBox::create();
    ASSERT_TRUE(box);
    scene->addChild(box, kMessageZ);
    // A scale other than 0 or 1, to prove that show() itself starts the pop from 0 and does so
    // before a frame has passed.
    box->setScale(0.7f);
    box->show();
    EXPECT_EQ(box->getScale(), 0.0f);
    float highest = 0.0f;
    for (int frame = 1; frame <= 25; ++frame) {
        frames(1);
        EXPECT_NEAR(box->getScale(), easedScale(eng::Easing::BackOut, frame, 0, 1), 1e-4) << "frame " << frame;
        highest = std::max(highest, box->getScale());
    }
    EXPECT_GT(highest, 1.0f) << "back-out overshoots";
    EXPECT_FLOAT_EQ(box->getScale(), 1.0f);
}

// Back-in easing dips below zero at first, so with a scale of 1 - ease the box swells a little
// before it shrinks.
TEST_F(GenericMessageBoxTest, KillPopsOutWithBackInEasingAndRemovesTheBox) {
    auto box = openBox({}, {});
    box->kill();
    EXPECT_TRUE(box->isClosing);
    // The box must stay in the scene through frame 20 and be gone by frame 22; the removal may
    // fall on either frame between, as summed frame times are not exact.
    for (int frame = 1; frame < 21; ++frame) {
        frames(1);
        ASSERT_EQ(box->getParent(), scene.get()) << "frame " << frame;
        EXPECT_NEAR(box->getScale(), easedScale(eng::Easing::BackIn, frame, 1, 0), 1e-4) << "frame " << frame;
    }
    frames(2);
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_EQ(box->getNumberOfRunningActions(), 0);
}

// What a user's functions see, and the clicks heard, for a run of taps.
struct PressCase {
    const char* name;
    bool hasYes;
    bool hasNo;
    bool showOk;
    std::vector<const char*> taps; // "ok" or "cancel", in the same frame
    std::string journal;
    int clicks;
    bool closes;
};

TEST_F(GenericMessageBoxTest, PressesRunOneFunctionClickOnlyWhenOneRanAndClose) {
    const PressCase cases[] = {
        {"ok", true, true, true, {"ok"}, "yes", 1, true},
        {"cancel", true, true, true, {"cancel"}, "no", 1, true},
        {"ok twice quickly", true, true, true, {"ok", "ok"}, "yes", 1, true},
        {"ok then cancel", true, true, true, {"ok", "cancel"}, "yes", 1, true},
        {"both functions empty", false, false, true, {"ok"}, "", 0, true},
        {"empty cancel function", true, false, true, {"cancel"}, "", 0, true},
        {"hidden ok takes no press", true, true, false, {"ok"}, "", 0, false},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The sound record outlives a single case, so clicks left from the one before would be
        // counted again.
        sound.output.effects.clear();
        std::string journal;
        // The functions are built before the box exists, so they reach it through this pointer,
        // which is set once openBox returns and before the first tap.
        GenericMessageBox* seen = nullptr;
        // Each function checks that it runs while the box is open, before the click.
        auto note = [&](const char* what) {
            return [&, what] {
                journal += journal.empty() ? what : std::string(" ") + what;
                // No click yet while the function runs: the sound comes after it, which the count
                // after the taps confirms.
                EXPECT_EQ(sound.output.clicks(), 0);
                ASSERT_NE(seen, nullptr);
                EXPECT_FALSE(seen->isClosing);
                EXPECT_NE(seen->getParent(), nullptr);
            };
        };
        auto box = openBox(c.hasYes ? GenericMessageBox::Function(note("yes")) : nullptr,
                           c.hasNo ? GenericMessageBox::Function(note("no")) : nullptr, c.showOk, true);
        ASSERT_TRUE(box);
        seen = box.get();
        const eng::Vec2 okAt = centreOf(*box->okButton);
        for (const char* button : c.taps) {
            const bool ok = std::string(button) == "ok";
            const eng::Vec2 at = ok ? okAt : centreOf(*box->cancelButton);
            // No frame passes between the taps, so a second one meets a box that is closing but
            // still in the scene. It has to be ignored, or "ok then cancel" would log "yes no".
            director().handleTouchBegan(1, at);
            director().handleTouchEnded(1, at);
        }
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(sound.output.clicks(), c.clicks);
        EXPECT_EQ(box->isClosing, c.closes);
        frames(25);
        EXPECT_EQ(box->getParent() == nullptr, c.closes);
        // Only the hidden ok case still has its box in the scene here; left there, it could take
        // the touches of a later case.
        box->removeFromParent();
    }
}

// The function may replace the box's functions (or the scene) while it runs.
TEST_F(GenericMessageBoxTest, FunctionMayReplaceItselfWhileRunning) {
    std::string ran;
    eng::RefPtr<GenericMessageBox> box;
    // Big enough a closure to live on the heap, so using it after it is
    // replaced would be caught by the address sanitizer.
    const std::string name = "a closure with more state than fits inline";
    // box is captured by reference because it is still null when the closure is made; name is
    // copied, so it lives inside the closure.
    box = openBox(
        [&, name] {
            box->assignYesCallback({});
            ran += name;
        },
        {});
    box->btnYesCallback(box->okButton.get());
    // The second press finds the box closing and its function gone, so it adds neither text nor a
    // click. The first one clicks even though its function was emptied on the way.
    box->btnYesCallback(box->okButton.get());
    EXPECT_EQ(ran, name);
    EXPECT_EQ(sound.output.clicks(), 1);
}

} // namespace
