#pragma once

// Band-limited waveforms by phase (0..1), with a polynomial correction at the
// jumps so high notes do not alias into harsh tones.
namespace snd::osc {

double sine(double phase);
double saw(double phase, double increment);
double square(double phase, double increment);
double triangle(double phase);
// Frequency of a MIDI note number (69 = A 440 Hz).
double noteHz(double note);

} // namespace snd::osc
