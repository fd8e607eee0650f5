// The renderer of the built-in music: note events -> five additive sine voices and a noise shaker ->
// edge fades -> clipped 16-bit samples. The compositions themselves are in music_synth_songs.cpp.
#include "audio/music_synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wendleby {

namespace {

// Turns a track name and variant into finished samples. build_cozy_synth_track picks a SynthSong,
// lets its compose function list the notes and passes them to _render_synth_song, which converts
// beats to sample positions and adds each note to one float buffer sized to the song. The struck
// voices share _mix_struck, and they and the flute run through _mix_voice, which handles the
// buffer's edges. Fading and conversion must come last, as they work on the finished sum. Nothing
// is kept between calls.
constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr double RATE = static_cast<double>(SYNTH_RATE);

// Shaker hits: 26 ms of decaying noise.
constexpr int SHAKER_HIT_SAMPLES = 416;
// Peak noise amplitude on the scale where 1.0 is full level, so 0.032 reaches about 1049 of 32767.
constexpr double SHAKER_LEVEL = 0.032;
constexpr double SHAKER_LEVEL_FEVER = 0.042;
constexpr double SHAKER_LEVEL_WALTZ = 0.028;

// Fade lengths in samples at 16 kHz: 220 is 13.75 ms and 7200 is 0.45 s. A looping song gets the
// short tail so that the dip at its seam stays brief.
constexpr int HEAD_FADE_MAX = 220;
constexpr int TAIL_FADE_MAX = 7200;
constexpr int TAIL_FADE_MAX_LOOP = 220;
constexpr double CLIP_LEVEL = 0.94;

// The mix buffer stores 32-bit floats while every sum is formed in double precision.
inline void _accumulate(float& slot, double value) {
    slot = static_cast<float>(static_cast<double>(slot) + value);
}

// The frame every voice shares: walks k = 0 .. duration - 1, wraps or stops at the end of the buffer and
// adds value(k, t) at each index.
template <typename Value>
void _mix_voice(std::span<float> mix, std::int64_t start, std::int64_t duration, bool wrap, Value&& value) {
    const auto n = static_cast<std::int64_t>(mix.size());
    // An empty buffer would otherwise reach index % 0 when wrapping.
    if (n == 0) return;
    for (std::int64_t k = 0; k < duration; ++k) {
        std::int64_t index = start + k;
        if (index >= n) {
            // The index only grows, so once past the end of a buffer that does not wrap, the rest
            // of the note is outside too.
            if (!wrap) break;
            // The remainder, rather than one subtraction, also covers a note longer than the whole
            // buffer.
            index %= n;
        }
        const double t = static_cast<double>(k) / RATE;
        // Evaluated before the skip below on purpose: the flute's callback advances its phase on
        // each call, so samples ahead of the buffer's start must still be counted.
        const double v = value(k, t);
        if (index < 0) continue;
        _accumulate(mix[static_cast<std::size_t>(index)], v);
    }
}

// A struck voice: linear attack from 0, then exp(-decay * t) measured from the note's start.
template <typename Partials>
void _mix_struck(std::span<float> mix, std::int64_t start, std::int64_t duration, double freq, double amp,
                 bool wrap, std::int64_t attack, double decay, Partials&& partials) {
    const double a = static_cast<double>(attack);
    _mix_voice(mix, start, duration, wrap, [&](std::int64_t k, double t) {
        const double p = TWO_PI * freq * static_cast<double>(k) / RATE;
        // The decay clock runs during the attack as well, so the level just after it is slightly
        // under 1: a marimba attack of 176 samples lasts 0.011 s, and exp(-4.2 * 0.011) is about
        // 0.955.
        const double env = k < attack ? static_cast<double>(k) / a : std::exp(-decay * t);
        return partials(p, t) * env * amp;
    });
}

// A fraction of the note, held between 1 and cap. With divisor 4 and cap 176, 8000 samples give
// 176, 100 give 25 and 2 give 1. The minimum of 1 keeps the envelope divisions away from zero.
std::int64_t _clamped_share(std::int64_t duration, std::int64_t divisor, std::int64_t cap) {
    return std::min(cap, std::max<std::int64_t>(1, duration / divisor));
}

}  // namespace

const NoteFrequency NOTE_HZ[34] = {
    {"F2", 87.31},   {"G2", 98.0},   {"A2", 110.0},  {"Bb2", 116.54}, {"B2", 123.47}, {"C3", 130.81},
    {"D3", 146.83},  {"E3", 164.81}, {"F3", 174.61}, {"Fs3", 185.0},  {"G3", 196.0},  {"A3", 220.0},
    {"Bb3", 233.08}, {"B3", 246.94}, {"C4", 261.63}, {"D4", 293.66},  {"E4", 329.63}, {"F4", 349.23},
    {"Fs4", 369.99}, {"G4", 392.0},  {"A4", 440.0},  {"Bb4", 466.16}, {"B4", 493.88}, {"C5", 523.25},
    {"D5", 587.33},  {"E5", 659.25}, {"F5", 698.46}, {"Fs5", 739.99}, {"G5", 783.99}, {"A5", 880.0},
    {"Bb5", 932.33}, {"B5", 987.77}, {"C6", 1046.5}, {"D6", 1174.66},
};

// Exact match only. The table is not fully chromatic, so a name it lacks, such as "Eb4", sounds as
// A4 instead of failing.
double _note_frequency(std::string_view note) {
    for (const NoteFrequency& entry : NOTE_HZ) {
        if (entry.name == note) return entry.hz;
    }
    return 440.0;
}

// _select_synth_song picks entries by position, so the order is fixed. The tempos and beat counts
// are repeated in AudioMgr::_estimate_track_length, and the number of songs per track in
// builtin_count.
const SynthSong SYNTH_SONGS[6] = {
    {"menu_a", &_compose_menu_kalimba, 90.0, 64, ShakerMode::kNone, false},
    {"menu_b", &_compose_menu_flute_box, 86.0, 64, ShakerMode::kNone, false},
    {"day_a", &_compose_day_marimba, 108.0, 64, ShakerMode::kOffBeat, false},
    {"day_b", &_compose_day_flute, 100.0, 64, ShakerMode::kOffBeat, false},
    {"day_c", &_compose_day_waltz, 112.0, 60, ShakerMode::kWaltz, false},
    {"fever", &_compose_fever_dance, 132.0, 32, ShakerMode::kOffBeatWholeSong, true},
};

const SynthSong& _select_synth_song(std::string_view track, int variant) {
    if (track == "menu") return SYNTH_SONGS[variant % 2 == 0 ? 0 : 1];
    if (track == "day") {
        // The remainder of a negative number is negative or zero in C++, so 3 is added and the
        // remainder taken again: variant -1 gives -1 + 3 = 2, the waltz.
        const int slot = ((variant % 3) + 3) % 3;
        return SYNTH_SONGS[2 + slot];
    }
    if (track == "fever") return SYNTH_SONGS[5];
    return SYNTH_SONGS[2];
}

// Callers convert positions counted from the start of the song, so rounding errors do not add up
// from note to note. Half a beat at 108 beats per minute is 4444.44 samples and becomes 4444.
std::int64_t _beats_to_samples(double beats, double tempo) {
    const double seconds_per_beat = 60.0 / tempo;
    return static_cast<std::int64_t>(std::round(beats * seconds_per_beat * RATE));
}

// For menu_a, 64 beats at 90 beats per minute give 682667 samples, about 42.67 s.
int _song_sample_count(const SynthSong& song) {
    return static_cast<int>(_beats_to_samples(static_cast<double>(song.beats), song.tempo));
}

std::vector<NoteEvent> _compose_song(const SynthSong& song) {
    std::vector<NoteEvent> events;
    if (song.compose != nullptr) song.compose(events);
    return events;
}

// Repeats the divisors and caps that the voice mixers pass to _clamped_share themselves. The
// mixers do not call this function, so a changed attack has to be edited in both places.
int _attack_samples(std::string_view voice, int duration) {
    if (voice == "marimba") return static_cast<int>(_clamped_share(duration, 4, 176));
    if (voice == "flute") return static_cast<int>(_clamped_share(duration, 3, 1040));
    if (voice == "pluck") return static_cast<int>(_clamped_share(duration, 5, 96));
    if (voice == "box") return static_cast<int>(_clamped_share(duration, 5, 80));
    if (voice == "bass") return static_cast<int>(_clamped_share(duration, 4, 384));
    return 0;
}

// Must agree with the release computed in _mix_flute_note.
int _flute_release_samples(int duration) {
    return static_cast<int>(_clamped_share(duration, 3, 1360));
}

void _mix_marimba_note(std::span<float> mix, std::int64_t start, std::int64_t duration, double freq,
                       double amp, bool wrap) {
    _mix_struck(mix, start, duration, freq, amp, wrap, _clamped_share(duration, 4, 176), 4.2,
                [](double p, double) {
                    return 0.78 * std::sin(p) + 0.18 * std::sin(2 * p) + 0.04 * std::sin(3 * p);
                });
}

void _mix_pluck_note(std::span<float> mix, std::int64_t start, std::int64_t duration, double freq, double amp,
                     bool wrap) {
    _mix_struck(
        mix, start, duration, freq, amp, wrap, _clamped_share(duration, 5, 96), 5.5, [](double p, double t) {
            // Extra brightness that dies much faster than the note: after 0.1 s b is about 0.25.
            // The third harmonic then vanishes, and the second settles at a weight of 0.2.
            const double b = std::exp(-14.0 * t);
            return 0.72 * std::sin(p) + (0.2 + 0.1 * b) * std::sin(2 * p) + 0.08 * b * std::sin(3 * p);
        });
}

void _mix_musicbox_note(std::span<float> mix, std::int64_t start, std::int64_t duration, double freq,
                        double amp, bool wrap) {
    _mix_struck(
        mix, start, duration, freq, amp, wrap, _clamped_share(duration, 5, 80), 3.4, [](double p, double t) {
            // The overtone two octaves up fades quickly and leaves a purer tone. Even for D6 it
            // lies at 4 * 1174.66 = 4698.64 Hz, below the 8000 Hz limit of the 16 kHz rate.
            return 0.74 * std::sin(p) + 0.16 * std::sin(2 * p) + 0.1 * std::exp(-9.0 * t) * std::sin(4 * p);
        });
}

// The slowest decay of the struck voices: at 1.85 the level halves about every 0.37 s.
void _mix_warm_bass(std::span<float> mix, std::int64_t start, std::int64_t duration, double freq, double amp,
                    bool wrap) {
    _mix_struck(mix, start, duration, freq, amp, wrap, _clamped_share(duration, 4, 384), 1.85,
                [](double p, double) { return 0.85 * std::sin(p) + 0.15 * std::sin(2 * p); });
}

// Holds full level between a linear attack and a linear release instead of decaying. Each takes at
// most a third of a note of three samples or more, so they do not overlap: 4000 samples give an
// attack of 1040 and a release of 1333.
void _mix_flute_note(std::span<float> mix, std::int64_t start, std::int64_t duration, double freq, double amp,
                     bool wrap) {
    const std::int64_t attack = _clamped_share(duration, 3, 1040);
    const std::int64_t release = _clamped_share(duration, 3, 1360);
    const double step = TWO_PI * freq / RATE;
    double phase = 0.0;
    _mix_voice(mix, start, duration, wrap, [&](std::int64_t k, double t) {
        double env = 1.0;
        if (k < attack) {
            env = static_cast<double>(k) / static_cast<double>(attack);
        } else if (k > duration - release) {
            env = static_cast<double>(duration - k) / static_cast<double>(release);
        }
        // Vibrato: none for 0.12 s, then rising to 0.45 % of the pitch at 5.2 Hz.
        const double depth = std::clamp((t - 0.12) * 3.5, 0.0, 1.0) * 0.0045;
        // The pitch changes from sample to sample, so the phase is summed step by step; deriving
        // it from t and the momentary pitch would make the wave jump. This relies on _mix_voice
        // calling in order, once per sample.
        phase += step * (1.0 + depth * std::sin(TWO_PI * 5.2 * t));
        const double partials =
            0.86 * std::sin(phase) + 0.11 * std::sin(2 * phase) + 0.03 * std::sin(3 * phase);
        return partials * env * amp;
    });
}

void _add_shaker(std::span<float> mix, const SynthSong& song, int variant) {
    if (song.shaker == ShakerMode::kNone) return;
    const auto n = static_cast<std::int64_t>(mix.size());
    if (n == 0) return;
    const double level = song.shaker == ShakerMode::kWaltz              ? SHAKER_LEVEL_WALTZ
                         : song.shaker == ShakerMode::kOffBeatWholeSong ? SHAKER_LEVEL_FEVER
                                                                        : SHAKER_LEVEL;
    // The song is walked in half beats: an odd i lies between two beats, an even i is beat i / 2.
    const int steps = 2 * song.beats;
    // Three quarters of the song, counted in half beats: 64 beats have 128 steps and the hits stop
    // before step 96, which is beat 48.
    const int off_beat_limit =
        song.shaker == ShakerMode::kOffBeat ? static_cast<int>(std::floor(1.5 * song.beats)) : steps;
    // A 31-bit linear congruential generator; unsigned 64-bit arithmetic keeps the low bits exact even for
    // seeds from large or negative variants.
    std::uint64_t g = static_cast<std::uint64_t>(1337 + 97 * static_cast<std::int64_t>(variant));
    for (int i = 0; i < steps; ++i) {
        bool hit = false;
        if (song.shaker == ShakerMode::kWaltz) {
            // On whole beats, except the first of each group of three: steps 2 and 4 (beats 1 and
            // 2) sound, step 6 (beat 3) opens the next bar and stays silent.
            hit = i % 2 == 0 && (i / 2) % 3 != 0;
        } else {
            hit = i % 2 == 1 && i < off_beat_limit;
        }
        if (!hit) continue;
        const std::int64_t start = _beats_to_samples(static_cast<double>(i) * 0.5, song.tempo);
        for (int k = 0; k < SHAKER_HIT_SAMPLES; ++k) {
            std::int64_t index = start + k;
            if (index >= n) {
                if (!song.loops) break;
                index %= n;
            }
            // The generator runs on from one hit to the next, so hits do not repeat the same
            // noise. Adding or removing a hit changes the noise of those after it.
            g = (g * 1103515245u + 12345u) & 0x7fffffffu;
            // Maps 0 .. 1999 to -1.0 .. 0.999.
            const double noise = static_cast<double>(g % 2000) / 1000.0 - 1.0;
            const double env = (1.0 - static_cast<double>(k) / SHAKER_HIT_SAMPLES) * level;
            _accumulate(mix[static_cast<std::size_t>(index)], noise * env);
        }
    }
}

// Must run after the notes and the shaker are mixed, because wrapped notes add to the head of the
// buffer. A looping song is faded at both ends too, so its end and its beginning meet at zero.
void _apply_edge_fades(std::span<float> mix, bool loops) {
    const auto n = static_cast<std::int64_t>(mix.size());
    const std::int64_t head = std::min<std::int64_t>(HEAD_FADE_MAX, n / 10);
    for (std::int64_t i = 0; i < head; ++i) {
        float& s = mix[static_cast<std::size_t>(i)];
        s = static_cast<float>(static_cast<double>(s) * (static_cast<double>(i) / static_cast<double>(head)));
    }
    const std::int64_t tail = std::min<std::int64_t>(loops ? TAIL_FADE_MAX_LOOP : TAIL_FADE_MAX, n / 6);
    for (std::int64_t i = 0; i < tail; ++i) {
        float& s = mix[static_cast<std::size_t>(n - 1 - i)];
        s = static_cast<float>(static_cast<double>(s) * (static_cast<double>(i) / static_cast<double>(tail)));
    }
    // The loops above already reach zero at both ends unless the buffer is too short for them:
    // with 5 samples both fade lengths are 0 and only these lines act. The test keeps front() and
    // back() off an empty buffer.
    if (n > 0) {
        mix.front() = 0.0f;
        mix.back() = 0.0f;
    }
}

std::vector<std::int16_t> _to_pcm16(std::span<const float> mix) {
    std::vector<std::int16_t> out(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        // Overlapping notes can add up past full level; they are cut here, so the largest output
        // is 0.94 * 32767, rounded to 30801.
        const double v = std::clamp(static_cast<double>(mix[i]), -CLIP_LEVEL, CLIP_LEVEL);
        const double scaled = std::clamp(std::round(v * 32767.0), -32768.0, 32767.0);
        out[i] = static_cast<std::int16_t>(scaled);
    }
    return out;
}

std::vector<std::uint8_t> SynthBuffer::le_bytes() const {
    std::vector<std::uint8_t> bytes(samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Going through the unsigned type gives the two's complement bits, and shifting makes the
        // result independent of the host's byte order: -2 is 0xFFFE and is stored as FE, FF.
        const auto u = static_cast<std::uint16_t>(samples[i]);
        bytes[2 * i] = static_cast<std::uint8_t>(u & 0xffu);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(u >> 8);
    }
    return bytes;
}

SynthBuffer _render_synth_song(const SynthSong& song, const std::vector<NoteEvent>& events, int variant) {
    const int n = _song_sample_count(song);
    std::vector<float> mix(static_cast<std::size_t>(n), 0.0f);
    // Notes are only added to the buffer, so they may overlap freely. An event with an unknown
    // voice matches no branch and stays silent.
    for (const NoteEvent& e : events) {
        const std::int64_t start = _beats_to_samples(e.start, song.tempo);
        const std::int64_t duration = _beats_to_samples(e.length, song.tempo);
        const double freq = _note_frequency(e.note);
        if (e.voice == "marimba") {
            _mix_marimba_note(mix, start, duration, freq, e.amplitude, song.loops);
        } else if (e.voice == "flute") {
            _mix_flute_note(mix, start, duration, freq, e.amplitude, song.loops);
        } else if (e.voice == "pluck") {
            _mix_pluck_note(mix, start, duration, freq, e.amplitude, song.loops);
        } else if (e.voice == "box") {
            _mix_musicbox_note(mix, start, duration, freq, e.amplitude, song.loops);
        } else if (e.voice == "bass") {
            _mix_warm_bass(mix, start, duration, freq, e.amplitude, song.loops);
        }
    }
    _add_shaker(mix, song, variant);
    _apply_edge_fades(mix, song.loops);

    SynthBuffer out;
    out.samples = _to_pcm16(mix);
    out.loop_mode = song.loops ? SynthLoopMode::kForward : SynthLoopMode::kOff;
    out.loop_begin = 0;
    out.loop_end = n;
    return out;
}

// The variant is used twice, to choose the song and to seed the shaker. Day variants 0 and 3
// therefore play the same notes, but with shaker seeds 1337 and 1628.
SynthBuffer build_cozy_synth_track(std::string_view track, int variant) {
    const SynthSong& song = _select_synth_song(track, variant);
    return _render_synth_song(song, _compose_song(song), variant);
}

}  // namespace wendleby
