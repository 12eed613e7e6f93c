#include <filesystem>
#include <string>

#include "engine/KeyDispatcher.h"
#include "engine/Renderer.h"
#include "engine/VideoDevice.h"
#include "menus/CharacterSelect.h"
#include "menus/StageSelect.h"
#include "menus/Title.h"
#include "tests/menus/MenuTestSupport.h"

using eng::KeyCode;

namespace {

// Pictures of the keyboard focus on a few screens, written to menu-screens/
// in the test's working folder for a reviewer to look at; only their
// writing is checked.
class FocusScreenshotTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        eng::VideoDevice::Options options;
        options.title = "focus screens";
        options.designSize = eng::Size(2272, 1280);
        options.headless = true;
        if (!video.open(options)) GTEST_SKIP() << "no headless video";
        folder = std::filesystem::current_path() / "menu-screens";
        std::filesystem::create_directories(folder);
        data().loadData();
    }
    void TearDown() override {
        eng::Director::purgeDirector();
        video.close();
        MenuTest::TearDown();
    }

    void hit(KeyCode key) {
        keys.keyPressed(director().getRunningScene(), key);
        keys.keyReleased(key);
    }
    void shoot(const std::string& name) {
        seconds(0.5f);
        director().setRenderer(video.renderer());
        frames(1);
        director().setRenderer(nullptr);
        const std::filesystem::path file = folder / (name + ".png");
        ASSERT_TRUE(video.saveScreenshot(file.string())) << name;
        EXPECT_GT(std::filesystem::file_size(file), 0u) << name;
    }

    eng::VideoDevice video;
    std::filesystem::path folder;
    eng::KeyDispatcher keys;
};

TEST_F(FocusScreenshotTest, FocusOnTitleMessageStageSelectAndCharacterRow) {
    show<Title>(Title::createScene());
    seconds(1.5f);
    hit(KeyCode::ArrowDown);
    shoot("keys-title-play");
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

} // namespace
