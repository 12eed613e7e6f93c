#pragma once

#include "sound/EngineSoundOutput.h"
#include "sound/SFX.h"

class SoundOutput;

// The one way the game plays its music track and its sound effects.
// It keeps no on/off state: every call reads DataManager::soundOn and
// DataManager::musicOn, so the stored settings and what is heard always agree.
// Main thread only.
class SoundManager final {
public:
    static constexpr const char* kMusicFile = "bgm-1.mp3";
    static constexpr float kMusicVolumeOn = 0.1f;
    static constexpr float kMusicVolumeOff = 0.0f;

    // The process-wide instance, built on first use and never destroyed.
    static SoundManager& getInstance();

    // Starts the looped music unless it already plays; with music off it
    // starts silent, so switching music on later only raises the volume.
    void playBGM();
    // Plays one effect once at its file, pitch and gain. `n` only matters for
    // SFX_STEP (pitch 0.7 + 0.5 n); other callers pass -1. `unused` has no
    // effect. Silent while sound is off, and for numbers that name no effect.
    void playSFXFor(SFX effect, int n, bool unused);
    // Flip the setting, save the settings at once; true when now on.
    bool toggleSFXVol();
    bool toggleBGMVol();

    // Test seam: sends everything to `output` instead of the engine's audio
    // player; nullptr goes back to the engine. The caller keeps `output` alive.
    void setOutputForTesting(SoundOutput* output);

    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

private:
    SoundManager() = default;
    SoundOutput& output();
    static float musicVolumeFor(bool musicOn);

    EngineSoundOutput engineOutput_;
    SoundOutput* testOutput_ = nullptr;
};
