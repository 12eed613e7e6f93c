#include "sound/SoundManager.h"

#include <array>
#include <cstdlib>

#include "progress/DataManager.h"
#include "engine/core/Random.h"

namespace {

// How an effect's pitch is chosen.
enum class PitchRule {
    Fixed,       // the table's pitch
    ByStep,      // 0.7 + 0.5 n: the figure's two feet sound apart
    RandomBling, // 1.5 + 0.1 k, k = a draw below 6: pickups in a row vary
};

struct EffectEntry {
    const char* file; // nullptr: the number names no effect
    PitchRule rule;
    float pitch;
    float gain;
};

// Indexed by SFX value.
constexpr std::array<EffectEntry, 9> kEffects = {{
    {"step-0.mp3", PitchRule::Fixed, 1.0f, 0.35f},          // SFX_CLICK
    {"step-1.mp3", PitchRule::ByStep, 0.0f, 0.25f},         // SFX_STEP
    {"step-1.mp3", PitchRule::Fixed, 0.75f, 0.75f},         // SFX_JUMP
    {nullptr, PitchRule::Fixed, 0.0f, 0.0f},                // 3
    {"die-0.mp3", PitchRule::Fixed, 1.0f, 0.5f},            // SFX_DIE
    {"spawn-0.mp3", PitchRule::Fixed, 1.0f, 0.4f},          // SFX_SPAWN
    {nullptr, PitchRule::Fixed, 0.0f, 0.0f},                // 6
    {"bling1b.mp3", PitchRule::RandomBling, 0.0f, 0.045f},  // SFX_PICKUP
    {"hinnng.mp3", PitchRule::Fixed, 1.0f, 0.15f},          // SFX_CLEAR
}};

const EffectEntry* entryFor(SFX effect) {
    const int index = static_cast<int>(effect);
    if (index < 0 || index >= static_cast<int>(kEffects.size())) return nullptr;
    const EffectEntry& entry = kEffects[static_cast<std::size_t>(index)];
    return entry.file ? &entry : nullptr;
}

// Computed in double and narrowed once, so 0.7 + 0.5 * 2 gives the same float
// on every build.
float pitchFor(const EffectEntry& entry, int n) {
    switch (entry.rule) {
    case PitchRule::ByStep:
        return static_cast<float>(0.7 + 0.5 * n);
    case PitchRule::RandomBling:
        return static_cast<float>(1.5 + 0.1 * static_cast<double>(eng::randomBelow(eng::RandomStream::Effects, 6)));
    case PitchRule::Fixed:
        break;
    }
    return entry.pitch;
}

} // namespace

SoundManager& SoundManager::getInstance() {
    static SoundManager instance;
    return instance;
}

SoundOutput& SoundManager::output() { return testOutput_ ? *testOutput_ : engineOutput_; }

void SoundManager::setOutputForTesting(SoundOutput* output) { testOutput_ = output; }

float SoundManager::musicVolumeFor(bool musicOn) { return musicOn ? kMusicVolumeOn : kMusicVolumeOff; }

void SoundManager::playBGM() {
    SoundOutput& out = output();
    if (out.isMusicPlaying()) return;
    out.setMusicVolume(musicVolumeFor(DataManager::getInstance().musicOn != 0));
    out.playMusic(kMusicFile, true);
}

// Sound off is checked first, so a muted pickup takes no random number either.
void SoundManager::playSFXFor(SFX effect, int n, bool /*unused*/) {
    if (DataManager::getInstance().soundOn == 0) return;
    const EffectEntry* entry = entryFor(effect);
    if (!entry) return;
    output().playEffect(entry->file, false, pitchFor(*entry, n), 0.0f, entry->gain);
}

bool SoundManager::toggleSFXVol() {
    DataManager& data = DataManager::getInstance();
    data.soundOn = data.soundOn == 0 ? 1 : 0;
    data.saveSettings();
    return data.soundOn != 0;
}

bool SoundManager::toggleBGMVol() {
    DataManager& data = DataManager::getInstance();
    data.musicOn = data.musicOn == 0 ? 1 : 0;
    data.saveSettings();
    output().setMusicVolume(musicVolumeFor(data.musicOn != 0));
    return data.musicOn != 0;
}
