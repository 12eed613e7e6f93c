#pragma once

#include <string>

// Where SoundManager sends what it plays. The game uses the engine's audio
// player (EngineSoundOutput); tests put a recorder in its place to see which
// file, pitch and gain were asked for without real audio.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    virtual void playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual bool isMusicPlaying() const = 0;
};
