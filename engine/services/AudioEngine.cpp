#include "engine/services/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/FileUtils.h"
#include "engine/platform/LazyLibrary.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kMixChannels = 32;
constexpr int kMinPitch = 10;   // hundredths
constexpr int kMaxPitch = 1000; // hundredths
// The resampler's final flush drops about 10 ms of the tail; pad past it.
constexpr int kPaddingFrames = kSampleRate / 50;
constexpr int kMixerDecoders = MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_FLAC | MIX_INIT_OPUS;

// The SDL_mixer functions the engine calls. The library and its decoders
// (a few dozen shared libraries) are loaded when sound first starts, so a
// run that never plays a sound never loads them.
#define QR_MIXER_FUNCTIONS(X)                                                                             \
    X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(QuerySpec) X(AllocateChannels) X(HaltChannel)             \
    X(FreeChunk) X(LoadMUS_RW) X(FreeMusic) X(HaltMusic) X(PlayMusic) X(VolumeMusic) X(PlayingMusic)       \
    X(Volume) X(SetPanning) X(PlayChannelTimed) X(GroupAvailable) X(GroupOldest) X(LoadWAV_RW)             \
    X(QuickLoad_RAW)

struct Mixer {
#define QR_MIXER_FIELD(name) decltype(&::Mix_##name) name = nullptr;
    QR_MIXER_FUNCTIONS(QR_MIXER_FIELD)
#undef QR_MIXER_FIELD
};

// Filled by loadMixer(); only used while a device is open, so always whole then.
Mixer mix;

// True when every function was found; otherwise `why` says what failed.
bool loadMixer(std::string& why) {
    static LazyLibrary library("libSDL2_mixer-2.0.so.0");
    if (!library.open()) {
        why = library.error();
        return false;
    }
#define QR_MIXER_BIND(name) QR_LAZY_BIND(library, mix, Mix_, name);
    QR_MIXER_FUNCTIONS(QR_MIXER_BIND)
#undef QR_MIXER_BIND
#define QR_MIXER_FOUND(name) &&mix.name != nullptr
    const bool whole = true QR_MIXER_FUNCTIONS(QR_MIXER_FOUND);
#undef QR_MIXER_FOUND
    if (!whole) why = library.error();
    return whole;
}

int toMixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

int pitchInHundredths(float pitch) {
    if (!std::isfinite(pitch)) return 100;
    long hundredths = std::lround(static_cast<double>(pitch) * 100.0);
    return static_cast<int>(std::clamp<long>(hundredths, kMinPitch, kMaxPitch));
}

// Full volume in the centre; toward one side the other side fades out.
void setChannelPan(int channel, float pan) {
    float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    mix.SetPanning(channel, left, right);
}

// Converts `bytes` with one audio stream; false when SDL refuses.
bool convert(SDL_AudioFormat fromFormat, int fromChannels, int fromRate, const void* bytes, int length,
             SDL_AudioFormat toFormat, int toChannels, int toRate, std::vector<std::uint8_t>& out) {
    SDL_AudioStream* stream =
        SDL_NewAudioStream(fromFormat, static_cast<Uint8>(fromChannels), fromRate, toFormat,
                           static_cast<Uint8>(toChannels), toRate);
    if (!stream) return false;
    bool ok = SDL_AudioStreamPut(stream, bytes, length) == 0 && SDL_AudioStreamFlush(stream) == 0;
    out.resize(ok ? static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) : 0);
    if (ok && !out.empty()) {
        int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size()));
        ok = got >= 0;
        out.resize(ok ? static_cast<std::size_t>(got) : 0);
    }
    SDL_FreeAudioStream(stream);
    return ok;
}

} // namespace

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

AudioEngine::~AudioEngine() { end(); }

bool AudioEngine::init() {
    if (tried_) return available_;
    tried_ = true;
    std::string why;
    if (!loadMixer(why)) {
        log("audio: no sound library (%s); sound is off", why.c_str());
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no device (%s); sound is off", SDL_GetError());
        return false;
    }
    mix.Init(kMixerDecoders); // decoders that fail to load only matter for their files
    mixerInitialised_ = true;
    if (mix.OpenAudio(kSampleRate, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
        log("audio: no device (%s); sound is off", SDL_GetError());
        mix.Quit();
        mixerInitialised_ = false;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mix.QuerySpec(&deviceFrequency_, &deviceFormat_, &deviceChannels_);
    mix.AllocateChannels(kMixChannels);
    available_ = true;
    applyMusicVolume();
    return true;
}

void AudioEngine::end() {
    if (available_) {
        mix.HaltChannel(-1);
        stopBackgroundMusic();
        freeEffects();
        mix.CloseAudio();
    }
    if (mixerInitialised_) {
        mix.Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    effects_.clear();
    mixerInitialised_ = false;
    available_ = false;
    tried_ = false;
    deviceFrequency_ = 0;
}

bool AudioEngine::ensureOpen() { return tried_ ? available_ : init(); }

void AudioEngine::freeEffects() {
    for (auto& [file, effect] : effects_) {
        for (auto& [pitch, pitched] : effect.pitches) {
            // A quick-loaded chunk does not own its buffer: this frees the header only.
            if (pitched.chunk) mix.FreeChunk(pitched.chunk);
        }
    }
    effects_.clear();
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (!ensureOpen()) return;
    stopBackgroundMusic();
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) return;
    // Decode by the file's contents, not its extension: a track may be stored
    // in another format under the name the game asks for.
    music_ = mix.LoadMUS_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!music_) {
        log("audio: cannot load music %s: %s", file.c_str(), SDL_GetError());
        return;
    }
    applyMusicVolume();
    if (mix.PlayMusic(music_, loop ? -1 : 1) != 0) {
        log("audio: cannot play music %s: %s", file.c_str(), SDL_GetError());
    }
}

void AudioEngine::stopBackgroundMusic() {
    if (!available_) return;
    mix.HaltMusic();
    if (music_) {
        mix.FreeMusic(music_);
        music_ = nullptr;
    }
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    applyMusicVolume();
}

void AudioEngine::applyMusicVolume() const {
    if (available_) mix.VolumeMusic(toMixerVolume(musicVolume_));
}

bool AudioEngine::isBackgroundMusicPlaying() const { return available_ && mix.PlayingMusic() != 0; }

int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (!ensureOpen()) return -1;
    Mix_Chunk* chunk = chunkFor(effectFor(file), pitchInHundredths(pitch));
    if (!chunk) return -1;
    int channel = freeChannel();
    // Volume and pan go on before the sound starts, so no sample plays unscaled.
    mix.Volume(channel, toMixerVolume(std::isfinite(gain) ? gain : 0.0f));
    setChannelPan(channel, pan);
    return mix.PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1);
}

void AudioEngine::stopEffect(int channel) {
    if (available_ && channel >= 0 && channel < kMixChannels) mix.HaltChannel(channel);
}

void AudioEngine::stopAllEffects() {
    if (available_) mix.HaltChannel(-1);
}

// An idle channel, else the one that has played longest (it is cut short).
int AudioEngine::freeChannel() const {
    int channel = mix.GroupAvailable(-1);
    if (channel >= 0) return channel;
    channel = mix.GroupOldest(-1);
    if (channel < 0) channel = 0;
    mix.HaltChannel(channel);
    return channel;
}

AudioEngine::Effect& AudioEngine::effectFor(const std::string& file) {
    auto it = effects_.find(file);
    if (it != effects_.end()) return it->second;
    Effect& effect = effects_[file];
    effect.decoded = decode(file, effect);
    return effect;
}

bool AudioEngine::decode(const std::string& file, Effect& effect) {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) return false;
    Mix_Chunk* loaded = mix.LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!loaded) {
        log("audio: cannot decode %s: %s", file.c_str(), SDL_GetError());
        return false;
    }
    std::vector<std::uint8_t> bytes;
    bool ok = convert(deviceFormat_, deviceChannels_, deviceFrequency_, loaded->abuf,
                      static_cast<int>(loaded->alen), AUDIO_S16SYS, kChannels, kSampleRate, bytes);
    mix.FreeChunk(loaded);
    if (!ok || bytes.empty()) {
        log("audio: cannot decode %s: %s", file.c_str(), ok ? "no samples" : SDL_GetError());
        return false;
    }
    const std::size_t frameBytes = kChannels * sizeof(std::int16_t);
    std::size_t samples = bytes.size() / frameBytes * kChannels;
    effect.pcm.assign(samples + kPaddingFrames * kChannels, 0);
    std::memcpy(effect.pcm.data(), bytes.data(), samples * sizeof(std::int16_t));
    return true;
}

Mix_Chunk* AudioEngine::chunkFor(Effect& effect, int pitchHundredths) {
    if (!effect.decoded) return nullptr;
    auto it = effect.pitches.find(pitchHundredths);
    if (it != effect.pitches.end()) return it->second.chunk;
    PitchedChunk& pitched = effect.pitches[pitchHundredths];
    if (!resample(effect.pcm, pitchHundredths / 100.0, pitched.buffer)) {
        log("audio: cannot resample to pitch %.2f: %s", pitchHundredths / 100.0, SDL_GetError());
        return nullptr;
    }
    pitched.chunk = mix.QuickLoad_RAW(pitched.buffer.data(), static_cast<Uint32>(pitched.buffer.size()));
    return pitched.chunk;
}

// Playing at `pitch` is playing the sound `pitch` times faster: resample it
// to 1/pitch as many frames, in the device's own format.
bool AudioEngine::resample(const std::vector<std::int16_t>& pcm, double pitch,
                           std::vector<std::uint8_t>& out) const {
    int targetRate = static_cast<int>(std::lround(deviceFrequency_ / pitch));
    bool ok = convert(AUDIO_S16SYS, kChannels, kSampleRate, pcm.data(),
                      static_cast<int>(pcm.size() * sizeof(std::int16_t)), deviceFormat_, deviceChannels_,
                      targetRate, out);
    const std::size_t frameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(deviceFormat_) / 8 * deviceChannels_);
    out.resize(out.size() / frameBytes * frameBytes);
    return ok && !out.empty();
}

} // namespace eng
