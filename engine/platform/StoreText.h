#pragma once

#include <map>
#include <string>
#include <vector>

namespace eng {

// The text form of the save store, without any file handling.
//
//   quillrun-store 1          format tag and version
//   <key>=<value>             one line per key, in key order
//   ...
//   crc32 <8 hex digits>      CRC-32 (zlib) of every byte before this line
//
// Every line ends with '\n'. Values are decimal 32-bit integers (booleans are
// 0/1). In keys, '%', '=', and bytes below 0x20 or at 0x7f and above are
// written as '%' plus two upper-case hex digits.
//
// Reading never gives up on a file that starts with the tag: when the
// checksum does not hold, or a line is bad, every well-formed '\n'-ended
// `key=value` line is still taken (the first of repeated keys wins), and
// each line left out is named in `problems`. What the store holds is guarded
// pair by pair by its readers, so a salvaged value that was changed is caught
// there, while a hand edit of one setting costs nothing else.
namespace storetext {

enum class Verdict {
    Sound,       // tag, lines and checksum all as the writer left them
    Salvaged,    // tag present, something else damaged: the good lines were taken
    NotAStore,   // no tag: nothing of it can be trusted
};

struct Reading {
    Verdict verdict = Verdict::NotAStore;
    std::map<std::string, std::string> values;
    // Why the file is not sound ("checksum mismatch", "no checksum line", ...).
    std::string damage;
    // One entry per line left out of a salvage, e.g. "line 4: not key=value".
    std::vector<std::string> problems;
};

Reading read(const std::string& text);
// The file the writer seals: tag, keys in order, checksum.
std::string write(const std::map<std::string, std::string>& values);
// A decimal 32-bit integer, nothing else; false otherwise.
bool parseInteger(const std::string& text, int& value);

} // namespace storetext

} // namespace eng
