#pragma once

#include <string>

#include "engine/platform/Application.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

// The game's start-up: display set-up, the ad plug-in and the first scene,
// and the background/foreground switches.
// With a run to watch (--watch), the first scene is that run's stage played
// for a spectator; a run that cannot be read or played is logged and the
// title screen comes up as usual.
class AppDelegate final : public eng::Application::Delegate {
public:
    explicit AppDelegate(std::string watchFile = {}) : watchFile_(std::move(watchFile)) {}

    static constexpr float kDesignWidth = 2272.0f;
    static constexpr float kDesignHeight = 1280.0f;
    static constexpr float kFrameInterval = 1.0f / 60.0f;
    static constexpr const char* kViewName = "Quillrun";

    SurfaceRequest drawingSurfaceRequest() const override;
    bool applicationDidFinishLaunching(eng::Application& app) override;
    // Stops the frames (stage timers and actions freeze with them). Nothing
    // is saved and no sound call is made here.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    eng::RefPtr<eng::Scene> firstScene() const;
    eng::RefPtr<eng::Scene> watchScene() const;

    std::string watchFile_;
};
