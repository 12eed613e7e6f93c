/*
 * Writes formatted lines through eng::log and reads them back from the static LogSink, which the
 * tests share, so the fixture empties it before each test and turns the stderr echo back on
 * afterwards.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::LogSink::setEchoToStderr(false);
        eng::LogSink::clear();
    }
    void TearDown() override { eng::LogSink::setEchoToStderr(true); }
};

TEST_F(LogTest, EachCallIsOneFormattedLine) {
    eng::log("HASHCHECK: FAIL: %s", "dat9053");
    // The 5 in %05.2f is the whole width, point included, so 3.5 becomes 03.50.
    eng::log("%d-%05.2f", 7, 3.5);
    eng::log("trailing newline\n");
    ASSERT_EQ(eng::LogSink::lines().size(), 3u);
    EXPECT_TRUE(eng::LogSink::contains("HASHCHECK: FAIL: dat9053"));
    EXPECT_EQ(eng::LogSink::lines()[1], "7-03.50");
    EXPECT_EQ(eng::LogSink::lines()[2], "trailing newline");
}

TEST_F(LogTest, LongLinesAreKeptWhole) {
    const std::string longText(5000, 'x');
    eng::log("<%s>", longText.c_str());
    ASSERT_EQ(eng::LogSink::lines().size(), 1u);
    EXPECT_EQ(eng::LogSink::lines()[0], "<" + longText + ">");
    eng::log("short");
    EXPECT_EQ(eng::LogSink::lines()[1], "short");
}

TEST_F(LogTest, CountAndClear) {
    eng::log("=========================");
    eng::log("other");
    eng::log("=========================");
    EXPECT_EQ(eng::LogSink::count("========================="), 2);
    // The line "other" was logged, so matching only part of a line does not count.
    EXPECT_FALSE(eng::LogSink::contains("oth"));
    eng::LogSink::clear();
    EXPECT_TRUE(eng::LogSink::lines().empty());
}

} // namespace
