/*
 * Composes a looping tune and renders it to a stereo signal. Score methods turn the bar tables
 * into notes timed in seconds, with the section of each bar deciding which parts play. Instrument
 * methods then add those notes into a signal, wrapping tails that run past the end back to the
 * start. render() ties the two together, keeping the arpeggio apart until it has its echo, and
 * shapes the final level.
 */
#include "MusicLoop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "Echo.h"
#include "Filter.h"
#include "Noise.h"
#include "Oscillator.h"

namespace snd {

namespace {

// One chord per bar, four bars round: A minor, F, C, G.
struct Chord {
    int root; // MIDI, bass octave
    std::array<int, 3> tones; // pad octave
};
// The pad tones stay between 55 and 65, so one chord moves to the next in small steps. tones[0] is
// the lowest tone and not always the root: under the C chord it is 55, a G.
constexpr std::array<Chord, 4> kChords = {{
    {45, {57, 60, 64}},
    {41, {57, 60, 65}},
    {48, {55, 60, 64}},
    {43, {55, 59, 62}},
}};

enum class Section { Intro, Main, Breakdown, Reprise };

// Sections start at bars 0, 8, 16 and 24. The melody, the calls and the riser use these bar
// numbers directly, so moving a border means changing them too.
Section sectionOf(int bar) {
    if (bar < 8) return Section::Intro;
    if (bar < 16) return Section::Main;
    if (bar < 24) return Section::Breakdown;
    return Section::Reprise;
}

// Decides whether a bar has four kicks instead of two, claps, and hats on every sixteenth.
bool drumsFull(int bar) {
    const Section s = sectionOf(bar);
    return s == Section::Main || s == Section::Reprise;
}

// The theme, eight bars of (bar, sixteenth, length in sixteenths, note).
constexpr int kTheme[][4] = {
    {0, 0, 4, 76},  {0, 4, 2, 74},  {0, 6, 2, 72},  {0, 8, 4, 69},  {0, 12, 4, 72},
    {1, 0, 2, 69},  {1, 2, 2, 72},  {1, 4, 4, 74},  {1, 8, 2, 72},  {1, 10, 6, 69},
    {2, 0, 4, 67},  {2, 4, 2, 69},  {2, 6, 2, 72},  {2, 8, 6, 76},  {2, 14, 2, 74},
    {3, 0, 4, 74},  {3, 4, 4, 71},  {3, 8, 6, 67},
    {4, 0, 2, 76},  {4, 2, 2, 79},  {4, 4, 4, 81},  {4, 8, 2, 79},  {4, 10, 2, 76}, {4, 12, 4, 74},
    {5, 0, 4, 72},  {5, 4, 2, 74},  {5, 6, 2, 76},  {5, 8, 4, 77},  {5, 12, 4, 76},
    {6, 0, 2, 76},  {6, 2, 2, 74},  {6, 4, 4, 72},  {6, 8, 4, 67},  {6, 12, 4, 72},
    {7, 0, 6, 71},  {7, 6, 2, 74},  {7, 8, 8, 79},
};

// The breakdown's long calls, one per bar.
constexpr int kCalls[8] = {76, 72, 79, 74, 81, 77, 76, 71};

// Four beats a bar at 0.5 seconds a beat. The 0.5 is written out here, so it has to agree with
// secondsPerBeat().
constexpr size_t kLoopFrames = static_cast<size_t>(MusicLoop::kBars * 4 * 0.5 * kSampleRate);

// Rounds each absolute time on its own, so rounding errors do not add up from bar to bar.
size_t frameAt(double seconds) { return static_cast<size_t>(std::llround(seconds * kSampleRate)); }

// Adds a sample at a loop position, wrapping past the end back to the start.
void addAt(Signal& out, size_t frame, double left, double right) {
    // In a loop of 100 frames, frame 103 lands on frame 3. This is how a release from the last bar
    // rings into the first.
    const size_t i = frame % out.frames();
    out.left[i] += static_cast<float>(left);
    out.right[i] += static_cast<float>(right);
}

// Rises in a line, holds at 1 until `length`, then falls in a line to zero at length + release.
// With length 1 and release 0.5, the value at 1.25 is 0.5. Callers must render length + release
// seconds, or the fall is cut short.
double adsr(double t, double length, double attack, double release) {
    const double rise = std::min(1.0, t / attack);
    const double fall = t < length ? 1.0 : std::max(0.0, 1.0 - (t - length) / release);
    return rise * fall;
}

} // namespace

double MusicLoop::barStart(int bar) { return bar * 4 * secondsPerBeat(); }

// Sixteen steps make one bar, so step(16) equals the distance between two barStart() values.
double MusicLoop::step(int sixteenths) { return sixteenths * secondsPerBeat() / 4.0; }

// ---------------------------------------------------------------- score

std::vector<MusicLoop::Note> MusicLoop::padNotes() const {
    std::vector<Note> notes;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[static_cast<size_t>(bar % 4)];
        const double velocity = sectionOf(bar) == Section::Breakdown ? 1.0 : 0.75;
        // Each tone lasts the full bar, and the release in pad() then overlaps the next chord, so
        // the change has no gap.
        for (int tone : chord.tones) notes.push_back({barStart(bar), step(16), static_cast<double>(tone), velocity});
    }
    return notes;
}

std::vector<MusicLoop::Note> MusicLoop::arpNotes() const {
    std::vector<Note> notes;
    // Up through the chord and back, one sixteenth each.
    constexpr int kPattern[8] = {0, 1, 2, 3, 2, 1, 0, 1};
    for (int bar = 0; bar < kBars; ++bar) {
        // Silent for bars 16 to 19; the arpeggio returns at bar 20, halfway through the breakdown.
        if (sectionOf(bar) == Section::Breakdown && bar < 20) continue;
        const Chord& chord = kChords[static_cast<size_t>(bar % 4)];
        for (int s = 0; s < 16; ++s) {
            const int index = kPattern[s % 8];
            // Index 3 is the lowest tone an octave up. With the later + 12, the A minor bar runs
            // 69, 72, 76, 81, 76, 72, 69, 72, twice.
            const int pitch = index == 3 ? chord.tones[0] + 12 : chord.tones[static_cast<size_t>(index)];
            const double accent = (s % 4 == 0) ? 1.0 : 0.7;
            notes.push_back({barStart(bar) + step(s), step(1), static_cast<double>(pitch + 12), accent});
        }
    }
    return notes;
}

std::vector<MusicLoop::Note> MusicLoop::bassNotes() const {
    std::vector<Note> notes;
    for (int bar = 0; bar < kBars; ++bar) {
        const Section section = sectionOf(bar);
        // The first four bars have no bass.
        if (section == Section::Intro && bar < 4) continue;
        const double root = kChords[static_cast<size_t>(bar % 4)].root;
        if (section == Section::Breakdown || section == Section::Intro) {
            // One held root of 14 sixteenths, whose release starts before the next bar's root.
            notes.push_back({barStart(bar), step(14), root, 0.8});
            continue;
        }
        // Off-beat eighths with an octave jump, the driving line of the theme.
        constexpr double kOctaves[8] = {0, 0, 12, 0, 0, 12, 0, 7};
        for (int e = 0; e < 8; ++e) {
            // On root 45 the bar runs 45, 45, 57, 45, 45, 57, 45, 52. Notes are cut to 80 % of an
            // eighth so that repeated roots are heard as separate attacks.
            notes.push_back({barStart(bar) + step(e * 2), step(2) * 0.8, root + kOctaves[e], e % 2 ? 0.75 : 0.95});
        }
    }
    return notes;
}

std::vector<MusicLoop::Note> MusicLoop::melodyNotes() const {
    std::vector<Note> notes;
    // The theme is eight bars long, so these starts fill the main section and the reprise exactly.
    for (int first : {8, 24}) {
        for (const auto& n : kTheme) {
            const double start = barStart(first + n[0]) + step(n[1]);
            notes.push_back({start, step(n[2]) * 0.92, static_cast<double>(n[3]), 1.0});
            // The reprise doubles the theme a third below.
            if (first == 24) notes.push_back({start, step(n[2]) * 0.92, static_cast<double>(n[3] - 4), 0.45});
        }
    }
    // The calls take bars 16 to 23, each held for three beats with the fourth left to its release.
    for (int i = 0; i < 8; ++i) notes.push_back({barStart(16 + i), step(12), static_cast<double>(kCalls[i]), 0.8});
    return notes;
}

std::vector<MusicLoop::Note> MusicLoop::kicks() const {
    std::vector<Note> notes;
    for (int bar = 0; bar < kBars; ++bar) {
        const Section section = sectionOf(bar);
        if (section == Section::Breakdown || (section == Section::Intro && bar < 4)) continue;
        // Steps 0, 4, 8 and 12 in a full bar, but only 0 and 8 in bars 4 to 7. The pitch of 0 is a
        // filler, since kick() sweeps its own frequency.
        const int every = drumsFull(bar) ? 4 : 8;
        for (int s = 0; s < 16; s += every) notes.push_back({barStart(bar) + step(s), 0.3, 0.0, 1.0});
    }
    return notes;
}

std::vector<MusicLoop::Note> MusicLoop::claps() const {
    std::vector<Note> notes;
    for (int bar = 0; bar < kBars; ++bar) {
        if (!drumsFull(bar)) continue;
        // Sixteenths 4 and 12 are the second and fourth beats.
        for (int s : {4, 12}) notes.push_back({barStart(bar) + step(s), 0.2, 0.0, 1.0});
    }
    return notes;
}

std::vector<MusicLoop::Note> MusicLoop::hats() const {
    std::vector<Note> notes;
    for (int bar = 0; bar < kBars; ++bar) {
        const bool full = drumsFull(bar);
        // Hats stay out until bar 22 and then come back on the off-beats alone, together with the
        // riser.
        if (sectionOf(bar) == Section::Breakdown && bar < 22) continue;
        for (int s = 0; s < 16; ++s) {
            // True for sixteenths 2, 6, 10 and 14, midway between beats.
            const bool offBeat = s % 4 == 2;
            if (!full && !offBeat) continue;
            // Length marks an open hat on the off-beats.
            notes.push_back({barStart(bar) + step(s), offBeat ? 0.12 : 0.03, 0.0, offBeat ? 0.9 : 0.35});
        }
    }
    return notes;
}

// ---------------------------------------------------------------- instruments

void MusicLoop::pad(Signal& out, const std::vector<Note>& notes) const {
    // Offsets in semitones; the slightly mistuned saws drift against each other and thicken the
    // tone.
    const double detune[3] = {-0.09, 0.0, 0.11};
    for (size_t n = 0; n < notes.size(); ++n) {
        const Note& note = notes[n];
        Filter tone(Filter::Kind::LowPass);
        // The first saw starts at a phase that depends on the note's index, so the tones of a
        // chord do not all start in step.
        double phase[3] = {0.13 * static_cast<double>(n % 7), 0.37, 0.71};
        const double release = 0.9;
        const size_t frames = frameAt(note.length + release);
        const size_t start = frameAt(note.start);
        double increment[3];
        for (int d = 0; d < 3; ++d) increment[d] = osc::noteHz(note.pitch + detune[d]) / kSampleRate;
        for (size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // A slow sweep of the filter breathes with the bar.
            if (i % 64 == 0) tone.set(900.0 + 500.0 * std::sin(t * 1.3 + note.pitch), 0.7);
            double voices[3];
            for (int d = 0; d < 3; ++d) {
                phase[d] += increment[d];
                voices[d] = osc::saw(phase[d], increment[d]);
            }
            const double env = adsr(t, note.length, 0.35, release) * note.velocity * 0.06;
            const double v = tone.process(voices[0] + voices[1] + voices[2]) * env;
            // The sine gives each pitch a fixed place in the stereo field. The two gains always
            // add up to 1.2, so the place does not change the total.
            addAt(out, start + i, v * (0.6 + 0.2 * std::sin(note.pitch)), v * (0.6 - 0.2 * std::sin(note.pitch)));
        }
    }
}

void MusicLoop::pluck(Signal& out, const std::vector<Note>& notes) const {
    for (size_t n = 0; n < notes.size(); ++n) {
        const Note& note = notes[n];
        Filter tone(Filter::Kind::LowPass);
        double phase = 0.0;
        const double hz = osc::noteHz(note.pitch);
        // The note's own length is not used: every pluck gets 0.35 seconds, by which time its
        // envelope is down to about 2 %.
        const size_t frames = frameAt(0.35);
        const size_t start = frameAt(note.start);
        // Neighbouring notes alternate sides. An even index gets gains of 0.65 left and 1.35
        // right.
        const double pan = (n % 2 == 0) ? 0.35 : -0.35;
        for (size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // The cutoff drops from 4800 Hz towards 600, passing about 2150 after 0.05 seconds,
            // which makes the pluck. Setting it every 16 samples saves work.
            if (i % 16 == 0) tone.set(600.0 + 4200.0 * std::exp(-t / 0.05), 1.1);
            phase += hz / kSampleRate;
            const double raw = 0.6 * osc::square(phase, hz / kSampleRate) + 0.4 * osc::saw(phase * 1.003, hz / kSampleRate);
            const double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.09) * note.velocity * 0.07;
            const double v = tone.process(raw) * env;
            addAt(out, start + i, v * (1.0 - pan), v * (1.0 + pan));
        }
    }
}

void MusicLoop::bass(Signal& out, const std::vector<Note>& notes) const {
    for (const Note& note : notes) {
        Filter tone(Filter::Kind::LowPass);
        tone.set(520.0, 0.9);
        double phase = 0.0;
        const double hz = osc::noteHz(note.pitch);
        // The extra 0.06 has to match the release given to adsr() below, so the note reaches zero
        // before it stops.
        const size_t frames = frameAt(note.length + 0.06);
        const size_t start = frameAt(note.start);
        for (size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            phase += hz / kSampleRate;
            // The plain sine carries the fundamental, while the saw adds overtones for the filter
            // to trim.
            const double raw = 0.55 * osc::saw(phase, hz / kSampleRate) + 0.8 * osc::sine(phase);
            const double env = adsr(t, note.length, 0.006, 0.06) * note.velocity * 0.2;
            const double v = tone.process(raw) * env;
            addAt(out, start + i, v, v);
        }
    }
}

void MusicLoop::lead(Signal& out, const std::vector<Note>& notes) const {
    for (const Note& note : notes) {
        Filter tone(Filter::Kind::LowPass);
        tone.set(3200.0, 0.8);
        double phase = 0.0;
        const double release = 0.18;
        const double baseHz = osc::noteHz(note.pitch);
        const size_t frames = frameAt(note.length + release);
        const size_t start = frameAt(note.start);
        for (size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // Vibrato creeps in on the held notes.
            const double vibrato = 0.12 * std::min(1.0, t / 0.4) * std::sin(2.0 * std::numbers::pi * 5.5 * t);
            const double hz = baseHz * (1.0 + vibrato * 0.0578); // a semitone is about 5.9 %
            // Adding up the phase lets the vibrato bend the pitch without a jump in the wave; at
            // full depth the frequency swings by about 0.7 %.
            phase += hz / kSampleRate;
            const double raw = 0.6 * osc::triangle(phase) + 0.35 * osc::square(phase, hz / kSampleRate);
            const double env = adsr(t, note.length, 0.012, release) * note.velocity * 0.11;
            const double v = tone.process(raw) * env;
            addAt(out, start + i, v * 0.9, v);
        }
    }
}

void MusicLoop::kick(Signal& out, const std::vector<Note>& notes) const {
    for (const Note& note : notes) {
        double phase = 0.0;
        const size_t frames = frameAt(note.length);
        const size_t start = frameAt(note.start);
        for (size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // The pitch falls from 140 Hz towards 45, reaching about 80 after 0.03 seconds. That
            // quick drop is the thump.
            const double hz = 45.0 + 95.0 * std::exp(-t / 0.03);
            phase += hz / kSampleRate;
            // After 0.3 seconds the exponential alone would still be at about 15 %, so the second
            // factor fades the last 0.02 seconds to zero and avoids a click.
            const double env = std::exp(-t / 0.16) * std::min(1.0, (note.length - t) / 0.02);
            const double v = std::tanh(1.6 * osc::sine(phase)) * env * note.velocity * 0.42;
            addAt(out, start + i, v, v);
        }
    }
}

void MusicLoop::clap(Signal& out, const std::vector<Note>& notes) const {
    // One noise source runs on through all the notes, so each clap takes a fresh stretch of it.
    Noise noise(77);
    for (const Note& note : notes) {
        Filter tone(Filter::Kind::BandPass);
        tone.set(1600.0, 0.9);
        const size_t frames = frameAt(note.length);
        const size_t start = frameAt(note.start);
        for (size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // Three quick hand slaps, then the room.
            const double slaps = t < 0.03 ? std::exp(-std::fmod(t, 0.01) / 0.003) : 0.0;
            // The slaps restart at 0, 0.01 and 0.02 seconds. The tail comes in with the third,
            // already at about 72 % of its curve.
            const double env = 0.6 * slaps + std::exp(-t / 0.06) * (t >= 0.02 ? 1.0 : 0.0);
            const double v = tone.process(noise.next()) * env * note.velocity * 0.22;
            addAt(out, start + i, v * 0.95, v);
        }
    }
}

void MusicLoop::hat(Signal& out, const std::vector<Note>& notes) const {
    Noise noise(91);
    for (size_t n = 0; n < notes.size(); ++n) {
        const Note& note = notes[n];
        Filter tone(Filter::Kind::HighPass);
        tone.set(7500.0, 0.8);
        // Length sets the decay here, not the end. Three lengths are six decay times, which leaves
        // about 0.25 % at the cut; an open hat of 0.12 rings for 0.36 seconds.
        const size_t frames = frameAt(note.length * 3.0);
        const size_t start = frameAt(note.start);
        const double pan = (n % 2 == 0) ? 0.2 : -0.2;
        for (size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            const double env = std::exp(-t / (note.length * 0.5)) * note.velocity * 0.07;
            const double v = tone.process(noise.next()) * env;
            addAt(out, start + i, v * (1.0 - pan), v * (1.0 + pan));
        }
    }
}

// Rushing noise over the breakdown's last two bars, into the reprise.
void MusicLoop::riser(Signal& out) const {
    Noise noise(123);
    Filter tone(Filter::Kind::BandPass);
    const double start = barStart(22);
    const double length = barStart(24) - start;
    const size_t frames = frameAt(length);
    for (size_t i = 0; i < frames; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(frames);
        // Cutoff and level both follow u squared, so most of the rise comes late: halfway through,
        // the cutoff is 1800 Hz of a final 6300 and the level is a quarter.
        if (i % 16 == 0) tone.set(300.0 + 6000.0 * u * u, 1.5);
        const double v = tone.process(noise.next()) * u * u * 0.12;
        addAt(out, frameAt(start) + i, v, v);
    }
}

Signal MusicLoop::render() const {
    Signal dry = Signal::stereo(lengthSeconds());
    // Forces the exact frame count, whatever lengthSeconds() rounds to, because the loops below
    // index both signals up to kLoopFrames.
    dry.left.resize(kLoopFrames);
    dry.right.resize(kLoopFrames);
    Signal arp = Signal::stereo(lengthSeconds());
    arp.left.resize(kLoopFrames);
    arp.right.resize(kLoopFrames);

    pad(dry, padNotes());
    // The arpeggio has its own signal because the echo treats all of the signal it is given.
    pluck(arp, arpNotes());
    bass(dry, bassNotes());
    lead(dry, melodyNotes());
    kick(dry, kicks());
    clap(dry, claps());
    hat(dry, hats());
    riser(dry);

    // The arpeggio bounces in a tempo echo; everything gets a little room.
    Echo::pingPong(arp, step(3), 0.38, 0.35);
    // Joined only after the echo, so the other parts do not bounce, but before the room, which
    // they all share.
    for (size_t i = 0; i < kLoopFrames; ++i) {
        dry.left[i] += arp.left[i];
        dry.right[i] += arp.right[i];
    }
    Echo::room(dry, 0.16);
    for (size_t i = 0; i < kLoopFrames; ++i) {
        // tanh rounds off peaks where many parts meet and keeps samples within -1 and 1. It
        // follows the room so that the reverb's peaks are caught too, and normalise() then sets
        // the final level.
        dry.left[i] = static_cast<float>(std::tanh(dry.left[i] * 1.1));
        dry.right[i] = static_cast<float>(std::tanh(dry.right[i] * 1.1));
    }
    dry.normalise(0.89);
    return dry;
}

} // namespace snd
