/*
 * Checks the text form of a run record in both directions. Some tests write a record and parse it
 * back, or the reverse, so that the two sides must agree to the letter. The table-driven one
 * appends bad lines to a good header and expects no record, plus an error that names the source
 * and the line.
 */
#include <gtest/gtest.h>

#include <string>

#include "progress/RunRecord.h"

namespace {

const std::string kHeader = "map w1s3.tmx\nset normal\nchar 7\n0 press right\n";

struct BadFigure {
    const char* what;
    std::string lines;
    // The expected start of the error after the source name.
    std::string error;
};

class RunRecordFigureErrors : public ::testing::TestWithParam<BadFigure> {};

} // namespace

// A best run's figure frames: read as written, kept to hundredths, and
// closed with "end" so a file cut at a line's end is told from a whole one.
TEST(RunRecord, FigureFramesReadBackAsWritten) {
    RunRecord run;
    run.mapFile = "w4s2.tmx";
    run.nega = true;
    run.character = 26;
    run.events = {{0, true, RunRecord::Control::Left}, {9, true, RunRecord::Control::Jump}};
    // Only 1710.4567 has more than two decimals: it is written as 1710.46 and cannot compare equal
    // to the original. The other two frames use quarters and halves, which a float holds exactly,
    // so they are compared whole.
    run.figure = {{1, 1710.4567f, 320.0f, RunRecord::Pose::RunLeft, false},
                  {2, 1702.25f, -12.5f, RunRecord::Pose::TuckLeft, false},
                  {3, 1698.0f, 330.75f, RunRecord::Pose::WallRight, true}};
    const std::string text = run.write();
    EXPECT_NE(text.find("figure 1 1710.46 320.00 run-left left\n"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 4), "end\n");
    std::string error;
    const std::optional<RunRecord> back = RunRecord::parse(text, "best", &error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(back->ended);
    ASSERT_EQ(back->figure.size(), 3u);
    EXPECT_FLOAT_EQ(back->figure[0].x, 1710.46f);
    EXPECT_EQ(back->figure[1], run.figure[1]);
    EXPECT_EQ(back->figure[2], run.figure[2]);
    EXPECT_EQ(back->events, run.events);
    EXPECT_EQ(back->write(), text) << "written again, the same text";

    // What stands before the closing line is still valid text, so the parse succeeds and only the
    // ended flag shows the cut.
    const std::optional<RunRecord> cut = RunRecord::parse(text.substr(0, text.find("end\n")), "cut", &error);
    ASSERT_TRUE(cut) << error;
    EXPECT_FALSE(cut->ended);
}

TEST(RunRecord, ReplayWithoutFigureFramesWritesAsBefore) {
    const std::string text = "map w1s3.tmx\nset normal\nchar 7\nuntil 90\n0 press right\n12 release right\n";
    std::string error;
    const std::optional<RunRecord> replay = RunRecord::parse(text, "r.txt", &error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->write(), text);
}

TEST_P(RunRecordFigureErrors, NamesTheLine) {
    std::string error;
    EXPECT_FALSE(RunRecord::parse(kHeader + GetParam().lines, "best.txt", &error));
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(error.rfind("best.txt:" + GetParam().error, 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RunRecordFigureErrors,
    ::testing::Values(
        BadFigure{"short", "figure 1 10.00 20.00 idle\n", "5: a figure line is"},
        BadFigure{"frame not a number", "figure x 10 20 idle left\n", "5: figure frame must be a whole number"},
        BadFigure{"frame past an hour", "figure 216001 10 20 idle left\n", "5: figure frame must be a whole number"},
        BadFigure{"gap", "figure 1 10 20 idle left\nfigure 3 10 20 idle left\n",
                  "6: figure frame 3 does not follow frame 1"},
        BadFigure{"repeat", "figure 1 10 20 idle left\nfigure 1 10 20 idle left\n",
                  "6: figure frame 1 does not follow frame 1"},
        BadFigure{"position not a number", "figure 1 ten 20 idle left\n", "5: figure position must be two numbers"},
        BadFigure{"position not finite", "figure 1 10 nan idle left\n", "5: figure position must be two numbers"},
        BadFigure{"position far off", "figure 1 10 -2000000 idle left\n", "5: figure position must be two numbers"},
        BadFigure{"unknown pose", "figure 1 10 20 dance left\n", "5: unknown figure pose \"dance\""},
        BadFigure{"bad facing", "figure 1 10 20 idle up\n", "5: figure facing must be left or right"},
        BadFigure{"header after figure", "figure 1 10 20 idle left\nuntil 50\n",
                  "6: \"until\" after the first event or figure line"},
        BadFigure{"line after end", "figure 1 10 20 idle left\nend\nfigure 2 10 20 idle left\n",
                  "7: a line after \"end\""},
        BadFigure{"end with a value", "end now\n", "5: \"end\" takes no value"}),
    [](const ::testing::TestParamInfo<BadFigure>& info) {
        // Test names may hold only letters, digits and underscores, so "bad facing" becomes
        // bad_facing. Descriptions must stay unique, as they are the test names.
        std::string name = info.param.what;
        for (char& c : name) {
            if (c == ' ') c = '_';
        }
        return name;
    });
