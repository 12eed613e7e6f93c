/*
 * Parses argument lists into a CommandLine and checks the fields it fills, or the error text when
 * parse returns false. Accepted input is covered first, then a table of refused input, and last
 * the reuse of one object.
 */
#include "engine/platform/CommandLine.h"

#include <gtest/gtest.h>

using eng::CommandLine;

TEST(CommandLine, NoArgumentsMeansAWindowedRunWithoutLimits) {
    CommandLine cl;
    ASSERT_TRUE(cl.parse(std::vector<std::string>{}));
    EXPECT_FALSE(cl.headless);
    EXPECT_EQ(cl.frames, 0);
    EXPECT_TRUE(cl.screenshotFile.empty());
    EXPECT_FALSE(cl.helpRequested);
}

TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
    CommandLine cl;
    // Mixes "--name value" with "--name=value", so both ways of giving a value are read within one
    // list.
    ASSERT_TRUE(cl.parse({"--headless", "--frames", "60", "--screenshot=out.png", "--data-dir", "saves",
                          "--touches=t.txt", "--window", "1600x900", "--watch", "best-run-w1s3.txt"}))
        << cl.error();
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.frames, 60);
    EXPECT_EQ(cl.screenshotFile, "out.png");
    EXPECT_EQ(cl.dataDirectory, "saves");
    EXPECT_EQ(cl.touchesFile, "t.txt");
    EXPECT_EQ(cl.watchFile, "best-run-w1s3.txt");
    EXPECT_EQ(cl.windowWidth, 1600);
    EXPECT_EQ(cl.windowHeight, 900);
}

TEST(CommandLine, HelpWinsOverMissingFramesAndListsTheOptions) {
    CommandLine cl;
    // "--headless" without "--frames" is an error by itself, as the table of bad input shows;
    // asking for help lifts that demand.
    ASSERT_TRUE(cl.parse({"--headless", "--help"}));
    EXPECT_TRUE(cl.helpRequested);
    const std::string help = CommandLine::helpText("quillrun");
    for (const char* option : {"--headless", "--frames", "--screenshot", "--data-dir", "--touches", "--window",
                               "--watch", "--help"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

TEST(CommandLine, RejectsBadInputWithAReason) {
    // The expected text is only a part of the message, so the wording around it may change freely.
    struct Case {
        std::vector<std::string> args;
        const char* errorPart;
    };
    // An option name is not accepted as the value of the one before it, hence "--frames
    // --headless" lacks a value. Numbers must be used up to their last character ("12x" fails), be
    // at least 1 and fit the range: 99999999999 is beyond a 32-bit int.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "--headless"}, "--frames needs a value"},
        {{"--frames", "abc"}, "whole number"},
        {{"--frames", "0"}, "whole number"},
        {{"--frames", "-3"}, "whole number"},
        {{"--frames", "12x"}, "whole number"},
        {{"--frames", "99999999999"}, "whole number"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--watch"}, "--watch needs a value"},
        {{"--data-dir="}, "non-empty"},
        {{"--headless=yes"}, "takes no value"},
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
        {{"stray"}, "unknown option"},
        {{"--headless"}, "--headless needs --frames"},
        {{"--window", "1600"}, "--window needs a size"},
        {{"--window", "0x900"}, "--window needs a size"},
        {{"--window", "16x9x2"}, "--window needs a size"},
    };
    for (const Case& c : cases) {
        CommandLine cl;
        EXPECT_FALSE(cl.parse(c.args)) << c.args[0];
        EXPECT_NE(cl.error().find(c.errorPart), std::string::npos) << cl.error();
    }
}

TEST(CommandLine, ParsingAgainStartsFresh) {
    CommandLine cl;
    ASSERT_TRUE(cl.parse({"--frames", "5", "--screenshot", "a.png"}));
    // Same object on purpose: the 5 and "a.png" from the first call must be gone, back at the
    // defaults.
    ASSERT_TRUE(cl.parse(std::vector<std::string>{}));
    EXPECT_EQ(cl.frames, 0);
    EXPECT_TRUE(cl.screenshotFile.empty());
}
