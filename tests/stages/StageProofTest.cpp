// Every committed stage is proven by replays: each one clears its stage the
// same way twice, the "fast" ones strictly under the medal time and the
// "full" ones with every gem and the trophy. Every map passes the stage
// check, and every map has its four proofs (fast and full, both directions).
// Each replay's route is drawn into stage-overviews/ for a reviewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "Replay.h"
#include "ReplayRunner.h"
#include "StageCheck.h"
#include "StageOverview.h"
#include "engine/TmxMap.h"

namespace {

namespace fs = std::filesystem;

const fs::path kReplays = QR_TEST_DATA;
const fs::path kMaps = QR_STAGE_MAPS;
const fs::path kOverviews = "stage-overviews";

std::vector<std::string> filesWithExtension(const fs::path& folder, const std::string& extension) {
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == extension) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string testName(const testing::TestParamInfo<std::string>& info) {
    std::string name = fs::path(info.param).stem().string();
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

class StageReplayTest : public testing::TestWithParam<std::string> {
protected:
    StageReplayTest() : game_(kMaps.string(), false) {}

    stagetools::Replay load() {
        std::string error;
        std::optional<stagetools::Replay> replay =
            stagetools::Replay::loadFromFile((kReplays / GetParam()).string(), &error);
        EXPECT_TRUE(replay) << error;
        return replay.value_or(stagetools::Replay{});
    }

    stagetools::ReplayRunner::Result run(const stagetools::Replay& replay) {
        std::string error;
        std::optional<stagetools::ReplayRunner::Result> result = runner_.run(replay, &error);
        EXPECT_TRUE(result) << error;
        return result.value_or(stagetools::ReplayRunner::Result{});
    }

    void drawRoute(const stagetools::Replay& replay, const stagetools::ReplayRunner::Result& result) {
        std::string error;
        std::optional<eng::TmxMap> map = eng::TmxMap::loadFromFile((kMaps / replay.mapFile).string(), &error);
        ASSERT_TRUE(map) << error;
        stagetools::StageOverview::Options options;
        options.nega = replay.nega;
        options.caption = GetParam() + ": " + result.line();
        stagetools::StageOverview overview(*map, options);
        overview.setPath(runner_.path());
        fs::create_directories(kOverviews);
        const fs::path picture = kOverviews / (fs::path(GetParam()).stem().string() + ".png");
        EXPECT_TRUE(overview.writePng(picture.string(), &error)) << error;
    }

private:
    stagetools::HeadlessGame game_;
    stagetools::ReplayRunner runner_;
};

} // namespace

TEST_P(StageReplayTest, ClearsTheSameWayTwice) {
    const stagetools::Replay replay = load();
    const stagetools::ReplayRunner::Result first = run(replay);
    drawRoute(replay, first);
    const stagetools::ReplayRunner::Result second = run(replay);

    EXPECT_TRUE(first.cleared) << first.line();
    EXPECT_EQ(first.line(), second.line());
    if (endsWith(GetParam(), "-fast.replay")) {
        EXPECT_TRUE(first.medal) << first.line() << " against a medal time of " << first.medalTime;
        EXPECT_LT(first.time, first.medalTime) << first.line();
    }
    if (endsWith(GetParam(), "-full.replay")) {
        EXPECT_TRUE(first.trophy) << first.line();
        EXPECT_EQ(first.gems, first.gemTotal) << first.line();
        EXPECT_GT(first.gemTotal, 0) << first.line();
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, StageReplayTest, testing::ValuesIn(filesWithExtension(kReplays, ".replay")),
                         testName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(StageReplayTest);

class StageMapTest : public testing::TestWithParam<std::string> {};

TEST_P(StageMapTest, PassesTheStageCheck) {
    stagetools::StageCheck check(stagetools::StageCheck::Options{});
    check.check((kMaps / GetParam()).string());
    EXPECT_FALSE(check.hasErrors()) << check.report(GetParam());
}

TEST_P(StageMapTest, HasItsFourProofs) {
    const std::string stage = fs::path(GetParam()).stem().string();
    for (const char* proof : {"-normal-fast", "-normal-full", "-nega-fast", "-nega-full"}) {
        EXPECT_TRUE(fs::is_regular_file(kReplays / (stage + proof + ".replay"))) << stage << proof;
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, StageMapTest, testing::ValuesIn(filesWithExtension(kMaps, ".tmx")), testName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(StageMapTest);
