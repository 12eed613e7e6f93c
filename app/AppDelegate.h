#pragma once

#include "engine/Application.h"

// The game's start-up: display set-up, the ad plug-in and the first scene,
// and the background/foreground switches.
class AppDelegate final : public eng::Application::Delegate {
public:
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
};
