/*
 * Walks through the game by button presses alone, from the title to each menu or a stage and back
 * again. Each step taps a button, waits for the next scene and checks that it holds the expected
 * screen, whose buttons the following step then uses.
 */
#include "menus/CharacterSelect.h"
#include "menus/ControlOption.h"
#include "menus/GeneralOption.h"
#include "menus/StageSelect.h"
#include "menus/Title.h"
#include "stage/GameScene.h"
#include "tests/menus/MenuTestSupport.h"

namespace {

// The whole game reachable from the title: a stage and back, and every menu
// and back, each change made through the buttons a player would press.
class FlowTest : public menutest::MenuTest {
protected:
    template <typename T>
    T* pressAndArrive(eng::Node& button) {
        tap(button);
        T* arrived = layerOf<T>(nextScene());
        // Only records the failure, since a function with a return value cannot use ASSERT.
        // Callers assert on the pointer before they use it.
        EXPECT_NE(arrived, nullptr);
        seconds(2.0f);  // past every entry motion
        return arrived;
    }
};

TEST_F(FlowTest, FromTheTitleToAStageAndBack) {
    // The stage reads this map when it opens, so it has to be in place before the block is
    // pressed.
    provideStageMap("w1s1.tmx");
    Title* title = show<Title>(Title::createScene());
    seconds(2.0f);
    StageSelect* select = pressAndArrive<StageSelect>(*title->playItem);
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->world, 1);

    GameScene* stage = pressAndArrive<GameScene>(*select->worldPage->blocks[0]->getMenuItem());
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(data().currentMapFile, "w1s1.tmx");
    EXPECT_FALSE(stage->mapFailed);

    select = pressAndArrive<StageSelect>(*stage->exitButton);
    ASSERT_NE(select, nullptr);
    title = pressAndArrive<Title>(*select->menuItem);
    ASSERT_NE(title, nullptr);
}

TEST_F(FlowTest, EveryMenuLeadsBackToTheTitle) {
    Title* title = show<Title>(Title::createScene());
    seconds(2.0f);

    CharacterSelect* characters = pressAndArrive<CharacterSelect>(*title->characterItem);
    ASSERT_NE(characters, nullptr);
    // Returning gives the title of the scene just arrived in, so the presses that follow use this
    // pointer and not the earlier one.
    title = pressAndArrive<Title>(*characters->backItem);
    ASSERT_NE(title, nullptr);

    ControlOption* controls = pressAndArrive<ControlOption>(*title->controlItem);
    ASSERT_NE(controls, nullptr);
    title = pressAndArrive<Title>(*controls->backItem);
    ASSERT_NE(title, nullptr);

    GeneralOption* options = pressAndArrive<GeneralOption>(*title->optionsItem);
    ASSERT_NE(options, nullptr);
    title = pressAndArrive<Title>(*options->backItem);
    ASSERT_NE(title, nullptr);
}

} // namespace
