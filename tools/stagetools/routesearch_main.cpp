// routesearch: finds inputs that clear a stage (or reach a region) and writes
// them as a replay.
//
//   routesearch --map w1s1.tmx [--nega] [--char N] [--maps DIR] [--out r.txt]
//               [--beam 48] [--step 6] [--max-frames 3600] [--workers N]
//               [--target x,y,w,h] [--collect-all] [--pickup-bonus TILES]
//               [--from r.txt] [--relaxed] [--relaxed-lookahead 30] [--log]
//
// Prints the found route's replay result line on stdout and the search's
// figures on stderr. Exit status 0 when a route was found, 1 when not (the
// closest run is written instead) or on a fault (also when the game's images
// have not been generated), 2 for a wrong command line.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "HeadlessGame.h"
#include "ReplayRunner.h"
#include "RouteSearch.h"

namespace {

struct Options {
    stagetools::RouteSearch::Options search;
    bool mapGiven = false;
    bool setGiven = false;
    bool charGiven = false;
    std::string mapsDir;
    std::string out;
    std::string from;
    bool log = false;
};

bool parseInt(const std::string& text, int minimum, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < minimum || value > 1000000) return false;
    out = static_cast<int>(value);
    return true;
}

bool parseDouble(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0';
}

bool parseRect(const std::string& text, eng::Rect& out) {
    float x = 0, y = 0, w = 0, h = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%f,%f,%f,%f%c", &x, &y, &w, &h, &tail) != 4 || w <= 0 || h <= 0) return false;
    out = eng::Rect(x, y, w, h);
    return true;
}

bool parseValue(const std::string& key, const std::string& value, Options& o) {
    stagetools::RouteSearch::Options& s = o.search;
    if (key == "--map") {
        o.mapGiven = true;
        s.mapFile = value;
        return true;
    }
    if (key == "--char") {
        o.charGiven = true;
        return parseInt(value, 0, s.character) && s.character < stagetools::Replay::kCharacterCount;
    }
    if (key == "--target") {
        eng::Rect target;
        if (!parseRect(value, target)) return false;
        s.target = target;
        return true;
    }
    if (key == "--maps") o.mapsDir = value;
    else if (key == "--out") o.out = value;
    else if (key == "--from") o.from = value;
    else if (key == "--beam") return parseInt(value, 1, s.beamWidth);
    else if (key == "--step") return parseInt(value, 1, s.step);
    else if (key == "--max-frames") return parseInt(value, 1, s.maxFrames);
    else if (key == "--workers") return parseInt(value, 1, s.workers);
    else if (key == "--pickup-bonus") return parseDouble(value, s.pickupBonus);
    else if (key == "--relaxed-lookahead") return parseInt(value, 0, s.relaxedLookahead);
    else return false;
    return true;
}

bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string key = argv[i];
        if (key == "--nega") {
            o.search.nega = o.setGiven = true;
        } else if (key == "--collect-all") {
            o.search.collectAll = true;
        } else if (key == "--relaxed") {
            o.search.relaxed = true;
        } else if (key == "--log") {
            o.log = true;
        } else if (i + 1 < argc) {
            if (!parseValue(key, argv[++i], o)) {
                std::cerr << "routesearch: unknown option or bad value: " << key << " " << argv[i] << "\n";
                return false;
            }
        } else {
            std::cerr << "routesearch: " << key << " needs a value\n";
            return false;
        }
    }
    return o.mapGiven || !o.from.empty();
}

// A run to go on from gives the stage, unless the command line names it.
bool takeFrom(Options& o) {
    if (o.from.empty()) return true;
    std::string error;
    std::optional<stagetools::Replay> from = stagetools::Replay::loadFromFile(o.from, &error);
    if (!from) {
        std::cerr << "routesearch: " << error << "\n";
        return false;
    }
    if (!o.mapGiven) o.search.mapFile = from->mapFile;
    if (!o.setGiven) o.search.nega = from->nega;
    if (!o.charGiven) o.search.character = from->character;
    o.search.from = std::move(*from);
    return true;
}

// "--map drafts/w2s7.tmx" searches that file, not the game's own w2s7.tmx:
// its folder goes first in the maps folders and the run keeps the bare name
// (a replay names its map, never a path on this machine).
void mapFromItsFolder(Options& o) {
    const std::filesystem::path given(o.search.mapFile);
    if (!given.has_parent_path()) return;
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(given, ignored)) return;
    if (o.mapsDir.empty()) o.mapsDir = given.parent_path().string();
    o.search.mapFile = given.filename().string();
}

void printFigures(const stagetools::RouteSearch::Outcome& outcome) {
    const double rate = outcome.seconds > 0 ? outcome.simulatedFrames / outcome.seconds : 0.0;
    std::fprintf(stderr,
                 "routesearch: %s at frame %d; %lld branches, %lld frames simulated in %.1f s (%.0f frames/s)\n",
                 outcome.found ? "route found" : "no route; closest run ends", outcome.frames, outcome.branches,
                 outcome.simulatedFrames, outcome.seconds, rate);
    if (outcome.found) return;
    if (outcome.allDied) std::fprintf(stderr, "routesearch: every run died\n");
    if (!std::isfinite(outcome.distance)) return;  // not one run got past the start
    std::fprintf(stderr, "routesearch: the closest run ends %.2f tiles from the %s, %d pickups left\n",
                 outcome.distance, outcome.pickupsLeft > 0 ? "next pickup" : "goal", outcome.pickupsLeft);
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) {
        std::cerr << "usage: routesearch --map w1s1.tmx [--nega] [--char N] [--maps DIR] [--out r.txt] [--beam 48]\n"
                     "                   [--step 6] [--max-frames 3600] [--workers N] [--target x,y,w,h]\n"
                     "                   [--collect-all] [--pickup-bonus TILES] [--from r.txt] [--relaxed]\n"
                     "                   [--relaxed-lookahead FRAMES] [--log]\n";
        return 2;
    }
    if (!takeFrom(o)) return 1;
    mapFromItsFolder(o);
    stagetools::HeadlessGame game(o.mapsDir, o.log);
    if (!game.ok()) {
        std::cerr << "routesearch: " << game.error() << "\n";
        return 1;
    }
    std::string error;
    stagetools::RouteSearch search(o.search);
    std::optional<stagetools::RouteSearch::Outcome> outcome = search.run(&error);
    if (!outcome) {
        std::cerr << "routesearch: " << error << "\n";
        return 1;
    }
    printFigures(*outcome);
    // Played once more from the start: the replay as written must give the route.
    stagetools::ReplayRunner runner;
    const std::optional<stagetools::ReplayRunner::Result> result = runner.run(outcome->replay, &error);
    if (!result) {
        std::cerr << "routesearch: " << error << "\n";
        return 1;
    }
    // The route was found in worker processes; played here it must end the same.
    if (outcome->found && !o.search.target && !result->cleared) {
        std::cerr << "routesearch: the route did not clear when played again: " << result->line() << "\n";
        return 1;
    }
    outcome->replay.notes = {"found by routesearch (beam " + std::to_string(o.search.beamWidth) + ", step " +
                                 std::to_string(o.search.step) + (o.search.relaxed ? ", relaxed" : "") + ")",
                             result->line()};
    if (o.out.empty()) {
        std::cout << outcome->replay.write();
    } else if (!outcome->replay.saveToFile(o.out, &error)) {
        std::cerr << "routesearch: " << error << "\n";
        return 1;
    }
    std::cout << result->line() << "\n";
    return outcome->found ? 0 : 1;
}
