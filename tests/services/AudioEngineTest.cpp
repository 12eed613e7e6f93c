/*
 * Plays a generated sine tone through the audio engine and judges the result by the samples
 * SDL_mixer produces. The fixture writes the tone into a temporary folder and makes that folder
 * the search path, so tests name it without a path. A post-mix hook collects the stereo output,
 * one side is split off, and its frequency, length and peak are measured against the requested
 * pitch, pan and gain. Further tests cover missing and broken files, looping music and an engine
 * without a device. The engine and log are process-wide, so set-up and teardown reset them.
 */
#include "engine/services/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace {

using testsupport::TempFolder;

constexpr int kToneHz = 440;
constexpr double kToneSeconds = 0.2;
constexpr int kToneAmplitude = 12000;

// Writes the low `bytes` bytes of the value, least significant first, as WAV needs on any host.
// The rate 44100 is 0xAC44 and goes out as 44 AC 00 00.
void putLE(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A mono 16-bit 44100 Hz WAV holding a sine tone.
void writeSineWav(const std::string& path) {
    const int rate = 44100;
    const int frames = static_cast<int>(rate * kToneSeconds);
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    // The RIFF size counts what follows this field: 36 header bytes plus the samples. With 8820
    // frames of 2 bytes that is 36 + 17640 = 17676.
    putLE(out, 36 + frames * 2, 4);
    out << "WAVEfmt ";
    putLE(out, 16, 4);
    putLE(out, 1, 2);        // PCM
    putLE(out, 1, 2);        // mono
    putLE(out, rate, 4);
    putLE(out, rate * 2, 4); // bytes per second
    putLE(out, 2, 2);        // bytes per frame
    putLE(out, 16, 2);
    out << "data";
    putLE(out, frames * 2, 4);
    for (int i = 0; i < frames; ++i) {
        double s = kToneAmplitude * std::sin(2.0 * std::numbers::pi * kToneHz * i / rate);
        // Going through uint16_t keeps the two's complement bits of negative samples: -2 becomes
        // 0xFFFE and is written as FE FF.
        putLE(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s))), 2);
    }
}

// The final mix, copied out of the mixer thread by a post-mix hook.
struct Capture {
    // Holds two seconds of stereo at 44100 Hz. The size is fixed up front so the hook never
    // allocates on the mixer thread.
    std::vector<std::int16_t> samples = std::vector<std::int16_t>(44100 * 2 * 2);
    std::size_t used = 0;

    // Static because SDL_mixer takes a plain function pointer; `self` is the Capture passed to
    // Mix_SetPostMix. The length arrives in bytes and is halved, which assumes a 16-bit output
    // format.
    static void hook(void* self, Uint8* stream, int length) {
        auto* capture = static_cast<Capture*>(self);
        // Clamping to the room left drops anything past the end of the buffer instead of writing
        // beyond it.
        auto count = std::min(static_cast<std::size_t>(length) / 2, capture->samples.size() - capture->used);
        std::memcpy(capture->samples.data() + capture->used, stream, count * 2);
        capture->used += count;
    }
    // One side of the interleaved stereo mix: 0 left, 1 right.
    std::vector<int> side(int which) const {
        std::vector<int> out;
        for (std::size_t i = static_cast<std::size_t>(which); i < used; i += 2) out.push_back(samples[i]);
        return out;
    }
};

// Starts the sounds with `play` (which returns their channels), plays until
// they are done and returns what the mixer produced. The hook goes in before
// the first sound starts: on a busy machine the mixer thread can otherwise
// mix the start of a tone before anyone listens. Unhooking takes the mixer's
// lock, so the capture is safe to read after. The time limit only ends a
// broken run; a slow machine plays the same samples, later.
template <typename Play>
Capture captureWhilePlaying(Play play, std::vector<int>& channels) {
    Capture capture;
    Mix_SetPostMix(&Capture::hook, &capture);
    channels = play();
    const Uint32 start = SDL_GetTicks();
    // Failed sounds have channel -1 and must be skipped, because Mix_Playing(-1) counts all
    // playing channels rather than asking about one.
    auto playing = [&] {
        return std::any_of(channels.begin(), channels.end(), [](int c) { return c >= 0 && Mix_Playing(c) != 0; });
    };
    while (playing() && SDL_GetTicks() - start < 10000) SDL_Delay(5);
    SDL_Delay(30);
    // The mixer holds the address of the local `capture`, so the hook has to be gone before this
    // function returns.
    Mix_SetPostMix(nullptr, nullptr);
    return capture;
}

struct ToneShape {
    double frequency = 0;
    double seconds = 0;
    int peak = 0;
};

// Frequency from zero crossings between the first and last loud sample.
ToneShape measure(const std::vector<int>& s, int rate) {
    ToneShape shape;
    auto loud = [](int v) { return std::abs(v) > 1000; };
    auto first = std::find_if(s.begin(), s.end(), loud);
    auto last = std::find_if(s.rbegin(), s.rend(), loud);
    if (first == s.end()) return shape;
    std::size_t begin = static_cast<std::size_t>(first - s.begin());
    // Turns the reverse position into a forward index one past the last loud sample. If the very
    // last sample is loud, the distance is 0 and `end` is s.size().
    std::size_t end = s.size() - static_cast<std::size_t>(last - s.rbegin());
    int crossings = 0;
    int sign = 0;
    std::size_t firstCrossing = 0, lastCrossing = 0;
    for (std::size_t i = begin; i < end; ++i) {
        shape.peak = std::max(shape.peak, std::abs(s[i]));
        // Samples within 200 of zero count as no sign and leave the previous one standing, so
        // small ripples around zero do not add crossings.
        int now = s[i] > 200 ? 1 : (s[i] < -200 ? -1 : 0);
        if (now != 0 && sign != 0 && now != sign) {
            if (crossings == 0) firstCrossing = i;
            lastCrossing = i;
            ++crossings;
        }
        if (now != 0) sign = now;
    }
    shape.seconds = static_cast<double>(end - begin) / rate;
    // Crossings lie half a period apart, so n of them span (n - 1) / 2 periods. A clean 0.2 s tone
    // at 440 Hz has 175 crossings, which is 87 periods over about 0.198 s. Fewer than two give no
    // span to divide by, and the frequency stays 0.
    if (crossings > 1) shape.frequency = (crossings - 1) / 2.0 / (static_cast<double>(lastCrossing - firstCrossing) / rate);
    return shape;
}

class AudioEngineTest : public ::testing::Test {
protected:
    // These tests play in real time on SDL's dummy device; a machine's sound
    // card (or the lack of one) must not decide them.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

    void SetUp() override {
        eng::LogSink::setEchoToStderr(false);
        eng::LogSink::clear();
        writeSineWav(folder.file("tone.wav"));
        eng::FileUtils::getInstance().setSearchPaths({folder.path().string()});
        eng::FileUtils::getInstance().clearMissingAssets();
    }
    // The engine is shut down here, while `folder` and the tone in it still exist; members are
    // destroyed after TearDown.
    void TearDown() override {
        audio().end();
        eng::FileUtils::getInstance().resetSearchPaths();
        eng::FileUtils::getInstance().clearMissingAssets();
        eng::LogSink::setEchoToStderr(true);
    }
    static eng::AudioEngine& audio() { return eng::AudioEngine::getInstance(); }

    TempFolder folder{"services"};
};

// Pitch acts as playback speed: 2.0 doubles 440 Hz to 880 Hz and halves 0.2 s to 0.1 s. The peak
// must stay near 12000 on the left side, so a centred pan at full gain does not lower the level.
TEST_F(AudioEngineTest, PitchChangesFrequencyAndLength) {
    ASSERT_TRUE(audio().init()) << SDL_GetError();
    struct Case {
        float pitch;
        double hz;
    } cases[] = {{0.5f, 220.0}, {1.0f, 440.0}, {2.0f, 880.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        std::vector<int> channels;
        Capture mix = captureWhilePlaying(
            [&] { return std::vector<int>{audio().playEffect("tone.wav", false, c.pitch, 0.0f, 1.0f)}; }, channels);
        ASSERT_GE(channels[0], 0);
        // Uses the rate the device really runs at, which need not be the file's 44100 Hz.
        ToneShape tone = measure(mix.side(0), audio().outputFrequency());
        EXPECT_NEAR(tone.frequency, c.hz, c.hz * 0.03);
        EXPECT_NEAR(tone.seconds, kToneSeconds / c.pitch, kToneSeconds / c.pitch * 0.1);
        EXPECT_NEAR(tone.peak, kToneAmplitude, kToneAmplitude * 0.1);
    }
    EXPECT_TRUE(eng::LogSink::lines().empty());
}

// Hard left at full gain and hard right at half gain, played together.
TEST_F(AudioEngineTest, PanAndGainScaleEachSide) {
    ASSERT_TRUE(audio().init());
    std::vector<int> channels;
    Capture mix = captureWhilePlaying(
        [&] {
            return std::vector<int>{audio().playEffect("tone.wav", false, 1.0f, -1.0f, 1.0f),
                                    audio().playEffect("tone.wav", false, 1.0f, 1.0f, 0.5f)};
        },
        channels);
    ASSERT_GE(channels[0], 0);
    ASSERT_GE(channels[1], 0);
    ASSERT_NE(channels[0], channels[1]);
    // Both tones play at once, so leakage shows in the peaks: the half-gain tone leaking fully
    // into the left side would push it from 12000 towards 18000, far outside the tolerance.
    int leftPeak = measure(mix.side(0), audio().outputFrequency()).peak;
    int rightPeak = measure(mix.side(1), audio().outputFrequency()).peak;
    EXPECT_NEAR(leftPeak, kToneAmplitude, kToneAmplitude * 0.1);
    EXPECT_NEAR(rightPeak, kToneAmplitude / 2, kToneAmplitude * 0.06);
}

// Repeating a failed name adds no second line, even with another pitch. The broken file exists but
// cannot be decoded, and its two attempts bring the log from one line to two.
TEST_F(AudioEngineTest, MissingEffectIsSilentAndLoggedOnce) {
    ASSERT_TRUE(audio().init());
    EXPECT_EQ(audio().playEffect("no-such.wav"), -1);
    EXPECT_EQ(audio().playEffect("no-such.wav", false, 1.5f), -1);
    EXPECT_EQ(eng::LogSink::lines(), std::vector<std::string>{"assets: missing no-such.wav"});
    folder.write("broken.wav", "RIFF garbage");
    EXPECT_EQ(audio().playEffect("broken.wav"), -1);
    EXPECT_EQ(audio().playEffect("broken.wav"), -1);
    EXPECT_EQ(eng::LogSink::lines().size(), 2u);
}

TEST_F(AudioEngineTest, MusicPlaysLoopedAtItsVolume) {
    ASSERT_TRUE(audio().init());
    audio().setBackgroundMusicVolume(0.1f);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().playBackgroundMusic("tone.wav");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.1f);
    // SDL_mixer volumes run from 0 to 128, so 0.1 is 12.8 and has to be rounded to 13, not cut to
    // 12.
    EXPECT_EQ(Mix_VolumeMusic(-1), 13);
    // Waits 300 ms, half as long again as the 200 ms tone, so only looping music can still be
    // playing.
    SDL_Delay(static_cast<Uint32>(kToneSeconds * 1000 * 1.5));
    EXPECT_TRUE(audio().isBackgroundMusicPlaying()) << "looped past its end";
    audio().setBackgroundMusicVolume(0.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying()) << "silent, not stopped";
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // Volumes above the range are clamped to 1.0, as the getter shows.
    audio().setBackgroundMusicVolume(7.0f);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
}

TEST_F(AudioEngineTest, WithoutDeviceEveryCallIsSilent) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because the later setenv calls may invalidate the pointer from getenv. After this,
    // `previous` only tells whether the variable was set.
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(audio().init());
    EXPECT_FALSE(audio().init());
    EXPECT_EQ(audio().playEffect("tone.wav", true, 2.0f, 0.5f, 0.5f), -1);
    audio().playBackgroundMusic("tone.wav");
    audio().setBackgroundMusicVolume(0.1f);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().stopBackgroundMusic();
    audio().stopEffect(0);
    audio().stopAllEffects();
    ASSERT_EQ(eng::LogSink::lines().size(), 1u);
    // rfind with start position 0 can match only at the beginning, so this is a prefix test; the
    // rest of the line is left open.
    EXPECT_EQ(eng::LogSink::lines()[0].rfind("audio: no device (", 0), 0u) << eng::LogSink::lines()[0];
    audio().end();
    if (previous) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

} // namespace
