#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "ReplayRunner.h"

namespace stagetools {

// What a replay does, pinned in one line: its result line, and a digest of
// its whole path (as `replay --path-out` writes it) and of its hazard trace
// (HazardTrace, every frame):
//   <file> inputs <replay>-<map> | <result line> | path <crc> <bytes> | hazards <crc> <bytes>
// The digests are CRC-32s (zlib) in hex with the text's length; "inputs" are
// the CRC-32s of the replay file and of its map, so an entry only speaks for
// the replay and the map it was made from. A fixture file holds such lines,
// one per replay, sorted by file name; '#' starts a comment line.
class ReplayFixture final {
public:
    struct Entry {
        std::string name;
        std::string inputs;
        std::string result;
        std::string path;
        std::string hazards;

        std::string line() const;
        // Nothing when the line is not an entry.
        static std::optional<Entry> parse(const std::string& line);
        bool operator==(const Entry&) const = default;
    };

    // The whole texts the digests are taken of, for a person to compare.
    struct Texts {
        std::string path;
        std::string hazards;
    };

    // A CRC-32 and a length, taken piece by piece.
    class Digest {
    public:
        void add(std::string_view text);
        // "<8 hex digits> <bytes>"
        std::string text() const;

    private:
        std::uint32_t crc_ = 0;
        std::uint64_t bytes_ = 0;
    };

    // Plays `replayFile` with `runner` (a HeadlessGame alive; the map from the
    // search paths) and digests what it did. With `full`, also keeps the whole
    // texts. Nothing, with `error` set, when the replay or its map cannot be used.
    static std::optional<Entry> digest(ReplayRunner& runner, const std::string& replayFile, Texts* full,
                                       std::string* error);

    // The entries of a fixture file by replay file name; nothing, with
    // `error` set, when it cannot be read or a line is not an entry.
    static std::optional<std::map<std::string, Entry>> load(const std::string& file, std::string* error);
};

} // namespace stagetools
