#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// SDL_mixer's types, declared here so that users of the engine need no SDL header.
struct Mix_Chunk;
struct _Mix_Music;

namespace eng {

// Music and sound effects over SDL_mixer, on the main thread.
//
// init() opens the audio device (44100 Hz, stereo, 16-bit). When there is no
// device it logs one line ("audio: no device (<reason>); sound is off") and
// every call after that is silent: playEffect returns -1 and
// isBackgroundMusicPlaying false. A call before init() runs init() first.
//
// Effects change pitch by resampling: a file is decoded once, and each pitch
// (rounded to 0.01, kept within 0.1..10) is resampled once and cached until
// end(). Files are found through FileUtils; a missing one gives its one
// "assets: missing" line and no sound.
class AudioEngine final {
public:
    static AudioEngine& getInstance();

    // True when a device is open. Repeated calls do not retry after a failure;
    // end() does, on the next init().
    bool init();
    // Stops everything, frees every sound and closes the device.
    void end();
    bool isAvailable() const { return available_; }

    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    // 0 (silent) to 1 (full); kept even while no music plays.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    bool isBackgroundMusicPlaying() const;

    // Plays `file` once (or looped) at `pitch` (1 = the file's own), `pan`
    // (-1 left .. 1 right) and `gain` (0..1). Returns the channel, or -1.
    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    void stopEffect(int channel);
    void stopAllEffects();

    // The output format of the open device (what a post-mix hook receives).
    int outputFrequency() const { return deviceFrequency_; }

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

private:
    // One effect file, decoded to 16-bit stereo at 44100 Hz, with its
    // resampled chunks by pitch in hundredths. Each chunk plays from a buffer
    // held here.
    struct PitchedChunk {
        std::vector<std::uint8_t> buffer;
        Mix_Chunk* chunk = nullptr;
    };
    struct Effect {
        bool decoded = false;
        std::vector<std::int16_t> pcm;
        std::map<int, PitchedChunk> pitches;
    };

    AudioEngine() = default;
    ~AudioEngine();
    bool ensureOpen();
    Effect& effectFor(const std::string& file);
    bool decode(const std::string& file, Effect& effect);
    Mix_Chunk* chunkFor(Effect& effect, int pitchHundredths);
    bool resample(const std::vector<std::int16_t>& pcm, double pitch, std::vector<std::uint8_t>& out) const;
    int freeChannel() const;
    void freeEffects();
    void applyMusicVolume() const;

    bool tried_ = false;
    bool available_ = false;
    bool mixerInitialised_ = false;
    int deviceFrequency_ = 0;
    std::uint16_t deviceFormat_ = 0;
    int deviceChannels_ = 0;
    float musicVolume_ = 1.0f;
    _Mix_Music* music_ = nullptr;
    std::map<std::string, Effect, std::less<>> effects_;
};

} // namespace eng
