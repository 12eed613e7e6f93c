// stagecheck: checks a stage map and, on request, draws its overview.
//
//   stagecheck <map.tmx> [--overview out.png] [--replay r.txt] [--nega] [--no-tiled] [--log]
//
// Prints one line per finding, "<map>: error: ..." or "<map>: warning: ...".
// --replay runs the replay headless (maps are looked up next to the checked
// map first) and prints its result line. --overview writes a PNG of the map
// with its objects, and the replay's path when one is given, in the replay's
// direction; --nega draws the Nega start and exit without a replay. Exit
// status 0 when there is no error, 1 when there is (or when the game's images
// have not been generated), 2 for a wrong command line.

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "HeadlessGame.h"
#include "Replay.h"
#include "ReplayRunner.h"
#include "StageCheck.h"
#include "StageOverview.h"

namespace {

struct Options {
    std::string map;
    std::string overview;
    std::string replay;
    bool nega = false;
    bool tiled = true;
    bool log = false;
};

// What a replay adds to the overview.
struct ReplayRun {
    bool nega = false;
    std::vector<stagetools::PathPoint> path;
    std::string resultLine;
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--overview" && hasValue) {
            options.overview = argv[++i];
        } else if (arg == "--replay" && hasValue) {
            options.replay = argv[++i];
        } else if (arg == "--nega") {
            options.nega = true;
        } else if (arg == "--no-tiled") {
            options.tiled = false;
        } else if (arg == "--log") {
            options.log = true;
        } else if (!arg.empty() && arg[0] != '-' && options.map.empty()) {
            options.map = arg;
        } else {
            std::cerr << "stagecheck: unexpected argument \"" << arg << "\"\n";
            return false;
        }
    }
    return !options.map.empty();
}

std::string fileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

std::optional<ReplayRun> runReplay(const Options& options) {
    std::string error;
    const std::optional<stagetools::Replay> replay = stagetools::Replay::loadFromFile(options.replay, &error);
    if (!replay) {
        std::cerr << "stagecheck: " << error << "\n";
        return std::nullopt;
    }
    if (fileName(replay->mapFile) != fileName(options.map)) {
        std::cerr << "stagecheck: " << options.replay << " plays " << replay->mapFile << ", not "
                  << fileName(options.map) << "\n";
        return std::nullopt;
    }
    stagetools::HeadlessGame game(std::filesystem::absolute(options.map).parent_path().string(), options.log);
    if (!game.ok()) {
        std::cerr << "stagecheck: " << game.error() << "\n";
        return std::nullopt;
    }
    stagetools::ReplayRunner runner;
    const std::optional<stagetools::ReplayRunner::Result> result = runner.run(*replay, &error);
    if (!result) {
        std::cerr << "stagecheck: " << error << "\n";
        return std::nullopt;
    }
    std::cout << fileName(options.map) << ": replay " << options.replay << ": " << result->line() << "\n";
    return ReplayRun{replay->nega, runner.path(), result->line()};
}

bool writeOverview(const Options& options, const std::optional<ReplayRun>& run) {
    std::string error;
    const std::optional<eng::TmxMap> map = eng::TmxMap::loadFromFile(options.map, &error);
    if (!map) return false;
    const bool nega = run ? run->nega : options.nega;
    stagetools::StageOverview::Options look;
    look.nega = nega;
    stagetools::StageOverview drawn(*map, look);
    drawn.setCaption(fileName(options.map) + (nega ? "  nega" : "  normal") + (run ? "   " + run->resultLine : ""));
    if (run) drawn.setPath(run->path);
    if (!drawn.writePng(options.overview, &error)) {
        std::cerr << "stagecheck: " << error << "\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::cerr << "usage: stagecheck <map.tmx> [--overview out.png] [--replay r.txt] [--nega] [--no-tiled] "
                     "[--log]\n";
        return 2;
    }
    // Without the game's images neither the tileset check nor a replay means anything.
    const std::string missingImages = stagetools::HeadlessGame::missingImagesMessage();
    if (!missingImages.empty()) {
        std::cerr << "stagecheck: " << missingImages << "\n";
        return 1;
    }
    stagetools::StageCheck::Options checkOptions;
    checkOptions.runTiled = options.tiled;
    stagetools::StageCheck check(checkOptions);
    bool passed = check.check(options.map);
    std::cout << check.report(fileName(options.map));

    std::optional<ReplayRun> run;
    if (!options.replay.empty()) {
        run = runReplay(options);
        passed = passed && run.has_value();
    }
    if (!options.overview.empty()) passed = writeOverview(options, run) && passed;
    return passed ? 0 : 1;
}
