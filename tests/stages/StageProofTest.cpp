// Every committed stage is proven by replays. A proof's file name says what
// it proves: "<stage>-<set>-<roles>.replay", the roles joined by '-':
//   fast     cleared strictly under the medal time
//   full     every gem and the trophy taken
//   relaxed  no frame-perfect input: each input moved alone one frame earlier
//            or one frame later still clears
// e.g. "w2s3-nega-full-relaxed.replay". Each replay clears its stage the same
// way twice and proves its roles; every map passes the stage check and has
// every role in both directions. Each replay's route is drawn into
// stage-overviews/ for a reviewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "InputTolerance.h"
#include "Replay.h"
#include "ReplayRunner.h"
#include "StageCheck.h"
#include "StageOverview.h"
#include "engine/tmx/TmxMap.h"

namespace {

namespace fs = std::filesystem;

// File names drive these tests: the replays and maps found in the two folders become the test
// parameters, and parseProofName turns a replay's name into the claims to check. StageReplayTest
// plays a replay twice and checks the fast and full claims, while RelaxedProofTest takes the
// relaxed ones and moves their inputs. StageMapTest starts from the maps instead and asks, by name
// alone, whether the needed proofs are there. The two sides complete each other: one finds missing
// proofs, the other finds proofs that do not hold.
const fs::path kReplays = QR_TEST_DATA;
const fs::path kMaps = QR_STAGE_MAPS;
const fs::path kOverviews = "stage-overviews";

// A folder that cannot be opened gives an empty list instead of an exception, as the lists are
// also built while tests are being registered. The names are sorted because directory order is
// unspecified.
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

enum class Role { Fast, Full, Relaxed };

struct RoleName {
    Role role;
    const char* name;
};

// This table both decodes file names and sets what a stage needs: a role added here is at once
// required of each map in both sets.
constexpr RoleName kRoles[] = {{Role::Fast, "fast"}, {Role::Full, "full"}, {Role::Relaxed, "relaxed"}};
constexpr const char* kSets[] = {"normal", "nega"};

// What a proof's file name claims: its stage, its set and its roles. Nothing
// when the name does not follow the rule (an unknown role is a typo that
// would otherwise prove nothing).
struct ProofName {
    // The map's file name without its extension, such as "w2s3" for w2s3.tmx.
    std::string stage;
    std::string set;
    std::vector<Role> roles;

    bool has(Role role) const { return std::find(roles.begin(), roles.end(), role) != roles.end(); }
};

// "w2s3-nega-full-relaxed.replay" splits into w2s3, nega, full and relaxed, giving stage w2s3, set
// nega and two roles. "w2s3-nega.replay" has only two parts and gives nothing, as does a doubled
// or trailing dash among the roles, since an empty part matches no role.
std::optional<ProofName> parseProofName(const std::string& fileName) {
    std::vector<std::string> parts;
    std::string stem = fs::path(fileName).stem().string();
    for (std::size_t start = 0;;) {
        const std::size_t dash = stem.find('-', start);
        // For the last part dash is npos, and the huge count that results makes substr take the
        // rest of the stem. The part is therefore added before the loop breaks.
        parts.push_back(stem.substr(start, dash - start));
        if (dash == std::string::npos) break;
        start = dash + 1;
    }
    if (parts.size() < 3) return std::nullopt;
    if (std::find(std::begin(kSets), std::end(kSets), parts[1]) == std::end(kSets)) return std::nullopt;
    ProofName proof{parts[0], parts[1], {}};
    for (std::size_t i = 2; i < parts.size(); ++i) {
        const auto named = std::find_if(std::begin(kRoles), std::end(kRoles),
                                        [&](const RoleName& role) { return parts[i] == role.name; });
        if (named == std::end(kRoles)) return std::nullopt;
        proof.roles.push_back(named->role);
    }
    return proof;
}

// GoogleTest accepts only letters, digits and underscores in parameter names, so
// "w1s1-normal-fast.replay" becomes "w1s1_normal_fast". The results must also differ from each
// other within a suite.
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

    // Test bodies are classes derived from the fixture and cannot reach its private members, so
    // RelaxedProofTest gets the runner this way.
    stagetools::ReplayRunner& runner() { return runner_; }

    stagetools::ReplayRunner::Result run(const stagetools::Replay& replay) {
        std::string error;
        std::optional<stagetools::ReplayRunner::Result> result = runner_.run(replay, &error);
        EXPECT_TRUE(result) << error;
        return result.value_or(stagetools::ReplayRunner::Result{});
    }

    // The path comes from the runner's latest run, so this must be called before another run
    // replaces the one that result describes. A failed ASSERT leaves only this function, and the
    // test itself goes on.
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
    // Declared before the runner, so the game is built first and destroyed last.
    stagetools::HeadlessGame game_;
    stagetools::ReplayRunner runner_;
};

} // namespace

TEST_P(StageReplayTest, ClearsTheSameWayTwiceAndProvesItsRoles) {
    const std::optional<ProofName> proof = parseProofName(GetParam());
    ASSERT_TRUE(proof) << GetParam() << ": not <stage>-<normal|nega>-<fast|full|relaxed>[-...].replay";
    const stagetools::Replay replay = load();
    EXPECT_EQ(replay.mapFile, proof->stage + ".tmx");
    EXPECT_EQ(replay.nega, proof->set == "nega");
    const stagetools::ReplayRunner::Result first = run(replay);
    // Drawn before the checks, so that a run that fails to clear still leaves its picture.
    drawRoute(replay, first);
    // The same runner plays again, so anything the first run left behind that changes the result
    // line shows up as a difference.
    const stagetools::ReplayRunner::Result second = run(replay);

    EXPECT_TRUE(first.cleared) << first.line();
    EXPECT_EQ(first.line(), second.line());
    if (proof->has(Role::Fast)) {
        EXPECT_TRUE(first.medal) << first.line() << " against a medal time of " << first.medalTime;
        EXPECT_LT(first.time, first.medalTime) << first.line();
    }
    if (proof->has(Role::Full)) {
        EXPECT_TRUE(first.trophy) << first.line();
        EXPECT_EQ(first.gems, first.gemTotal) << first.line();
        // Without this, a stage with no gems would pass as full with 0 of 0.
        EXPECT_GT(first.gemTotal, 0) << first.line();
    }
}

// The relaxed proofs alone: each of their inputs moved alone by a frame.
class RelaxedProofTest : public StageReplayTest {};

// Names that do not parse are dropped here, but they still fail in StageReplayTest, which is given
// the whole list.
static std::vector<std::string> relaxedProofs() {
    std::vector<std::string> files = filesWithExtension(kReplays, ".replay");
    std::erase_if(files, [](const std::string& file) {
        const std::optional<ProofName> proof = parseProofName(file);
        return !proof || !proof->has(Role::Relaxed);
    });
    return files;
}

TEST_P(RelaxedProofTest, HasNoFramePerfectInput) {
    const stagetools::Replay replay = load();
    stagetools::InputTolerance slack(runner());
    std::string error;
    const std::optional<stagetools::InputTolerance::ToleranceReport> report = slack.tolerance(replay, 1, &error);
    ASSERT_TRUE(report) << error;
    // The unmoved replay has to clear as well, or moving its inputs would say nothing about how
    // tight they are.
    EXPECT_TRUE(report->original.cleared) << report->original.line();
    EXPECT_TRUE(report->framePerfect.empty()) << stagetools::InputTolerance::describe(replay, *report);
}

INSTANTIATE_TEST_SUITE_P(Stages, RelaxedProofTest, testing::ValuesIn(relaxedProofs()), testName);
// With no relaxed proofs the list is empty, and GoogleTest would otherwise report the suite as a
// failure for having no tests.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RelaxedProofTest);

INSTANTIATE_TEST_SUITE_P(Stages, StageReplayTest, testing::ValuesIn(filesWithExtension(kReplays, ".replay")),
                         testName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(StageReplayTest);

class StageMapTest : public testing::TestWithParam<std::string> {};

TEST_P(StageMapTest, PassesTheStageCheck) {
    stagetools::StageCheck check(stagetools::StageCheck::Options{});
    check.check((kMaps / GetParam()).string());
    EXPECT_FALSE(check.hasErrors()) << check.report(GetParam());
}

// Makes six checks per map, three roles in two sets. One file can answer several of them: a
// "full-relaxed" proof covers both roles for its set. EXPECT lets a single run list all the gaps
// of a stage.
TEST_P(StageMapTest, HasEveryProofInBothDirections) {
    const std::string stage = fs::path(GetParam()).stem().string();
    std::vector<ProofName> proofs;
    for (const std::string& file : filesWithExtension(kReplays, ".replay")) {
        // Replays with unreadable names count as no proof here.
        if (std::optional<ProofName> proof = parseProofName(file); proof && proof->stage == stage) {
            proofs.push_back(*proof);
        }
    }
    for (const char* set : kSets) {
        for (const RoleName& role : kRoles) {
            const bool proven = std::any_of(proofs.begin(), proofs.end(), [&](const ProofName& proof) {
                return proof.set == set && proof.has(role.role);
            });
            EXPECT_TRUE(proven) << stage << " " << set << ": no " << role.name << " proof";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, StageMapTest, testing::ValuesIn(filesWithExtension(kMaps, ".tmx")), testName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(StageMapTest);
