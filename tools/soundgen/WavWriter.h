#pragma once

#include <string>

#include "Signal.h"

namespace snd {

// 16-bit PCM WAV. SDL_mixer recognises WAV by its "RIFF....WAVE" header, not by
// the file name, so effects can be stored under the ".mp3" names the game asks for.
class WavWriter final {
public:
    static bool write(const Signal& signal, const std::string& path);
};

} // namespace snd
