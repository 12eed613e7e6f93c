// The stage's plain simulation on committed replays. A copy of it taken in
// the middle of a replay goes on exactly like the stage it was copied from:
// fed the same inputs to the end, both give the same path, the same hazard
// trace and the same result. A copy that shared a moving part (a hazard's timeline, a
// pickup, a pending wall release, the restart's timer) with its original, or
// that lost one, would part from it here; so would a stage that drew on
// anything outside itself (a random stream, a singleton), as the original
// plays to the end before the copy starts. And a death's events name the
// hazard that was touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "HazardTrace.h"
#include "HeadlessGame.h"
#include "Replay.h"
#include "StageSession.h"
#include "stage/StageSim.h"

namespace {

namespace fs = std::filesystem;

const fs::path kProofs = QR_TEST_DATA;
const fs::path kDeaths = fs::path(QR_TEST_DATA).parent_path() / "fixture" / "deaths";
const fs::path kMaps = QR_STAGE_MAPS;

// A stage and the frame it is at, played on from there by the replay.
struct Played {
    StageSim sim;
    int frame = 0;
    std::size_t nextEvent = 0;
    int deaths = 0;
    std::string trace;

    void step(const stagetools::Replay& replay) {
        for (; nextEvent < replay.events.size() && replay.events[nextEvent].frame <= frame; ++nextEvent) {
            const stagetools::Replay::Event& e = replay.events[nextEvent];
            sim.apply(stagetools::StageSession::simControl(e.control), e.press);
        }
        if (sim.step().died != StageSim::Death::None) ++deaths;
        ++frame;
        char at[96];
        std::snprintf(at, sizeof at, "%d at %.2f %.2f\n", frame, static_cast<double>(sim.playerPosition().x),
                      static_cast<double>(sim.playerPosition().y));
        trace += at;
        stagetools::HazardTrace::appendFrame(sim, frame, trace);
    }
    std::string result() const {
        char text[128];
        std::snprintf(text, sizeof text, "cleared=%d time=%05.2f gems=%d/%d trophy=%d deaths=%d frames=%d",
                      sim.cleared() ? 1 : 0, static_cast<double>(sim.elapsedTime()), sim.gemsCollected(),
                      sim.gemTotal(), sim.trophyCollected() ? 1 : 0, deaths, frame);
        return text;
    }
};

struct Case {
    const char* what;
    fs::path replay;
    // The frame the copy is taken at.
    int copyAt;
    // The run stops here (or at the clear).
    int until;
};

const Case kCases[] = {
    {"a keyed stage, between its keys", kProofs / "w1s6-normal-full.replay", 300, 2400},
    {"a stage with keys, played the Nega way", kProofs / "w6s6-nega-full.replay", 450, 3000},
    {"rovers walking, the copy before the death and the restart", kDeaths / "rover-w1s5.replay", 120, 600},
    {"a shooter's shot in flight", kDeaths / "shooter-w5s2.replay", 90, 600},
    {"spinners orbiting", kDeaths / "spinner-w5s3.replay", 80, 600},
    {"stompers slamming and bouncing", kDeaths / "stomper-w4s3.replay", 100, 600},
    {"during the death's banner", kDeaths / "spike-w1s5.replay", 0, 600},
};

} // namespace

TEST(StageSimCopyTest, ACopyTakenMidReplayGoesOnLikeItsOriginal) {
    stagetools::HeadlessGame game(kMaps.string(), false);
    ASSERT_TRUE(game.ok()) << game.error();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::string error;
        std::ifstream file(c.replay);
        ASSERT_TRUE(file) << c.replay;
        std::ostringstream text;
        text << file.rdbuf();
        const std::optional<stagetools::Replay> replay =
            stagetools::Replay::parse(text.str(), c.replay.filename().string(), &error);
        ASSERT_TRUE(replay) << error;
        stagetools::StageSession session;
        ASSERT_TRUE(session.start({replay->mapFile, replay->nega, replay->character}, &error)) << error;

        Played original;
        original.sim = session.sim();
        int copyAt = c.copyAt;
        if (copyAt == 0) {
            // Into the banner: a little after the first death.
            while (original.frame < c.until && original.deaths == 0) original.step(*replay);
            ASSERT_EQ(original.deaths, 1) << "the replay never died";
            for (int i = 0; i < 20; ++i) original.step(*replay);
            ASSERT_TRUE(original.sim.dead()) << "the banner is over too soon for this case";
            copyAt = original.frame;
        }
        while (original.frame < copyAt) original.step(*replay);
        Played copy = original;
        copy.trace.clear();
        original.trace.clear();
        while (original.frame < c.until && !original.sim.cleared()) original.step(*replay);
        while (copy.frame < c.until && !copy.sim.cleared()) copy.step(*replay);

        EXPECT_EQ(copy.result(), original.result());
        EXPECT_TRUE(copy.trace == original.trace) << "the copy's path or hazards part from the original's";
        EXPECT_GT(original.frame, copyAt + 60) << "too little is compared after the copy";
    }
}

// The death replays (named "<kind>-<stage>.replay") die on a hazard of that
// kind, and the frame's events say so: the death, by a hazard, and which one.
TEST(StageSimEventsTest, ADeathNamesTheHazardTouched) {
    stagetools::HeadlessGame game(kMaps.string(), false);
    ASSERT_TRUE(game.ok()) << game.error();
    const struct {
        const char* what;
        const char* replay;
        std::size_t kind;  // the variant's index: spike, shooter, rover, spinner, stomper
    } cases[] = {
        {"a spike", "spike-w1s5.replay", 0},   {"a shooter's shot", "shooter-w5s2.replay", 1},
        {"a rover", "rover-w1s5.replay", 2},   {"a spinner", "spinner-w5s3.replay", 3},
        {"a stomper", "stomper-w4s3.replay", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        std::ifstream file(kDeaths / c.replay);
        ASSERT_TRUE(file) << c.replay;
        std::ostringstream text;
        text << file.rdbuf();
        const std::optional<stagetools::Replay> replay = stagetools::Replay::parse(text.str(), c.replay, &error);
        ASSERT_TRUE(replay) << error;
        stagetools::StageSession session;
        ASSERT_TRUE(session.start({replay->mapFile, replay->nega, replay->character}, &error)) << error;
        StageSim sim = session.sim();
        std::size_t next = 0;
        StageSim::Events death;
        for (int frame = 0; frame < 1200 && death.died == StageSim::Death::None; ++frame) {
            for (; next < replay->events.size() && replay->events[next].frame <= frame; ++next) {
                sim.apply(stagetools::StageSession::simControl(replay->events[next].control), replay->events[next].press);
            }
            death = sim.step();
        }
        ASSERT_EQ(death.died, StageSim::Death::Hazard);
        ASSERT_GE(death.deathHazard, 0);
        ASSERT_LT(static_cast<std::size_t>(death.deathHazard), sim.hazards().size());
        const StageSim::HazardState& killer = sim.hazards()[static_cast<std::size_t>(death.deathHazard)];
        EXPECT_EQ(killer.hazard.index(), c.kind);
        EXPECT_TRUE(std::visit([](const auto& h) { return h.contactBox(); }, killer.hazard).intersectsRect(sim.playerBox()));
        EXPECT_TRUE(sim.dead());
    }
}
