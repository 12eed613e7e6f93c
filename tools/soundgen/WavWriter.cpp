/*
 * Builds a complete 16-bit PCM WAV image in memory, a 44-byte header followed by the interleaved
 * samples, and writes it to the file in one go. The put helpers emit the low byte first, as RIFF
 * requires, whatever the machine's own byte order.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace snd {

namespace {

void put16(std::vector<unsigned char>& out, std::uint16_t value) {
    out.push_back(static_cast<unsigned char>(value & 0xff));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void put32(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xff));
}

void putTag(std::vector<unsigned char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// Clamping first keeps an overshoot from wrapping to the opposite sign: 1.2 becomes 32767, and
// -1.0 becomes -32767.
std::int16_t toPcm(float sample) {
    const double clamped = std::clamp(static_cast<double>(sample), -1.0, 1.0);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0));
}

} // namespace

bool WavWriter::write(const Signal& signal, const std::string& path) {
    const std::uint16_t channels = signal.isStereo() ? 2 : 1;
    // Two bytes per sample: one second of mono is 88200 bytes.
    const auto dataBytes = static_cast<std::uint32_t>(signal.frames() * channels * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, so it is 44 - 8 = 36 plus the data.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, channels);
    put32(out, kSampleRate);
    put32(out, kSampleRate * channels * 2);
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (size_t i = 0; i < signal.frames(); ++i) {
        put16(out, static_cast<std::uint16_t>(toPcm(signal.left[i])));
        if (channels == 2) put16(out, static_cast<std::uint16_t>(toPcm(signal.right[i])));
    }
    // If the file cannot be opened, the stream stays in a failed state, the write does nothing and
    // the result is false.
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

} // namespace snd
