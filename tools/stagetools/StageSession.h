#pragma once

#include <string>

#include "Replay.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "stage/StageSim.h"

class GameScene;

namespace stagetools {

// One stage run headless at fixed 1/60 s frames. The stage scene is built
// (its map, its fallbacks and its logs), and then its plain simulation
// (StageSim) plays. With `throughScene` the scene's own frame loop plays it
// instead, run by the director, the controls driven through the same
// GameScene handlers the on-screen strips call. Either way, while the
// controls are off (after a death until the restart, and after the clear)
// presses and releases are dropped, as a disabled strip runs no handler.
//
// Needs a HeadlessGame alive. The random generator is seeded with a fixed
// value once the scene is built, so effects play the same on every run.
class StageSession final {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;
    static constexpr long kRandomSeed = 20240611;

    struct Stage {
        std::string mapFile;
        bool nega = false;
        int character = 0;
        bool throughScene = false;
    };

    StageSession() = default;
    ~StageSession();
    StageSession(const StageSession&) = delete;
    StageSession& operator=(const StageSession&) = delete;

    // Builds and enters the stage; false, with `error` set, when the scene
    // cannot be built or its map cannot be played.
    bool start(const Stage& stage, std::string* error);

    static StageSim::Control simControl(Replay::Control control);

    // Delivers one press or release now, before the next frame.
    void apply(Replay::Control control, bool press);
    // Runs one frame.
    void step();

    int frame() const { return frame_; }
    int deaths() const { return deaths_; }
    GameScene& scene() const { return *stage_; }
    bool throughScene() const { return throughScene_; }
    // The simulation played (without `throughScene`).
    const StageSim& sim() const { return sim_; }

    // The stage as either way plays it.
    bool cleared() const;
    bool dead() const;
    float elapsedTime() const;
    int gemsCollected() const;
    int gemTotal() const;
    bool trophyCollected() const;
    float medalTime() const;
    eng::Vec2 playerPosition() const;
    eng::Rect playerBox() const;

private:
    static std::string setUpFaults();

    eng::RefPtr<eng::Scene> scene_;
    GameScene* stage_ = nullptr;
    bool throughScene_ = false;
    StageSim sim_;
    int frame_ = 0;
    int deaths_ = 0;
};

} // namespace stagetools
