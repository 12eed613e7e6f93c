#include "RouteSearch.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <tuple>

#include "MapNames.h"
#include "StageSession.h"
#include "engine/platform/FileUtils.h"
#include "stage/GameScene.h"

namespace stagetools {

namespace {

// Taking one more pickup always beats any progress toward the next one.
constexpr double kPickupCost = 100000.0;
// Off the field (far above or beside the map): worse than anywhere on it.
constexpr double kLost = 1.0e9;
// Runs closer than this (map units) in the same motion count as the same place.
constexpr float kSamePlace = 16.0f;
constexpr float kSameFallSpeed = 120.0f;
// Relaxed search: this many times the beam width are tried shifted.
constexpr std::size_t kRelaxedTrials = 2;
// Relaxed search: tiles a shifted input may end further from the goal.
constexpr double kShiftSlack = 1.0;
// The stage locks its exit only with exactly this many keys.
constexpr std::size_t kExitKeyCount = GameScene::kExitKeyCount;

std::optional<eng::Vec2> placedPoint(const eng::TmxObject* object) {
    if (object == nullptr) return std::nullopt;
    const auto number = [&](const char* name) {
        const auto found = object->find(name);
        return found == object->end() ? 0.0f : std::trunc(std::strtof(found->second.c_str(), nullptr));
    };
    return eng::Vec2(number("x"), number("y"));
}

double finiteOr(double distance, double fallback) {
    return std::isfinite(distance) ? distance : fallback;
}

} // namespace

RouteSearch::RouteSearch(Options options) : options_(std::move(options)) {}

bool RouteSearch::prepare(std::string* error) {
    const std::string path = eng::FileUtils::getInstance().fullPathForFilename(options_.mapFile);
    std::string why;
    map_ = eng::TmxMap::loadFromFile(path.empty() ? options_.mapFile : path, &why);
    if (!map_) {
        if (error) *error = options_.mapFile + ": " + why;
        return false;
    }
    // The game itself must take the map too.
    StageSession probe;
    if (!probe.start({options_.mapFile, options_.nega, options_.character}, error)) return false;
    if (!prepareGoalField()) {
        if (error) *error = options_.mapFile + ": the map has no exit point";
        return false;
    }
    preparePickupFields();
    return true;
}

bool RouteSearch::prepareGoalField() {
    goalField_.emplace(*map_);
    if (options_.target) {
        const eng::Rect& t = *options_.target;
        goalField_->addGoalRect(t.getMinX(), t.getMinY(), t.size.width, t.size.height);
    } else {
        const eng::TmxObjectGroup* spawn = map_->objectGroupNamed(names::kSpawn);
        const std::optional<eng::Vec2> exit =
            placedPoint(spawn ? spawn->objectNamed(options_.nega ? names::kStartPoint : names::kEndPoint) : nullptr);
        if (!exit) return false;
        goalField_->addGoalPoint(exit->x, exit->y);
    }
    goalField_->compute();
    return true;
}

// One field per object of the gem group, in the order the stage lists its
// gems, then one per exit key in the key group's order.
void RouteSearch::preparePickupFields() {
    pickupFields_.clear();
    const eng::TmxObjectGroup* keyGroup = map_->objectGroupNamed(names::kExitKeys);
    const bool keyed = keyGroup && keyGroup->objects().size() == kExitKeyCount;
    addPickupFields(names::kGems, keyed ? 64 - kExitKeyCount : 64);
    gemFields_ = pickupFields_.size();
    const std::uint64_t gems = gemFields_ == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << gemFields_) - 1;
    requiredPickups_ = options_.collectAll ? gems : 0;
    // A waypoint of its own (a target) needs no keys first.
    if (keyed && !options_.target) {
        addPickupFields(names::kExitKeys, 64);
        requiredPickups_ |= ((std::uint64_t{1} << kExitKeyCount) - 1) << gemFields_;
    }
}

void RouteSearch::addPickupFields(const char* group, std::size_t limit) {
    const eng::TmxObjectGroup* objects = map_->objectGroupNamed(group);
    if (objects == nullptr) return;
    for (const eng::TmxObject& object : objects->objects()) {
        if (pickupFields_.size() >= limit) return;
        const eng::Vec2 at = *placedPoint(&object);
        NavigationField& field = pickupFields_.emplace_back(*map_);
        field.addGoalPoint(at.x, at.y);
        field.compute();
    }
}

std::uint64_t RouteSearch::pickedOf(const BranchEvaluator::Report& report) const {
    const std::uint64_t gems = gemFields_ == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << gemFields_) - 1;
    const std::uint64_t keys = gemFields_ < 64 ? std::uint64_t{report.keys} << gemFields_ : 0;
    return (report.taken & gems) | keys;
}

int RouteSearch::startFrame() const {
    if (!options_.from) return 0;
    if (options_.from->untilFrame > 0) return options_.from->untilFrame;
    return options_.from->events.empty() ? 0 : options_.from->events.back().frame + 1;
}

bool RouteSearch::reachedGoal(const BranchEvaluator::Report& report) const {
    if (options_.target) return report.inTarget;
    return report.cleared && (pickedOf(report) & requiredPickups_) == requiredPickups_;
}

double RouteSearch::scoreOf(const BranchEvaluator::Report& report) const {
    const std::uint64_t remaining = requiredPickups_ & ~pickedOf(report);
    if (remaining != 0) {
        double nearest = kLost;
        for (std::size_t i = 0; i < pickupFields_.size() && i < 64; ++i) {
            if (remaining & (std::uint64_t{1} << i)) {
                nearest = std::min(nearest, finiteOr(pickupFields_[i].distanceAt(report.x, report.y), kLost));
            }
        }
        return std::popcount(remaining) * kPickupCost + nearest;
    }
    const double distance = finiteOr(goalField_->distanceAt(report.x, report.y), kLost);
    return distance - options_.pickupBonus * std::popcount(report.taken);
}

std::vector<RouteSearch::Candidate> RouteSearch::expand(const std::vector<Candidate>& beam,
                                                        const std::vector<BranchEvaluator::Report>& reports,
                                                        int frame) const {
    std::vector<Candidate> children;
    for (const BranchEvaluator::Report& report : reports) {
        // A death, or a clear that is not the goal, ends that run.
        if (report.dead || (report.cleared && !reachedGoal(report))) continue;
        const Candidate& parent = beam[static_cast<std::size_t>(report.run)];
        const HeldControls next = HeldControls::all()[static_cast<std::size_t>(report.choice)];
        Candidate child{parent.run, report, scoreOf(report)};
        for (const Replay::Event& event : parent.run.held.eventsTo(next, frame)) child.run.events.push_back(event);
        child.run.held = next;
        children.push_back(std::move(child));
    }
    return children;
}

// Runs in the same place and motion lead to much the same futures: only the
// best of each goes on, so the beam keeps different ways forward.
std::vector<RouteSearch::Candidate> RouteSearch::keepBest(std::vector<Candidate> children, std::size_t limit) const {
    using Key = std::tuple<int, int, int, int, int, std::uint64_t>;
    std::map<Key, std::size_t> best;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const BranchEvaluator::Report& s = children[i].state;
        const int motion = s.jumping | (s.doubleJumped << 1) | (s.clinging << 2);
        const HeldControls& held = children[i].run.held;
        const int controls = static_cast<int>(held.run) * 2 + (held.jump ? 1 : 0);
        const Key key{static_cast<int>(std::floor(s.x / kSamePlace)), static_cast<int>(std::floor(s.y / kSamePlace)),
                      static_cast<int>(std::lround(s.velocityY / kSameFallSpeed)), motion, controls, pickedOf(s)};
        const auto [slot, added] = best.emplace(key, i);
        if (!added && children[i].score < children[slot->second].score) slot->second = i;
    }
    std::vector<Candidate> kept;
    for (const auto& entry : best) kept.push_back(std::move(children[entry.second]));
    std::stable_sort(kept.begin(), kept.end(), [](const Candidate& a, const Candidate& b) {
        return std::tie(a.score, a.state.run, a.state.choice) < std::tie(b.score, b.state.run, b.state.choice);
    });
    if (kept.size() > limit) kept.resize(limit);
    return kept;
}

// A child that made no input at this decision has nothing to shift. Of the
// others, one is dropped when an input of its, moved a frame, loses what the
// input as made keeps by the end of the lookahead: it dies where the input
// as made does not (or sooner), or it ends more than kShiftSlack tiles
// further from the goal, or a tile or more above or below (a ledge missed,
// a pit fallen into). So is one whose trial was lost with its worker.
std::vector<RouteSearch::Candidate> RouteSearch::keepSteady(const std::vector<Candidate>& beam,
                                                            std::vector<Candidate> children, int frame,
                                                            BranchEvaluator& evaluator) const {
    std::vector<BranchEvaluator::ShiftTask> tasks;
    std::vector<std::size_t> tested;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Candidate& parent = beam[static_cast<std::size_t>(children[i].state.run)];
        if (parent.run.held == children[i].run.held) continue;
        tasks.push_back({parent.run, children[i].state.choice});
        tested.push_back(i);
    }
    if (tasks.empty()) return children;
    const std::vector<BranchEvaluator::ShiftReport> reports =
        evaluator.evaluateShifts(tasks, frame, options_.step + options_.relaxedLookahead);
    using Variants = std::array<std::optional<BranchEvaluator::ShiftReport>, BranchEvaluator::ShiftReport::kVariants>;
    std::vector<Variants> byTask(tasks.size());
    for (const BranchEvaluator::ShiftReport& r : reports) {
        if (r.task < 0 || static_cast<std::size_t>(r.task) >= tasks.size()) continue;
        if (r.variant < 0 || r.variant >= BranchEvaluator::ShiftReport::kVariants) continue;
        byTask[static_cast<std::size_t>(r.task)][static_cast<std::size_t>(r.variant)] = r;
    }
    std::vector<bool> steady(children.size(), true);
    for (std::size_t t = 0; t < tasks.size(); ++t) steady[tested[t]] = survivesShifts(byTask[t]);
    std::vector<Candidate> kept;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (steady[i]) kept.push_back(std::move(children[i]));
    }
    return kept;
}

bool RouteSearch::survivesShifts(
    const std::array<std::optional<BranchEvaluator::ShiftReport>, BranchEvaluator::ShiftReport::kVariants>& variants)
    const {
    for (const auto& v : variants) {
        if (!v) return false;
    }
    const BranchEvaluator::ShiftReport& made = *variants[0];
    const auto scoreAt = [this](const BranchEvaluator::ShiftReport& r) {
        BranchEvaluator::Report end;
        end.x = r.x;
        end.y = r.y;
        end.taken = r.taken;
        end.keys = r.keys;
        end.cleared = r.cleared;
        return r.cleared && reachedGoal(end) ? 0.0 : scoreOf(end);
    };
    const int madeDeath = made.deathFrame > 0 ? made.deathFrame : std::numeric_limits<int>::max();
    const double madeScore = scoreAt(made);
    for (std::size_t i = 1; i < variants.size(); ++i) {
        const BranchEvaluator::ShiftReport& shifted = *variants[i];
        if (!shifted.used) continue;
        if (shifted.deathFrame > 0 && shifted.deathFrame <= madeDeath) return false;
        if (made.deathFrame > 0 || shifted.deathFrame > 0) continue;
        if (shifted.cleared) continue;
        if (scoreAt(shifted) > madeScore + kShiftSlack) return false;
        if (std::abs(shifted.y - made.y) >= map_->tileHeight()) return false;
    }
    return true;
}

Replay RouteSearch::replayOf(const Candidate& candidate, bool withUntil) const {
    Replay replay;
    replay.mapFile = options_.mapFile;
    replay.nega = options_.nega;
    replay.character = options_.character;
    replay.events = candidate.run.events;
    if (withUntil) replay.untilFrame = candidate.state.endFrame;
    return replay;
}

RouteSearch::Candidate RouteSearch::rootCandidate() const {
    Candidate root;
    if (options_.from) root.run.events = options_.from->events;
    root.run.held = HeldControls::after(root.run.events);
    root.state.endFrame = startFrame();
    root.score = kLost;
    return root;
}

// Earliest arrival first; then the better score (more pickups).
void RouteSearch::takeArrivals(const std::vector<Candidate>& children, std::optional<Candidate>& route) const {
    for (const Candidate& c : children) {
        if (!reachedGoal(c.state)) continue;
        if (!route || std::tie(c.state.endFrame, c.score) < std::tie(route->state.endFrame, route->score)) route = c;
    }
}

void RouteSearch::describeEnd(const Candidate& chosen, bool found, bool allDied, Outcome& outcome) const {
    outcome.found = found;
    // A route to the exit ends at the clear; any other stops where it got to.
    outcome.replay = replayOf(chosen, !(found && !options_.target));
    outcome.allDied = allDied;
    outcome.pickupsLeft = std::popcount(requiredPickups_ & ~pickedOf(chosen.state));
    if (found) {
        outcome.distance = 0.0;
    } else if (chosen.score >= kLost) {
        outcome.distance = NavigationField::kUnreachable;
    } else {
        outcome.distance = chosen.score - outcome.pickupsLeft * kPickupCost;
    }
    outcome.frames = chosen.state.endFrame;
}

std::optional<RouteSearch::Outcome> RouteSearch::run(std::string* error) {
    const auto started = std::chrono::steady_clock::now();
    if (!prepare(error)) return std::nullopt;
    const long processors = ::sysconf(_SC_NPROCESSORS_ONLN);
    const int workers = options_.workers > 0 ? options_.workers : static_cast<int>(std::max(1L, processors));
    BranchEvaluator evaluator({options_.mapFile, options_.nega, options_.character}, options_.target, workers);

    Outcome outcome;
    const std::size_t beamWidth = static_cast<std::size_t>(options_.beamWidth);
    std::vector<Candidate> beam{rootCandidate()};
    Candidate closest = beam.front();
    std::optional<Candidate> route;
    for (int frame = startFrame(); frame < options_.maxFrames && !beam.empty() && !route; frame += options_.step) {
        std::vector<BranchEvaluator::Run> runs;
        for (const Candidate& c : beam) runs.push_back(c.run);
        const int window = std::min(options_.step, options_.maxFrames - frame);
        const std::vector<BranchEvaluator::Report> reports = evaluator.evaluate(runs, frame, window);
        if (!evaluator.hasWorkers()) {
            if (error) *error = "the worker processes could not run (fork failed or every worker crashed)";
            return std::nullopt;
        }
        outcome.branches += static_cast<long long>(reports.size());
        for (const BranchEvaluator::Report& r : reports) outcome.simulatedFrames += r.simulatedFrames;
        std::vector<Candidate> children = expand(beam, reports, frame);
        if (options_.relaxed) {
            // Only the best few are tried shifted. Trying further ones when
            // these fail keeps more runs alive, but the ones it keeps tend to
            // need exact frames later on.
            children = keepSteady(beam, keepBest(std::move(children), kRelaxedTrials * beamWidth), frame, evaluator);
        }
        takeArrivals(children, route);
        beam = keepBest(std::move(children), beamWidth);
        if (!beam.empty() && beam.front().score < closest.score) closest = beam.front();
    }
    describeEnd(route ? *route : closest, route.has_value(), !route && beam.empty(), outcome);
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return outcome;
}

} // namespace stagetools
