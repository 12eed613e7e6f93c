/*
 * Drives the SoundManager singleton and checks what it asks of its output: file, pitch, pan, gain,
 * looping and music volume. The settings live in DataManager and are saved through KeyValueStore,
 * both singletons too, so each test points the store at its own folder and drops those instances
 * before it starts. A recorder takes the place of the player except in the last test, which plays
 * a tone file it writes itself through the real engine.
 */
#include "sound/SoundManager.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/services/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "progress/DataManager.h"
#include "tests/sound/RecordingSoundOutput.h"

namespace {

// Each test has its own empty store folder, a fresh DataManager (sound and
// music on) and a recorder in place of the audio player.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        folder_ = std::filesystem::temp_directory_path() /
                  ("quillrun-sound-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        eng::KeyValueStore::setDataDirectory(folder_.string());
        // Both singletons outlive a test, so they are dropped once the new directory is set;
        // otherwise settings from the last test could reach this one.
        dropInstances();
    }
    void TearDown() override {
        dropInstances();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    static void dropInstances() {
        DataManager::resetForTesting();
        eng::KeyValueStore::resetInstanceForTesting();
    }
    // What a new process would read from the store file.
    static int storedAfterRestart(const std::string& key) {
        eng::KeyValueStore::resetInstanceForTesting();
        // The default of -1 tells a key that was never saved from a saved 0.
        return eng::KeyValueStore::getInstance().getIntegerForKey(key, -1);
    }
    static DataManager& data() { return DataManager::getInstance(); }
    static SoundManager& sound() { return SoundManager::getInstance(); }
    const std::vector<RecordingSoundOutput::Effect>& played() const { return recorded_.output.effects; }

    std::filesystem::path folder_;
    // Installed when the fixture is constructed and taken out when it is destroyed, so the
    // recorder is in place during SetUp and TearDown as well.
    RecordedSound recorded_;
};

struct EffectCase {
    SFX effect;
    int n;
    const char* file;
    double pitch;
    float gain;
};

TEST_F(SoundManagerTest, EachEffectPlaysOnceCentredAtItsFilePitchAndGain) {
    // The step rows fit a pitch of 0.7 + 0.5 * n: 1.2 for 1, 1.7 for 2 and 0.2 for -1.
    const EffectCase cases[] = {
        {SFX_CLICK, -1, "step-0.mp3", 1.0, 0.35f},  {SFX_STEP, 1, "step-1.mp3", 1.2, 0.25f},
        {SFX_STEP, 2, "step-1.mp3", 1.7, 0.25f},    {SFX_STEP, -1, "step-1.mp3", 0.2, 0.25f},
        {SFX_JUMP, -1, "step-1.mp3", 0.75, 0.75f},  {SFX_DIE, -1, "die-0.mp3", 1.0, 0.5f},
        {SFX_SPAWN, -1, "spawn-0.mp3", 1.0, 0.4f},  {SFX_CLEAR, -1, "hinnng.mp3", 1.0, 0.15f},
        {SFX_CLICK, 5, "step-0.mp3", 1.0, 0.35f}, // n matters only for steps
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "SFX " << int(c.effect) << " n " << c.n);
        // Emptied for each case, so the size check counts this call alone and played()[0] is its
        // effect.
        recorded_.output.effects.clear();
        sound().playSFXFor(c.effect, c.n, false);
        ASSERT_EQ(played().size(), 1u);
        const auto& effect = played()[0];
        EXPECT_EQ(effect.file, c.file);
        EXPECT_FLOAT_EQ(effect.pitch, static_cast<float>(c.pitch));
        EXPECT_FLOAT_EQ(effect.gain, c.gain);
        EXPECT_FALSE(effect.loop);
        EXPECT_EQ(effect.pan, 0.0f);
    }
}

TEST_F(SoundManagerTest, PickupPitchFollowsTheRandomSequence) {
    constexpr int kPlays = 120;
    // The expected numbers are drawn first and the generator is then seeded again, so SoundManager
    // must take exactly one lrand48 per pickup, in order. A draw of 4 means a pitch of 1.5 + 0.1 *
    // 4 = 1.9.
    srand48(2024);
    std::vector<long> draws;
    for (int i = 0; i < kPlays; ++i) draws.push_back(lrand48() % 6);

    srand48(2024);
    for (int i = 0; i < kPlays; ++i) sound().playSFXFor(SFX_PICKUP, -1, false);

    ASSERT_EQ(played().size(), static_cast<std::size_t>(kPlays));
    std::set<float> pitches;
    for (int i = 0; i < kPlays; ++i) {
        const auto& effect = played()[static_cast<std::size_t>(i)];
        EXPECT_EQ(effect.file, "bling1b.mp3");
        EXPECT_FLOAT_EQ(effect.gain, 0.045f);
        // This comparison is exact: the sum is made in double and narrowed once, and a pitch added
        // up in float could differ in the last bit.
        EXPECT_EQ(effect.pitch, static_cast<float>(1.5 + 0.1 * static_cast<double>(draws[static_cast<std::size_t>(i)])));
        pitches.insert(effect.pitch);
    }
    const std::set<float> expected = {1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2.0f};
    EXPECT_EQ(pitches, expected);
}

TEST_F(SoundManagerTest, NumbersWithoutAnEffectAreSilent) {
    for (int value : {3, 6, 9, 10, 100, INT_MAX, -1, -7, INT_MIN}) {
        // An n of 1 does play for SFX_STEP, so the silence comes from the effect number alone.
        sound().playSFXFor(static_cast<SFX>(value), 1, false);
        EXPECT_TRUE(played().empty()) << "SFX " << value;
    }
}

// The setting lives in DataManager alone: flipping the member is enough.
TEST_F(SoundManagerTest, SoundOffSilencesEveryEffectUntilTurnedOn) {
    data().soundOn = 0;
    srand48(7);
    // Notes the first number of this seed and rewinds. A draw taken inside the loop would leave
    // the second number for the check below.
    const long nextDraw = lrand48();
    srand48(7);
    for (int value = -2; value <= 10; ++value) sound().playSFXFor(static_cast<SFX>(value), 1, false);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(lrand48(), nextDraw) << "a muted pickup must not take a random number";

    data().soundOn = 1;
    sound().playSFXFor(SFX_CLICK, -1, false);
    EXPECT_EQ(recorded_.output.clicks(), 1);
}

TEST_F(SoundManagerTest, MusicStartsLoopedAtTheVolumeOfTheSetting) {
    const struct {
        std::int32_t musicOn;
        float volume;
    } cases[] = {{1, 0.1f}, {0, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "musicOn " << c.musicOn);
        RecordingSoundOutput& output = recorded_.output;
        // The same recorder stays installed and only its contents are reset. Without musicPlaying
        // going back to false, playBGM would start nothing in the second case.
        output = RecordingSoundOutput(); // nothing playing yet
        data().musicOn = c.musicOn;
        sound().playBGM();
        ASSERT_EQ(output.musicStarts.size(), 1u);
        EXPECT_EQ(output.musicStarts[0].file, "bgm-1.mp3");
        EXPECT_TRUE(output.musicStarts[0].loop);
        // The recorder copies the volume inside playMusic and holds -1 until one is set, so the
        // volume has to be set before the music starts, not after.
        EXPECT_FLOAT_EQ(output.musicStarts[0].volumeAtStart, c.volume);
    }
}

TEST_F(SoundManagerTest, PlayingMusicIsNeverRestartedAndTheToggleOnlyChangesItsVolume) {
    data().musicOn = 0;
    // With the setting off the track still starts, at volume 0, so turning music on later only has
    // to raise the volume.
    sound().playBGM();
    sound().playBGM(); // back on the title screen
    EXPECT_EQ(recorded_.output.musicStarts.size(), 1u);

    EXPECT_TRUE(sound().toggleBGMVol());
    EXPECT_FLOAT_EQ(recorded_.output.musicVolume, 0.1f);
    EXPECT_FALSE(sound().toggleBGMVol());
    EXPECT_FLOAT_EQ(recorded_.output.musicVolume, 0.0f);
    sound().playBGM();
    EXPECT_EQ(recorded_.output.musicStarts.size(), 1u);
}

TEST_F(SoundManagerTest, TogglesFlipTheSettingAndSaveAtOnce) {
    const struct {
        const char* key;
        bool (SoundManager::*toggle)();
        std::int32_t DataManager::*member;
    } cases[] = {{"sound.dat", &SoundManager::toggleSFXVol, &DataManager::soundOn},
                 {"music.dat", &SoundManager::toggleBGMVol, &DataManager::musicOn}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // A fresh DataManager has both settings at 1, so the first toggle gives 0.
        for (std::int32_t expected : {0, 1, 0}) {
            const bool nowOn = (sound().*c.toggle)();
            EXPECT_EQ(nowOn, expected == 1);
            EXPECT_EQ(data().*c.member, expected);
            // Only the store is reopened here. DataManager keeps its value in memory, so the next
            // toggle flips from expected.
            EXPECT_EQ(storedAfterRestart(c.key), expected);
        }
    }
}

// --- with the engine's own player on the dummy audio driver ---

void putLE(std::ofstream& out, std::uint32_t value, int bytes) {
    // Puts the lowest byte first, as WAV wants on any host: 44100 is 0xAC44 and goes out as 44 AC,
    // then zeros up to the asked length.
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Half a second of a mono 16-bit tone; the mixer knows WAV by its header,
// whatever the file is called.
void writeToneWav(const std::string& path) {
    const int rate = 44100;
    const int frames = rate / 2;
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    // The size field counts what follows it: 4 bytes for WAVE, 24 for the fmt chunk and 8 for the
    // head of the data chunk make 36. With 22050 frames of two bytes the field holds 44136.
    putLE(out, 36 + frames * 2, 4);
    out << "WAVEfmt ";
    putLE(out, 16, 4);
    // From here the fmt fields are PCM, one channel, frames per second, bytes per second, bytes
    // per frame and bits per sample.
    putLE(out, 1, 2);
    putLE(out, 1, 2);
    putLE(out, rate, 4);
    putLE(out, rate * 2, 4);
    putLE(out, 2, 2);
    putLE(out, 16, 2);
    out << "data";
    putLE(out, frames * 2, 4);
    for (int i = 0; i < frames; ++i) {
        const double s = 8000 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / rate);
        // A peak of 8000 fits easily in 16 bits. Going through the unsigned type keeps the bit
        // pattern of negative samples, which putLE then splits into bytes.
        putLE(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s))), 2);
    }
}

TEST_F(SoundManagerTest, ClickPlaysThroughTheEngine) {
    sound().setOutputForTesting(nullptr);
    // The tone takes the file name the click asks for, in the folder that joins the search path
    // next.
    writeToneWav((folder_ / "step-0.mp3").string());
    eng::FileUtils::getInstance().addSearchPath(folder_.string(), true);
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    if (!audio.init()) GTEST_SKIP() << "no audio device";

    sound().playSFXFor(SFX_CLICK, -1, false);
    // Channel -1 asks how many channels are busy in total; the half-second tone should still be
    // sounding at this point.
    EXPECT_GT(Mix_Playing(-1), 0);

    audio.end();
    eng::FileUtils::getInstance().resetSearchPaths();
    sound().setOutputForTesting(&recorded_.output);
}

} // namespace
