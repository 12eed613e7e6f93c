/*
 * Lets code written against SoundOutput play through the engine; it has no fields, so one instance
 * behaves like another.
 */
#pragma once

#include "sound/SoundOutput.h"

// SoundOutput over the engine's audio player.
class EngineSoundOutput final : public SoundOutput {
public:
    void playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void playMusic(const std::string& file, bool loop) override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override;
};
