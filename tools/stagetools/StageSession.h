#pragma once

#include <string>

#include "Replay.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Vec2.h"

class GameScene;

namespace stagetools {

// One stage scene run headless by the director at fixed 1/60 s frames, with
// the controls driven through the same GameScene handlers the on-screen
// strips call. While the controls are off (after a death until the restart,
// and after the clear) presses and releases are dropped, as a disabled strip
// runs no handler.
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
    };

    StageSession() = default;
    ~StageSession();
    StageSession(const StageSession&) = delete;
    StageSession& operator=(const StageSession&) = delete;

    // Builds and enters the stage; false, with `error` set, when the scene
    // cannot be built or its map cannot be played.
    bool start(const Stage& stage, std::string* error);

    // Delivers one press or release now, before the next frame.
    void apply(Replay::Control control, bool press);
    // Runs one frame.
    void step();

    int frame() const { return frame_; }
    int deaths() const { return deaths_; }
    GameScene& scene() const { return *stage_; }
    eng::Vec2 playerPosition() const;

private:
    static std::string setUpFaults();

    eng::RefPtr<eng::Scene> scene_;
    GameScene* stage_ = nullptr;
    int frame_ = 0;
    int deaths_ = 0;
};

} // namespace stagetools
