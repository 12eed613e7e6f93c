#pragma once

#include <vector>

#include "Signal.h"

namespace snd {

// The title and stage music "bgm-1.mp3": 32 bars at 120 beats a minute
// (64 seconds) over Am - F - C - G, in four sections: intro, main theme,
// breakdown, main theme again. Everything that rings past the last bar wraps
// round to the first, and the echoes run over the loop twice, so the end
// flows into the start without a seam.
class MusicLoop final {
public:
    static constexpr double kBeatsPerMinute = 120.0;
    static constexpr int kBars = 32;

    static double secondsPerBeat() { return 60.0 / kBeatsPerMinute; }
    static double lengthSeconds() { return kBars * 4 * secondsPerBeat(); }

    Signal render() const;

private:
    struct Note {
        double start; // seconds from the loop's start
        double length;
        double pitch; // MIDI note number
        double velocity;
    };

    // The score.
    std::vector<Note> padNotes() const;
    std::vector<Note> arpNotes() const;
    std::vector<Note> bassNotes() const;
    std::vector<Note> melodyNotes() const;
    std::vector<Note> kicks() const;
    std::vector<Note> claps() const;
    std::vector<Note> hats() const;

    // The instruments; each adds its notes into the buffers, wrapping round.
    void pad(Signal& out, const std::vector<Note>& notes) const;
    void pluck(Signal& out, const std::vector<Note>& notes) const;
    void bass(Signal& out, const std::vector<Note>& notes) const;
    void lead(Signal& out, const std::vector<Note>& notes) const;
    void kick(Signal& out, const std::vector<Note>& notes) const;
    void clap(Signal& out, const std::vector<Note>& notes) const;
    void hat(Signal& out, const std::vector<Note>& notes) const;
    void riser(Signal& out) const;

    static double barStart(int bar);
    static double step(int sixteenths);
};

} // namespace snd
