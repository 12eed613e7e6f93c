// The stage's plain simulation on committed replays. A copy of it taken in
// the middle of a replay goes on exactly like the stage it was copied from:
// fed the same inputs to the end, both give the same path, the same hazard
// trace and the same result. A copy that shared a moving part (a hazard's timeline, a
// pickup, a pending wall release, the restart's timer) with its original, or
// that lost one, would part from it here; so would a stage that drew on
// anything outside itself (a random stream, a singleton), as the original
// plays to the end before the copy starts. A death's events name the hazard
// that was touched. And the stage scene's nodes show, frame by frame, what its
// sim says: where each hazard is, its box and its state, the pickups' bob
// and the figure.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "HazardTrace.h"
#include "HeadlessGame.h"
#include "Replay.h"
#include "ReplayRunner.h"
#include "StageSession.h"
#include "objects/ExitKey.h"
#include "objects/Gem.h"
#include "objects/Rover.h"
#include "objects/Shooter.h"
#include "objects/Spike.h"
#include "objects/Spinner.h"
#include "objects/Stomper.h"
#include "stage/GameScene.h"
#include "stage/StageSim.h"

namespace {

namespace fs = std::filesystem;

const fs::path kProofs = QR_TEST_DATA;
const fs::path kDeaths = fs::path(QR_TEST_DATA).parent_path() / "fixture" / "deaths";
const fs::path kMaps = QR_STAGE_MAPS;

// A committed replay, or nothing with `error` set.
std::optional<stagetools::Replay> loadReplay(const fs::path& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = path.filename().string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return stagetools::Replay::parse(text.str(), path.filename().string(), &error);
}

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
        const std::optional<stagetools::Replay> replay = loadReplay(c.replay, error);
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
        const std::optional<stagetools::Replay> replay = loadReplay(kDeaths / c.replay, error);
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

namespace {

std::string describe(eng::Vec2 at) {
    std::ostringstream text;
    text << std::setprecision(9) << at.x << " " << at.y;
    return text.str();
}

std::string describe(const eng::Rect& box) {
    std::ostringstream text;
    text << std::setprecision(9) << box.origin.x << " " << box.origin.y << " " << box.size.width << " " << box.size.height;
    return text.str();
}

// Where the node shows a hazard (the shooter's shot for a shooter), its
// facing or phase, set against what the sim has for it; empty where they
// agree. The box is the node's own arithmetic, so it may differ by rounding.
std::string differences(const Hazard& node, const StageSim::HazardState& said) {
    std::string out;
    const auto expect = [&out](const char* what, bool same, const std::string& shown, const std::string& sim) {
        if (!same) out += std::string(what) + ": the node shows " + shown + ", the sim has " + sim + "; ";
    };
    const auto expectAt = [&expect](eng::Vec2 shown, eng::Vec2 sim) {
        expect("position", shown == sim, describe(shown), describe(sim));
    };
    const auto near = [](const eng::Rect& a, const eng::Rect& b) {
        constexpr float kRounding = 1e-3f;
        return std::abs(a.origin.x - b.origin.x) < kRounding && std::abs(a.origin.y - b.origin.y) < kRounding &&
               std::abs(a.size.width - b.size.width) < kRounding && std::abs(a.size.height - b.size.height) < kRounding;
    };
    const eng::Rect simBox = std::visit([](const auto& h) { return h.contactBox(); }, said.hazard);
    expect("box", near(node.getBB(), simBox), describe(node.getBB()), describe(simBox));
    std::visit(
        [&](const auto& hazard) {
            using Kind = std::decay_t<decltype(hazard)>;
            if constexpr (std::is_same_v<Kind, StageSim::Spike>) {
                expectAt(node.getPosition(), hazard.shownAt());
            } else if constexpr (std::is_same_v<Kind, StageSim::Shooter>) {
                expectAt(dynamic_cast<const Shooter&>(node).projectile->getPosition(), hazard.shownAt());
            } else if constexpr (std::is_same_v<Kind, StageSim::Rover>) {
                const auto& rover = dynamic_cast<const Rover&>(node);
                expectAt(rover.getPosition(), hazard.shownAt());
                expect("facing left", rover.facingLeft == hazard.motion.facingLeft(), std::to_string(rover.facingLeft),
                       std::to_string(hazard.motion.facingLeft()));
            } else if constexpr (std::is_same_v<Kind, StageSim::Spinner>) {
                const auto& spinner = dynamic_cast<const Spinner&>(node);
                expectAt(spinner.getPosition(), hazard.shownAt());
                expect("orbiting", spinner.orbiting == hazard.motion.orbiting(), std::to_string(spinner.orbiting),
                       std::to_string(hazard.motion.orbiting()));
                expect("angle", spinner.angle == hazard.motion.angle(), std::to_string(spinner.angle),
                       std::to_string(hazard.motion.angle()));
                expect("facing left", spinner.facingLeft == hazard.motion.facingLeft(),
                       std::to_string(spinner.facingLeft), std::to_string(hazard.motion.facingLeft()));
            } else {
                const auto& stomper = dynamic_cast<const Stomper&>(node);
                expectAt(stomper.getPosition(), hazard.shownAt());
                expect("moving down", stomper.movingDown == hazard.motion.movingDown(),
                       std::to_string(stomper.movingDown), std::to_string(hazard.motion.movingDown()));
            }
        },
        said.hazard);
    return out;
}

} // namespace

// Played through the scene's own frame loop, every frame: each hazard's node
// where its sim hazard is, with the same box, facing and phase, each gem's
// and key's picture where its bob is, and the figure where the body is. A node that lagged a frame, missed a turn or a
// restart, or took its place from an action of its own would differ here.
TEST(StageSceneShowsSimTest, EveryNodeShowsTheSimsStateOnEveryFrame) {
    stagetools::HeadlessGame game(kMaps.string(), false);
    ASSERT_TRUE(game.ok()) << game.error();
    const struct {
        const char* what;
        fs::path replay;
    } cases[] = {
        {"rovers, a death and the restart", kDeaths / "rover-w1s5.replay"},
        {"a shooter's shots", kDeaths / "shooter-w5s2.replay"},
        {"spinners", kDeaths / "spinner-w5s3.replay"},
        {"stompers", kDeaths / "stomper-w4s3.replay"},
        {"a keyed stage to its clear", kProofs / "w1s6-normal-full.replay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const std::optional<stagetools::Replay> replay = loadReplay(c.replay, error);
        ASSERT_TRUE(replay) << error;
        stagetools::ReplayRunner runner;
        runner.playThroughScene(true);
        std::string firstDifference;
        int frames = 0;
        const auto compare = [&](const stagetools::StageSession& session) {
            ++frames;
            if (!firstDifference.empty()) return;
            const GameScene& scene = session.scene();
            const std::vector<StageSim::HazardState>& said = scene.sim.hazards();
            std::string out;
            if (said.size() != scene.hazards.size()) out = "the scene and the sim have different hazard lists; ";
            for (std::size_t i = 0; i < said.size() && i < scene.hazards.size(); ++i) {
                const std::string d = differences(*scene.hazards[i], said[i]);
                if (!d.empty()) out += "hazard " + std::to_string(i) + ": " + d;
            }
            const std::vector<StageSim::Pickup>& pickups = scene.sim.pickups();
            std::vector<const eng::Sprite*> pictures;
            for (const eng::RefPtr<Gem>& gem : scene.gems) pictures.push_back(gem->gemSprite.get());
            for (const eng::RefPtr<ExitKey>& key : scene.exitKeys) pictures.push_back(key->keySprite.get());
            if (pictures.size() != pickups.size()) out += "the scene and the sim have different pickups; ";
            for (std::size_t i = 0; i < pickups.size() && i < pictures.size(); ++i) {
                if (pictures[i]->getPosition() != pickups[i].bobOffset) {
                    out += "pickup " + std::to_string(i) + " bobs at " + describe(pictures[i]->getPosition()) +
                           ", the sim has " + describe(pickups[i].bobOffset) + "; ";
                }
            }
            if (scene.player->getPosition() != scene.sim.playerPosition()) {
                out += "the figure at " + describe(scene.player->getPosition()) + ", the body at " +
                       describe(scene.sim.playerPosition());
            }
            if (!out.empty()) firstDifference = "frame " + std::to_string(session.frame()) + ": " + out;
        };
        ASSERT_TRUE(runner.run(*replay, &error, compare)) << error;
        EXPECT_EQ(firstDifference, "");
        EXPECT_GT(frames, 120) << "too little was compared";
    }
}

// A pickup's picture bobs 5 up over 1.15 s, eased, and as far back down over
// the next 1.15 s, from wherever it was placed; its box goes with it.
TEST(StageSimPickupTest, APickupBobsFiveUpAndBackEvery2Point3Seconds) {
    StageSim::Layout layout;
    layout.spawn = eng::Vec2(0.0f, 5000.0f); // far from the pickup
    StageSim::Pickup gem;
    gem.position = eng::Vec2(300.0f, 400.0f);
    gem.picture.size = eng::Size(40.0f, 40.0f);
    gem.picture.anchorInPoints = eng::Vec2(20.0f, 20.0f);
    gem.bobOffset = eng::Vec2(0.0f, 2.0f);
    layout.pickups.push_back(gem);
    StageSim sim(layout);
    const struct {
        const char* what;
        float seconds;
        float offsetY;
        float tolerance;
    } cases[] = {
        {"placed", 0.0f, 2.0f, 0.0f},
        {"a quarter up: eased, so less than a quarter of the way", 0.2875f, 2.73f, 0.02f},
        {"at the top", 1.15f, 7.0f, 0.02f},
        {"back down", 2.3f, 2.0f, 0.02f},
        {"at the top again", 3.45f, 7.0f, 0.02f},
    };
    float at = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (; at + 1e-4f < c.seconds; at += 1.0f / 240.0f) sim.step(1.0f / 240.0f);
        const StageSim::Pickup& bobbing = sim.pickups().front();
        EXPECT_NEAR(bobbing.bobOffset.y, c.offsetY, c.tolerance);
        EXPECT_EQ(bobbing.bobOffset.x, 0.0f);
        EXPECT_NEAR(bobbing.contactBox().origin.y, 380.0f + c.offsetY, c.tolerance);
    }
}
