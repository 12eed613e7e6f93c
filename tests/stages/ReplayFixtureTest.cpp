// Every committed replay, and the deaths of fixture/deaths, does exactly
// what fixture/replays.txt says it did when the fixture was made: the same
// result line, the same path and the same hazard trace, byte for byte
// (ReplayFixture.h). An entry speaks only for the replay file and map it was
// made from; a replay added or re-recorded since, or an entry whose replay
// went, is listed, not failed: scripts/replay-fixture.sh writes the fixture
// again. The deaths are named "<kind>-<stage>.replay" and must first die on
// a hazard of that kind. The stage plays both ways: its plain simulation
// alone (as the tools play it), and the stage scene, whose handlers and frame
// loop step that simulation and show it; both must give the fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "ReplayFixture.h"
#include "ReplayRunner.h"

namespace {

namespace fs = std::filesystem;

const fs::path kProofs = QR_TEST_DATA;
const fs::path kFixture = fs::path(QR_TEST_DATA).parent_path() / "fixture";
const fs::path kDeaths = kFixture / "deaths";
const fs::path kMaps = QR_STAGE_MAPS;

std::vector<fs::path> replaysIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".replay") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The kinds of the hazards the player touched on the frame of the first
// death, from a hazard trace: "" when the run never died.
std::vector<std::string> killersOfFirstDeath(const std::string& trace) {
    std::istringstream lines(trace);
    std::string line;
    std::string deathFrame;
    std::vector<std::string> kinds;
    while (std::getline(lines, line)) {
        const std::string frame = line.substr(0, line.find(' '));
        if (deathFrame.empty() && line == frame + " stage dead") {
            deathFrame = frame;
            continue;
        }
        if (deathFrame.empty()) continue;
        if (frame != deathFrame) break;
        if (line.size() > 4 && line.compare(line.size() - 4, 4, " hit") == 0) {
            const std::size_t start = frame.size() + 1;
            const std::size_t end = line.find_first_of("0123456789", start);
            kinds.push_back(line.substr(start, end - start));
        }
    }
    return kinds;
}

} // namespace

struct Way {
    const char* what;
    bool throughScene;
};

void PrintTo(const Way& way, std::ostream* out) {
    *out << way.what;
}

class ReplayFixtureTest : public ::testing::TestWithParam<Way> {};

TEST_P(ReplayFixtureTest, EveryReplayGivesTheSameResultPathAndHazardsAsTheFixture) {
    SCOPED_TRACE(GetParam().what);
    std::string error;
    const std::optional<std::map<std::string, stagetools::ReplayFixture::Entry>> fixture =
        stagetools::ReplayFixture::load((kFixture / "replays.txt").string(), &error);
    ASSERT_TRUE(fixture) << error;
    stagetools::HeadlessGame game(kMaps.string(), false);
    ASSERT_TRUE(game.ok()) << game.error();
    stagetools::ReplayRunner runner;
    runner.playThroughScene(GetParam().throughScene);

    std::vector<fs::path> files = replaysIn(kProofs);
    const std::vector<fs::path> deaths = replaysIn(kDeaths);
    ASSERT_FALSE(deaths.empty());
    files.insert(files.end(), deaths.begin(), deaths.end());
    std::vector<std::string> unpinned;
    std::map<std::string, bool> seen;
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        const bool death = file.parent_path() == kDeaths;
        stagetools::ReplayFixture::Texts texts;
        const std::optional<stagetools::ReplayFixture::Entry> entry =
            stagetools::ReplayFixture::digest(runner, file.string(), death ? &texts : nullptr, &error);
        ASSERT_TRUE(entry) << error;
        const auto pinned = fixture->find(name);
        seen[name] = true;
        if (pinned == fixture->end() || pinned->second.inputs != entry->inputs) {
            EXPECT_FALSE(death) << name << ": every death must be in the fixture, as made from this file";
            unpinned.push_back(name + (pinned == fixture->end() ? " (new)" : " (replay or map changed)"));
            continue;
        }
        EXPECT_EQ(entry->line(), pinned->second.line());
        if (death) {
            const std::string kind = name.substr(0, name.find('-'));
            const std::vector<std::string> killers = killersOfFirstDeath(texts.hazards);
            EXPECT_NE(std::find(killers.begin(), killers.end(), kind), killers.end())
                << name << ": the first death is not on a " << kind << " (" << entry->result << ")";
        }
    }
    for (const auto& [name, entry] : *fixture) {
        if (!seen.contains(name)) unpinned.push_back(name + " (in the fixture, no such replay)");
    }
    if (!unpinned.empty()) {
        std::cout << "Not compared, the fixture is older (scripts/replay-fixture.sh writes it again):\n";
        for (const std::string& line : unpinned) std::cout << "  " << line << "\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, ReplayFixtureTest,
                         ::testing::Values(Way{"the plain simulation", false}, Way{"the stage scene", true}),
                         [](const ::testing::TestParamInfo<Way>& info) {
                             return info.param.throughScene ? std::string("Scene") : std::string("Sim");
                         });
