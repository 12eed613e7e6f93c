#pragma once

#include <string>

#include "Signal.h"

namespace snd {

// Ogg Vorbis with libvorbisenc. Vorbis keeps the exact sample count, so a loop
// written here plays back seamlessly; SDL_mixer knows it by its "OggS" header.
class OggWriter final {
public:
    // quality: libvorbis's -0.1 .. 1.0 scale.
    static bool write(const Signal& signal, const std::string& path, double quality);
};

} // namespace snd
