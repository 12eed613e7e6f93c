#pragma once

#include <string>

#include "engine/core/Size.h"
#include "support/ReviewScreens.h"
#include "tests/menus/MenuTestSupport.h"

namespace menutest {

// Menu tests that write pictures of the screens to menu-screens/ in the
// test's working folder for a reviewer to look at. They are not compared
// with anything; only their writing is checked. Skips without headless video.
class MenuScreensTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        if (!screens.open("menu screens", eng::Size(2272, 1280), "menu-screens")) GTEST_SKIP() << "no headless video";
        data().loadData();
    }
    void TearDown() override {
        screens.close();
        MenuTest::TearDown();
    }

    // Lets the motions run `settle` seconds without drawing, then draws one
    // frame and writes it as `name`.png.
    void shootAfter(float settle, const std::string& name) {
        seconds(settle);
        screens.shoot(name);
    }

    testsupport::ReviewScreens screens;
};

} // namespace menutest
