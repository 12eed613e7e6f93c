// replay: plays a recorded stage run headless and prints one result line.
//
//   replay <replay.txt> [--maps DIR] [--path-out positions.txt] [--log]
//          [--trace-out hazards.txt] [--digest]
//          [--tolerance F] [--jitter F --runs N --seed S]
//
// The line reads "cleared=1 time=08.52 gems=5/6 trophy=1 medal=1 deaths=0
// frames=512". --trace-out writes every hazard's position and state on every
// frame (HazardTrace.h); --digest prints the replay's fixture entry
// (ReplayFixture.h) instead of the result line. --tolerance F then lists the frame-perfect inputs (both the
// shift F frames earlier and F frames later lose the clear); --jitter F
// moves every input by up to F frames at once, N times, and prints
// "jitter=F clears=C/N". Exit status 0 when the replay ran (cleared or not,
// any input frame-perfect or not), 1 when the replay or its map cannot be
// used or the game's images have not been generated, 2 for a wrong command
// line.

#include <fstream>
#include <iostream>
#include <string>

#include <cstdint>
#include <cstdlib>

#include "HeadlessGame.h"
#include "InputTolerance.h"
#include "Replay.h"
#include "ReplayFixture.h"
#include "ReplayRunner.h"

namespace {

struct Options {
    std::string replayFile;
    std::string mapsDir;
    std::string pathOut;
    std::string traceOut;
    bool digest = false;
    bool log = false;
    int tolerance = 0;
    int jitter = 0;
    int runs = 20;
    std::uint64_t seed = 1;
};

// A whole number in [minimum, maximum], nothing else.
bool parseNumber(const char* text, long long minimum, long long maximum, long long& out) {
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (*text == '\0' || *end != '\0' || value < minimum || value > maximum) return false;
    out = value;
    return true;
}

// Shifts and run counts far beyond any use still finish in reasonable time.
constexpr long long kMaxShift = 600;
constexpr long long kMaxRuns = 10000;

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--maps" && hasValue) {
            options.mapsDir = argv[++i];
        } else if (arg == "--path-out" && hasValue) {
            options.pathOut = argv[++i];
        } else if (arg == "--trace-out" && hasValue) {
            options.traceOut = argv[++i];
        } else if (arg == "--digest") {
            options.digest = true;
        } else if ((arg == "--tolerance" || arg == "--jitter" || arg == "--runs" || arg == "--seed") && hasValue) {
            long long value = 0;
            const bool isSeed = arg == "--seed";
            const long long maximum = arg == "--runs" ? kMaxRuns : isSeed ? (1ll << 62) : kMaxShift;
            if (!parseNumber(argv[++i], isSeed ? 0 : 1, maximum, value)) {
                std::cerr << "replay: " << arg << " takes a whole number from " << (isSeed ? 0 : 1) << " to " << maximum
                          << "\n";
                return false;
            }
            if (arg == "--tolerance") options.tolerance = static_cast<int>(value);
            if (arg == "--jitter") options.jitter = static_cast<int>(value);
            if (arg == "--runs") options.runs = static_cast<int>(value);
            if (isSeed) options.seed = static_cast<std::uint64_t>(value);
        } else if (arg == "--log") {
            options.log = true;
        } else if (!arg.empty() && arg[0] != '-' && options.replayFile.empty()) {
            options.replayFile = arg;
        } else {
            std::cerr << "replay: unexpected argument \"" << arg << "\"\n";
            return false;
        }
    }
    return !options.replayFile.empty();
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::cerr << "usage: replay <replay.txt> [--maps DIR] [--path-out positions.txt] [--log]\n"
                     "              [--trace-out hazards.txt] [--digest]\n"
                     "              [--tolerance F] [--jitter F --runs N --seed S]\n";
        return 2;
    }
    std::string error;
    const std::optional<stagetools::Replay> replay = stagetools::Replay::loadFromFile(options.replayFile, &error);
    if (!replay) {
        std::cerr << "replay: " << error << "\n";
        return 1;
    }
    stagetools::HeadlessGame game(options.mapsDir, options.log);
    if (!game.ok()) {
        std::cerr << "replay: " << game.error() << "\n";
        return 1;
    }
    stagetools::ReplayRunner runner;
    stagetools::ReplayFixture::Texts texts;
    if (options.digest || !options.traceOut.empty()) {
        const std::optional<stagetools::ReplayFixture::Entry> entry =
            stagetools::ReplayFixture::digest(runner, options.replayFile, &texts, &error);
        if (!entry) {
            std::cerr << "replay: " << error << "\n";
            return 1;
        }
        std::cout << (options.digest ? entry->line() : entry->result) << "\n";
    } else {
        const std::optional<stagetools::ReplayRunner::Result> result = runner.run(*replay, &error);
        if (!result) {
            std::cerr << "replay: " << error << "\n";
            return 1;
        }
        std::cout << result->line() << "\n";
        texts.path = runner.pathText();
    }
    for (const auto& [file, text] : {std::pair{options.pathOut, &texts.path}, std::pair{options.traceOut, &texts.hazards}}) {
        if (file.empty()) continue;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << *text;
        if (!out) {
            std::cerr << "replay: " << file << ": cannot be written\n";
            return 1;
        }
    }
    stagetools::InputTolerance slack(runner);
    if (options.tolerance > 0) {
        const std::optional<stagetools::InputTolerance::ToleranceReport> report =
            slack.tolerance(*replay, options.tolerance, &error);
        if (!report) {
            std::cerr << "replay: " << error << "\n";
            return 1;
        }
        if (!report->original.cleared) {
            std::cout << "tolerance: the replay does not clear, so no input was shifted\n";
        } else {
            std::cout << "tolerance=" << options.tolerance << " " << stagetools::InputTolerance::describe(*replay, *report);
        }
    }
    if (options.jitter > 0) {
        const std::optional<stagetools::InputTolerance::JitterReport> report =
            slack.jitter(*replay, options.jitter, options.runs, options.seed, &error);
        if (!report) {
            std::cerr << "replay: " << error << "\n";
            return 1;
        }
        std::cout << "jitter=" << options.jitter << " clears=" << report->clears << "/" << report->runs << "\n";
    }
    return 0;
}
