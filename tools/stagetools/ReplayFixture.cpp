/*
 * Reduces a replay run to one line of checksums and a result, and reads such lines back from a
 * fixture file. digest() parses the replay, runs it through the given runner, and gathers the
 * hazard lines during the run and the path after it. Entry::line() and Entry::parse() are each
 * other's counterpart and must change together. load() collects the parsed entries by name.
 */
#include "ReplayFixture.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "HazardTrace.h"
#include "Replay.h"
#include "StageSession.h"
#include "engine/platform/FileUtils.h"
#include "stage/GameScene.h"

namespace stagetools {

namespace {

constexpr std::string_view kSeparator = " | ";

std::string hex32(std::uint32_t value) {
    // Zero padding keeps each checksum at eight digits, so 255 becomes "000000ff".
    char text[16];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

std::uint32_t crcOf(const void* data, std::size_t size) {
    return static_cast<std::uint32_t>(crc32(0L, static_cast<const Bytef*>(data), static_cast<uInt>(size)));
}

std::optional<std::string> readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // An empty file gives an empty string; only a failed open gives nothing.
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "<prefix><rest>" gives rest; anything else nothing.
std::optional<std::string> after(const std::string& text, std::string_view prefix) {
    if (text.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    return text.substr(prefix.size());
}

} // namespace

void ReplayFixture::Digest::add(std::string_view text) {
    // crc32 carries on from crc_, so a text added in pieces gives the same digest as the same text
    // added whole.
    crc_ = static_cast<std::uint32_t>(
        crc32(crc_, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
    bytes_ += text.size();
}

std::string ReplayFixture::Digest::text() const {
    return hex32(crc_) + " " + std::to_string(bytes_);
}

std::string ReplayFixture::Entry::line() const {
    std::string out = name + " inputs " + inputs;
    out += kSeparator;
    out += result;
    out += kSeparator;
    out += "path " + path;
    out += kSeparator;
    out += "hazards " + hazards;
    return out;
}

std::optional<ReplayFixture::Entry> ReplayFixture::Entry::parse(const std::string& line) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t cut = line.find(kSeparator, start);
        // For "a | b" the first cut is 1, giving "a", and the next start is 4, giving "b". At the
        // last part cut is npos and substr takes the rest.
        parts.push_back(line.substr(start, cut == std::string::npos ? cut : cut - start));
        if (cut == std::string::npos) break;
        start = cut + kSeparator.size();
    }
    // A result containing the separator would make a fifth part, so such a line is refused.
    if (parts.size() != 4) return std::nullopt;
    const std::size_t space = parts[0].find(" inputs ");
    const std::optional<std::string> path = after(parts[2], "path ");
    const std::optional<std::string> hazards = after(parts[3], "hazards ");
    // A separator at 0 would mean an empty name. The 8 below is the length of " inputs ".
    if (space == std::string::npos || space == 0 || !path || !hazards) return std::nullopt;
    return Entry{parts[0].substr(0, space), parts[0].substr(space + 8), parts[1], *path, *hazards};
}

std::optional<ReplayFixture::Entry> ReplayFixture::digest(ReplayRunner& runner, const std::string& replayFile,
                                                         Texts* full, std::string* error) {
    const std::optional<std::string> replayText = readFile(replayFile);
    if (!replayText) {
        if (error) *error = replayFile + ": cannot be read";
        return std::nullopt;
    }
    const std::string name = std::filesystem::path(replayFile).filename().string();
    // Parses the very text that is checksummed below, so the checksum and the run can't come from
    // two different reads.
    const std::optional<Replay> replay = Replay::parse(*replayText, name, error);
    if (!replay) return std::nullopt;
    // The bytes are used here only for the checksum and to report an unreadable map before the run
    // starts.
    const std::vector<std::uint8_t> map = eng::FileUtils::getInstance().getDataFromFile(replay->mapFile);
    if (map.empty()) {
        if (error) *error = name + ": its map " + replay->mapFile + " cannot be read";
        return std::nullopt;
    }

    Digest hazards;
    std::string frameLines;
    const std::optional<ReplayRunner::Result> result =
        runner.run(*replay, error, [&](const StageSession& session) {
            // The buffer is reused; without clearing it, earlier lines would enter the digest
            // again.
            frameLines.clear();
            HazardTrace::appendFrame(session.throughScene() ? session.scene().sim : session.sim(), session.frame(),
                                     frameLines);
            hazards.add(frameLines);
            // Lines are appended, so the caller should pass empty Texts. After a failed run it may
            // hold hazard lines but no new path.
            if (full) full->hazards += frameLines;
        });
    if (!result) return std::nullopt;
    const std::string pathText = runner.pathText();
    Digest path;
    path.add(pathText);
    if (full) full->path = pathText;
    // The inputs field joins the replay's and the map's checksums with a dash, so a change in
    // either shows up separately from a change in the outcome.
    return Entry{name, hex32(crcOf(replayText->data(), replayText->size())) + "-" + hex32(crcOf(map.data(), map.size())),
                 result->line(), path.text(), hazards.text()};
}

std::optional<std::map<std::string, ReplayFixture::Entry>> ReplayFixture::load(const std::string& file,
                                                                               std::string* error) {
    std::ifstream in(file);
    if (!in) {
        if (error) *error = file + ": cannot be read";
        return std::nullopt;
    }
    std::map<std::string, Entry> entries;
    std::string line;
    // Skipped lines are counted too, so the number in an error matches the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::optional<Entry> entry = Entry::parse(line);
        if (!entry) {
            if (error) *error = file + ":" + std::to_string(number) + ": not a fixture entry";
            return std::nullopt;
        }
        // The key is copied first, since the entry is moved from in the next call.
        const std::string name = entry->name;
        // emplace leaves an existing key alone, so the first of two entries with the same name
        // stays.
        entries.emplace(name, std::move(*entry));
    }
    return entries;
}

} // namespace stagetools
