#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "BranchEvaluator.h"
#include "NavigationField.h"
#include "Replay.h"
#include "engine/core/Rect.h"
#include "engine/tmx/TmxMap.h"

namespace stagetools {

// Finds control inputs that take the player to the exit (or into a target
// region) by a beam search over the ways of holding the controls, deciding
// anew every `step` frames. Every decision frame, each run in the beam is
// tried with all six ways of holding (BranchEvaluator, from a copy of the
// stage at the decision); deaths are dropped, runs that end in the same place and
// motion keep only the best, and the `beamWidth` closest to the goal go on.
// Closeness is the distance through free tiles (NavigationField), less a
// bonus per pickup taken. On a stage with exit keys (four of them, so the
// exit starts locked) every key is taken before the exit, the nearest first;
// with `collectAll` every gem and the trophy are taken the same way.
//
// With `relaxed`, a run goes on only if each input it makes at a decision
// frame, moved alone a frame earlier or later, keeps what the input as made
// keeps by `relaxedLookahead` frames after the decision window: no death the
// input as made does not meet, no loss of a tile toward the goal, no ledge
// missed. The route found then needs no input on its exact frame.
//
// The first decision frame that reaches the goal gives the route, so it is
// the fastest this beam finds: a route near the medal time says the medal is
// tight. Needs a HeadlessGame alive.
class RouteSearch final {
public:
    struct Options {
        std::string mapFile;
        bool nega = false;
        int character = 0;
        int beamWidth = 48;
        int step = 6;
        int maxFrames = 3600;
        // Worker processes; 0: one per processor.
        int workers = 0;
        // A region (map space, y up) to reach instead of the exit.
        std::optional<eng::Rect> target;
        bool collectAll = false;
        // Tiles of distance one pickup is worth.
        double pickupBonus = 0.0;
        // Go on from the end of this run (its "until" frame, else its last event).
        std::optional<Replay> from;
        // Keep only runs whose inputs survive a one-frame shift either way.
        bool relaxed = false;
        int relaxedLookahead = 30;
    };

    struct Outcome {
        bool found = false;
        // The route, or the closest run when none was found.
        Replay replay;
        // Tiles from the goal (or the next pickup) where the closest run
        // ended; infinite when no run got anywhere.
        double distance = 0.0;
        // Keys (and with collectAll gems and trophy) the closest run left behind.
        int pickupsLeft = 0;
        // Every run died before one reached the goal.
        bool allDied = false;
        int frames = 0;
        long long simulatedFrames = 0;
        long long branches = 0;
        double seconds = 0.0;
    };

    explicit RouteSearch(Options options);

    // Nothing, with `error` set, when the stage cannot be played.
    std::optional<Outcome> run(std::string* error);

private:
    struct Candidate {
        BranchEvaluator::Run run;
        BranchEvaluator::Report state;
        double score = 0.0;
    };

    bool prepare(std::string* error);
    bool prepareGoalField();
    void preparePickupFields();
    void addPickupFields(const char* group, std::size_t limit);
    // Gems and trophy in the low bits, in the gem group's order; the keys above them.
    std::uint64_t pickedOf(const BranchEvaluator::Report& report) const;
    Candidate rootCandidate() const;
    void takeArrivals(const std::vector<Candidate>& children, std::optional<Candidate>& route) const;
    void describeEnd(const Candidate& chosen, bool found, bool allDied, Outcome& outcome) const;
    int startFrame() const;
    bool reachedGoal(const BranchEvaluator::Report& report) const;
    double scoreOf(const BranchEvaluator::Report& report) const;
    std::vector<Candidate> expand(const std::vector<Candidate>& beam,
                                  const std::vector<BranchEvaluator::Report>& reports, int frame) const;
    std::vector<Candidate> keepBest(std::vector<Candidate> children, std::size_t limit) const;
    std::vector<Candidate> keepSteady(const std::vector<Candidate>& beam, std::vector<Candidate> children, int frame,
                                      BranchEvaluator& evaluator) const;
    bool survivesShifts(const std::array<std::optional<BranchEvaluator::ShiftReport>,
                                         BranchEvaluator::ShiftReport::kVariants>& variants) const;
    Replay replayOf(const Candidate& candidate, bool withUntil) const;

    Options options_;
    std::optional<eng::TmxMap> map_;
    std::optional<NavigationField> goalField_;
    // One per gem group object, then one per exit key.
    std::vector<NavigationField> pickupFields_;
    std::size_t gemFields_ = 0;
    // The pickups a route must take before the exit (bits as pickedOf).
    std::uint64_t requiredPickups_ = 0;
};

} // namespace stagetools
