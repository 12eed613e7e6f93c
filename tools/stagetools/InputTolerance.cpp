/*
 * Measures slack by replaying altered copies of a replay. Both tolerance() and jitter() first run
 * the replay as given, then build moved copies with shifted() and ask clears() for the outcome of
 * each. A rerun that can't be played ends the whole measurement with no report, which keeps it
 * apart from a run that merely fails to clear.
 */
#include "InputTolerance.h"

#include <algorithm>

namespace stagetools {

namespace {

// splitmix64: a small generator whose numbers are the same on every
// platform and library (the jitter's runs must be reproducible by seed).
class JitterRandom {
public:
    explicit JitterRandom(std::uint64_t seed) : state_(seed) {}

    // Unsigned arithmetic wraps around by definition, so the overflowing sums and products come
    // out the same everywhere.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [-range, range].
    int offset(int range) {
        // For range 2 the span is 5: the remainder 0 to 4, less 2, gives -2 to 2. Range 0 gives
        // only 0.
        const std::uint64_t span = 2 * static_cast<std::uint64_t>(range) + 1;
        return static_cast<int>(next() % span) - range;
    }

private:
    std::uint64_t state_;
};

} // namespace

Replay InputTolerance::shifted(const Replay& replay, const std::vector<int>& offsets) {
    Replay moved = replay;
    // Stops at the shorter of the two lists; events without an offset keep their frame.
    for (std::size_t i = 0; i < moved.events.size() && i < offsets.size(); ++i) {
        moved.events[i].frame = std::max(0, moved.events[i].frame + offsets[i]);
    }
    // Has to be stable: a press at 10 and its release at 11 moved to 10 now tie, and an unstable
    // sort could put the release first. An event may also pass others, so an index into the
    // original need not fit the moved copy.
    std::stable_sort(moved.events.begin(), moved.events.end(),
                     [](const Replay::Event& a, const Replay::Event& b) { return a.frame < b.frame; });
    return moved;
}

// An index past the end gives an unchanged copy.
Replay InputTolerance::shifted(const Replay& replay, std::size_t index, int by) {
    std::vector<int> offsets(replay.events.size(), 0);
    if (index < offsets.size()) offsets[index] = by;
    return shifted(replay, offsets);
}

std::optional<bool> InputTolerance::clears(const Replay& replay, std::string* error) {
    const std::optional<ReplayRunner::Result> result = runner_.run(replay, error);
    if (!result) return std::nullopt;
    return result->cleared;
}

// Each shift starts from the original replay, so index i means the same input throughout. An input
// costs one or two reruns: 34 inputs take between 34 and 68.
std::optional<InputTolerance::ToleranceReport> InputTolerance::tolerance(const Replay& replay, int frames,
                                                                         std::string* error) {
    const std::optional<ReplayRunner::Result> original = runner_.run(replay, error);
    if (!original) return std::nullopt;
    ToleranceReport report;
    report.original = *original;
    // Without a clear to lose, a shift would show nothing.
    if (!original->cleared) return report;
    for (std::size_t i = 0; i < replay.events.size(); ++i) {
        bool survives = false;
        for (const int by : {-frames, frames}) {
            const std::optional<bool> cleared = clears(shifted(replay, i, by), error);
            if (!cleared) return std::nullopt;
            ++report.runs;
            if (*cleared) {
                survives = true;
                break;
            }
        }
        if (!survives) report.framePerfect.push_back({i, replay.events[i]});
    }
    return report;
}

std::optional<InputTolerance::JitterReport> InputTolerance::jitter(const Replay& replay, int frames, int runs,
                                                                   std::uint64_t seed, std::string* error) {
    const std::optional<ReplayRunner::Result> original = runner_.run(replay, error);
    if (!original) return std::nullopt;
    JitterReport report;
    report.original = *original;
    JitterRandom random(seed);
    std::vector<int> offsets(replay.events.size());
    for (int run = 0; run < runs; ++run) {
        // One draw per input, in event order, from a single generator. The same seed and replay
        // therefore give the same runs, and asking for more runs leaves the earlier ones as they
        // were.
        for (int& offset : offsets) offset = random.offset(frames);
        const std::optional<bool> cleared = clears(shifted(replay, offsets), error);
        if (!cleared) return std::nullopt;
        ++report.runs;
        report.clears += *cleared ? 1 : 0;
    }
    return report;
}

std::string InputTolerance::describe(const Replay& replay, const ToleranceReport& report) {
    std::string text = "frame-perfect inputs: " + std::to_string(report.framePerfect.size()) + " of " +
                       std::to_string(replay.events.size()) + "\n";
    for (const FramePerfect& input : report.framePerfect) {
        // Inputs are numbered from 1 in the text, so index 0 reads "input 1"; the frame shown is
        // the unshifted one.
        text += "  input " + std::to_string(input.index + 1) + ": " + std::to_string(input.event.frame) + " " +
                (input.event.press ? "press " : "release ") + Replay::controlName(input.event.control) + "\n";
    }
    return text;
}

} // namespace stagetools
