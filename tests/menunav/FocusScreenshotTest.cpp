/*
 * Takes pictures of menu screens while the keyboard focus is showing. Each test sets the saved
 * stage data it needs, shows a screen, lets it run for a while, then sends keys and shoots. The
 * data must be set before createScene, since the screen is built from it.
 */
#include <string>

#include "engine/input/KeyDispatcher.h"
#include "menus/CharacterSelect.h"
#include "menus/StageSelect.h"
#include "menus/Title.h"
#include "tests/menus/MenuScreensTest.h"

using eng::KeyCode;

namespace {

// Pictures of the keyboard focus on a few screens.
class FocusScreenshotTest : public menutest::MenuScreensTest {
protected:
    void hit(KeyCode key) {
        keys.keyPressed(director().getRunningScene(), key);
        keys.keyReleased(key);
    }
    void shoot(const std::string& name) { shootAfter(0.5f, name); }

    eng::KeyDispatcher keys;
};

TEST_F(FocusScreenshotTest, FocusOnTitleMessageStageSelectAndCharacterRow) {
    show<Title>(Title::createScene());
    seconds(1.5f);
    hit(KeyCode::ArrowDown);
    shoot("keys-title-play");
    // The press before showed the focus on the play item; this one moves it to the locked item,
    // Enter opens the message, and ArrowLeft brings up the focus inside it.
    hit(KeyCode::ArrowDown);
    hit(KeyCode::Enter);
    hit(KeyCode::ArrowLeft);
    shoot("keys-title-nega-locked");

    data().stageState[1] = 10000;
    show<StageSelect>(StageSelect::createScene());
    seconds(1.5f);
    hit(KeyCode::ArrowDown);
    shoot("keys-stage-select");

    show<CharacterSelect>(CharacterSelect::createScene());
    seconds(0.5f);
    hit(KeyCode::ArrowRight);
    shoot("keys-character-row");
}

// The focus frame on each world's colour, on the open first stage of the page.
TEST_F(FocusScreenshotTest, FocusOnEveryWorldColour) {
    for (int world = 0; world < DataManager::kWorldCount; ++world) {
        // Stages are numbered through all worlds, so world * kStagesPerWorld is the first stage of
        // that world's page.
        data().stageState[static_cast<std::size_t>(world * DataManager::kStagesPerWorld)] = 10000;
        data().currentWorld = world;
        show<StageSelect>(StageSelect::createScene());
        seconds(1.5f);
        hit(KeyCode::ArrowDown);
        shoot("keys-stage-select-world-" + std::to_string(world + 1));
    }
}

} // namespace
