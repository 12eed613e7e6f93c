// Playing a stage with a keyboard or a game controller: the keys reach the
// touch strips' handlers, under the strips' rules.
#include "engine/input/KeyDispatcher.h"
#include "stage/StageTestSupport.h"

namespace stagetest {
namespace {

using eng::KeyCode;

// Standing height on the one-row floor: 64 for the tile plus 32 for half the player's box.
const eng::Vec2 kSpawn(160, 96);

class StageKeysTest : public StageTest {
protected:
    // Floor only, the exit far off: play goes on until the test ends it.
    static MapText openMap() {
        MapText map(floorRows(12, 6));
        map.spawn(kSpawn.x, kSpawn.y, 700, 96);
        return map;
    }

    // The exit on the spawn point: the first step of play clears.
    static MapText clearingMap() {
        MapText map(floorRows(10, 6));
        map.spawn(kSpawn.x, kSpawn.y, kSpawn.x, kSpawn.y);
        return map;
    }

    // Keys go to the running scene, as the platform loop sends them.
    void press(KeyCode key) { keys.keyPressed(director().getRunningScene(), key); }
    // Only a press names a scene. The dispatcher is given just the key on release, so it has to
    // remember by itself what the press went to.
    void release(KeyCode key) { keys.keyReleased(key); }
    void tap(KeyCode key) {
        press(key);
        release(key);
    }

    // "L", "R" or "-": where the player is being driven, checked against the
    // strips' own flags and the arrows' pressed look.
    std::string running() const {
        // The checks in here are non-fatal, so a mismatch between body, strip flags and arrow
        // pictures is reported while the caller still gets its answer. An arrow shows opacity 55
        // while pressed and 25 at rest.
        const PlayerBody& p = stage->sim.body();
        EXPECT_EQ(p.movingLeft, stage->leftHeld);
        EXPECT_EQ(p.movingRight, stage->rightHeld);
        EXPECT_EQ(stage->leftButtonImage->getOpacity(), p.movingLeft ? 55 : 25);
        EXPECT_EQ(stage->rightButtonImage->getOpacity(), p.movingRight ? 55 : 25);
        // No test expects this word, so driving both ways at once fails the caller's comparison.
        if (p.movingLeft && p.movingRight) return "both";
        return p.movingLeft ? "L" : p.movingRight ? "R" : "-";
    }
    bool jumpPressed() const {
        EXPECT_EQ(stage->jumpButtonImage->getOpacity(), stage->sim.body().jumpHeld ? 55 : 25);
        return stage->sim.body().jumpHeld;
    }

    // Plays through a death and the restart 1.3 s later.
    void dieAndRestart(GameScene& s) {
        // Called directly, which saves playing up to a real death. The asserts below end just this
        // helper when they fail; the calling test runs on.
        s.gameOver();
        ASSERT_TRUE(s.dead);
        // 84 frames, a little more than the 78 that 1.3 s take, so the restart is over when this
        // returns.
        seconds(1.4f);
        ASSERT_FALSE(s.dead);
        ASSERT_TRUE(s.controlsEnabled);
    }

    // Belongs to the fixture and not to a stage, so it outlives each play(). Tests that build
    // several stages reset it first, or keys from the last round could count in the next.
    eng::KeyDispatcher keys;
};

TEST_F(StageKeysTest, EveryPlayKeyActsAndStartsPlayOnItsFirstPress) {
    const struct {
        KeyCode key;
        const char* run;
        bool jump;
    } cases[] = {
        {KeyCode::ArrowLeft, "L", false}, {KeyCode::KeyA, "L", false},      {KeyCode::DPadLeft, "L", false},
        {KeyCode::ArrowRight, "R", false}, {KeyCode::KeyD, "R", false},     {KeyCode::DPadRight, "R", false},
        {KeyCode::Space, "-", true},      {KeyCode::ArrowUp, "-", true},    {KeyCode::KeyW, "-", true},
        {KeyCode::KeyZ, "-", true},       {KeyCode::KeyK, "-", true},       {KeyCode::ButtonA, "-", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(eng::keyCodeName(c.key));
        keys.reset();
        play(openMap());
        frames(1); // a stage built over a running one takes over now
        ASSERT_FALSE(stage->inPlay);
        press(c.key);
        // Checked before any frame has run: the press itself starts play, not the next step.
        EXPECT_TRUE(stage->inPlay);
        EXPECT_EQ(running(), c.run);
        EXPECT_EQ(jumpPressed(), c.jump);
        frames(1);
        // One frame after the press the clock shows exactly one step. A start put off to the
        // following frame would still show zero.
        EXPECT_FLOAT_EQ(stage->elapsedTime, GameScene::kStep) << "the press counts from its own frame";
        EXPECT_NE(stage->player->getPosition(), kSpawn);
        release(c.key);
        EXPECT_EQ(running(), "-");
        EXPECT_FALSE(jumpPressed());
    }
}

TEST_F(StageKeysTest, KeysThatPlayNothingDoNotStartPlay) {
    GameScene& s = play(openMap());
    for (KeyCode key : {KeyCode::ArrowDown, KeyCode::KeyS, KeyCode::Enter, KeyCode::F11, KeyCode::DPadUp,
                        KeyCode::DPadDown}) {
        // Pressed and let go, because the exit acts on release: a press alone could not reveal a
        // key that wrongly leaves the stage.
        tap(key);
    }
    EXPECT_FALSE(s.inPlay);
    EXPECT_EQ(running(), "-");
    EXPECT_FALSE(s.leavingScene);
}

// Each step presses (+) or releases (-) one key; `after` is the driven side.
TEST_F(StageKeysTest, TheNewestDirectionWinsAndTheOtherTakesOverWhenItIsLetGo) {
    // `after` holds one entry for each step and is read by the same index, so the two lists must
    // stay equally long. In the mixed case, letting go of A leaves "L" although D is newer than
    // the d-pad's left: the d-pad still holds the left side, which A had made the newest. What
    // counts is the order of sides, not of single keys.
    const struct {
        const char* what;
        std::vector<std::pair<char, KeyCode>> steps;
        std::vector<std::string> after;
    } cases[] = {
        {"right over left, then back",
         {{'+', KeyCode::ArrowLeft}, {'+', KeyCode::ArrowRight}, {'-', KeyCode::ArrowRight}, {'-', KeyCode::ArrowLeft}},
         {"L", "R", "L", "-"}},
        {"the first one let go first",
         {{'+', KeyCode::ArrowLeft}, {'+', KeyCode::ArrowRight}, {'-', KeyCode::ArrowLeft}, {'-', KeyCode::ArrowRight}},
         {"L", "R", "R", "-"}},
        {"two keys of one side",
         {{'+', KeyCode::KeyD}, {'+', KeyCode::ArrowRight}, {'-', KeyCode::KeyD}, {'-', KeyCode::ArrowRight}},
         {"R", "R", "R", "-"}},
        {"keyboard and d-pad mixed",
         {{'+', KeyCode::DPadLeft}, {'+', KeyCode::KeyD}, {'+', KeyCode::KeyA}, {'-', KeyCode::KeyA},
          {'-', KeyCode::KeyD}, {'-', KeyCode::DPadLeft}},
         {"L", "R", "L", "L", "L", "-"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        keys.reset();
        play(openMap());
        frames(1);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const auto& [sign, key] = c.steps[i];
            sign == '+' ? press(key) : release(key);
            // No frame runs between steps, so the driven side has to change within the key call
            // itself.
            EXPECT_EQ(running(), c.after[i]) << "after step " << i + 1;
        }
    }
}

TEST_F(StageKeysTest, AJumpKeyHoldsTheJumpUntilTheLastJumpKeyIsLetGo) {
    GameScene& s = play(openMap());
    press(KeyCode::Space);
    EXPECT_TRUE(jumpPressed());
    frames(5);
    // The second key below can tell a held jump from an air jump only if the player is off the
    // ground by now.
    ASSERT_TRUE(s.sim.body().jumping);

    // A second jump key while the first is down is the same held strip, not
    // the air jump.
    press(KeyCode::KeyW);
    EXPECT_FALSE(s.sim.body().doubleJumped);
    release(KeyCode::Space);
    EXPECT_TRUE(jumpPressed()) << "W still holds the jump";
    release(KeyCode::KeyW);
    EXPECT_FALSE(jumpPressed());

    // A fresh press in the air is the extra jump.
    press(KeyCode::KeyK);
    EXPECT_TRUE(s.sim.body().doubleJumped);
    release(KeyCode::KeyK);
}

// The same inputs, one by fingers on the strips and one by keys, frame for
// frame: run right, hop the block, turn back briefly, run on to the exit.
TEST_F(StageKeysTest, KeysPlayAStageExactlyAsTouchesDo) {
    enum class Input { RightDown, RightUp, LeftDown, LeftUp, JumpDown, JumpUp };
    // Frame number and input, in rising order. The loop below looks only at the next entry, so one
    // placed too late in the list would never match its frame and would block those after it.
    const std::vector<std::pair<int, Input>> script = {
        {0, Input::RightDown}, {14, Input::JumpDown}, {30, Input::JumpUp},   {60, Input::RightUp},
        {62, Input::LeftDown}, {70, Input::LeftUp},   {71, Input::RightDown}, {90, Input::JumpDown},
        {95, Input::JumpUp},
    };
    std::vector<std::string> rows = floorRows(24, 8);
    // Row 6 lies directly on the floor row 7, so the block covers x 384 to 448 and y 64 to 128.
    // The gem at (420, 200) hangs above it, in the path of the hop.
    rows[6][6] = '#';
    MapText map(rows);
    map.spawn(kSpawn.x, kSpawn.y, 1200, 96).group("Gem Layer", {{"", 420, 200, {}}});

    struct Result {
        std::vector<eng::Vec2> path;
        bool cleared;
        float time;
        int gems;
    };
    // One loop serves both runs, and only `send` differs, so a difference in the results comes
    // from the way the input arrives.
    auto playThrough = [&](const std::function<void(Input)>& send) {
        GameScene& s = play(map);
        // The second run's stage is built over the first one's, and takes over with this frame.
        frames(1);
        Result result{};
        std::size_t next = 0;
        // The limit of 400 frames ends a run that neither clears nor dies.
        for (int frame = 0; frame < 400 && !s.cleared && !s.dead; ++frame) {
            // Inputs go out before their frame is stepped, so the press for frame 0 already counts
            // in the first step.
            for (; next < script.size() && script[next].first == frame; ++next) send(script[next].second);
            frames(1);
            result.path.push_back(s.player->getPosition());
        }
        result.cleared = s.cleared;
        result.time = s.elapsedTime;
        result.gems = s.gemsCollected;
        return result;
    };

    // The strips are looked up through `stage` at each input, by which time play() has set it to
    // this run's stage. Finger 1 steers and finger 2 jumps, since the script holds both at once
    // from frame 14 to 30.
    const Result byTouch = playThrough([this](Input input) {
        const eng::Vec2 jumpAt = inside(*stage->jumpButton, 0.5f, 0.2f);
        switch (input) {
        case Input::RightDown: touchDown(1, inside(*stage->rightButton)); break;
        case Input::RightUp: touchUp(1, inside(*stage->rightButton)); break;
        case Input::LeftDown: touchDown(1, inside(*stage->leftButton)); break;
        case Input::LeftUp: touchUp(1, inside(*stage->leftButton)); break;
        case Input::JumpDown: touchDown(2, jumpAt); break;
        case Input::JumpUp: touchUp(2, jumpAt); break;
        }
    });
    const Result byKeys = playThrough([this](Input input) {
        switch (input) {
        case Input::RightDown: press(KeyCode::KeyD); break;
        case Input::RightUp: release(KeyCode::KeyD); break;
        case Input::LeftDown: press(KeyCode::ArrowLeft); break;
        case Input::LeftUp: release(KeyCode::ArrowLeft); break;
        case Input::JumpDown: press(KeyCode::Space); break;
        case Input::JumpUp: release(KeyCode::Space); break;
        }
    });
    // Fatal, because two runs that both fell short in the same way would agree and prove nothing.
    ASSERT_TRUE(byTouch.cleared) << "the script should reach the exit";
    EXPECT_EQ(byKeys.cleared, byTouch.cleared);
    EXPECT_EQ(byKeys.gems, byTouch.gems);
    EXPECT_FLOAT_EQ(byKeys.time, byTouch.time);
    // Comparing the vectors compares their lengths too, so both runs must also take the same
    // number of frames.
    EXPECT_EQ(byKeys.path, byTouch.path);
}

TEST_F(StageKeysTest, EscapeBAndStartAreTheExitButton) {
    for (KeyCode key : {KeyCode::Escape, KeyCode::ButtonB, KeyCode::ButtonStart}) {
        SCOPED_TRACE(eng::keyCodeName(key));
        keys.reset();
        sound.output.effects.clear();
        // Registering sets the build count back to 0, which is why each key can expect exactly 1
        // at the end.
        eng::RefPtr<eng::Scene> stageSelect = registerStageSelect();
        GameScene& s = play(openMap());
        frames(1);
        press(key);
        EXPECT_FALSE(s.leavingScene) << "the button acts when it is let go";
        release(key);
        EXPECT_TRUE(s.leavingScene);
        EXPECT_EQ(sound.output.clicks(), 1);
        tap(key);
        EXPECT_EQ(sound.output.clicks(), 1) << "a second press does not leave twice";
        seconds(1.0f);
        EXPECT_EQ(director().getRunningScene(), stageSelect.get());
        EXPECT_EQ(stageSelectBuilds, 1);
    }
}

TEST_F(StageKeysTest, LockedInputIgnoresEveryKey) {
    registerStageSelect();
    GameScene& s = play(openMap());
    s.inputLocked = true;
    for (KeyCode key : {KeyCode::ArrowRight, KeyCode::Space, KeyCode::Escape}) press(key);
    EXPECT_FALSE(s.inPlay);
    EXPECT_EQ(running(), "-");
    EXPECT_FALSE(jumpPressed());
    // Let go while still locked: Escape acts on release, so this is the moment at which it would
    // leave.
    for (KeyCode key : {KeyCode::ArrowRight, KeyCode::Space, KeyCode::Escape}) release(key);
    EXPECT_FALSE(s.leavingScene);
    EXPECT_EQ(sound.output.clicks(), 0);

    // The same key works once the lock is gone, so it was the lock that stopped it above.
    s.inputLocked = false;
    tap(KeyCode::Escape);
    EXPECT_TRUE(s.leavingScene);
}

TEST_F(StageKeysTest, AfterADeathKeysDoNothingUntilTheRestart) {
    GameScene& s = play(openMap());
    press(KeyCode::ArrowRight);
    s.gameOver();
    // Pressed while dead and held past the restart, unlike the right arrow, which was already down
    // when the player died.
    press(KeyCode::Space);
    press(KeyCode::ArrowLeft);
    EXPECT_FALSE(s.sim.body().jumpHeld || s.sim.body().movingLeft);
    EXPECT_EQ(s.leftButtonImage->getOpacity(), 25);
    seconds(1.4f);
    ASSERT_FALSE(s.dead);
    EXPECT_FALSE(s.inPlay);
    EXPECT_EQ(s.player->getPosition(), kSpawn) << "keys held through the death press nothing again";

    // Let go after the restart, the keys pressed while dead change nothing.
    press(KeyCode::KeyD);
    // These releases come while D is driving. Neither may stop the run or turn it round.
    release(KeyCode::ArrowLeft);
    release(KeyCode::Space);
    EXPECT_EQ(running(), "R");
    EXPECT_TRUE(s.inPlay);
    release(KeyCode::KeyD);
    // The arrow went down before the death, so its late release has nothing left to end.
    release(KeyCode::ArrowRight);
    EXPECT_EQ(running(), "-");
}

// A death drops every key held, as it drops a held finger: only presses
// after the restart count.
TEST_F(StageKeysTest, KeysHeldThroughADeathAreForgotten) {
    GameScene& s = play(openMap());
    press(KeyCode::ArrowRight);
    press(KeyCode::Space);
    dieAndRestart(s);

    // The right arrow is physically still down here. Were it remembered, letting go of A would
    // hand the run back to the right.
    press(KeyCode::KeyA);
    EXPECT_EQ(running(), "L");
    release(KeyCode::KeyA);
    EXPECT_EQ(running(), "-") << "right was pressed before the death: it does not take over";

    press(KeyCode::KeyW);
    EXPECT_TRUE(jumpPressed()) << "a new jump key jumps although Space is still down";
    // Space belongs to the time before the death, so letting it go must not cut short the jump
    // that W now holds.
    release(KeyCode::Space);
    EXPECT_TRUE(jumpPressed());
    release(KeyCode::KeyW);
    EXPECT_FALSE(jumpPressed());
}

TEST_F(StageKeysTest, AfterTheClearOnlyTheExitKeyWorks) {
    eng::RefPtr<eng::Scene> stageSelect = registerStageSelect();
    GameScene& s = play(clearingMap());
    // Play has to be started before the exit on the spawn point counts; the tap does that, and the
    // single frame after it clears the stage.
    tap(KeyCode::ArrowRight);
    frames(1);
    ASSERT_TRUE(s.cleared);
    press(KeyCode::ArrowLeft);
    press(KeyCode::KeyZ);
    EXPECT_FALSE(s.sim.body().movingLeft || s.leftHeld || s.sim.body().jumpHeld);
    tap(KeyCode::Escape);
    EXPECT_TRUE(s.leavingScene);
    seconds(1.0f);
    EXPECT_EQ(director().getRunningScene(), stageSelect.get());
}

// The first direction or Enter only shows the focus, on Next Stage; the
// panel's items take it once they have slid onto the screen.
TEST_F(StageKeysTest, TheClearPanelsChoicesArePickedWithArrowsAndEnter) {
    // The taps are sent after the panel has slid in, and the first one is used up by showing the
    // focus. So the pad case needs three lefts: focus on Next Stage, then Retry, then Menu, and A
    // picks it.
    const struct {
        const char* what;
        std::vector<KeyCode> taps;
        int stageAfter;
        const char* mapAfter;  // null: back to the stage select
    } cases[] = {
        {"Enter twice: Next Stage", {KeyCode::Enter, KeyCode::Enter}, 1, "w1s2.tmx"},
        {"one left: Retry", {KeyCode::ArrowRight, KeyCode::ArrowLeft, KeyCode::Enter}, 0, "w1s1.tmx"},
        {"two left on the pad: Menu", {KeyCode::DPadLeft, KeyCode::DPadLeft, KeyCode::DPadLeft, KeyCode::ButtonA}, 0,
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        keys.reset();
        sound.output.effects.clear();
        // Set again for each case, since Next Stage in the first one moves it on to 1.
        data().currentStage = 0;
        eng::RefPtr<eng::Scene> stageSelect = registerStageSelect();
        GameScene& s = play(clearingMap());
        frames(1);
        tap(KeyCode::ArrowRight);
        frames(1);
        ASSERT_TRUE(s.cleared);
        // The temporary file written by play(). Menu leaves this path in place, while Next Stage
        // and Retry replace it with the name of a game map.
        const std::string clearedMap = data().currentMapFile;

        // Two taps, as one would merely show the focus: if the panel already listened, the second
        // would pick Next Stage.
        tap(KeyCode::Enter);
        tap(KeyCode::Enter);
        EXPECT_FALSE(s.leavingScene) << "the choices are still off the screen";
        seconds(2.0f);
        // The taps follow one another without a frame between them, so focus and choice must
        // change at once.
        for (KeyCode key : c.taps) tap(key);
        EXPECT_TRUE(s.leavingScene);
        EXPECT_EQ(sound.output.clicks(), 1);
        EXPECT_EQ(data().currentStage, c.stageAfter);
        EXPECT_EQ(data().currentMapFile, c.mapAfter ? c.mapAfter : clearedMap);
        if (c.mapAfter == nullptr) {
            seconds(1.0f);
            EXPECT_EQ(director().getRunningScene(), stageSelect.get());
        }
    }
}

TEST_F(StageKeysTest, AfterTheLastStageTheChoicesWaitForTheThankYouBox) {
    registerStageSelect();
    // Set before the clear, which is what decides between the plain panel and the box on top of
    // it.
    data().currentWorld = 5;
    data().currentStage = 7;
    GameScene& s = play(clearingMap());
    tap(KeyCode::ArrowRight);
    frames(1);
    ASSERT_TRUE(s.cleared && s.inputLocked);
    // Long enough for the panel to slide in, as in the test above, so it is the box and not the
    // slide that keeps the next keys from it.
    seconds(2.0f);

    tap(KeyCode::ArrowLeft);
    tap(KeyCode::Enter);
    EXPECT_EQ(s.clearPanelKeys->getFocusedItem(), nullptr) << "the box on top hears the keys";
    tap(KeyCode::Escape);
    EXPECT_FALSE(s.inputLocked) << "Escape closes the box";
    EXPECT_FALSE(s.leavingScene) << "and does not leave the stage as well";
    seconds(1.0f);

    // With the box closed the panel starts afresh: the first Enter shows the focus and the second
    // one picks.
    tap(KeyCode::Enter);
    ASSERT_NE(s.clearPanelKeys->getFocusedItem(), nullptr);
    tap(KeyCode::Enter);
    EXPECT_TRUE(s.leavingScene) << "Next Stage after the last stage goes to the stage select";
}

} // namespace
} // namespace stagetest
