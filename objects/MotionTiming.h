#pragma once

#include <array>
#include <cstddef>

// The timing of the hazards' motion as plain values, stepped by the stage
// clock. The arithmetic is the engine's action timing to the bit (an interval
// ends within 1e-5 s of its length; a sequence places its legs by start
// time; a loop carries the time past its end into the next round), so the
// motion matches, frame for frame, what the hazards did as action timelines.
namespace motion {

// How close to its end an interval counts as finished (as the engine's).
inline constexpr float kEndTolerance = 1e-5f;

// One timed interval: its progress as the engine's ActionInterval counts it.
class Interval {
public:
    Interval() = default;
    explicit Interval(float length) : length_(length > 0.0f ? length : 0.0f) {}

    void restart() {
        elapsed_ = 0.0f;
        done_ = false;
    }
    // Adds dt and gives the progress, 1 exactly at the end.
    float advance(float dt) {
        elapsed_ += dt;
        if (elapsed_ >= length_ - kEndTolerance) {
            done_ = true;
            return 1.0f;
        }
        return elapsed_ / length_;
    }
    bool done() const { return done_; }
    float length() const { return length_; }
    // The time past the end, once done.
    float overshoot() const {
        const float over = elapsed_ - length_;
        return done_ && over > 0.0f ? over : 0.0f;
    }

private:
    float length_ = 0.0f;
    float elapsed_ = 0.0f;
    bool done_ = false;
};

// Legs run one after the other, as the engine's Sequence places them. `Legs`
// is told when a leg begins, where it is (progress in [0, 1), legs of some
// length only) and when it ends; a leg of length 0 is an instant.
//   void begin(std::size_t leg);
//   void at(std::size_t leg, float progress);
//   void end(std::size_t leg);
template <std::size_t N>
class LegSequence {
public:
    LegSequence() = default;
    explicit LegSequence(const std::array<float, N>& lengths) {
        float total = 0.0f;
        for (std::size_t i = 0; i < N; ++i) {
            lengths_[i] = lengths[i] > 0.0f ? lengths[i] : 0.0f;
            starts_[i] = total;
            total += lengths_[i];
        }
        interval_ = Interval(total);
    }

    void restart() {
        interval_.restart();
        current_ = 0;
        currentBegun_ = false;
    }
    template <typename Legs>
    void advance(float dt, Legs& legs) {
        place(interval_.advance(dt), legs);
    }
    bool done() const { return interval_.done(); }
    float length() const { return interval_.length(); }
    float overshoot() const { return interval_.overshoot(); }

private:
    template <typename Legs>
    void place(float t, Legs& legs) {
        const bool finishAll = t >= 1.0f;
        const float now = t * interval_.length();
        while (current_ < N) {
            if (!currentBegun_) {
                legs.begin(current_);
                currentBegun_ = true;
            }
            const float start = starts_[current_];
            const float length = lengths_[current_];
            if (finishAll || now >= start + length) {
                legs.end(current_);
                ++current_;
                currentBegun_ = false;
                continue;
            }
            if (length > 0.0f) legs.at(current_, (now - start) / length);
            return;
        }
    }

    std::array<float, N> lengths_{};
    std::array<float, N> starts_{};
    Interval interval_;
    std::size_t current_ = 0;
    bool currentBegun_ = false;
};

// A sequence over and over, the time past each round's end carried into the
// next (at most a few rounds a step, as the engine's forever loop).
template <std::size_t N>
class LegLoop {
public:
    static constexpr int kMaxRoundsPerStep = 4;

    LegLoop() = default;
    explicit LegLoop(const std::array<float, N>& lengths) : sequence_(lengths) {}

    void restart() { sequence_.restart(); }
    template <typename Legs>
    void advance(float dt, Legs& legs) {
        sequence_.advance(dt, legs);
        for (int round = 0; round < kMaxRoundsPerStep; ++round) {
            if (!sequence_.done()) return;
            const float carried = sequence_.overshoot();
            sequence_.restart();
            if (carried <= 0.0f || sequence_.length() <= 0.0f) return;
            sequence_.advance(carried, legs);
        }
    }

private:
    LegSequence<N> sequence_;
};

} // namespace motion
