// soundgen: synthesises the game's sound effects and music loop.
//
//   soundgen --out DIR
//
// The game names every sound "*.mp3". Effects are written as WAV data and the
// music as Ogg Vorbis data under those names: SDL_mixer tells the formats
// apart by their headers (RIFF, OggS), and WAV/Ogg need no MP3 encoder, decode
// everywhere SDL_mixer runs (the browser build too) and loop without gaps.

#include <filesystem>
#include <iostream>
#include <string>

#include "EffectSounds.h"
#include "MusicLoop.h"
#include "OggWriter.h"
#include "WavWriter.h"

namespace {

bool writeEffect(const snd::Signal& signal, const std::filesystem::path& folder, const std::string& name) {
    const std::string path = (folder / name).string();
    if (snd::WavWriter::write(signal, path)) return true;
    std::cerr << "soundgen: cannot write " << path << "\n";
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "--out") {
        std::cerr << "usage: soundgen --out DIR\n";
        return 2;
    }
    const std::filesystem::path folder(argv[2]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "soundgen: cannot create " << folder.string() << ": " << error.message() << "\n";
        return 1;
    }

    bool ok = writeEffect(snd::EffectSounds::click(), folder, "step-0.mp3");
    ok = writeEffect(snd::EffectSounds::step(), folder, "step-1.mp3") && ok;
    ok = writeEffect(snd::EffectSounds::die(), folder, "die-0.mp3") && ok;
    ok = writeEffect(snd::EffectSounds::spawn(), folder, "spawn-0.mp3") && ok;
    ok = writeEffect(snd::EffectSounds::pickup(), folder, "bling1b.mp3") && ok;
    ok = writeEffect(snd::EffectSounds::clear(), folder, "hinnng.mp3") && ok;

    const std::string music = (folder / "bgm-1.mp3").string();
    if (!snd::OggWriter::write(snd::MusicLoop().render(), music, 0.35)) {
        std::cerr << "soundgen: cannot write " << music << "\n";
        ok = false;
    }
    if (!ok) return 1;
    std::cout << "soundgen: 7 sounds in " << folder.string() << "\n";
    return 0;
}
