// replay: plays a recorded stage run headless and prints one result line.
//
//   replay <replay.txt> [--maps DIR] [--path-out positions.txt] [--log]
//
// The line reads "cleared=1 time=08.52 gems=5/6 trophy=1 medal=1 deaths=0
// frames=512". Exit status 0 when the replay ran (cleared or not), 1 when
// the replay or its map cannot be used or the game's images have not been
// generated, 2 for a wrong command line.

#include <fstream>
#include <iostream>
#include <string>

#include "HeadlessGame.h"
#include "Replay.h"
#include "ReplayRunner.h"

namespace {

struct Options {
    std::string replayFile;
    std::string mapsDir;
    std::string pathOut;
    bool log = false;
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--maps" && hasValue) {
            options.mapsDir = argv[++i];
        } else if (arg == "--path-out" && hasValue) {
            options.pathOut = argv[++i];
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
        std::cerr << "usage: replay <replay.txt> [--maps DIR] [--path-out positions.txt] [--log]\n";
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
    const std::optional<stagetools::ReplayRunner::Result> result = runner.run(*replay, &error);
    if (!result) {
        std::cerr << "replay: " << error << "\n";
        return 1;
    }
    std::cout << result->line() << "\n";
    if (!options.pathOut.empty()) {
        std::ofstream out(options.pathOut, std::ios::binary | std::ios::trunc);
        out << runner.pathText();
        if (!out) {
            std::cerr << "replay: " << options.pathOut << ": cannot be written\n";
            return 1;
        }
    }
    return 0;
}
