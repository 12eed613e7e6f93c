#pragma once

#include <string>

namespace eng {

// Small files read and written with the store's care, for data kept beside
// it (a stage's best run, say).
//
// readSmallFile() never waits (a FIFO in the file's place) and reads only a
// regular file of at most `maxBytes`. writeFileAtomically() writes a fresh
// temporary file in the same folder (a unique name, so two processes sharing
// a folder never write into one), syncs it when `sync` is set, and renames
// it over `path`: a crash leaves the old file or the new one, never a torn
// one. Neither logs; both say why in `why` when they fail.
enum class SmallFileState { Absent, Read, Unreadable };

struct SmallFile {
    SmallFileState state = SmallFileState::Absent;
    std::string text;
    std::string why;
};

SmallFile readSmallFile(const std::string& path, long maxBytes);
bool writeFileAtomically(const std::string& path, const std::string& text, bool sync, std::string* why);

} // namespace eng
