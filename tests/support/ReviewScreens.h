#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Size.h"
#include "engine/platform/VideoDevice.h"
#include "support/HeadlessOptions.h"

namespace testsupport {

// Pictures for a reviewer: frames the director draws on a headless window,
// written as PNGs into a folder below the test's working folder. They are
// compared with nothing; shoot() only checks that each file was written.
class ReviewScreens {
public:
    // False when no headless video opens; the caller skips then.
    bool open(const std::string& title, eng::Size design, const std::string& folderName) {
        if (!video_.open(headlessOptions(title, design))) return false;
        folder_ = std::filesystem::current_path() / folderName;
        std::filesystem::create_directories(folder_);
        return true;
    }
    // The director's scenes go first: their textures belong to this video.
    void close() {
        eng::Director::purgeDirector();
        video_.close();
    }

    // Draws the director's next frame (1/60 s) and writes it as `name`.png.
    // Drawing is on only for this frame, so the steps before it stay cheap.
    void shoot(const std::string& name) {
        eng::Director& director = eng::Director::getInstance();
        director.setRenderer(video_.renderer());
        director.stepFrame(1.0f / 60.0f);
        director.setRenderer(nullptr);
        const std::filesystem::path file = folder_ / (name + ".png");
        ASSERT_TRUE(video_.saveScreenshot(file.string())) << name;
        EXPECT_GT(std::filesystem::file_size(file), 0u) << name;
    }

private:
    eng::VideoDevice video_;
    std::filesystem::path folder_;
};

} // namespace testsupport
