#pragma once

#include <string>

#include "engine/core/Size.h"
#include "engine/platform/VideoDevice.h"

namespace testsupport {

// What a test opens video with: never a visible window, frames at `design`.
inline eng::VideoDevice::Options headlessOptions(const std::string& title, eng::Size design) {
    eng::VideoDevice::Options options;
    options.title = title;
    options.designSize = design;
    options.headless = true;
    return options;
}

} // namespace testsupport
