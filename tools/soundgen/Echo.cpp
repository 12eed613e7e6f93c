/*
 * Adds a bouncing delay or a small room to a loop in place. Both effects read the dry loop, write
 * to separate buffers and swap those in at the end. Their delay lines live through both passes,
 * which is what carries the end of the loop into its start. The room is built from combs and
 * all-passes, each wrapped round one delay line.
 */
#include "Echo.h"

#include <array>
#include <cmath>
#include <vector>

namespace snd {

namespace {

// A ring buffer: read() gives the value written `length` writes ago, so callers read before they
// write. With length 3 the fourth read returns the first write. The length must be at least 1,
// because write() takes a remainder by it.
class DelayLine {
public:
    explicit DelayLine(size_t length) : buffer_(length, 0.0) {}
    double read() const { return buffer_[index_]; }
    void write(double value) {
        buffer_[index_] = value;
        index_ = (index_ + 1) % buffer_.size();
    }

private:
    std::vector<double> buffer_;
    size_t index_ = 0;
};

// A feedback comb with a little damping of the highs in its loop.
class Comb {
public:
    Comb(size_t length, double feedback) : line_(length), feedback_(feedback) {}
    double process(double input) {
        const double out = line_.read();
        // This smoothing passes steady signals whole but the fastest ones at 0.75 / 1.25 = 0.6.
        // With feedback 0.8 the highs therefore return at 0.48 per trip and die first.
        damped_ = out * 0.75 + damped_ * 0.25;
        line_.write(input + damped_ * feedback_);
        return out;
    }

private:
    DelayLine line_;
    double feedback_;
    double damped_ = 0.0;
};

class AllPass {
public:
    explicit AllPass(size_t length) : line_(length) {}
    double process(double input) {
        const double delayed = line_.read();
        const double out = delayed - 0.5 * input;
        line_.write(input + 0.5 * delayed);
        return out;
    }

private:
    DelayLine line_;
};

class Room {
public:
    explicit Room(size_t spread)
        : combs_{Comb(1116 + spread, 0.8), Comb(1188 + spread, 0.8), Comb(1277 + spread, 0.8),
                 Comb(1356 + spread, 0.8)},
          allPasses_{AllPass(556 + spread), AllPass(441 + spread)} {}
    double process(double input) {
        double sum = 0.0;
        for (Comb& comb : combs_) sum += comb.process(input);
        // Averages the four combs so the sum does not grow with their number.
        double out = sum * 0.25;
        for (AllPass& pass : allPasses_) out = pass.process(out);
        return out;
    }

private:
    std::array<Comb, 4> combs_;
    std::array<AllPass, 2> allPasses_;
};

} // namespace

void Echo::pingPong(Signal& loop, double delaySeconds, double feedback, double mix) {
    const size_t delay = static_cast<size_t>(std::llround(delaySeconds * kSampleRate));
    DelayLine toLeft(delay);
    DelayLine toRight(delay);
    const size_t frames = loop.frames();
    std::vector<float> left(frames);
    std::vector<float> right(frames);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < frames; ++i) {
            const double inL = loop.left[i];
            const double inR = loop.right[i];
            const double echoL = toLeft.read();
            const double echoR = toRight.read();
            // Each side's echo feeds the other side: the sound bounces.
            toRight.write(inL * 0.5 + inR * 0.5 + echoL * feedback);
            // Only the right line takes the input. With feedback 0.38, a hit of 1 on both sides
            // echoes right at 1, then left at 0.38, then right at 0.14, each scaled by mix.
            toLeft.write(echoR * feedback);
            left[i] = static_cast<float>(inL + echoL * mix);
            right[i] = static_cast<float>(inR + echoR * mix);
        }
    }
    loop.left = std::move(left);
    loop.right = std::move(right);
}

void Echo::room(Signal& loop, double mix) {
    Room roomL(0);
    // The spread lengthens every delay by 23 samples, so the same mono input rings differently on
    // each side.
    Room roomR(23);
    const size_t frames = loop.frames();
    std::vector<float> left(frames);
    std::vector<float> right(frames);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < frames; ++i) {
            const double in = (loop.left[i] + loop.right[i]) * 0.5;
            left[i] = static_cast<float>(loop.left[i] + roomL.process(in) * mix);
            right[i] = static_cast<float>(loop.right[i] + roomR.process(in) * mix);
        }
    }
    loop.left = std::move(left);
    loop.right = std::move(right);
}

} // namespace snd
