// Clearing, dying, restarting and leaving a stage.
#include "stage/StageTestSupport.h"
#include "ui/GenericMessageBox.h"

namespace stagetest {
namespace {

// Where the player stands at the start. An exit, gem or key placed here is reached in the first
// step of play, with no need to run to it.
const eng::Vec2 kSpawn(160, 96);

// Appends every label below the node, at any depth, each parent before its children; the node
// itself is not looked at. The pointers are not owning and hold only as long as the tree keeps the
// labels.
void collectTexts(eng::Node& node, std::vector<eng::Label*>& out) {
    for (const eng::RefPtr<eng::Node>& child : node.getChildren()) {
        if (auto* label = dynamic_cast<eng::Label*>(child.get())) out.push_back(label);
        collectTexts(*child, out);
    }
}

// Drives a stage to an outcome and reads the result from the scene's flags, the stored progress in
// data() and the labels in the node tree. Tests that need a clear use the map with the exit on the
// spawn point; those that need play to go on, or a death, mostly use the one with the exit far
// away. Panels, fades and the death banner take time, so seconds() has to run before what they
// show or bring back is checked.
class OutcomeTest : public StageTest {
protected:
    // The exit sits on the spawn point: the first step of play clears.
    static MapText clearingMap() {
        MapText map(floorRows(10, 6));
        map.spawn(kSpawn.x, kSpawn.y, kSpawn.x, kSpawn.y);
        return map;
    }
    // The exit far away, so the stage can be played without clearing.
    static MapText openMap() {
        MapText map(floorRows(10, 6));
        map.spawn(kSpawn.x, kSpawn.y, 544, 96);
        return map;
    }
    // Needs clearingMap(), where the first step of play touches the exit. The assertion returns
    // only from this helper, so a failure is recorded but the calling test runs on.
    void clearFirstStep(GameScene& s) {
        s.startGame();
        frames(1);
        ASSERT_TRUE(s.cleared);
    }

    // Returns the first match in tree order, or null. Matching is by case and from the first
    // character, so "Gem" finds the HUD header and not the panel's "gem collected". Visibility is
    // not considered.
    eng::Label* textStartingWith(const std::string& prefix) {
        std::vector<eng::Label*> labels;
        collectTexts(*stage, labels);
        for (eng::Label* label : labels) {
            // With a start position of 0, rfind can match only at the beginning, which makes this
            // a prefix test.
            if (label->getString().rfind(prefix, 0) == 0) return label;
        }
        return nullptr;
    }
    std::string textOf(const std::string& prefix) {
        eng::Label* label = textStartingWith(prefix);
        // A missing label becomes a text that fails the comparison readably, without following a
        // null pointer.
        return label ? label->getString() : "(none)";
    }
    // The clear panel's badges, clear, gems, trophy, time.
    std::vector<eng::Sprite*> badges() {
        for (const eng::RefPtr<eng::Node>& child : stage->getChildren()) {
            // The panel has no name to look up, so it is recognised as the child at the panel's
            // depth that is neither a sprite nor a label.
            if (child->getLocalZOrder() != GameScene::kPanelZ || dynamic_cast<eng::Sprite*>(child.get()) ||
                dynamic_cast<eng::Label*>(child.get())) {
                continue;
            }
            std::vector<eng::Sprite*> sprites;
            for (const eng::RefPtr<eng::Node>& part : child->getChildren()) {
                if (auto* sprite = dynamic_cast<eng::Sprite*>(part.get())) sprites.push_back(sprite);
            }
            // The shade comes first.
            return std::vector<eng::Sprite*>(sprites.begin() + 1, sprites.end());
        }
        // Empty when no panel is up, so callers check the size or use at() before reading a badge.
        return {};
    }
    GenericMessageBox* messageBox() {
        for (const eng::RefPtr<eng::Node>& child : stage->getChildren()) {
            if (auto* box = dynamic_cast<GenericMessageBox*>(child.get())) return box;
        }
        return nullptr;
    }
    // The next stage and a retry load their map by a fixed name such as w1s4.tmx. Copying the
    // test's map to that name and adding its folder to the search path lets them find it, so call
    // this before leaving the stage.
    void writeMapAs(const std::string& name, const MapText& map) {
        const std::filesystem::path path = std::filesystem::path(writeMap(map));
        std::filesystem::copy_file(path, path.parent_path() / name,
                                   std::filesystem::copy_options::overwrite_existing);
        eng::FileUtils::getInstance().addSearchPath(path.parent_path().string(), true);
    }
};

TEST_F(OutcomeTest, AClearRecordsTheResultsAndShowsThePanel) {
    MapText map = clearingMap();
    // Both lie away from the spawn point, so the clear in the first step takes neither and the
    // panel shows 00/01.
    map.group("Gem Layer", {{"", 500, 200, {}}, {"T", 600, 200, {}}});
    GameScene& s = play(map);
    clearFirstStep(s);
    EXPECT_FALSE(s.inPlay);
    EXPECT_FALSE(s.controlsEnabled);
    EXPECT_EQ(effectCount("hinnng.mp3"), 1);
    EXPECT_TRUE(eng::LogSink::contains("ads: show fullscreen"));
    EXPECT_TRUE(eng::LogSink::contains("ads: show slot"));
    // Cleared, no trophy, not all gems, medal time beaten; the next stage opens.
    EXPECT_EQ(data().stageState[0], 11001);
    EXPECT_EQ(data().stageState[1], 10000);

    seconds(3.0f);
    // One step of 0.0167 s was timed, which rounds to 00.02 at two decimals.
    EXPECT_EQ(textOf("your time"), "your time 00.02");
    EXPECT_EQ(textOf("best time"), "best time 00.02");
    char medal[32];
    std::snprintf(medal, sizeof medal, "medal time %05.2f", static_cast<double>(s.medalTime));
    EXPECT_EQ(textOf("medal time"), medal);
    EXPECT_EQ(textOf("gem collected"), "gem collected 00/01");
    EXPECT_NE(textStartingWith("stage clear"), nullptr);
    for (const char* choice : {"Menu", "Retry", "Next Stage"}) EXPECT_EQ(textOf(choice), choice);

    const std::vector<eng::Sprite*> lit = badges();
    // Stops the test before the indexing below if the panel or a badge is missing.
    ASSERT_EQ(lit.size(), 4u);
    EXPECT_EQ(lit[0]->getColor(), eng::Color3B(12, 245, 23));
    EXPECT_EQ(lit[1]->getColor(), eng::Color3B(75, 75, 75)) << "gems not all taken";
    EXPECT_EQ(lit[2]->getColor(), eng::Color3B(75, 75, 75)) << "no trophy";
    EXPECT_EQ(lit[3]->getColor(), eng::Color3B(255, 255, 255));
}

// A stage cleared before keeps its record until a strictly faster clear; the
// first clear of a stage is its record whatever its time, and until then the
// HUD shows no best at all (the store's placeholder is no time of the player's).
TEST_F(OutcomeTest, TheFirstClearOrAStrictlyFasterOneIsANewBest) {
    const struct {
        const char* what;
        bool nega;
        bool clearedBefore;
        // Records are kept in whole hundredths of a second, so 1500 is shown as 15.00.
        std::int32_t stored;
        float elapsed;  // < 0: exactly the record
        const char* hudBest;
        bool newBest;
        // The store cuts off what the panel rounds: 12.349 s is kept as 1234 but shown as 12.35
        // right after the clear.
        std::int32_t storedAfter;
        const char* bestLine;
    } cases[] = {
        {"faster", false, true, 1500, 12.349f, "15.00", true, 1234, "best time 12.35"},
        {"a tie", false, true, 1234, -1, "12.34", false, 1234, "best time 12.34"},
        {"slower", false, true, 2000, 25.0f, "20.00", false, 2000, "best time 20.00"},
        {"a first clear slower than the placeholder", false, false, 2000, 25.0f, "--.--", true, 2500,
         "best time 25.00"},
        {"a first clear at the longest medal time", false, false, 2000, 59.99f, "--.--", true, 5999,
         "best time 59.99"},
        {"a first clear faster than the placeholder", false, false, 2000, 12.5f, "--.--", true, 1250,
         "best time 12.50"},
        {"faster in the Nega set", true, true, 1500, 10.0f, "15.00", true, 1000, "best time 10.00"},
        {"a first Nega clear of a stage cleared in the normal set", true, false, 1500, 30.0f, "--.--", true, 3000,
         "best time 30.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        data().isNega = c.nega;
        (c.nega ? data().negaBestTime : data().bestTime)[0] = c.stored;
        (c.nega ? data().negaStageState : data().stageState)[0] = c.clearedBefore ? 11000 : 10000;
        // In the Nega cases the normal set always counts as cleared. The last case shows that this
        // does not make the stage's first Nega clear a repeat: the HUD still shows no best, and 30
        // s replaces the stored 15.
        if (c.nega) data().stageState[0] = 11000;
        data().bestTime[1] = 777;  // a neighbour that must not change
        GameScene& s = play(clearingMap());
        const std::string hud = s.timerLabel->getString();
        // The best time is the last part of the HUD line, and both "15.00" and "--.--" are five
        // characters long.
        EXPECT_EQ(hud.substr(hud.size() - 5), c.hudBest) << hud;
        s.startGame();
        // The time is set by hand and stageClear() called directly, because a step of play would
        // add its own 0.0167 s. The tie takes the scene's own recordTime, so no difference in
        // float rounding can decide it.
        s.elapsedTime = c.elapsed < 0 ? s.recordTime : c.elapsed;
        s.stageClear();
        EXPECT_EQ(s.newBest, c.newBest);
        EXPECT_EQ((c.nega ? data().negaBestTime : data().bestTime)[0], c.storedAfter);
        EXPECT_EQ(data().bestTime[1], 777);
        seconds(2.0f);
        EXPECT_EQ(textOf("best time"), c.bestLine);
    }
}

// Nothing of the HUD stays above the clear panel: each header goes with the
// numbers under it, and the controls' arrows and the exit button fade too.
TEST_F(OutcomeTest, TheClearFadesTheWholeHud) {
    GameScene& s = play(clearingMap());
    // The nodes are looked up before the clear and kept, so the same ones are checked again after
    // the fade.
    const struct {
        const char* what;
        eng::Node* node;
    } hud[] = {
        {"gem header", textStartingWith("Gem")},
        {"gem counter", s.gemCounterLabel.get()},
        {"time header", textStartingWith("You ")},
        {"timer", s.timerLabel.get()},
        {"exit button", s.exitButton.get()},
        {"jump arrow", s.jumpButtonImage.get()},
        {"left arrow", s.leftButtonImage.get()},
        {"right arrow", s.rightButtonImage.get()},
    };
    for (const auto& part : hud) {
        ASSERT_NE(part.node, nullptr) << part.what;
        // Without this, a node that was never visible would pass the check for zero opacity below.
        EXPECT_GT(part.node->getOpacity(), 0) << part.what << " shows in play";
    }
    clearFirstStep(s);
    seconds(0.4f);
    for (const auto& part : hud) EXPECT_EQ(part.node->getOpacity(), 0) << part.what;
}

// The map has no gem group, so 0 of 0 must count as complete, both in the stored state and in the
// panel's colours.
TEST_F(OutcomeTest, AStageWithoutGemsCountsAsAllGems) {
    GameScene& s = play(clearingMap());
    clearFirstStep(s);
    // Picks the tens digit, the one for all gems: a state of 11011 gives 11 and then 1.
    EXPECT_EQ(data().stageState[0] % 100 / 10, 1);
    seconds(3.0f);
    eng::Label* gems = textStartingWith("gem collected");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->getString(), "gem collected 00/00");
    EXPECT_EQ(gems->getColor(), eng::Color3B(0, 205, 205));
    EXPECT_EQ(badges().at(1)->getColor(), eng::Color3B(15, 95, 235));
}

TEST_F(OutcomeTest, TwoGemsAndTheTrophyTakenInOneStep) {
    MapText map = openMap();
    // Two gems and the trophy lie on the player. All three make a sound, but only two count, hence
    // 02/02 with three effects.
    map.group("Gem Layer", {{"", kSpawn.x, kSpawn.y, {}}, {"T", kSpawn.x, kSpawn.y, {}}, {"", kSpawn.x, kSpawn.y, {}}});
    GameScene& s = play(map);
    s.startGame();
    frames(1);
    EXPECT_EQ(s.gemsCollected, 2);
    EXPECT_TRUE(s.trophyCollected);
    EXPECT_EQ(s.gemCounterLabel->getString(), "02/02");
    EXPECT_EQ(effectCount("bling1b.mp3"), 3);
    // The player still stands on the same spot, so only the collected flag keeps the gems from
    // being taken a second time.
    frames(1);
    EXPECT_EQ(effectCount("bling1b.mp3"), 3) << "a collected gem is not taken again";

    s.gameOver();
    // The restart comes 1.3 s after the death, so 1.4 s is just past it.
    seconds(1.4f);
    EXPECT_EQ(s.gemsCollected, 0);
    EXPECT_FALSE(s.trophyCollected);
    EXPECT_EQ(s.gemCounterLabel->getString(), "00/02");
    for (const auto& gem : s.gems) {
        EXPECT_FALSE(gem->collected);
        EXPECT_TRUE(gem->gemSprite->isVisible());
    }
}

TEST_F(OutcomeTest, RetryAfterTheExitWasOpenedLocksItAgain) {
    MapText map = openMap();
    // Makes four copies of one key on the spawn point: exactly the number that locks the exit, all
    // reached in one step.
    map.group("ExitKey Layer", std::vector<MapText::Object>(4, {"", kSpawn.x, kSpawn.y, {}}));
    GameScene& s = play(map);
    // The portal's colour is read only after a wait, here and after each later change, as it need
    // not be there at once.
    seconds(1.5f);
    EXPECT_EQ(s.exitPortal->getColor(), eng::Color3B(135, 135, 135));
    s.startGame();
    frames(1);
    ASSERT_TRUE(s.exitOpen) << "all four keys in one step";
    for (const auto& icon : s.exitKeyIcons) EXPECT_EQ(icon->getOpacity(), 255);
    // The player stands still and the exit is far off, so the stage stays in play while the portal
    // turns white.
    seconds(1.2f);
    EXPECT_EQ(s.exitPortal->getColor(), eng::Color3B::white());

    s.gameOver();
    seconds(1.4f);
    ASSERT_FALSE(s.dead);
    // The restart must undo the whole unlocking: the flag, the icons, the keys and, a little
    // later, the look of the portal.
    EXPECT_FALSE(s.exitOpen);
    for (const auto& icon : s.exitKeyIcons) {
        EXPECT_TRUE(icon->isVisible());
        EXPECT_EQ(icon->getOpacity(), 125);
    }
    for (const auto& key : s.exitKeys) {
        EXPECT_FALSE(key->collected);
        EXPECT_TRUE(key->keySprite->isVisible());
    }
    seconds(1.1f);
    EXPECT_EQ(s.exitPortal->getColor(), eng::Color3B(135, 135, 135));
    EXPECT_EQ(s.exitGlow->getOpacity(), 0);
}

TEST_F(OutcomeTest, DeathFreezesTheViewAndTheRestartFollowsAgain) {
    GameScene& s = play(openMap());
    // Starts play and runs right, so the player is off the spawn point when it dies and the
    // position check at the end means something.
    touchDown(1, inside(*s.rightButton));
    frames(10);
    s.gameOver();
    // Lifted during the banner: a finger still down would run on at once.
    touchUp(1, inside(*s.rightButton));
    // The follow action must be gone during the banner, or it would keep moving the view that is
    // compared below.
    EXPECT_EQ(s.worldLayer->getActionByTag(GameScene::kCameraTag), nullptr);
    EXPECT_EQ(s.leftButtonImage->getOpacity(), 25);
    EXPECT_EQ(s.rightButtonImage->getOpacity(), 25);
    const eng::Vec2 view = s.worldLayer->getPosition();
    seconds(0.5f);
    EXPECT_EQ(s.worldLayer->getPosition(), view) << "the shake ends where it started";
    // Together with the 0.5 s above this makes 1.35 s, just past the 1.3 s banner.
    seconds(0.85f);
    EXPECT_NE(s.worldLayer->getActionByTag(GameScene::kCameraTag), nullptr);
    EXPECT_EQ(s.player->getPosition(), kSpawn);
}

TEST_F(OutcomeTest, NewlyReachedCharactersAreAnnounced) {
    // Three other stages count as cleared beforehand, so the clear below makes four, after which
    // character 1 is marked new.
    for (int i = 1; i <= 3; ++i) data().stageState[static_cast<std::size_t>(i)] = 11000;
    GameScene& s = play(clearingMap());
    clearFirstStep(s);
    EXPECT_EQ(data().charState[1], DataManager::kCharacterNew);
    EXPECT_EQ(textOf("1 new"), "1 new character unlocked!");
    seconds(3.5f);
    EXPECT_EQ(textStartingWith("1 new"), nullptr) << "the message leaves and removes itself";
}

// World and stage count from 0, so this is the eighth stage of the sixth world. The message box
// offers only its cancel button, and until that is used the three choices must do nothing at all,
// not even click.
TEST_F(OutcomeTest, TheLastStageLocksTheChoicesUntilItsMessageIsClosed) {
    data().currentWorld = 5;
    data().currentStage = 7;
    GameScene& s = play(clearingMap());
    clearFirstStep(s);
    EXPECT_TRUE(s.inputLocked);
    GenericMessageBox* box = messageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLocalZOrder(), GameScene::kMessageBoxZ);
    EXPECT_FALSE(box->okButton->isVisible());
    EXPECT_TRUE(box->cancelButton->isVisible());
    s.goNextStage();
    s.retryOnClear();
    s.exitToMenu();
    EXPECT_FALSE(s.leavingScene);
    EXPECT_EQ(sound.output.clicks(), 0);

    // Calls the handler with the button as its sender, as a press would, and that alone unlocks
    // the choices.
    box->btnNoCallback(box->cancelButton.get());
    EXPECT_FALSE(s.inputLocked);
    s.exitToMenu();
    EXPECT_TRUE(s.leavingScene);
}

TEST_F(OutcomeTest, NextStageAfterTheEighthGoesToStageSelect) {
    const eng::RefPtr<eng::Scene> stageSelect = registerStageSelect();
    // Stages count from 0, so 7 is the eighth and there is no following one in the world.
    data().currentStage = 7;
    GameScene& s = play(clearingMap());
    clearFirstStep(s);
    s.goNextStage();
    // The stage must not move on to 8, which has no map.
    EXPECT_EQ(data().currentStage, 7);
    EXPECT_EQ(sound.output.clicks(), 2) << "once for the choice, once more for the menu";
    // The choice hides the ads and then goes through the way to the menu, which hides them again.
    EXPECT_EQ(eng::LogSink::count("ads: hide fullscreen"), 2);
    seconds(0.4f);
    // After 0.4 s stage select has been built, once, and after 0.8 s in all it is the running
    // scene.
    EXPECT_EQ(stageSelectBuilds, 1);
    seconds(0.4f);
    EXPECT_EQ(director().getRunningScene(), stageSelect.get());
}

TEST_F(OutcomeTest, NextStageBuildsTheFollowingStageOfTheSameWorld) {
    data().currentStage = 2;
    // The stage index goes from 2 to 3, but file names count from 1, so the next map is w1s4.tmx.
    // It must exist before goNextStage() is called.
    writeMapAs("w1s4.tmx", openMap());
    GameScene& s = play(clearingMap());
    clearFirstStep(s);
    s.goNextStage();
    s.goNextStage();  // a second press changes nothing more
    EXPECT_EQ(data().currentStage, 3);
    EXPECT_EQ(data().currentMapFile, "w1s4.tmx");
    EXPECT_EQ(eng::LogSink::count("load w1s4"), 1);
    seconds(0.8f);
    ASSERT_NE(director().getRunningScene(), stageScene.get());
    // The stage is the first child of its scene; the cast gives null if another kind of scene is
    // running.
    auto* next = dynamic_cast<GameScene*>(director().getRunningScene()->getChildren().front().get());
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->mapFailed);
}

// Unlike the restart after a death, which resets the scene in place, a retry after a clear builds
// a new one, since Cleared is final. World 1 and stage 4, counted from 0, give w2s5.tmx.
TEST_F(OutcomeTest, RetryAfterAClearReloadsTheSameStage) {
    data().currentWorld = 1;
    data().currentStage = 4;
    writeMapAs("w2s5.tmx", openMap());
    GameScene& s = play(clearingMap());
    clearFirstStep(s);
    s.retryOnClear();
    EXPECT_EQ(data().currentStage, 4);
    EXPECT_EQ(data().currentMapFile, "w2s5.tmx");
    EXPECT_TRUE(eng::LogSink::contains("load w2s5"));
    seconds(0.8f);
    auto* again = dynamic_cast<GameScene*>(director().getRunningScene()->getChildren().front().get());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, &s);
    EXPECT_FALSE(again->cleared);
}

} // namespace
} // namespace stagetest
