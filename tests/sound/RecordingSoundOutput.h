#pragma once

#include <string>
#include <vector>

#include "sound/SoundManager.h"
#include "sound/SoundOutput.h"

// Stands in for the engine's audio player and writes down what SoundManager
// asked for. Music "plays" from playMusic on, as the engine reports it.
class RecordingSoundOutput final : public SoundOutput {
public:
    struct Effect {
        std::string file;
        bool loop;
        float pitch;
        float pan;
        float gain;
    };
    struct MusicStart {
        std::string file;
        bool loop;
        float volumeAtStart;
    };

    void playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override {
        effects.push_back({file, loop, pitch, pan, gain});
    }
    void playMusic(const std::string& file, bool loop) override {
        musicStarts.push_back({file, loop, musicVolume});
        musicPlaying = true;
    }
    void setMusicVolume(float volume) override { musicVolume = volume; }
    bool isMusicPlaying() const override { return musicPlaying; }

    int clicks() const {
        int count = 0;
        for (const Effect& effect : effects) count += effect.file == "step-0.mp3" ? 1 : 0;
        return count;
    }

    std::vector<Effect> effects;
    std::vector<MusicStart> musicStarts;
    float musicVolume = -1.0f; // never set
    bool musicPlaying = false;
};

// Puts a recorder in SoundManager for the life of the object.
class RecordedSound {
public:
    RecordedSound() { SoundManager::getInstance().setOutputForTesting(&output); }
    ~RecordedSound() { SoundManager::getInstance().setOutputForTesting(nullptr); }
    RecordedSound(const RecordedSound&) = delete;
    RecordedSound& operator=(const RecordedSound&) = delete;

    RecordingSoundOutput output;
};
