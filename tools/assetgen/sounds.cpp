/*
 * Renders each named sound effect to 16-bit samples and writes samples out as WAV files.
 * render_sound picks a recipe by file name; the recipe makes a silent Buf, and the add_ functions
 * mix tones, filtered noise and plucks into it by addition, so layers may overlap and their order
 * hardly matters. finish must come last: it filters, fades, scales to a peak level and converts.
 * Because of that scaling, the amplitudes in a recipe only set the balance between its layers,
 * while peak_db sets the level. Noise comes from seeds written into the recipes, and no state is
 * kept between calls.
 */
#include "sounds.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "asset_table.hpp"

namespace wendleby::assetgen {

namespace {

constexpr double R = kSoundRate;
constexpr double PI = 3.14159265358979323846;

// The mixing buffer: mono samples as doubles, starting at zero. Sums may pass 1.0 while layers are
// added, since finish scales them afterwards. At 48 kHz, 0.22 seconds gives 10560 samples.
struct Buf {
    std::vector<double> s;
    explicit Buf(double seconds) : s(static_cast<size_t>(std::lround(seconds * R)), 0.0) {}
    size_t size() const { return s.size(); }
};

// A small deterministic noise source (an LCG), so no run depends on the library's generator.
struct Noise {
    uint32_t state;
    double next() {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on.
        state = state * 1664525u + 1013904223u;
        // Keeps the upper 24 bits, the better mixed ones in such a generator, and maps them to -1
        // up to but not including 1.
        return double(state >> 8) / 8388608.0 - 1.0;
    }
};

// Half a cosine wave from 0 to 1, passing 0.5 at half the attack time. An attack of 0 returns 1 at
// once, which also avoids dividing by zero.
double smooth_attack(double t, double attack) {
    if (attack <= 0.0 || t >= attack) return 1.0;
    return 0.5 - 0.5 * std::cos(PI * t / attack);
}

// A struck or blown tone: partials over a fundamental that may glide, a soft attack, an exponential decay
// (higher partials die faster) and a 6 ms fade at its end.
struct Tone {
    // The recipes fill these fields by position, so reordering them or inserting one silently
    // changes the sounds. Times are in seconds and frequencies in Hz.
    double at = 0.0, dur = 0.3;
    double f0 = 440.0, f1 = 0.0, glide = 0.04;  // f1 0: no glide; glide: time constant in seconds
    double attack = 0.003, decay = 10.0, amp = 0.5;
    // Pairs of frequency ratio and amplitude. The list does not own its elements, so a Tone is
    // meant to be used at once, not stored.
    std::initializer_list<std::pair<double, double>> partials = {{1.0, 1.0}};
    // Depth as a fraction of the pitch (0.01 swings it by 1 percent either way), and rate in Hz.
    double vibrato = 0.0, vib_rate = 5.5;
};

void add_tone(Buf& b, const Tone& t) {
    const size_t start = static_cast<size_t>(std::lround(t.at * R));
    const size_t n = static_cast<size_t>(std::lround(t.dur * R));
    // One running phase per partial, which limits a tone to eight; further partials are ignored.
    double phase[8] = {};
    const double fade = std::min(0.006, t.dur / 3);
    // Whatever would run past the end of the buffer is dropped, so a recipe may start a layer that
    // outlasts its sound.
    for (size_t k = 0; k < n && start + k < b.size(); ++k) {
        const double time = double(k) / R;
        double f = t.f0;
        // Exponential approach to f1: a tone from 110 to 82 Hz with glide 0.05 is at about 92.3 Hz
        // after 0.05 seconds.
        if (t.f1 > 0.0) f = t.f1 + (t.f0 - t.f1) * std::exp(-time / t.glide);
        // The last factor brings the vibrato in over the first quarter second, so a note starts on
        // its plain pitch.
        if (t.vibrato > 0.0) f *= 1.0 + t.vibrato * std::sin(2 * PI * t.vib_rate * time) * std::min(1.0, time * 4);
        double v = 0.0;
        int i = 0;
        for (const auto& [ratio, a] : t.partials) {
            if (i >= 8) break;
            // Adding up phase step by step keeps the wave continuous while f changes; computing
            // sin(2 * PI * f * time) directly would bend the pitch wrongly during a glide.
            phase[i] += 2 * PI * f * ratio / R;
            // The fundamental decays at the given rate, a partial at ratio 2 at 1.6 times that
            // rate.
            v += a * std::sin(phase[i]) * std::exp(-t.decay * (1.0 + 0.6 * (ratio - 1.0)) * time);
            ++i;
        }
        const double left = t.dur - time;
        const double end = left < fade ? 0.5 - 0.5 * std::cos(PI * left / fade) : 1.0;
        b.s[start + k] += v * t.amp * smooth_attack(time, t.attack) * end;
    }
}

// Filtered noise through a state-variable filter whose centre glides from fc0 to fc1.
struct Hiss {
    double at = 0.0, dur = 0.1;
    double attack = 0.002, decay = 30.0, amp = 0.3;
    // q is the damping of the filter, not its resonance: a larger value gives a broader, duller
    // band.
    double fc0 = 1000.0, fc1 = 1000.0, q = 0.7;
    bool lowpass = false;  // else band-pass
    bool swell = false;    // a bell-shaped envelope over the whole length instead of attack and decay
    uint32_t seed = 1;
};

// Mixes in one noise burst. Layers with different seeds get different noise, so they do not simply
// reinforce each other.
void add_hiss(Buf& b, const Hiss& h) {
    const size_t start = static_cast<size_t>(std::lround(h.at * R));
    const size_t n = static_cast<size_t>(std::lround(h.dur * R));
    Noise noise{h.seed};
    double low = 0.0, band = 0.0;
    const double fade = std::min(0.006, h.dur / 3);
    for (size_t k = 0; k < n && start + k < b.size(); ++k) {
        const double time = double(k) / R, u = time / h.dur;
        // Glides by equal ratios rather than equal steps, so both centres must be above 0. From
        // 300 to 1300 Hz the halfway point is about 624 Hz, not 800.
        const double fc = h.fc0 * std::pow(h.fc1 / h.fc0, u);
        // Tuning coefficient of the filter. Capping the centre at a sixth of the sample rate holds
        // f at 1 or below, since this filter turns unstable when f grows too large.
        const double f = 2.0 * std::sin(PI * std::min(fc, R / 6) / R);
        const double in = noise.next();
        // The update order matters: low uses the previous band, high uses the new low, and band
        // then uses that high. low and band carry over to the next sample.
        low += f * band;
        const double high = in - low - h.q * band;
        band += f * high;
        double env;
        if (h.swell) {
            // Zero at both ends and 1 in the middle, so no further fade is needed.
            env = std::pow(std::sin(PI * u), 2.0);
        } else {
            const double left = h.dur - time;
            env = smooth_attack(time, h.attack) * std::exp(-h.decay * time) *
                  (left < fade ? 0.5 - 0.5 * std::cos(PI * left / fade) : 1.0);
        }
        b.s[start + k] += (h.lowpass ? low : band) * env * h.amp;
    }
}

// A plucked string (Karplus-Strong) with a soft, low-passed excitation.
void add_pluck(Buf& b, double at, double freq, double dur, double amp, double damping, uint32_t seed) {
    const size_t start = static_cast<size_t>(std::lround(at * R));
    const size_t n = static_cast<size_t>(std::lround(dur * R));
    // The delay line holds one cycle, rounded to whole samples: 659.25 Hz gives 72.8, so 73, and
    // high notes are tuned more coarsely. At least 2 are needed so that each sample has a
    // different neighbour to average with.
    const size_t period = std::max<size_t>(2, static_cast<size_t>(std::lround(R / freq)));
    std::vector<double> line(period);
    Noise noise{seed};
    // Twice low-passed noise: a felt-tipped pluck rather than a bright one.
    double lp = 0.0, lp2 = 0.0;
    for (double& v : line) {
        lp += 0.2 * (noise.next() - lp);
        lp2 += 0.2 * (lp - lp2);
        // The factor 3 makes up for some of the level lost in the two low-pass steps.
        v = lp2 * 3.0;
    }
    const double fade = std::min(0.008, dur / 3);
    size_t i = 0;
    for (size_t k = 0; k < n && start + k < b.size(); ++k) {
        const size_t j = (i + 1) % period;
        const double out = line[i];
        // Averaging neighbours on each trip round the line wears away the high frequencies first,
        // and damping just under 1 drains the rest. High notes go round more often per second, so
        // they die sooner at the same damping.
        line[i] = damping * 0.5 * (line[i] + line[j]);
        i = j;
        const double time = double(k) / R, left = dur - time;
        const double env = smooth_attack(time, 0.004) * (left < fade ? 0.5 - 0.5 * std::cos(PI * left / fade) : 1.0);
        b.s[start + k] += out * amp * env;
    }
}

// A wooden knock: a short tone with the inharmonic partials of a struck bar, and a soft click of noise.
void add_knock(Buf& b, double at, double freq, double amp, double decay, uint32_t seed) {
    // The pitch sags by 3 percent just after the strike. The tone lasts at most 0.25 seconds,
    // however slow the decay.
    add_tone(b, {at, 0.25, freq, freq * 0.97, 0.03, 0.0015, decay, amp, {{1.0, 1.0}, {2.76, 0.28}, {5.4, 0.06}}});
    add_hiss(b, {at, 0.03, 0.0008, 140.0, amp * 0.35, freq * 3.0, freq * 2.0, 1.2, false, false, seed});
}

// A warm chime: a bell tone with a soft strike.
void add_chime(Buf& b, double at, double freq, double amp, double dur = 0.6, double decay = 5.0) {
    // The 0.0 for f1 turns the glide off, so the 0.04 after it has no effect.
    add_tone(b, {at, dur, freq, 0.0, 0.04, 0.004, decay, amp, {{1.0, 1.0}, {2.0, 0.32}, {3.01, 0.12}, {4.17, 0.05}}});
}

// Soft-clips, warms with a gentle low-pass, scales the peak to `peak_db` dBFS and fades both ends, so the
// first and last samples are 0.
std::vector<int16_t> finish(Buf& b, double peak_db, double lowpass_hz = 7000.0, double tail_fade = 0.012) {
    if (lowpass_hz > 0.0) {
        // Two one-pole passes: a gentle 12 dB per octave roll-off above the corner.
        const double a = 1.0 - std::exp(-2 * PI * lowpass_hz / R);
        double y = 0.0, y2 = 0.0;
        for (double& v : b.s) {
            y += a * (v - y);
            y2 += a * (y - y2);
            v = y2;
        }
    }
    const size_t n = b.size();
    // Fades take at most a quarter of the sound each, so they cannot meet in a very short buffer.
    // With fewer than 4 samples both are 0 and the loops, with their divisions, are skipped.
    const size_t head = std::min<size_t>(static_cast<size_t>(0.003 * R), n / 4);
    const size_t tail = std::min<size_t>(static_cast<size_t>(tail_fade * R), n / 4);
    for (size_t i = 0; i < head; ++i) b.s[i] *= 0.5 - 0.5 * std::cos(PI * double(i) / double(head));
    for (size_t i = 0; i < tail; ++i) b.s[n - 1 - i] *= 0.5 - 0.5 * std::cos(PI * double(i) / double(tail));
    double peak = 0.0;
    for (double v : b.s) peak = std::max(peak, std::abs(v));
    // Measured after filtering and fading, since both lower the peak. At -3 dB the loudest sample
    // becomes about 0.708, or 23197 as an integer; a silent buffer gets gain 0 instead of a
    // division by zero.
    const double gain = peak > 0.0 ? std::pow(10.0, peak_db / 20.0) / peak : 0.0;
    std::vector<int16_t> out(n);
    for (size_t i = 0; i < n; ++i) {
        const double v = std::clamp(b.s[i] * gain, -1.0, 1.0);
        out[i] = static_cast<int16_t>(std::lround(v * 32767.0));
    }
    // front and back need a non-empty vector, hence the test.
    if (n > 0) out.front() = out.back() = 0;
    return out;
}

// --- the sounds ---

std::vector<int16_t> hand(bool heavy) {
    // The heavy variant lasts longer, is pitched lower and adds a sinking 110 Hz body under the
    // knock.
    Buf b(heavy ? 0.34 : 0.22);
    if (heavy) {
        add_knock(b, 0.0, 196.0, 0.9, 16.0, 11);
        add_tone(b, {0.0, 0.3, 110.0, 82.0, 0.05, 0.002, 12.0, 0.7, {{1.0, 1.0}, {2.0, 0.2}}});
        add_hiss(b, {0.0, 0.06, 0.001, 60.0, 0.35, 500.0, 300.0, 0.8, true, false, 12});
        return finish(b, -2.5, 5000.0);
    }
    add_knock(b, 0.0, 392.0, 0.9, 24.0, 13);
    add_hiss(b, {0.0, 0.03, 0.0008, 120.0, 0.2, 900.0, 600.0, 0.8, true, false, 14});
    return finish(b, -4.0, 7000.0);
}

std::vector<int16_t> lasso(bool heavy) {
    Buf b(heavy ? 0.42 : 0.3);
    if (heavy) {
        // A whoosh: with swell set, attack and decay are ignored, so they are 0. It peaks at 0.15
        // seconds, and the knock comes in at 0.27 as it dies away.
        add_hiss(b, {0.0, 0.3, 0, 0, 0.9, 300.0, 1300.0, 0.35, false, true, 21});
        add_knock(b, 0.27, 147.0, 0.8, 14.0, 22);
        add_tone(b, {0.27, 0.15, 98.0, 73.0, 0.04, 0.002, 14.0, 0.5});
        return finish(b, -2.5, 3500.0);
    }
    add_hiss(b, {0.0, 0.2, 0, 0, 0.8, 550.0, 1900.0, 0.35, false, true, 23});
    add_knock(b, 0.18, 294.0, 0.55, 24.0, 24);
    return finish(b, -4.0, 4500.0);
}

std::vector<int16_t> shears(bool heavy) {
    Buf b(heavy ? 0.3 : 0.2);
    const double f = heavy ? 1600.0 : 2000.0;
    // Two snips: the first with a soft attack, the second sharper and 12 percent higher, as when
    // blades close. For the light variant that is 2000, then 2240 Hz.
    for (int i = 0; i < 2; ++i) {
        const double at = i * (heavy ? 0.075 : 0.06);
        add_hiss(b, {at, 0.04, i ? 0.0006 : 0.006, 90.0, 0.55, f * 1.4, f, 2.5, false, false, uint32_t(31 + i)});
        add_tone(b, {at, 0.09, f * (i ? 1.12 : 1.0), 0.0, 0.04, i ? 0.0008 : 0.004, 45.0, 0.22, {{1.0, 1.0}, {2.4, 0.2}}});
    }
    if (heavy) {
        // Starts with the second snip, so this time must follow the heavy spacing above; the light
        // knock at 0.06 does the same.
        add_knock(b, 0.075, 220.0, 0.7, 18.0, 33);
        return finish(b, -3.0, 4500.0);
    }
    add_knock(b, 0.06, 330.0, 0.35, 26.0, 34);
    return finish(b, -3.5, 5000.0);
}

std::vector<int16_t> gloves(bool heavy) {
    Buf b(heavy ? 0.3 : 0.2);
    if (heavy) {
        add_hiss(b, {0.0, 0.09, 0.0012, 45.0, 1.0, 900.0, 450.0, 0.9, true, false, 41});
        add_tone(b, {0.0, 0.26, 120.0, 92.0, 0.05, 0.002, 14.0, 0.8, {{1.0, 1.0}, {1.5, 0.25}}});
        // A second, softer slap 50 ms after the first.
        add_hiss(b, {0.05, 0.07, 0.0012, 60.0, 0.6, 700.0, 400.0, 0.9, true, false, 42});
        return finish(b, -2.5, 4000.0);
    }
    add_hiss(b, {0.0, 0.08, 0.001, 40.0, 1.0, 1500.0, 800.0, 0.9, true, false, 43});
    add_tone(b, {0.0, 0.16, 220.0, 175.0, 0.04, 0.0015, 20.0, 0.9, {{1.0, 1.0}, {1.5, 0.2}}});
    return finish(b, -3.5, 5500.0);
}

std::vector<int16_t> crit() {
    Buf b(0.55);
    add_knock(b, 0.0, 330.0, 0.5, 26.0, 51);
    add_chime(b, 0.01, 987.77, 0.5, 0.5, 7.0);
    // Enters 60 ms after the first chime and ends at 0.54 seconds, just inside the buffer.
    add_chime(b, 0.07, 1318.5, 0.42, 0.47, 8.0);
    return finish(b, -3.0);
}

std::vector<int16_t> execute() {
    Buf b(0.5);
    add_knock(b, 0.0, 131.0, 1.0, 11.0, 61);
    add_tone(b, {0.0, 0.45, 98.0, 55.0, 0.08, 0.002, 8.0, 0.9, {{1.0, 1.0}, {2.0, 0.3}, {3.0, 0.1}}});
    add_hiss(b, {0.0, 0.12, 0.001, 30.0, 0.5, 700.0, 250.0, 0.8, true, false, 62});
    add_chime(b, 0.05, 659.25, 0.25, 0.4, 9.0);
    return finish(b, -2.0, 5000.0);
}

// Plays the notes in turn, `step` seconds apart, each cut to what is left of `len`. The last note
// must therefore start before `len`: with step 0.05 and len 0.22, a second note has 0.17 seconds.
std::vector<int16_t> motif(std::initializer_list<double> notes, double step, double len, double amp, uint32_t seed,
                           bool pluck_voice) {
    Buf b(len);
    double at = 0.0;
    uint32_t s = seed;
    for (double f : notes) {
        if (pluck_voice) {
            // A new seed for each note keeps the plucks from sharing the same noise.
            add_pluck(b, at, f, std::min(0.5, len - at), amp, 0.996, s++);
        } else {
            add_tone(b, {at, std::min(0.45, len - at), f, 0.0, 0.04, 0.002, 7.0, amp, {{1.0, 1.0}, {2.76, 0.16}, {4.0, 0.05}}});
        }
        at += step;
    }
    return finish(b, -3.0);
}

std::vector<int16_t> fever() {
    Buf b(0.8);
    const double notes[] = {523.25, 587.33, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 5; ++i)
        add_tone(b, {i * 0.075, 0.8 - i * 0.075, notes[i], 0.0, 0.04, 0.002, 6.0, 0.45,
                     {{1.0, 1.0}, {2.76, 0.15}, {4.0, 0.05}}});
    // Ends with the other notes: 0.37 + 0.43 makes the full 0.8 seconds.
    add_chime(b, 0.37, 1568.0, 0.2, 0.43, 6.0);
    return finish(b, -3.0);
}

std::vector<int16_t> leader_spawn() {
    Buf b(0.95);
    const double notes[] = {196.0, 246.94, 293.66, 392.0};
    for (int i = 0; i < 4; ++i)
        add_tone(b, {i * 0.14, 0.95 - i * 0.14, notes[i], 0.0, 0.04, 0.02, 3.5, 0.4,
                     {{1.0, 1.0}, {2.0, 0.3}, {3.0, 0.12}}, 0.004, 5.0});
    // Holds a bass note an octave below the first note, 196 Hz.
    add_tone(b, {0.0, 0.5, 98.0, 0.0, 0.04, 0.01, 5.0, 0.5});
    return finish(b, -3.0, 5000.0);
}

// Chimes `step` seconds apart, each ringing to the end of the buffer, so the notes pile up into a
// chord. A smaller decay lets them ring longer.
std::vector<int16_t> chime_run(std::initializer_list<double> notes, double step, double len, double decay,
                               double peak_db) {
    Buf b(len);
    double at = 0.0;
    for (double f : notes) {
        add_chime(b, at, f, 0.45, len - at, decay);
        at += step;
    }
    return finish(b, peak_db);
}

std::vector<int16_t> dog() {
    Buf b(0.34);
    // A woof: a low voiced tone falling in pitch, through a soft formant, with a breath of noise.
    add_tone(b, {0.0, 0.2, 330.0, 190.0, 0.06, 0.012, 9.0, 0.7,
                 {{1.0, 1.0}, {2.0, 0.55}, {3.0, 0.35}, {4.0, 0.18}, {5.0, 0.08}}});
    add_hiss(b, {0.0, 0.16, 0.01, 18.0, 0.35, 900.0, 500.0, 0.8, false, false, 71});
    // Starts 30 ms before the first tone ends, so the two join without a gap.
    add_tone(b, {0.17, 0.16, 250.0, 170.0, 0.05, 0.01, 14.0, 0.35, {{1.0, 1.0}, {2.0, 0.4}, {3.0, 0.2}}});
    return finish(b, -3.0, 2600.0);
}

std::vector<int16_t> cat() {
    Buf b(0.5);
    // A mew: rising, then falling, with a little vibrato.
    Tone rise{0.0, 0.22, 560.0, 860.0, 0.07, 0.03, 3.0, 0.6, {{1.0, 1.0}, {2.0, 0.35}, {3.0, 0.12}}, 0.01, 6.0};
    add_tone(b, rise);
    // Overlaps the rise by 20 ms and starts at 860 Hz, the pitch the rise is approaching (about
    // 843 Hz by then, vibrato aside), so the two fade into one another as one voice.
    Tone fall{0.2, 0.3, 860.0, 600.0, 0.1, 0.02, 5.0, 0.55, {{1.0, 1.0}, {2.0, 0.3}, {3.0, 0.1}}, 0.012, 6.0};
    add_tone(b, fall);
    return finish(b, -3.5, 4000.0);
}

void add_chirp(Buf& b, double at, double f0, double f1, double dur, double amp) {
    // Tying the glide to the length makes a chirp of any length cover about 92 percent of its
    // interval: 2400 to 3300 Hz ends near 3226.
    add_tone(b, {at, dur, f0, f1, dur / 2.5, 0.012, 14.0, amp, {{1.0, 1.0}, {2.0, 0.08}}});
}

std::vector<int16_t> chirp() {
    Buf b(0.3);
    add_chirp(b, 0.0, 2400.0, 3300.0, 0.08, 0.6);
    add_chirp(b, 0.11, 2600.0, 3600.0, 0.09, 0.5);
    return finish(b, -4.0, 6500.0, 0.02);
}

std::vector<int16_t> birds() {
    Buf b(3.2);
    // One noise stream decides pitch, number of calls, loudness and pauses, so adding, removing or
    // reordering a draw changes the rest of the recording.
    Noise n{81};
    double at = 0.05;
    while (at < 2.9) {
        const double base = 2000.0 + 1200.0 * (n.next() * 0.5 + 0.5);
        // Maps the draw to 0 up to but not including 1, which gives 2, 3 or 4 calls.
        const int calls = 2 + int((n.next() * 0.5 + 0.5) * 3);
        // The limit on `at` lets the last 0.07 second chirp end by about 3.02, well before the 3.2
        // second end.
        for (int i = 0; i < calls && at < 2.95; ++i) {
            add_chirp(b, at, base, base * 1.35, 0.07, 0.35 + 0.15 * n.next());
            // Longer than one chirp, so calls within a phrase do not overlap.
            at += 0.09;
        }
        at += 0.18 + 0.3 * (n.next() * 0.5 + 0.5);
    }
    return finish(b, -4.0, 6500.0, 0.05);
}

std::vector<int16_t> wind() {
    Buf b(10.0);
    // Low-passed noise whose colour and strength wander slowly; it rises from silence and settles back.
    Noise n{91};
    double low = 0.0, band = 0.0;
    const size_t len = b.size();
    for (size_t k = 0; k < len; ++k) {
        // The 10.0 must match the buffer length. It keeps u below 1 and the sine under the
        // fractional power below from going negative, which would give NaN.
        const double t = double(k) / R, u = t / 10.0;
        // Two slow waves of unrelated rates keep gusts from repeating evenly. The value stays
        // between 0.2 and 1.0, so fc moves between 372 and 580 Hz.
        const double gust = 0.6 + 0.25 * std::sin(2 * PI * 0.23 * t) + 0.15 * std::sin(2 * PI * 0.57 * t + 1.3);
        const double fc = 320.0 + 260.0 * gust;
        const double f = 2.0 * std::sin(PI * fc / R);
        low += f * band;
        const double high = n.next() - low - 1.1 * band;
        band += f * high;
        const double env = std::pow(std::sin(PI * u), 1.5);
        // gust acts twice, on the cutoff and on the level, so stronger wind is also brighter.
        b.s[k] = (0.7 * low + 0.3 * band) * env * gust;
    }
    return finish(b, -4.0, 2000.0, 0.2);
}

std::vector<int16_t> click() {
    Buf b(0.07);
    add_tone(b, {0.0, 0.07, 1320.0, 0.0, 0.04, 0.003, 70.0, 0.8, {{1.0, 1.0}, {2.3, 0.2}}});
    add_hiss(b, {0.0, 0.012, 0.002, 300.0, 0.2, 2600.0, 2200.0, 1.5, false, false, 101});
    return finish(b, -6.0, 9000.0, 0.008);
}

std::vector<int16_t> countdown() {
    Buf b(0.09);
    add_tone(b, {0.0, 0.09, 1046.5, 0.0, 0.04, 0.0008, 55.0, 0.8, {{1.0, 1.0}, {2.76, 0.15}}});
    return finish(b, -8.0, 7000.0, 0.01);
}

std::vector<int16_t> gate() {
    Buf b(0.4);
    // A wooden latch: the bar lifts with a knock, then drops home with a second, deeper one.
    add_knock(b, 0.0, 523.0, 0.5, 30.0, 111);
    add_hiss(b, {0.02, 0.06, 0.002, 40.0, 0.25, 1500.0, 900.0, 1.2, false, false, 112});
    add_knock(b, 0.1, 247.0, 0.9, 18.0, 113);
    // Sounds with the second knock, about an octave below it, to give the drop weight.
    add_tone(b, {0.1, 0.25, 123.0, 0.0, 0.04, 0.002, 16.0, 0.4});
    return finish(b, -3.5, 6000.0);
}

std::vector<int16_t> pickup() {
    Buf b(0.25);
    add_pluck(b, 0.0, 659.25, 0.25, 0.7, 0.993, 121);
    // Starts on the pitch of the pluck and slides up towards 700 Hz, which gives the pickup its
    // lift.
    add_tone(b, {0.0, 0.2, 659.25, 700.0, 0.05, 0.002, 16.0, 0.3});
    return finish(b, -4.0);
}

std::vector<int16_t> bag() {
    Buf b(0.45);
    const double notes[] = {523.25, 659.25, 783.99};
    // Start and length add up to 0.45, so the strings ring to the end together.
    for (int i = 0; i < 3; ++i) add_pluck(b, i * 0.06, notes[i], 0.45 - i * 0.06, 0.6, 0.994, uint32_t(131 + i));
    add_knock(b, 0.0, 262.0, 0.35, 22.0, 134);
    return finish(b, -3.0);
}

}  // namespace

// Matches on the last part of the path only and renders afresh on each call. A new sound needs a
// line here, or the result is empty.
std::vector<int16_t> render_sound(std::string_view path) {
    // Without a slash, rfind returns npos, and adding 1 wraps it to 0, so the whole path is the
    // name.
    const std::string_view name = path.substr(path.rfind('/') + 1);
    if (name == "sfx_hand_light.wav") return hand(false);
    if (name == "sfx_hand_heavy.wav") return hand(true);
    if (name == "sfx_lasso_light.wav") return lasso(false);
    if (name == "sfx_lasso_heavy.wav") return lasso(true);
    if (name == "sfx_shears_light.wav") return shears(false);
    if (name == "sfx_shears_heavy.wav") return shears(true);
    if (name == "sfx_gloves_light.wav") return gloves(false);
    if (name == "sfx_gloves_heavy.wav") return gloves(true);
    if (name == "sfx_crit.wav") return crit();
    if (name == "sfx_execute.wav") return execute();
    if (name == "sfx_fever.wav") return fever();
    if (name == "sfx_leader_spawn.wav") return leader_spawn();
    if (name == "sfx_leader_clear.wav") return chime_run({783.99, 987.77, 1174.66, 1568.0}, 0.08, 0.9, 4.5, -3.0);
    if (name == "sfx_unseal.wav") return chime_run({659.25, 830.61, 987.77, 1318.5}, 0.11, 0.9, 3.8, -3.5);
    if (name == "sfx_upgrade.wav") return chime_run({783.99, 1174.66}, 0.09, 0.55, 6.0, -3.5);
    if (name == "sfx_equip.wav") return motif({392.0, 587.33}, 0.07, 0.4, 0.6, 141, true);
    if (name == "sfx_toggle_on.wav") return motif({523.25, 783.99}, 0.05, 0.22, 0.6, 151, true);
    if (name == "sfx_toggle_off.wav") return motif({659.25, 440.0}, 0.05, 0.22, 0.6, 161, true);
    if (name == "sfx_bag.wav") return bag();
    if (name == "sfx_rare.wav") return chime_run({783.99, 987.77, 1174.66}, 0.07, 0.7, 5.0, -3.0);
    if (name == "sfx_record.wav") return chime_run({523.25, 659.25, 783.99, 1046.5}, 0.1, 0.95, 3.6, -3.0);
    if (name == "sfx_dog.wav") return dog();
    if (name == "sfx_cat.wav") return cat();
    if (name == "amb_chirp.wav") return chirp();
    if (name == "pickup.wav") return pickup();
    if (name == "click.wav") return click();
    if (name == "finish.wav") return motif({392.0, 493.88, 587.33, 783.99}, 0.09, 0.8, 0.55, 171, true);
    if (name == "countdown.wav") return countdown();
    if (name == "gate.wav") return gate();
    if (name == "amb_wind.wav") return wind();
    if (name == "birds.wav") return birds();
    return {};
}

bool write_wav(const std::string& file, const std::vector<int16_t>& samples, int rate) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    // Two bytes per sample: 10560 samples give 21120 bytes.
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    const auto u32 = [&](uint32_t v) {
        // Writes the lowest byte first, as WAV requires, whatever the byte order of the machine.
        const unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        std::fwrite(b, 1, 4, f);
    };
    const auto u16 = [&](uint16_t v) {
        const unsigned char b[2] = {uint8_t(v), uint8_t(v >> 8)};
        std::fwrite(b, 1, 2, f);
    };
    std::fwrite("RIFF", 1, 4, f);
    // The size of everything after this field: 36 header bytes plus the samples.
    u32(36 + data);
    std::fwrite("WAVEfmt ", 1, 8, f);
    // Length of the format block that follows, up to the bits per sample.
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(uint32_t(rate));
    // Bytes per second, then bytes per sample frame and bits per sample; all three follow from
    // 16-bit mono and must change together.
    u32(uint32_t(rate) * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(data);
    // The cast keeps the bit pattern, so negative samples come out in two's complement.
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    // The stream's error flag stays set, so one test here covers all the writes above.
    const bool ok = std::ferror(f) == 0;
    // fclose stands first so the file is closed even after a failed write; it can also fail itself
    // while flushing. On failure a partial file may remain.
    return std::fclose(f) == 0 && ok;
}

}  // namespace wendleby::assetgen
