/*
 * Runs the stage checker over small fixture maps and compares its findings and printed report with
 * what each map should give. A good map must yield no findings at all, and a table of maps with
 * one fault each drives a parameterized test that expects a single error. Those tests switch the
 * Tiled step off, so they depend on the checker's own rules alone. The remaining tests leave it on
 * and give it a failing program, a program that is not there, and the default one.
 */
#include <gtest/gtest.h>

#include <string>

#include "StageCheck.h"

using stagetools::StageCheck;

namespace {

std::string fixture(const std::string& name) {
    return std::string(QR_TEST_DATA) + "/" + name;
}

// The report lines, so a failed expectation shows what was found.
std::string run(StageCheck& check, const std::string& name) {
    // The findings stay in the caller's checker, so a test can still ask hasErrors() and
    // findings() after this returns. check() has to come before report(), which only tells what
    // was found.
    check.check(fixture(name));
    return check.report(name);
}

StageCheck::Options withoutTiled() {
    StageCheck::Options options;
    options.runTiled = false;
    return options;
}

struct BrokenMap {
    const char* file;
    // A piece of the one error the map must give.
    const char* error;
};

class StageCheckFaults : public ::testing::TestWithParam<BrokenMap> {};

} // namespace

TEST(StageCheck, GoodMapPasses) {
    StageCheck check(withoutTiled());
    const std::string report = run(check, "good.tmx");
    EXPECT_FALSE(check.hasErrors()) << report;
    EXPECT_TRUE(check.findings().empty()) << report;
}

TEST_P(StageCheckFaults, FindsExactlyTheBrokenRule) {
    StageCheck check(withoutTiled());
    const std::string report = run(check, GetParam().file);
    ASSERT_TRUE(check.hasErrors()) << report;
    int errors = 0;
    // The flag adds 1 for an error and 0 for a warning, so a map may give warnings beside its one
    // error.
    for (const StageCheck::Finding& finding : check.findings()) errors += finding.error;
    // The exact count catches a fault that sets off a second error, which the text search below
    // would not notice.
    EXPECT_EQ(errors, 1) << report;
    EXPECT_NE(report.find(GetParam().error), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StageCheckFaults,
    ::testing::Values(
        BrokenMap{"broken_xml.tmx", "the game cannot read the map"},
        BrokenMap{"no_platforms.tmx", "no tile layer \"Platforms Layer\""},
        BrokenMap{"no_endpoint.tmx", "has no object named \"EndPoint\""},
        BrokenMap{"spawn_in_solid.tmx", "EndPoint (840, 140) is inside a solid tile (column 6, row 3)"},
        BrokenMap{"rover_mismatch.tmx", "\"Rover Start Points\" has 1 objects but \"Rover End Points\" has 2"},
        BrokenMap{"stomper_no_ends.tmx", "\"Stomper Start Points\" has no partner group \"Stomper End Points\""},
        BrokenMap{"rover_no_path.tmx", "starts on its own end point"},
        BrokenMap{"speed_not_number.tmx", "MoveSpeed \"1.5x\" is not a number"},
        BrokenMap{"speed_negative.tmx", "MoveSpeed -2 must be above 0"},
        BrokenMap{"delay_negative.tmx", "StartDelay -0.5 must be 0 or more"},
        BrokenMap{"missing_image.tmx", "image \"no-such-tiles.png\" does not exist"},
        BrokenMap{"no_gem.tmx", "\"Gem Layer\" has no gem"},
        BrokenMap{"no_trophy.tmx", "has 0 trophies"},
        BrokenMap{"two_trophies.tmx", "has 2 trophies"}),
    [](const ::testing::TestParamInfo<BrokenMap>& info) {
        std::string name = info.param.file;
        // A gtest parameter name may hold only letters, digits and underscores, so the name is cut
        // at the first dot: "no_gem.tmx" becomes "no_gem". The part before the dot must therefore
        // differ for each row of the table.
        return name.substr(0, name.find('.'));
    });

TEST(StageCheck, TiledMustReadTheMap) {
    StageCheck::Options options;
    options.tiledProgram = "false";  // stands in for a Tiled that rejects the file
    StageCheck check(options);
    const std::string report = run(check, "good.tmx");
    EXPECT_NE(report.find("error: Tiled cannot read the map: false exited with 1"), std::string::npos) << report;
}

TEST(StageCheck, MissingTiledIsOnlyAWarning) {
    StageCheck::Options options;
    options.tiledProgram = "quillrun-no-such-rasterizer";
    StageCheck check(options);
    const std::string report = run(check, "good.tmx");
    EXPECT_FALSE(check.hasErrors()) << report;
    EXPECT_NE(report.find("warning: quillrun-no-such-rasterizer is not installed"), std::string::npos) << report;
}

// Runs the real tmxrasterizer when this machine has it.
TEST(StageCheck, RealTiledReadsTheGoodMap) {
    StageCheck check(StageCheck::Options{});
    const std::string goodReport = run(check, "good.tmx");
    // Without the program the report carries just a warning and hasErrors() is false, so the
    // expectation below would pass though Tiled had read nothing. Skipping shows that the check
    // did not happen.
    if (goodReport.find("is not installed") != std::string::npos) GTEST_SKIP() << "tmxrasterizer is not installed";
    EXPECT_FALSE(check.hasErrors()) << goodReport;
}
