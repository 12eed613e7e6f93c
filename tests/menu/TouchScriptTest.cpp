/*
 * Checks how touch scripts are read and replayed. Text goes in through loadText or loadFile,
 * accepted lines become events in events(), and refused lines are counted in skippedLines() and
 * logged with their line number. takeDue then hands the events out by frame number. The log sink
 * is shared by the tests, so those that provoke messages turn its echo off and must turn it on
 * again.
 */
#include "engine/input/TouchScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

using eng::TouchScript;
using Phase = eng::TouchScript::Phase;

TEST(TouchScript, ReadsEventsAndSkipsCommentsAndBlankLines) {
    TouchScript script;
    // Covers what the reader tolerates: leading spaces, a carriage return before the newline,
    // fractions and negative coordinates.
    script.loadText("# a tap and a slide\n"
                    "\n"
                    "0 down 0 100 200\n"
                    "  3 move 0 150.5 200\r\n"
                    "5 up 0 150.5 200\n"
                    "5 down 1 -10 1300\n"
                    "6 cancel 1 0 0\n");
    ASSERT_EQ(script.events().size(), 5u);
    EXPECT_EQ(script.skippedLines(), 0);
    const auto& e = script.events();
    EXPECT_EQ(e[1].frame, 3);
    EXPECT_EQ(e[1].phase, Phase::Move);
    EXPECT_FLOAT_EQ(e[1].location.x, 150.5f);
    EXPECT_EQ(e[3].id, 1);
    EXPECT_FLOAT_EQ(e[3].location.x, -10.0f);
    EXPECT_EQ(e[4].phase, Phase::Cancel);
}

TEST(TouchScript, BadLinesAreLoggedWithTheirNumberAndSkipped) {
    eng::LogSink::setEchoToStderr(false);
    // Emptied first so that the contains checks below can match just what this load logs.
    eng::LogSink::clear();
    TouchScript script;
    script.loadText("0 down 0 10 10\n"       // 1 ok
                    "1 press 0 10 10\n"      // 2 unknown phase
                    "2 move 0 10\n"          // 3 too few fields
                    "2 move 0 10 10 10\n"    // 4 too many
                    "x move 0 10 10\n"       // 5 no frame
                    "-1 move 0 10 10\n"      // 6 negative frame
                    "3 move 1 10 10\n"       // 7 finger 1 not down
                    "3 down 0 10 10\n"       // 8 finger 0 already down
                    "4 move 0 10 10\n"       // 9 ok
                    "2 move 0 10 10\n"       // 10 frame goes backwards
                    "5 up 0 10 10\n"         // 11 ok
                    "6 up 0 10 10\n");       // 12 already lifted
    eng::LogSink::setEchoToStderr(true);
    EXPECT_EQ(script.events().size(), 3u);
    EXPECT_EQ(script.skippedLines(), 9);
    EXPECT_TRUE(eng::LogSink::contains("touches: line 2 skipped: unknown phase \"press\""));
    EXPECT_TRUE(eng::LogSink::contains("touches: line 7 skipped: finger 1 is not down"));
    EXPECT_TRUE(eng::LogSink::contains("touches: line 8 skipped: finger 0 is already down"));
    EXPECT_TRUE(eng::LogSink::contains("touches: line 10 skipped: frame goes backwards"));
}

TEST(TouchScript, TakeDueHandsOutEachEventOnceInOrder) {
    TouchScript script;
    script.loadText("2 down 0 1 1\n2 down 1 2 2\n4 move 0 3 3\n9 up 0 3 3\n");
    EXPECT_TRUE(script.takeDue(1).empty());
    // Both frame 2 events come together, in script order; asking for frame 2 again yields nothing.
    auto due = script.takeDue(2);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[1].id, 1);
    EXPECT_TRUE(script.takeDue(2).empty());
    // A skipped frame delivers its events late rather than losing them.
    EXPECT_EQ(script.takeDue(10).size(), 2u);
    // The call for frame 10 took the events of frames 4 and 9, which were the last.
    EXPECT_TRUE(script.finished());
}

TEST(TouchScript, LoadsFromAFileAndReportsAMissingOne) {
    const auto path = std::filesystem::temp_directory_path() / "quillrun-touchscript-test.txt";
    {
        std::ofstream out(path);
        out << "0 down 0 5 5\n1 up 0 5 5\n";
    }
    TouchScript script;
    EXPECT_TRUE(script.loadFile(path.string()));
    EXPECT_EQ(script.events().size(), 2u);
    std::filesystem::remove(path);

    eng::LogSink::setEchoToStderr(false);
    EXPECT_FALSE(script.loadFile(path.string()));
    eng::LogSink::setEchoToStderr(true);
    // The two events of the earlier successful load must not outlive the failed one.
    EXPECT_TRUE(script.events().empty());
    EXPECT_TRUE(eng::LogSink::contains("touches: cannot read " + path.string()));
}
