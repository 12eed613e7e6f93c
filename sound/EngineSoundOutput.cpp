/*
 * Forwards each SoundOutput call to the engine's shared AudioEngine with its arguments unchanged,
 * and keeps no state of its own.
 */
#include "sound/EngineSoundOutput.h"

#include "engine/services/AudioEngine.h"

// The effect's channel is not kept: effects are never stopped.
void EngineSoundOutput::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    eng::AudioEngine::getInstance().playEffect(file, loop, pitch, pan, gain);
}

void EngineSoundOutput::playMusic(const std::string& file, bool loop) {
    eng::AudioEngine::getInstance().playBackgroundMusic(file, loop);
}

// Applies to the music; effects carry their own gain in playEffect.
void EngineSoundOutput::setMusicVolume(float volume) {
    eng::AudioEngine::getInstance().setBackgroundMusicVolume(volume);
}

bool EngineSoundOutput::isMusicPlaying() const {
    return eng::AudioEngine::getInstance().isBackgroundMusicPlaying();
}
