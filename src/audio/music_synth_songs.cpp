// The six built-in compositions, frozen as data. Each routine lays its four-bar chord cycle out as bass
// and plucked accompaniment, then adds its melodic layers (themes, echoes, doublings and the coda).
#include <array>

#include "audio/music_synth.hpp"

namespace wendleby {

namespace {

// One melodic note: start and length in beats.
struct Tone {
    double start;
    std::string_view note;
    double length;
};

using Arpeggio = std::array<std::string_view, 4>;

// A bar of a 4/4 accompaniment: the bass root, the bass note on the bar's third beat (if the song has one)
// and the notes of the plucked arpeggio.
struct Bar {
    std::string_view bass;
    std::string_view bass_on_three;
    Arpeggio arpeggio;
};

void _add(std::vector<NoteEvent>& events, double start, std::string_view voice, std::string_view note,
          double length, double amp) {
    events.push_back(NoteEvent{start, std::string(voice), std::string(note), length, amp});
}

template <std::size_t N>
void _add_melody(std::vector<NoteEvent>& events, const std::array<Tone, N>& tones, std::string_view voice,
                 double amp, double shift = 0.0) {
    for (const Tone& t : tones) _add(events, t.start + shift, voice, t.note, t.length, amp);
}

// ---------------------------------------------------------------------------------------------------------
// Menu A: C major, 90 bpm. Chords C, A minor, F, G.

constexpr std::array<Bar, 4> MENU_A_BARS = {{
    {"C3", "", {"C4", "E4", "G4", "E4"}},
    {"A2", "", {"A3", "C4", "E4", "C4"}},
    {"F2", "", {"F3", "A3", "C4", "A3"}},
    {"G2", "", {"G3", "B3", "D4", "B3"}},
}};

// Theme A on the marimba: rises to G5, walks down through A minor, climbs the F chord and settles on G4.
constexpr std::array<Tone, 14> MENU_A_THEME_A = {{
    {0.0, "E5", 1.0},
    {1.0, "G5", 1.0},
    {2.0, "E5", 1.5},
    {3.5, "D5", 0.8},
    {4.0, "C5", 1.5},
    {5.5, "B4", 1.0},
    {6.5, "A4", 1.5},
    {8.0, "A4", 1.0},
    {9.0, "C5", 1.0},
    {10.0, "F5", 1.2},
    {11.25, "E5", 0.8},
    {12.0, "D5", 1.5},
    {13.5, "B4", 1.0},
    {14.5, "G4", 1.6},
}};

// Theme B on the flute, long notes around the top of the range.
constexpr std::array<Tone, 8> MENU_A_THEME_B = {{
    {16.0, "E5", 1.9},
    {18.0, "G5", 1.9},
    {20.0, "A5", 2.2},
    {22.5, "E5", 1.4},
    {24.0, "F5", 1.9},
    {26.0, "A5", 1.9},
    {28.0, "G5", 1.9},
    {30.0, "D5", 2.2},
}};

// The coda on the music box, drifting down to C5.
constexpr std::array<Tone, 5> MENU_A_CODA = {{
    {49.0, "G5", 1.8},
    {52.0, "E5", 1.8},
    {55.0, "C5", 1.8},
    {58.0, "D5", 1.8},
    {60.0, "C5", 1.8},
}};

// ---------------------------------------------------------------------------------------------------------
// Menu B: G major, 86 bpm. Chords G, E minor, C, D.

constexpr std::array<Bar, 4> MENU_B_BARS = {{
    {"G2", "", {"G3", "B3", "D4", "B3"}},
    {"E3", "", {"E4", "G4", "B4", "G4"}},
    {"C3", "", {"C4", "E4", "G4", "E4"}},
    {"D3", "", {"D4", "Fs4", "A4", "Fs4"}},
}};

// The flute theme: climbs from B4 to G5 and falls back to A4 over the D chord.
constexpr std::array<Tone, 8> MENU_B_FLUTE_THEME = {{
    {0.0, "B4", 1.9},
    {2.0, "D5", 1.9},
    {4.0, "E5", 1.9},
    {6.0, "G5", 1.9},
    {8.0, "E5", 1.9},
    {10.0, "C5", 1.9},
    {12.0, "D5", 2.2},
    {14.5, "A4", 1.4},
}};

// The music-box answer: each half opens with three rising notes.
constexpr std::array<Tone, 10> MENU_B_BOX_ANSWER = {{
    {16.0, "G5", 1.0},
    {17.0, "A5", 1.0},
    {18.0, "B5", 1.6},
    {20.0, "G5", 1.4},
    {21.5, "E5", 1.6},
    {24.0, "D5", 1.0},
    {25.0, "E5", 1.0},
    {26.0, "G5", 1.6},
    {28.0, "A5", 1.6},
    {30.0, "Fs5", 1.6},
}};

// The coda on the marimba: falls from B5 to D5 and closes on G5.
constexpr std::array<Tone, 5> MENU_B_CODA = {{
    {48.0, "B5", 1.5},
    {51.0, "G5", 1.5},
    {54.0, "E5", 1.5},
    {57.0, "D5", 1.5},
    {60.0, "G5", 1.5},
}};

// ---------------------------------------------------------------------------------------------------------
// Day A: C major, 108 bpm. Chords C, A minor, F, G with the bass on root and fifth.

struct TriadBar {
    std::string_view root;
    std::string_view fifth;
    std::array<std::string_view, 3> triad;
};

constexpr std::array<TriadBar, 4> DAY_A_BARS = {{
    {"C3", "G3", {"C4", "E4", "G4"}},
    {"A2", "E3", {"A3", "C4", "E4"}},
    {"F2", "C3", {"F3", "A3", "C4"}},
    {"G2", "D3", {"G3", "B3", "D4"}},
}};

// Theme A on the marimba: a syncopated first bar, then one note per beat down to G4.
constexpr std::array<Tone, 17> DAY_A_THEME_A = {{
    {0.0, "C5", 0.7},
    {0.75, "E5", 0.7},
    {1.5, "G5", 0.9},
    {2.5, "E5", 0.7},
    {3.25, "D5", 0.7},
    {4.0, "C5", 0.9},
    {5.0, "E5", 0.9},
    {6.0, "A5", 0.9},
    {7.0, "G5", 0.9},
    {8.0, "F5", 0.9},
    {9.0, "A5", 0.9},
    {10.0, "F5", 0.9},
    {11.0, "C5", 0.9},
    {12.0, "D5", 0.9},
    {13.0, "B4", 0.9},
    {14.0, "A4", 0.9},
    {15.0, "G4", 0.95},
}};

// High music-box counter-line over the repeat of theme A.
constexpr std::array<Tone, 4> DAY_A_BOX_LINE = {{
    {33.5, "G5", 1.2},
    {37.5, "A5", 1.2},
    {42.0, "C6", 1.2},
    {46.0, "B5", 1.2},
}};

// Theme B on the flute.
constexpr std::array<Tone, 10> DAY_A_THEME_B = {{
    {16.0, "G5", 1.8},
    {18.0, "E5", 0.9},
    {19.0, "D5", 0.9},
    {20.0, "C5", 1.8},
    {22.0, "E5", 1.8},
    {24.0, "F5", 1.4},
    {25.5, "A5", 1.4},
    {27.0, "G5", 0.9},
    {28.0, "F5", 1.8},
    {30.0, "D5", 1.8},
}};

// The coda on the marimba, closing on C5.
constexpr std::array<Tone, 6> DAY_A_CODA = {{
    {48.0, "G5", 1.8},
    {50.0, "E5", 1.8},
    {52.0, "C5", 2.0},
    {56.0, "F5", 1.8},
    {58.0, "D5", 1.8},
    {60.0, "C5", 2.0},
}};

// ---------------------------------------------------------------------------------------------------------
// Day B: G major, 100 bpm. Chords G, E minor, C, D.

constexpr std::array<Bar, 4> DAY_B_BARS = {{
    {"G2", "D3", {"G3", "B3", "D4", "G4"}},
    {"E3", "B2", {"E4", "G4", "B4", "G4"}},
    {"C3", "G3", {"C4", "E4", "G4", "E4"}},
    {"D3", "A2", {"D4", "Fs4", "A4", "Fs4"}},
}};

// Theme A on the flute: dotted groups of three rising into longer notes, ending on D5.
constexpr std::array<Tone, 11> DAY_B_THEME_A = {{
    {0.0, "B4", 1.4},
    {1.5, "D5", 1.4},
    {3.0, "E5", 1.0},
    {4.0, "G5", 1.6},
    {6.0, "E5", 1.6},
    {8.0, "C5", 1.4},
    {9.5, "E5", 1.4},
    {11.0, "G5", 1.0},
    {12.0, "A5", 1.4},
    {13.5, "Fs5", 1.0},
    {14.5, "D5", 1.4},
}};

// Theme B on the marimba, one note per beat, ending on G5.
constexpr std::array<Tone, 15> DAY_B_THEME_B = {{
    {16.0, "G5", 0.9},
    {17.0, "D5", 0.9},
    {18.0, "B4", 0.9},
    {19.0, "D5", 0.9},
    {20.0, "E5", 0.9},
    {21.0, "G5", 0.9},
    {22.0, "Fs5", 1.2},
    {23.25, "E5", 0.7},
    {24.0, "G5", 0.9},
    {25.0, "E5", 0.9},
    {26.0, "C5", 0.9},
    {27.0, "E5", 0.9},
    {28.0, "Fs5", 0.9},
    {29.0, "A5", 0.9},
    {30.0, "G5", 1.5},
}};

// Music-box bells over the repeat of theme A.
constexpr std::array<Tone, 4> DAY_B_BOX_LINE = {{
    {34.0, "G5", 1.4},
    {38.0, "B5", 1.4},
    {42.0, "G5", 1.4},
    {46.0, "A5", 1.4},
}};

// The coda on the flute, stepping down to B4.
constexpr std::array<Tone, 4> DAY_B_CODA = {{
    {48.0, "D5", 1.8},
    {52.0, "E5", 1.8},
    {56.0, "C5", 1.6},
    {59.0, "B4", 2.4},
}};

// ---------------------------------------------------------------------------------------------------------
// Day C, the waltz: F major in 3/4, 112 bpm. Chords F, D minor, B flat, C.

struct WaltzBar {
    std::string_view bass;
    std::array<std::string_view, 2> beat_two;
    std::array<std::string_view, 2> beat_three;
};

constexpr std::array<WaltzBar, 4> WALTZ_BARS = {{
    {"F2", {"A3", "C4"}, {"C4", "F4"}},
    {"D3", {"A3", "D4"}, {"D4", "F4"}},
    {"Bb2", {"D4", "F4"}, {"F4", "Bb4"}},
    {"C3", {"G3", "C4"}, {"C4", "E4"}},
}};

// The waltz theme on the marimba (doubled by the music box): two phrases of long-short figures.
constexpr std::array<Tone, 15> WALTZ_THEME = {{
    {0.0, "A4", 1.8},
    {2.0, "C5", 0.9},
    {3.0, "F5", 1.8},
    {5.0, "D5", 0.9},
    {6.0, "Bb4", 1.8},
    {8.0, "D5", 0.9},
    {9.0, "E5", 2.2},
    {12.0, "A4", 1.0},
    {13.0, "Bb4", 1.0},
    {14.0, "C5", 1.0},
    {15.0, "D5", 1.8},
    {17.0, "F5", 0.9},
    {18.0, "D5", 1.8},
    {20.0, "Bb4", 0.9},
    {21.0, "C5", 2.2},
}};

// The middle on the flute, falling from F5 to C5.
constexpr std::array<Tone, 5> WALTZ_MIDDLE = {{
    {24.0, "F5", 2.5},
    {27.0, "F5", 1.8},
    {29.0, "E5", 1.0},
    {30.0, "D5", 2.5},
    {33.0, "C5", 2.5},
}};

// The reprise on the marimba, higher, each note echoed by the music box.
constexpr std::array<Tone, 7> WALTZ_REPRISE = {{
    {36.0, "F5", 1.8},
    {38.0, "A5", 0.9},
    {39.0, "F5", 1.8},
    {41.0, "D5", 0.9},
    {42.0, "D5", 1.8},
    {44.0, "F5", 0.9},
    {45.0, "E5", 2.2},
}};

// The coda on the music box, falling from F5 to A4.
constexpr std::array<Tone, 4> WALTZ_CODA = {{
    {48.0, "F5", 2.2},
    {51.0, "D5", 2.0},
    {54.0, "Bb4", 2.2},
    {57.0, "A4", 2.6},
}};

// ---------------------------------------------------------------------------------------------------------
// Fever: C major, 132 bpm, a 32-beat loop. Chords C, A minor, F, G.

constexpr std::array<std::array<std::string_view, 2>, 4> FEVER_BASS = {{
    {"C3", "G3"},
    {"A2", "E3"},
    {"F2", "C3"},
    {"G2", "D3"},
}};

// First half on the marimba: two eighths and a quarter per two beats, a run of eighths in the last bar.
constexpr std::array<Tone, 24> FEVER_MARIMBA = {{
    {0.0, "C5", 0.48},  {0.5, "E5", 0.48},  {1.0, "G5", 0.85},  {2.0, "E5", 0.48},  {2.5, "G5", 0.48},
    {3.0, "C6", 0.85},  {4.0, "C6", 0.48},  {4.5, "B5", 0.48},  {5.0, "A5", 0.85},  {6.0, "E5", 0.48},
    {6.5, "A5", 0.48},  {7.0, "C6", 0.85},  {8.0, "A5", 0.48},  {8.5, "G5", 0.48},  {9.0, "F5", 0.85},
    {10.0, "C5", 0.48}, {10.5, "F5", 0.48}, {11.0, "A5", 0.85}, {12.0, "B5", 0.48}, {12.5, "A5", 0.48},
    {13.0, "G5", 0.48}, {13.5, "F5", 0.48}, {14.0, "D5", 0.9},  {15.0, "G5", 0.85},
}};

// Second half on the flute (doubled by the music box), one note per beat with a long-short pair.
constexpr std::array<Tone, 16> FEVER_FLUTE = {{
    {16.0, "E5", 0.9},
    {17.0, "G5", 0.9},
    {18.0, "C6", 0.9},
    {19.0, "G5", 0.9},
    {20.0, "A5", 0.9},
    {21.0, "C6", 0.9},
    {22.0, "B5", 0.9},
    {23.0, "A5", 0.9},
    {24.0, "F5", 0.9},
    {25.0, "A5", 0.9},
    {26.0, "C6", 1.2},
    {27.5, "A5", 0.5},
    {28.0, "B5", 0.9},
    {29.0, "A5", 0.9},
    {30.0, "G5", 0.9},
    {31.0, "D5", 0.9},
}};

template <std::size_t N>
void _add_echoes(std::vector<NoteEvent>& events, const std::array<Tone, N>& tones, double shift, double delay,
                 double amp, bool even_beats_only) {
    for (const Tone& t : tones) {
        if (even_beats_only && static_cast<long long>(t.start) % 2 != 0) continue;
        _add(events, t.start + shift + delay, "box", t.note, 1.1, amp);
    }
}

template <std::size_t N>
void _add_doubles(std::vector<NoteEvent>& events, const std::array<Tone, N>& tones, double length_factor,
                  double amp) {
    for (const Tone& t : tones) _add(events, t.start, "box", t.note, t.length * length_factor, amp);
}

// Bass on every bar and a plucked arpeggio, for the two menu songs: section 4 has its own levels.
void _add_menu_accompaniment(std::vector<NoteEvent>& events, const std::array<Bar, 4>& bars, double bass_amp,
                             double bass_amp_coda, double pluck_amp, double pluck_amp_coda) {
    for (int bar = 0; bar < 16; ++bar) {
        const double b = bar * 4.0;
        const bool coda = bar >= 12;
        const Bar& chord = bars[static_cast<std::size_t>(bar % 4)];
        _add(events, b, "bass", chord.bass, 3.7, coda ? bass_amp_coda : bass_amp);
        _add_chord_arpeggio(events, b, chord.arpeggio, "pluck", coda ? pluck_amp_coda : pluck_amp);
    }
}

}  // namespace

void _add_chord_arpeggio(std::vector<NoteEvent>& events, double bar_beat,
                         std::span<const std::string_view> notes, std::string_view voice, double amp,
                         double step) {
    for (std::size_t i = 0; i < notes.size(); ++i) {
        _add(events, bar_beat + static_cast<double>(i) * step, voice, notes[i], 1.35 * step, amp);
    }
}

void _compose_menu_kalimba(std::vector<NoteEvent>& events) {
    _add_menu_accompaniment(events, MENU_A_BARS, 0.19, 0.14, 0.12, 0.15);
    _add_melody(events, MENU_A_THEME_A, "marimba", 0.25);
    _add_melody(events, MENU_A_THEME_B, "flute", 0.18);
    _add_melody(events, MENU_A_THEME_A, "marimba", 0.24, 32.0);
    _add_echoes(events, MENU_A_THEME_A, 32.0, 0.5, 0.11, true);
    _add_melody(events, MENU_A_CODA, "box", 0.14);
}

void _compose_menu_flute_box(std::vector<NoteEvent>& events) {
    _add_menu_accompaniment(events, MENU_B_BARS, 0.18, 0.13, 0.11, 0.14);
    _add_melody(events, MENU_B_FLUTE_THEME, "flute", 0.18);
    _add_melody(events, MENU_B_BOX_ANSWER, "box", 0.18);
    _add_melody(events, MENU_B_FLUTE_THEME, "flute", 0.17, 32.0);
    _add_echoes(events, MENU_B_FLUTE_THEME, 32.0, 1.0, 0.10, false);
    _add_melody(events, MENU_B_CODA, "marimba", 0.16);
}

void _compose_day_marimba(std::vector<NoteEvent>& events) {
    for (int bar = 0; bar < 16; ++bar) {
        const double b = bar * 4.0;
        const int section = bar / 4;  // 0 to 3
        const bool coda = section == 3;
        const TriadBar& chord = DAY_A_BARS[static_cast<std::size_t>(bar % 4)];
        _add(events, b, "bass", chord.root, 1.8, coda ? 0.15 : 0.21);
        _add(events, b + 2.0, "bass", chord.fifth, 1.7, coda ? 0.13 : 0.17);
        if (section % 2 == 1) {
            const Arpeggio notes = {chord.triad[0], chord.triad[1], chord.triad[2], chord.triad[1]};
            _add_chord_arpeggio(events, b, notes, "pluck", 0.13);
        } else {
            _add(events, b + 1.0, "pluck", chord.triad[1], 0.7, 0.11);
            _add(events, b + 3.0, "pluck", chord.triad[2], 0.7, 0.11);
        }
    }
    _add_melody(events, DAY_A_THEME_A, "marimba", 0.26);
    _add_melody(events, DAY_A_THEME_B, "flute", 0.19);
    _add_melody(events, DAY_A_THEME_A, "marimba", 0.25, 32.0);
    _add_melody(events, DAY_A_BOX_LINE, "box", 0.13);
    _add_melody(events, DAY_A_CODA, "marimba", 0.18);
}

void _compose_day_flute(std::vector<NoteEvent>& events) {
    for (int bar = 0; bar < 16; ++bar) {
        const double b = bar * 4.0;
        const bool coda = bar >= 12;
        const Bar& chord = DAY_B_BARS[static_cast<std::size_t>(bar % 4)];
        _add(events, b, "bass", chord.bass, 2.0, coda ? 0.14 : 0.2);
        _add(events, b + 2.0, "bass", chord.bass_on_three, 1.8, coda ? 0.12 : 0.16);
        _add_chord_arpeggio(events, b, chord.arpeggio, "pluck", coda ? 0.15 : 0.13);
    }
    _add_melody(events, DAY_B_THEME_A, "flute", 0.2);
    _add_melody(events, DAY_B_THEME_B, "marimba", 0.23);
    _add_melody(events, DAY_B_THEME_A, "flute", 0.19, 32.0);
    _add_melody(events, DAY_B_BOX_LINE, "box", 0.12);
    _add_melody(events, DAY_B_CODA, "flute", 0.14);
}

void _compose_day_waltz(std::vector<NoteEvent>& events) {
    for (int pass = 0; pass < 5; ++pass) {
        const double factor = pass == 4 ? 0.72 : 1.0;
        for (int j = 0; j < 4; ++j) {
            const double b = static_cast<double>((4 * pass + j) * 3);
            const WaltzBar& chord = WALTZ_BARS[static_cast<std::size_t>(j)];
            _add(events, b, "bass", chord.bass, 1.6, 0.22 * factor);
            for (std::string_view note : chord.beat_two)
                _add(events, b + 1.0, "pluck", note, 0.85, 0.11 * factor);
            for (std::string_view note : chord.beat_three)
                _add(events, b + 2.0, "pluck", note, 0.85, 0.10 * factor);
        }
    }
    _add_melody(events, WALTZ_THEME, "marimba", 0.24);
    _add_doubles(events, WALTZ_THEME, 0.9, 0.10);
    _add_melody(events, WALTZ_MIDDLE, "flute", 0.19);
    _add_melody(events, WALTZ_REPRISE, "marimba", 0.22);
    _add_echoes(events, WALTZ_REPRISE, 0.0, 0.5, 0.12, false);
    _add_melody(events, WALTZ_CODA, "box", 0.15);
}

void _compose_fever_dance(std::vector<NoteEvent>& events) {
    for (int bar = 0; bar < 8; ++bar) {
        const double b = bar * 4.0;
        const auto& chord = FEVER_BASS[static_cast<std::size_t>(bar % 4)];
        for (int beat = 0; beat < 4; ++beat) {
            const bool root = beat % 2 == 0;
            _add(events, b + beat, "bass", root ? chord[0] : chord[1], 0.9, root ? 0.24 : 0.2);
        }
    }
    _add_melody(events, FEVER_MARIMBA, "marimba", 0.28);
    _add_melody(events, FEVER_FLUTE, "flute", 0.18);
    _add_doubles(events, FEVER_FLUTE, 0.8, 0.16);
}

}  // namespace wendleby
