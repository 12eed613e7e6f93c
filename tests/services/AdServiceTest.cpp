/*
 * Drives the shared ad service through init, cache, show and hide, and expects one log line per
 * call, in call order.
 */
#include "engine/services/AdService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

TEST(AdServiceTest, EachCallWritesItsLine) {
    eng::LogSink::setEchoToStderr(false);
    // The sink is shared by the whole process, so lines from earlier tests must go first.
    eng::LogSink::clear();
    eng::AdService& ads = eng::AdService::getInstance();
    ads.init();
    ads.cache("fullscreen");
    ads.show("fullscreen");
    ads.hide("slot");
    EXPECT_EQ(eng::LogSink::lines(), (std::vector<std::string>{"ads: init", "ads: cache fullscreen",
                                                              "ads: show fullscreen", "ads: hide slot"}));
    eng::LogSink::setEchoToStderr(true);
}

} // namespace
