/*
 * Checks the music synthesizer from the written score to the finished 16-bit samples. Songs are
 * first compared as lists of note events, filtered by voice and amplitude and set against scores
 * built by hand in the tests. The note mixers, shaker, fades and conversion are then run on small
 * buffers whose expected values can be worked out exactly. Tests that need whole songs share one
 * cache of renders, filled on first use, and the determinism tests render again and compare bytes
 * with it.
 */
#include "audio/music_synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace wendleby {
namespace {

// ---------------------------------------------------------------------------------------------------------
// Helpers

const SynthSong& Song(std::string_view name) {
    for (const SynthSong& song : SYNTH_SONGS) {
        if (song.name == name) return song;
    }
    // ADD_FAILURE marks the test as failed but does not leave the function, and a reference must
    // still be returned. The first song stands in so that the caller can run on to its end.
    ADD_FAILURE() << "no song " << name;
    return SYNTH_SONGS[0];
}

// Full renders are slow under the sanitizers: each song is rendered once for the whole suite.
const SynthBuffer& Rendered(std::string_view name) {
    // The lock is held through the render itself, so two callers asking for the same song cannot
    // both render it. The returned reference outlives the lock: entries are never erased, and a
    // std::map does not move its elements when others are added.
    static std::mutex mutex;
    static std::map<std::string, SynthBuffer, std::less<>> cache;
    std::lock_guard lock(mutex);
    auto it = cache.find(name);
    if (it == cache.end()) {
        // Maps a song's name back to a track and variant that select it. An unlisted name makes
        // at() throw, which ends the test, so a new song needs a line here as well.
        static const std::map<std::string_view, std::pair<const char*, int>> requests = {
            {"menu_a", {"menu", 0}}, {"menu_b", {"menu", 1}}, {"day_a", {"day", 0}},
            {"day_b", {"day", 1}},   {"day_c", {"day", 2}},   {"fever", {"fever", 0}},
        };
        const auto& [track, variant] = requests.at(name);
        it = cache.emplace(std::string(name), build_cozy_synth_track(track, variant)).first;
    }
    return it->second;
}

// MIDI number of a note name such as "Fs4" or "Bb2" (A4 = 69).
int Midi(std::string_view name) {
    // Semitones above C within one octave. The name must be a capital letter, an optional "s" or
    // "b", and an octave number; another letter makes at() throw.
    static const std::map<char, int> letters = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                                {'G', 7}, {'A', 9}, {'B', 11}};
    int semitone = letters.at(name[0]);
    std::size_t pos = 1;
    // The comma keeps both steps under the if, so the position moves past the accidental exactly
    // when there is one. The "b" test below then looks at the octave digit of a sharp note and
    // does nothing.
    if (name[pos] == 's') ++semitone, ++pos;
    if (name[pos] == 'b') --semitone, ++pos;
    // Octaves start at C and C4 is 60, hence the + 1. "Fs4" gives 12 * 5 + 5 + 1 = 66, and "Bb2"
    // gives 12 * 3 + 11 - 1 = 46.
    return 12 * (std::atoi(std::string(name.substr(pos)).c_str()) + 1) + semitone;
}

// Picks one voice and, if an amplitude is given, one layer of it: songs reuse a voice in several
// sections, and the amplitude is what tells these apart. The result is sorted, so callers may pair
// it by index with a list of starts.
std::vector<NoteEvent> Voice(const std::vector<NoteEvent>& events, std::string_view voice,
                             std::optional<double> amp = std::nullopt) {
    std::vector<NoteEvent> out;
    for (const NoteEvent& e : events) {
        if (e.voice == voice && (!amp || std::abs(e.amplitude - *amp) < 1e-9)) out.push_back(e);
    }
    // Notes that start together are ordered by name, not by pitch. That makes chords come out the
    // same way each time, but "A3" goes before "G3".
    std::stable_sort(out.begin(), out.end(), [](const NoteEvent& a, const NoteEvent& b) {
        return std::tie(a.start, a.note) < std::tie(b.start, b.note);
    });
    return out;
}

// All bass notes, then all pluck notes. The whole is not in time order, which does not matter to
// ExpectSameEvents, as it sorts, nor to callers that want the size.
std::vector<NoteEvent> Accompaniment(const std::vector<NoteEvent>& events) {
    std::vector<NoteEvent> out = Voice(events, "bass");
    const std::vector<NoteEvent> pluck = Voice(events, "pluck");
    out.insert(out.end(), pluck.begin(), pluck.end());
    return out;
}

// Compares two scores regardless of the order in which they were written. Both lists are taken by
// value because they are sorted here.
void ExpectSameEvents(std::vector<NoteEvent> actual, std::vector<NoteEvent> expected) {
    const auto order = [](const NoteEvent& a, const NoteEvent& b) {
        return std::tie(a.voice, a.start, a.note) < std::tie(b.voice, b.start, b.note);
    };
    std::sort(actual.begin(), actual.end(), order);
    std::sort(expected.begin(), expected.end(), order);
    // The ASSERT leaves this helper and not the calling test, but it does keep the loop from
    // reading past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(expected[i].voice + " " + expected[i].note + " at " + std::to_string(expected[i].start));
        EXPECT_EQ(actual[i].voice, expected[i].voice);
        EXPECT_EQ(actual[i].note, expected[i].note);
        // Times and amplitudes are sums and products of doubles, such as a bar's start plus a
        // beat, so they are compared with a tolerance far below one sample.
        EXPECT_NEAR(actual[i].start, expected[i].start, 1e-9);
        EXPECT_NEAR(actual[i].length, expected[i].length, 1e-9);
        EXPECT_NEAR(actual[i].amplitude, expected[i].amplitude, 1e-12);
    }
}

// A tiny song for rendering hand-made events: 2 beats at 60 bpm, no shaker.
constexpr SynthSong kProbeSong = {"probe", nullptr, 60.0, 2, ShakerMode::kNone, false};

// ---------------------------------------------------------------------------------------------------------
// Selection and sizes

TEST(MusicSynthSelection, TrackAndVariantPickTheSong) {
    // A request and the song it must pick, with the length in samples at 16000 Hz.
    struct Case {
        const char* track;
        int variant;
        const char* song;
        int samples;
        bool loops;
    };
    // Variants wrap around the songs of a track: two for the menu, so 2 is menu_a again, and three
    // for the day, so 4 is day_b. Fever has one song whatever the variant, and "day_qinghe" is
    // treated as "day".
    const Case cases[] = {
        {"menu", 0, "menu_a", 682667, false},      {"menu", 1, "menu_b", 714419, false},
        {"menu", 2, "menu_a", 682667, false},      {"day", 0, "day_a", 568889, false},
        {"day", 1, "day_b", 614400, false},        {"day", 2, "day_c", 514286, false},
        {"day", 4, "day_b", 614400, false},        {"fever", 5, "fever", 232727, true},
        {"day_qinghe", 0, "day_a", 568889, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.track) + " " + std::to_string(c.variant));
        const SynthSong& song = _select_synth_song(c.track, c.variant);
        EXPECT_EQ(song.name, c.song);
        // Beats * 60 / tempo * 16000, rounded. Day A has 64 beats at 108 bpm, 568888.9 samples,
        // and so 568889.
        EXPECT_EQ(_song_sample_count(song), c.samples);
        EXPECT_EQ(song.loops, c.loops);
    }
}

TEST(MusicSynthSelection, RenderedBuffersHaveTheSongsLengthAndLoop) {
    struct Case {
        const char* song;
        int samples;
        SynthLoopMode loop;
    };
    const Case cases[] = {
        {"menu_a", 682667, SynthLoopMode::kOff}, {"menu_b", 714419, SynthLoopMode::kOff},
        {"day_a", 568889, SynthLoopMode::kOff},  {"day_b", 614400, SynthLoopMode::kOff},
        {"day_c", 514286, SynthLoopMode::kOff},  {"fever", 232727, SynthLoopMode::kForward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.song);
        const SynthBuffer& buffer = Rendered(c.song);
        EXPECT_EQ(buffer.samples.size(), static_cast<std::size_t>(c.samples));
        EXPECT_EQ(buffer.loop_mode, c.loop);
        EXPECT_EQ(buffer.loop_begin, 0);
        // The loop end is set to the full length even for songs whose loop mode is off.
        EXPECT_EQ(buffer.loop_end, c.samples);
        EXPECT_EQ(buffer.mix_rate, 16000);
        EXPECT_FALSE(buffer.stereo);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Structure of the compositions

TEST(MusicSynthSongs, EventCountsPerVoice) {
    // The five voice counts add up to the total in each row, so a note written for some other
    // voice would show up in the total. Menu A: 16 + 64 + 28 + 8 + 13 = 129.
    struct Case {
        const char* song;
        std::size_t total, bass, pluck, marimba, flute, box;
    };
    const Case cases[] = {
        {"menu_a", 129, 16, 64, 28, 8, 13}, {"menu_b", 119, 16, 64, 5, 16, 18},
        {"day_a", 134, 32, 48, 40, 10, 4},  {"day_b", 141, 32, 64, 15, 26, 4},
        {"day_c", 153, 20, 80, 22, 5, 26},  {"fever", 88, 32, 0, 24, 16, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.song);
        const std::vector<NoteEvent> events = _compose_song(Song(c.song));
        EXPECT_EQ(events.size(), c.total);
        EXPECT_EQ(Voice(events, "bass").size(), c.bass);
        EXPECT_EQ(Voice(events, "pluck").size(), c.pluck);
        EXPECT_EQ(Voice(events, "marimba").size(), c.marimba);
        EXPECT_EQ(Voice(events, "flute").size(), c.flute);
        EXPECT_EQ(Voice(events, "box").size(), c.box);
    }
}

TEST(MusicSynthSongs, EveryNoteIsInTheKeyAndInTheTable) {
    // Accidentals allowed by each key: C major none, G major F sharp, F major B flat.
    const std::map<std::string_view, std::string_view> accidental = {
        {"menu_a", ""}, {"menu_b", "Fs"}, {"day_a", ""}, {"day_b", "Fs"}, {"day_c", "Bb"}, {"fever", ""}};
    // A misspelt voice would not fail while rendering, it would just be silent, so the names are
    // checked here against the five that sound.
    const std::set<std::string_view> voices = {"marimba", "flute", "pluck", "box", "bass"};
    for (const SynthSong& song : SYNTH_SONGS) {
        SCOPED_TRACE(song.name);
        for (const NoteEvent& e : _compose_song(song)) {
            EXPECT_TRUE(voices.count(e.voice)) << e.voice;
            // The same holds for note names: one that is not in the table would sound at 440 Hz
            // instead of failing.
            const auto known = std::find_if(std::begin(NOTE_HZ), std::end(NOTE_HZ),
                                            [&](const NoteFrequency& f) { return f.name == e.note; });
            EXPECT_NE(known, std::end(NOTE_HZ)) << e.note;
            // A three-character name is a letter, an accidental and an octave. Its first two
            // characters must be the accidental of the key; for keys without one, the empty string
            // matches nothing, so any accidental fails.
            if (e.note.size() == 3) {
                EXPECT_EQ(e.note.substr(0, 2), accidental.at(song.name)) << e.note;
            }
            EXPECT_GE(e.start, 0.0);
            // Notes may ring a little past the last beat. The longest case is a pluck of 1.35
            // beats on beat 63 of 64, which ends at 64.35.
            EXPECT_LE(e.start + e.length, song.beats + 0.35 + 1e-9) << e.note << " at " << e.start;
        }
    }
}

// Builds the bass and pluck parts that menu A, menu B and day B share in form: a four-bar chord
// pattern played four times. Each bar has a bass note on its first beat, perhaps a second on its
// third, and one pluck on every beat. That makes 64 plucks and 16 or 32 bass notes.
std::vector<NoteEvent> ExpectedFourFourAccompaniment(
    const std::array<std::tuple<const char*, const char*, std::array<const char*, 4>>, 4>& bars,
    double bass_len, double bass_amp, double bass_amp_coda, double bass3_amp, double bass3_amp_coda,
    double pluck_amp, double pluck_amp_coda) {
    std::vector<NoteEvent> out;
    for (int bar = 0; bar < 16; ++bar) {
        const double b = 4.0 * bar;
        // The last four bars, from beat 48 on, have amplitudes of their own.
        const bool coda = bar >= 12;
        const auto& [bass, bass3, arp] = bars[bar % 4];
        out.push_back({b, "bass", bass, bass_len, coda ? bass_amp_coda : bass_amp});
        // An empty name means that the bar has no second bass note. The test looks at the first
        // character, so the pointer itself must not be null.
        if (*bass3) out.push_back({b + 2, "bass", bass3, 1.8, coda ? bass3_amp_coda : bass3_amp});
        for (int i = 0; i < 4; ++i)
            out.push_back({b + i, "pluck", arp[i], 1.35, coda ? pluck_amp_coda : pluck_amp});
    }
    return out;
}

// The second bass column is empty in both menu songs, so the two zeros passed as its amplitudes
// are never used. In the coda the bass gets softer and the pluck louder, 0.19 to 0.14 and 0.12 to
// 0.15 in menu A.
TEST(MusicSynthSongs, MenuAccompanimentIsExact) {
    ExpectSameEvents(Accompaniment(_compose_song(Song("menu_a"))),
                     ExpectedFourFourAccompaniment({{{"C3", "", {"C4", "E4", "G4", "E4"}},
                                                     {"A2", "", {"A3", "C4", "E4", "C4"}},
                                                     {"F2", "", {"F3", "A3", "C4", "A3"}},
                                                     {"G2", "", {"G3", "B3", "D4", "B3"}}}},
                                                   3.7, 0.19, 0.14, 0, 0, 0.12, 0.15));
    ExpectSameEvents(Accompaniment(_compose_song(Song("menu_b"))),
                     ExpectedFourFourAccompaniment({{{"G2", "", {"G3", "B3", "D4", "B3"}},
                                                     {"E3", "", {"E4", "G4", "B4", "G4"}},
                                                     {"C3", "", {"C4", "E4", "G4", "E4"}},
                                                     {"D3", "", {"D4", "Fs4", "A4", "Fs4"}}}},
                                                   3.7, 0.18, 0.13, 0, 0, 0.11, 0.14));
}

// Here each bar has its second bass note, which doubles the bass count to 32. The first one lasts
// 2.0 beats and so ends just where the second begins.
TEST(MusicSynthSongs, DayBAccompanimentIsExact) {
    ExpectSameEvents(Accompaniment(_compose_song(Song("day_b"))),
                     ExpectedFourFourAccompaniment({{{"G2", "D3", {"G3", "B3", "D4", "G4"}},
                                                     {"E3", "B2", {"E4", "G4", "B4", "G4"}},
                                                     {"C3", "G3", {"C4", "E4", "G4", "E4"}},
                                                     {"D3", "A2", {"D4", "Fs4", "A4", "Fs4"}}}},
                                                   2.0, 0.2, 0.14, 0.16, 0.12, 0.13, 0.15));
}

TEST(MusicSynthSongs, DayAAlternatesChopsAndArpeggios) {
    const std::array<std::array<const char*, 5>, 4> bars = {{{"C3", "G3", "C4", "E4", "G4"},
                                                             {"A2", "E3", "A3", "C4", "E4"},
                                                             {"F2", "C3", "F3", "A3", "C4"},
                                                             {"G2", "D3", "G3", "B3", "D4"}}};
    std::vector<NoteEvent> expected;
    for (int bar = 0; bar < 16; ++bar) {
        const double b = 4.0 * bar;
        // Four sections of four bars. The second and fourth are arpeggios, the others short chops
        // on beats 2 and 4, and the fourth has the softer bass. This gives 8 * 4 + 8 * 2 = 48
        // plucks.
        const int section = bar / 4;
        const auto& [root, fifth, r, third, top] = bars[bar % 4];
        expected.push_back({b, "bass", root, 1.8, section == 3 ? 0.15 : 0.21});
        expected.push_back({b + 2, "bass", fifth, 1.7, section == 3 ? 0.13 : 0.17});
        if (section % 2 == 1) {
            const char* arp[] = {r, third, top, third};
            for (int i = 0; i < 4; ++i) expected.push_back({b + i, "pluck", arp[i], 1.35, 0.13});
        } else {
            expected.push_back({b + 1, "pluck", third, 0.7, 0.11});
            expected.push_back({b + 3, "pluck", top, 0.7, 0.11});
        }
    }
    ExpectSameEvents(Accompaniment(_compose_song(Song("day_a"))), expected);
}

TEST(MusicSynthSongs, WaltzAccompanimentSoftensInTheFifthPass) {
    const std::array<std::array<const char*, 5>, 4> bars = {{{"F2", "A3", "C4", "C4", "F4"},
                                                             {"D3", "A3", "D4", "D4", "F4"},
                                                             {"Bb2", "D4", "F4", "F4", "Bb4"},
                                                             {"C3", "G3", "C4", "C4", "E4"}}};
    std::vector<NoteEvent> expected;
    for (int pass = 0; pass < 5; ++pass) {
        // The fifth pass, from beat 48 on, is played at 0.72 of the usual amplitudes: 0.22 becomes
        // 0.1584, 0.11 becomes 0.0792 and 0.10 becomes 0.072.
        const bool soft = pass == 4;
        for (int j = 0; j < 4; ++j) {
            // Bars have three beats here. Bar 2 of pass 1 starts at 3 * (4 + 2) = 18.
            const double b = 3.0 * (4 * pass + j);
            const auto& [bass, two_a, two_b, three_a, three_b] = bars[j];
            expected.push_back({b, "bass", bass, 1.6, soft ? 0.1584 : 0.22});
            expected.push_back({b + 1, "pluck", two_a, 0.85, soft ? 0.0792 : 0.11});
            expected.push_back({b + 1, "pluck", two_b, 0.85, soft ? 0.0792 : 0.11});
            expected.push_back({b + 2, "pluck", three_a, 0.85, soft ? 0.072 : 0.10});
            expected.push_back({b + 2, "pluck", three_b, 0.85, soft ? 0.072 : 0.10});
        }
    }
    ExpectSameEvents(Accompaniment(_compose_song(Song("day_c"))), expected);
}

TEST(MusicSynthSongs, FeverBassIsRootFifthOnEveryBeatWithoutPluck) {
    const std::array<std::array<const char*, 2>, 4> bars = {
        {{"C3", "G3"}, {"A2", "E3"}, {"F2", "C3"}, {"G2", "D3"}}};
    std::vector<NoteEvent> expected;
    for (int beat = 0; beat < 32; ++beat) {
        const bool root = beat % 2 == 0;
        expected.push_back(
            {static_cast<double>(beat), "bass", bars[(beat / 4) % 4][root ? 0 : 1], 0.9, root ? 0.24 : 0.2});
    }
    const std::vector<NoteEvent> events = _compose_song(Song("fever"));
    ExpectSameEvents(Accompaniment(events), expected);
    // A tighter limit than the general one: this song loops, so a note past beat 32 would ring on
    // over the start of the next round.
    for (const NoteEvent& e : events) EXPECT_LE(e.start + e.length, 32.0 + 1e-9) << e.voice << " " << e.start;
}

// A melodic layer: one voice at one amplitude in one song, with the limits its notes must keep.
struct Layer {
    const char* song;
    const char* voice;
    double amp;
    // In ascending order, because they are compared by index with the sorted notes from Voice().
    std::vector<double> starts;
    std::vector<double> lengths;  // exact lengths, or two values: the allowed range
    // Lowest and highest note allowed, both included. They are compared as MIDI numbers, since
    // names do not sort by pitch.
    const char* low;
    const char* high;
    // The names of the first and last note, or null where the song is free to choose.
    const char* first = nullptr;
    const char* last = nullptr;
};

// Both ends are included. The small margin keeps the last value when repeated addition has drifted
// just above `to`. Range(4, 15) gives 12 values.
std::vector<double> Range(double from, double to, double step = 1.0) {
    std::vector<double> out;
    for (double x = from; x <= to + 1e-9; x += step) out.push_back(x);
    return out;
}

std::vector<double> Shifted(std::vector<double> v, double by) {
    for (double& x : v) x += by;
    return v;
}

// Joins the lists without sorting them, so the parts must be given in time order.
std::vector<double> Concat(std::vector<std::vector<double>> parts) {
    std::vector<double> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

const std::vector<Layer>& Layers() {
    const std::vector<double> menu_a_theme = {0, 1, 2, 3.5, 4, 5.5, 6.5, 8, 9, 10, 11.25, 12, 13.5, 14.5};
    const std::vector<double> menu_b_theme = {0, 2, 4, 6, 8, 10, 12, 14.5};
    const std::vector<double> day_a_theme = Concat({{0, 0.75, 1.5, 2.5, 3.25}, Range(4, 15)});
    const std::vector<double> day_b_theme = {0, 1.5, 3, 4, 6, 8, 9.5, 11, 12, 13.5, 14.5};
    const std::vector<double> waltz_theme = {0, 2, 3, 5, 6, 8, 9, 12, 13, 14, 15, 17, 18, 20, 21};
    const std::vector<double> waltz_theme_len = {1.8, 0.9, 1.8, 0.9, 1.8, 0.9, 2.2, 1.0,
                                                 1.0, 1.0, 1.8, 0.9, 1.8, 0.9, 2.2};
    const std::vector<double> waltz_reprise = {36, 38, 39, 41, 42, 44, 45};
    const std::vector<double> fever_marimba = {0, 0.5, 1, 2,  2.5,  3,  4,  4.5,  5,  6,    6.5, 7,
                                               8, 8.5, 9, 10, 10.5, 11, 12, 12.5, 13, 13.5, 14,  15};
    std::vector<double> fever_marimba_len;
    // Six groups of two short notes and a longer one, then six single lengths, make the 24 values
    // that go with the 24 starts.
    for (int group = 0; group < 6; ++group)
        fever_marimba_len.insert(fever_marimba_len.end(), {0.48, 0.48, 0.85});
    fever_marimba_len.insert(fever_marimba_len.end(), {0.48, 0.48, 0.48, 0.48, 0.9, 0.85});
    const std::vector<double> fever_flute = Concat({Range(16, 26), {27.5}, Range(28, 31)});
    std::vector<double> fever_flute_len(16, 0.9);
    // Index 10 is the note at beat 26 and index 11 the one at 27.5. The first is held for 1.2
    // beats to 27.2, and the second ends at 28, where the next note begins.
    fever_flute_len[10] = 1.2;
    fever_flute_len[11] = 0.5;
    std::vector<double> fever_box_len;
    // The music box plays the flute's notes at 0.8 of their length, so 0.9 beats become 0.72. In
    // the waltz below the factor is 0.9.
    for (double l : fever_flute_len) fever_box_len.push_back(0.8 * l);
    std::vector<double> waltz_box_len;
    for (double l : waltz_theme_len) waltz_box_len.push_back(0.9 * l);

    // Built on the first call and kept, so the returned reference stays valid; the helper lists
    // above are made again on every call. A new layer of exactly two notes could not use a length
    // range, because two values would then be read as exact lengths.
    static const std::vector<Layer> layers = {
        // Menu A
        {"menu_a", "marimba", 0.25, menu_a_theme, {0.8, 1.6}, "G4", "G5", "E5", "G4"},
        {"menu_a", "flute", 0.18, {16, 18, 20, 22.5, 24, 26, 28, 30}, {1.3, 2.2}, "C5", "A5"},
        {"menu_a", "marimba", 0.24, Shifted(menu_a_theme, 32), {0.8, 1.6}, "G4", "G5", "E5", "G4"},
        {"menu_a",
         "box",
         0.11,
         {32.5, 34.5, 36.5, 39, 40.5, 42.5, 44.5, 47},
         std::vector<double>(8, 1.1),
         "G4",
         "G5"},
        {"menu_a", "box", 0.14, {49, 52, 55, 58, 60}, std::vector<double>(5, 1.8), "C5", "G5", nullptr, "C5"},
        // Menu B
        {"menu_b", "flute", 0.18, menu_b_theme, {1.4, 2.2}, "A4", "G5", nullptr, "A4"},
        {"menu_b", "box", 0.18, {16, 17, 18, 20, 21.5, 24, 25, 26, 28, 30}, {1.0, 1.6}, "D5", "B5"},
        {"menu_b", "flute", 0.17, Shifted(menu_b_theme, 32), {1.4, 2.2}, "A4", "G5", nullptr, "A4"},
        {"menu_b", "box", 0.10, Shifted(menu_b_theme, 33), std::vector<double>(8, 1.1), "A4", "G5"},
        {"menu_b",
         "marimba",
         0.16,
         {48, 51, 54, 57, 60},
         std::vector<double>(5, 1.5),
         "D5",
         "B5",
         "B5",
         "G5"},
        // Day A
        {"day_a", "marimba", 0.26, day_a_theme, {0.65, 0.95}, "G4", "A5", "C5", "G4"},
        {"day_a", "marimba", 0.25, Shifted(day_a_theme, 32), {0.65, 0.95}, "G4", "A5", "C5", "G4"},
        {"day_a", "box", 0.13, {33.5, 37.5, 42, 46}, std::vector<double>(4, 1.2), "G5", "C6"},
        {"day_a", "flute", 0.19, {16, 18, 19, 20, 22, 24, 25.5, 27, 28, 30}, {0.9, 1.8}, "C5", "A5"},
        {"day_a", "marimba", 0.18, {48, 50, 52, 56, 58, 60}, {1.2, 2.0}, "C5", "G5", nullptr, "C5"},
        // Day B
        {"day_b", "flute", 0.2, day_b_theme, {1.0, 1.6}, "B4", "A5", "B4", "D5"},
        {"day_b",
         "marimba",
         0.23,
         Concat({Range(16, 22), {23.25}, Range(24, 30)}),
         {0.7, 1.5},
         "B4",
         "A5",
         nullptr,
         "G5"},
        {"day_b", "flute", 0.19, Shifted(day_b_theme, 32), {1.0, 1.6}, "B4", "A5", "B4", "D5"},
        {"day_b", "box", 0.12, {34, 38, 42, 46}, std::vector<double>(4, 1.4), "G5", "B5"},
        {"day_b", "flute", 0.14, {48, 52, 56, 59}, {1.8, 1.8, 1.6, 2.4}, "B4", "E5", nullptr, "B4"},
        // Day C, the waltz
        {"day_c", "marimba", 0.24, waltz_theme, waltz_theme_len, "G4", "F5", nullptr, "C5"},
        {"day_c", "box", 0.10, waltz_theme, waltz_box_len, "G4", "F5", nullptr, "C5"},
        {"day_c", "flute", 0.19, {24, 27, 29, 30, 33}, {1.0, 2.5}, "C5", "F5", "F5", "C5"},
        {"day_c", "marimba", 0.22, waltz_reprise, {1.8, 0.9, 1.8, 0.9, 1.8, 0.9, 2.2}, "D5", "A5"},
        {"day_c", "box", 0.12, Shifted(waltz_reprise, 0.5), std::vector<double>(7, 1.1), "D5", "A5"},
        {"day_c", "box", 0.15, {48, 51, 54, 57}, {2.2, 2.0, 2.2, 2.6}, "A4", "F5", "F5", "A4"},
        // Fever
        {"fever", "marimba", 0.28, fever_marimba, fever_marimba_len, "C5", "C6"},
        {"fever", "flute", 0.18, fever_flute, fever_flute_len, "D5", "C6"},
        {"fever", "box", 0.16, fever_flute, fever_box_len, "D5", "C6"},
    };
    return layers;
}

TEST(MusicSynthSongs, MelodicLayersKeepTheirStartsLengthsAndRanges) {
    std::map<std::string_view, std::size_t> melodic_notes;
    for (const Layer& layer : Layers()) {
        SCOPED_TRACE(std::string(layer.song) + " " + layer.voice + " " + std::to_string(layer.amp));
        const std::vector<NoteEvent> notes = Voice(_compose_song(Song(layer.song)), layer.voice, layer.amp);
        melodic_notes[layer.song] += notes.size();
        // Must stop the layer on a mismatch: the loop indexes the expected starts by note, and
        // front() and back() below need at least one note.
        ASSERT_EQ(notes.size(), layer.starts.size());
        // One length per note means exact values; otherwise the two values are the shortest and
        // longest allowed. The layers have four notes or more, so the two forms do not get
        // confused.
        const bool exact = layer.lengths.size() == notes.size();
        for (std::size_t i = 0; i < notes.size(); ++i) {
            SCOPED_TRACE(notes[i].note + " at " + std::to_string(notes[i].start));
            EXPECT_NEAR(notes[i].start, layer.starts[i], 1e-9);
            if (exact) {
                EXPECT_NEAR(notes[i].length, layer.lengths[i], 1e-9);
            } else {
                EXPECT_GE(notes[i].length, layer.lengths[0] - 1e-9);
                EXPECT_LE(notes[i].length, layer.lengths[1] + 1e-9);
            }
            EXPECT_GE(Midi(notes[i].note), Midi(layer.low));
            EXPECT_LE(Midi(notes[i].note), Midi(layer.high));
        }
        if (layer.first) {
            EXPECT_EQ(notes.front().note, layer.first);
        }
        if (layer.last) {
            EXPECT_EQ(notes.back().note, layer.last);
        }
    }
    // The layers account for every note that is not bass or pluck.
    for (const SynthSong& song : SYNTH_SONGS) {
        const std::vector<NoteEvent> events = _compose_song(song);
        // Catches notes that no layer describes, such as one with a new amplitude. For menu A the
        // layers hold 14 + 8 + 14 + 8 + 5 = 49 notes, and the song has 129 - 80 = 49 outside the
        // accompaniment.
        EXPECT_EQ(melodic_notes[song.name], events.size() - Accompaniment(events).size()) << song.name;
    }
}

TEST(MusicSynthSongs, RepeatsEchoesAndDoublesFollowTheirNotes) {
    // Says that one layer is derived from another: same notes in the same order, each moved by
    // `delay` beats.
    struct Follow {
        const char* song;
        const char* voice;
        double amp;  // the notes followed
        const char* follower_voice;
        double follower_amp;
        double delay;
        bool even_beats_only;
    };
    const Follow follows[] = {
        {"menu_a", "marimba", 0.25, "marimba", 0.24, 32.0, false},  // section 3 repeats theme A
        {"menu_a", "marimba", 0.24, "box", 0.11, 0.5, true},        // echoes on even whole beats
        {"menu_b", "flute", 0.18, "flute", 0.17, 32.0, false},
        {"menu_b", "flute", 0.17, "box", 0.10, 1.0, false},
        {"day_a", "marimba", 0.26, "marimba", 0.25, 32.0, false},
        {"day_b", "flute", 0.2, "flute", 0.19, 32.0, false},
        {"day_c", "marimba", 0.24, "box", 0.10, 0.0, false},  // unison doubling
        {"day_c", "marimba", 0.22, "box", 0.12, 0.5, false},
        {"fever", "flute", 0.18, "box", 0.16, 0.0, false},
    };
    for (const Follow& f : follows) {
        SCOPED_TRACE(std::string(f.song) + " " + f.follower_voice + " " + std::to_string(f.follower_amp));
        const std::vector<NoteEvent> events = _compose_song(Song(f.song));
        std::vector<NoteEvent> sources = Voice(events, f.voice, f.amp);
        if (f.even_beats_only) {
            // The start is cut to a whole beat before the test, so a note at 38.5 counts as beat
            // 38 and is echoed at 39, while one at 35.5 counts as 35 and is not. Of the 14 notes,
            // 8 remain.
            std::erase_if(sources, [](const NoteEvent& e) { return static_cast<int>(e.start) % 2 != 0; });
        }
        const std::vector<NoteEvent> followers = Voice(events, f.follower_voice, f.follower_amp);
        ASSERT_EQ(followers.size(), sources.size());
        for (std::size_t i = 0; i < sources.size(); ++i) {
            EXPECT_NEAR(followers[i].start, sources[i].start + f.delay, 1e-9);
            EXPECT_EQ(followers[i].note, sources[i].note);
            // Lengths are compared just for repeats in the same voice. A music box doubling
            // another voice has lengths of its own, for example 0.9 of the marimba's in the waltz.
            if (f.follower_voice == std::string_view(f.voice)) {
                EXPECT_NEAR(followers[i].length, sources[i].length, 1e-9);
            }
        }
    }
}

TEST(MusicSynthSongs, ContoursOfCodasAndPhrases) {
    // The notes of one layer as MIDI numbers in time order, so that rising and falling can be
    // tested with plain comparisons.
    const auto pitches = [](const char* song, const char* voice, double amp) {
        std::vector<int> out;
        for (const NoteEvent& e : Voice(_compose_song(Song(song)), voice, amp)) out.push_back(Midi(e.note));
        return out;
    };
    // Menu B's coda falls from B5 to D5 and closes on G5.
    const std::vector<int> menu_b_coda = pitches("menu_b", "marimba", 0.16);
    // Checks the first four of the five notes, because the closing G5 goes up again. Sorting by
    // greater also accepts repeated notes.
    EXPECT_TRUE(std::is_sorted(menu_b_coda.begin(), menu_b_coda.begin() + 4, std::greater<>()));
    EXPECT_EQ(menu_b_coda[3], Midi("D5"));
    // Each half of menu B's music-box section opens with three rising notes.
    const std::vector<int> menu_b_box = pitches("menu_b", "box", 0.18);
    // The section's notes start at beats 16, 17, 18, 20, 21.5, 24 and so on, so index 5 is the
    // note at beat 24, where the second half opens.
    for (int open : {0, 5}) {
        EXPECT_LT(menu_b_box[open], menu_b_box[open + 1]);
        EXPECT_LT(menu_b_box[open + 1], menu_b_box[open + 2]);
    }
    // The waltz's middle falls from F5 to C5, its coda from F5 to A4.
    const std::vector<int> middle = pitches("day_c", "flute", 0.19);
    EXPECT_TRUE(std::is_sorted(middle.begin(), middle.end(), std::greater<>()));
    const std::vector<int> coda = pitches("day_c", "box", 0.15);
    // Searches for a neighbour that does not fall; finding none means that every step goes down.
    // This is stricter than the check of the middle above, which lets a note repeat.
    EXPECT_TRUE(std::adjacent_find(coda.begin(), coda.end(), std::less_equal<>()) == coda.end());
    // Day A's coda closes on C5 for two beats.
    EXPECT_NEAR(Voice(_compose_song(Song("day_a")), "marimba", 0.18).back().length, 2.0, 1e-9);
}

// ---------------------------------------------------------------------------------------------------------
// The renderer's building blocks

TEST(MusicSynthNotes, TableIsEqualTemperedAndUnknownNamesSoundAtA440) {
    std::set<std::string_view> names;
    for (const NoteFrequency& f : NOTE_HZ) {
        names.insert(f.name);
        // The table is written to two decimals, so an entry may be off by 0.005. E5 is 659.2551
        // and needs a little more, which the tolerance just covers.
        EXPECT_NEAR(f.hz, 440.0 * std::pow(2.0, (Midi(f.name) - 69) / 12.0), 0.0052)
            << f.name;  // E5 is written 659.25
    }
    // Counts distinct names, so a name entered twice would lower the number.
    EXPECT_EQ(names.size(), 34u);
    EXPECT_EQ(_note_frequency("E5"), 659.25);
    EXPECT_EQ(_note_frequency("Bb2"), 116.54);
    EXPECT_EQ(_note_frequency("C7"), 440.0);
    EXPECT_EQ(_note_frequency(""), 440.0);

    const std::vector<NoteEvent> c7 = {{0.25, "flute", "C7", 1.0, 0.2}};
    const std::vector<NoteEvent> a4 = {{0.25, "flute", "A4", 1.0, 0.2}};
    // The fallback has to hold in the renderer as well as in the lookup: a note with an unknown
    // name gives the very samples of an A4.
    EXPECT_EQ(_render_synth_song(kProbeSong, c7, 0).samples, _render_synth_song(kProbeSong, a4, 0).samples);
}

TEST(MusicSynthNotes, UnknownVoiceIsSilent) {
    // Two ways to miss: a voice that does not exist, and a known one with a capital letter, as
    // names are matched by case.
    const std::vector<NoteEvent> events = {{0.25, "kazoo", "A4", 1.0, 0.25}, {0.5, "Flute", "C5", 1.0, 0.25}};
    const SynthBuffer buffer = _render_synth_song(kProbeSong, events, 0);
    // 2 beats at 60 bpm are 2 s, so 32000 samples. The buffer keeps its length even when nothing
    // sounds.
    ASSERT_EQ(buffer.samples.size(), 32000u);
    EXPECT_TRUE(
        std::all_of(buffer.samples.begin(), buffer.samples.end(), [](std::int16_t s) { return s == 0; }));
}

TEST(MusicSynthVoices, BeatsRoundToSamplesHalfAwayFromZero) {
    // 0.1 * 60 / 100 * 16000 = 960.
    EXPECT_EQ(_beats_to_samples(0.1, 100), 960);
    // 6545.45 samples, which is rounded down.
    EXPECT_EQ(_beats_to_samples(0.9, 132), 6545);
    EXPECT_EQ(_beats_to_samples(1.35, 90), 14400);
    EXPECT_EQ(_beats_to_samples(0.5, 108), 4444);
    // The tie decides the rounding mode: rounding half to even would give 62.
    EXPECT_EQ(_beats_to_samples(1.0 / 128.0, 120), 63);  // exactly 62.5 samples
}

TEST(MusicSynthVoices, AttackAndReleaseLengths) {
    // The attack has a fixed length for long notes and a share of the note for short ones: a
    // quarter for marimba and bass, a fifth for pluck and box, a third for the flute. A marimba
    // note of 400 samples gets 100 and not 176. At 3 samples the quarter would be 0, but the
    // result is held at 1.
    struct Case {
        const char* voice;
        int duration;
        int attack;
    };
    const Case cases[] = {
        {"marimba", 100000, 176}, {"marimba", 400, 100}, {"marimba", 3, 1},       {"pluck", 100000, 96},
        {"pluck", 200, 40},       {"box", 100000, 80},   {"box", 200, 40},        {"bass", 6545, 384},
        {"bass", 1000, 250},      {"flute", 960, 320},   {"flute", 100000, 1040},
    };
    for (const Case& c : cases)
        EXPECT_EQ(_attack_samples(c.voice, c.duration), c.attack) << c.voice << c.duration;
    // The release follows the same rule as the attack, a third of the note, but with a higher
    // limit of 1360. At 960 samples both are 320, which leaves 320 at full level between them.
    EXPECT_EQ(_flute_release_samples(960), 320);
    EXPECT_EQ(_flute_release_samples(100000), 1360);
}

using Mixer = void (*)(std::span<float>, std::int64_t, std::int64_t, double, double, bool);

// A struck note and a shorter one with a shorter attack agree from the end of the longer attack on: the
// envelope after the attack is exp(-decay * t) from the note's start.
TEST(MusicSynthVoices, StruckVoicesAttackForTheirLength) {
    struct Case {
        const char* voice;
        // The arguments are the buffer, the first sample, the length in samples, the frequency,
        // the amplitude and whether to wrap round the end.
        Mixer mix;
        int duration;
        int attack;
    };
    const Case cases[] = {
        {"marimba", &_mix_marimba_note, 2000, 176},
        {"pluck", &_mix_pluck_note, 2000, 96},
        {"box", &_mix_musicbox_note, 2000, 80},
        {"bass", &_mix_warm_bass, 6545, 384},  // 0.9 beat at 132 bpm
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voice);
        std::vector<float> note(8000, 0.0f), reference(8000, 0.0f);
        c.mix(note, 0, c.duration, 220.0, 1.0, false);
        // One sample longer than the attack under test, so the reference's last sample is exactly
        // the one where that attack ends. For the marimba it is 177 samples with an attack of 44.
        const int short_duration = c.attack + 1;  // its attack is a quarter or a fifth of that
        c.mix(reference, 0, short_duration, 220.0, 1.0, false);
        EXPECT_EQ(note[0], 0.0f);
        // One sample before the end the long attack is still below full level while the short one
        // has long been there. With the equality on the next line, this pins the attack to the
        // exact sample.
        EXPECT_NE(note[c.attack - 1], reference[c.attack - 1]);
        EXPECT_EQ(note[c.attack], reference[c.attack]);
        // Struck voices have no release: the last sample inside the duration still sounds, and the
        // one after it has not been touched.
        EXPECT_NE(note[c.duration - 1], 0.0f);  // ends abruptly, still sounding
        EXPECT_EQ(note[c.duration], 0.0f);
    }
}

// At 500 Hz every period holds the same 32 phases, so the peaks of two periods one second apart compare
// the envelope alone.
TEST(MusicSynthVoices, StruckVoicesDecayAtTheirRate) {
    struct Case {
        const char* voice;
        Mixer mix;
        double decay;
    };
    const Case cases[] = {{"marimba", &_mix_marimba_note, 4.2},
                          {"pluck", &_mix_pluck_note, 5.5},
                          {"box", &_mix_musicbox_note, 3.4},
                          {"bass", &_mix_warm_bass, 1.85}};
    for (const Case& c : cases) {
        std::vector<float> note(40000, 0.0f);
        c.mix(note, 0, 40000, 500.0, 1.0, false);
        // The highest sample of one period. Both windows start on a multiple of 32, so they hold
        // the same phases of the wave.
        const auto peak = [&](std::size_t from) {
            return *std::max_element(note.begin() + from, note.begin() + from + 32);
        };
        // The windows are 16000 samples, one second, apart, so their ratio is exp(-decay). For the
        // marimba that is about 0.015.
        EXPECT_NEAR(peak(32000) / peak(16000), std::exp(-c.decay), 1e-4) << c.voice;
    }
}

// The flute's phase does not depend on the note's length, so two flute notes differ only by envelope.
TEST(MusicSynthVoices, ShortFluteHasEqualAttackAndRelease) {
    std::vector<float> short_note(960, 0.0f), long_note(2000, 0.0f);
    _mix_flute_note(short_note, 0, 960, 440.0, 1.0, false);
    // A length of 100000 puts the release far beyond the buffer, and with wrapping off the note is
    // cut at sample 2000. What remains is the plain attack and full level, a known envelope to
    // divide by.
    _mix_flute_note(long_note, 0, 100000, 440.0, 1.0, false);  // attack 1040, release far away
    // Up over 320 samples, level to 640, down over the last 320. At 160 it is 0.5; the long note
    // is then at 160 / 1040, about 0.154, so the expected ratio is 3.25.
    const auto envelope = [](int k) {
        if (k < 320) return k / 320.0;
        if (k > 640) return (960 - k) / 320.0;
        return 1.0;
    };
    int checked = 0;
    for (int k = 1; k < 960; ++k) {
        // Near a zero crossing both samples are tiny and their quotient is mostly rounding error,
        // so these are left out.
        if (std::abs(long_note[k]) < 0.02f) continue;
        const double long_env = std::min(1.0, k / 1040.0);
        EXPECT_NEAR(short_note[k] / long_note[k], envelope(k) / long_env, 1e-3) << k;
        ++checked;
    }
    // Makes sure that the skip above did not empty the test.
    EXPECT_GT(checked, 800);
}

// Upward zero crossings of a buffer, in fractional samples.
std::vector<double> UpwardCrossings(const std::vector<float>& mix, std::size_t from, std::size_t to) {
    // Each crossing is placed by a straight line between the two samples around it. From -0.2 to
    // 0.6 it lies 0.25 after the first. A sample of exactly 0 counts as the end of a crossing and
    // not as the start of another.
    std::vector<double> out;
    for (std::size_t i = from; i + 1 < to; ++i) {
        if (mix[i] < 0.0f && mix[i + 1] >= 0.0f) out.push_back(i + mix[i] / (mix[i] - mix[i + 1]));
    }
    return out;
}

TEST(MusicSynthVoices, EveryVoiceSoundsAtItsFrequency) {
    const Mixer mixers[] = {&_mix_marimba_note, &_mix_flute_note, &_mix_pluck_note, &_mix_musicbox_note,
                            &_mix_warm_bass};
    for (Mixer mix : mixers) {
        std::vector<float> note(16000, 0.0f);
        mix(note, 0, 16000, 440.0, 1.0, false);
        const std::vector<double> crossings = UpwardCrossings(note, 0, note.size());
        // Also protects back() and front() below, which need a crossing to exist.
        ASSERT_GE(crossings.size(), 100u);
        // n crossings enclose n - 1 periods. Measuring from the first to the last spreads the
        // placement error over the whole second.
        const double hz = (crossings.size() - 1) * 16000.0 / (crossings.back() - crossings.front());
        EXPECT_NEAR(hz, 440.0, 0.5);
    }
}

TEST(MusicSynthVoices, FluteVibratoStartsAfter120Milliseconds) {
    std::vector<float> note(32000, 0.0f);
    _mix_flute_note(note, 0, 32000, 440.0, 1.0, false);
    // The difference between the longest and the shortest period in a window, which is close to 0
    // for a steady tone.
    const auto spread = [&](std::size_t from, std::size_t to) {
        const std::vector<double> c = UpwardCrossings(note, from, to);
        double lo = 1e9, hi = 0.0;
        for (std::size_t i = 1; i < c.size(); ++i) {
            lo = std::min(lo, c[i] - c[i - 1]);
            hi = std::max(hi, c[i] - c[i - 1]);
        }
        return hi - lo;
    };
    // One period is 36.36 samples; the full vibrato moves it by +-0.45 %.
    EXPECT_LT(spread(100, 1900), 0.02);
    // The window lies between attack and release and covers a whole second, long enough to meet
    // both extremes. The expected spread is 2 * 0.0045 * 36.36, about 0.33 samples.
    EXPECT_NEAR(spread(8000, 24000), 2 * 0.0045 * 16000.0 / 440.0, 0.06);
}

TEST(MusicSynthVoices, NotesPastTheEndWrapOnlyWhenLooping) {
    const Mixer mixers[] = {&_mix_marimba_note, &_mix_flute_note, &_mix_pluck_note, &_mix_musicbox_note,
                            &_mix_warm_bass};
    for (Mixer mix : mixers) {
        // The note covers samples 900 to 1199, 200 more than the first two buffers hold. The third
        // is long enough for all of it and shows what the wrapped part must be.
        std::vector<float> cut(1000, 0.0f), wrapped(1000, 0.0f), whole(1300, 0.0f);
        mix(cut, 900, 300, 440.0, 0.5, false);
        mix(wrapped, 900, 300, 440.0, 0.5, true);
        mix(whole, 900, 300, 440.0, 0.5, false);
        for (int i = 0; i < 200; ++i) {
            EXPECT_EQ(cut[i], 0.0f);
            // Sample 1000 + i must land on i, with nothing changed on the way. The buffers start
            // at zero, so adding and storing give the same value here.
            EXPECT_EQ(wrapped[i], whole[1000 + i]);
        }
        for (int i = 900; i < 1000; ++i) EXPECT_EQ(cut[i], wrapped[i]);
        // Without this, a mixer that dropped the tail everywhere would satisfy the comparisons
        // above with zeros.
        EXPECT_NE(wrapped[150], 0.0f);
    }
}

// ---------------------------------------------------------------------------------------------------------
// The shaker

// Sample windows of the shaker hits: one per half-beat step.
std::vector<bool> HitMask(const SynthSong& song, const std::vector<int>& steps) {
    // Marks the samples in which a hit may sound: 416 from the start of each given half-beat. The
    // starts come from the same rounding function the other tests use, so there is no drift of one
    // sample.
    std::vector<bool> mask(static_cast<std::size_t>(_song_sample_count(song)), false);
    for (int i : steps) {
        const std::int64_t start = _beats_to_samples(0.5 * i, song.tempo);
        // Hits are cut at the end and not wrapped. This suits the looping song too: its last hit
        // starts half a beat, or 3636 samples, before the end and fits in.
        for (int k = 0; k < 416 && start + k < static_cast<std::int64_t>(mask.size()); ++k)
            mask[start + k] = true;
    }
    return mask;
}

TEST(MusicSynthShaker, HitsFallOnTheirStepsOnly) {
    struct Case {
        const char* song;
        std::vector<int> steps;
        double level;
    };
    std::vector<int> day_steps, waltz_steps, fever_steps;
    for (int i = 1; i < 96; i += 2) day_steps.push_back(i);  // half beats 0.5 .. 47.5
    for (int beat = 0; beat < 60; ++beat) {
        // Beat 0 of every three is left out, and a beat is two half-beat steps, so beats 1 and 2
        // give steps 2 and 4.
        if (beat % 3 != 0) waltz_steps.push_back(2 * beat);  // beats 2 and 3 of every bar
    }
    for (int i = 1; i < 64; i += 2) fever_steps.push_back(i);
    // Menu A stands for the songs without a shaker: its mask is empty, so one sample that is not
    // zero would fail.
    const Case cases[] = {
        {"day_a", day_steps, 0.032},   {"day_b", day_steps, 0.032}, {"day_c", waltz_steps, 0.028},
        {"fever", fever_steps, 0.042}, {"menu_a", {}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.song);
        const SynthSong& song = Song(c.song);
        std::vector<float> mix(static_cast<std::size_t>(_song_sample_count(song)), 0.0f);
        _add_shaker(mix, song, 0);
        const std::vector<bool> mask = HitMask(song, c.steps);
        float peak = 0.0f;
        std::size_t outside = 0;
        for (std::size_t i = 0; i < mix.size(); ++i) {
            // Exact zero is the right test because the buffer starts at zero and nothing else is
            // mixed into it.
            if (!mask[i] && mix[i] != 0.0f) ++outside;
            peak = std::max(peak, std::abs(mix[i]));
        }
        EXPECT_EQ(outside, 0u);
        // The first sample of a hit already sounds, so a hit that is missing or late by one sample
        // shows here.
        for (int step : c.steps) EXPECT_NE(mix[_beats_to_samples(0.5 * step, song.tempo)], 0.0f) << step;
        EXPECT_LE(peak, c.level + 1e-6);
        if (c.level > 0) {
            // The peak must also come close to the level, otherwise a shaker that is far too quiet
            // would pass. Songs without one are exempt, as their peak is 0.
            EXPECT_GT(peak, 0.9 * c.level);
        }
    }
}

TEST(MusicSynthShaker, DayAHasNoHitFromBeat48) {
    const SynthSong& song = Song("day_a");
    std::vector<float> mix(static_cast<std::size_t>(_song_sample_count(song)), 0.0f);
    _add_shaker(mix, song, 0);
    // Beat 48 at 108 bpm is sample 426667, where the coda begins.
    const auto from = mix.begin() + _beats_to_samples(48.0, song.tempo);
    EXPECT_TRUE(std::all_of(from, mix.end(), [](float s) { return s == 0.0f; }));
    // Shows that the silence after beat 48 is not simply a shaker that never plays.
    EXPECT_TRUE(std::any_of(mix.begin(), from, [](float s) { return s != 0.0f; }));
}

TEST(MusicSynthShaker, NoiseIsSeededFromTheVariant) {
    // The first hit of day A is half a beat in, at sample 4444; its first sample is noise * 0.032 with
    // noise from the generator's first step after 1337 + 97 * variant.
    struct Case {
        int variant;
        double noise;
    };
    // The seeds are 1337, 1434 and 1628. With variant 0 the first sample is -0.266 * 0.032 =
    // -0.008512.
    const Case cases[] = {{0, -0.266}, {1, -0.253}, {3, 0.477}};
    for (const Case& c : cases) {
        std::vector<float> mix(static_cast<std::size_t>(_song_sample_count(Song("day_a"))), 0.0f);
        _add_shaker(mix, Song("day_a"), c.variant);
        EXPECT_FLOAT_EQ(mix[4444], static_cast<float>(c.noise * 0.032)) << c.variant;
        // The sample before the hit is untouched, which fixes its start at 4444 exactly.
        EXPECT_EQ(mix[4443], 0.0f);
    }
}

TEST(MusicSynthShaker, HitsPastTheEndWrapOnlyWhenLooping) {
    // 3 beats of 160 samples; the off-beat hit at sample 400 runs 336 samples past the end.
    const SynthSong looping = {"probe", nullptr, 6000.0, 3, ShakerMode::kOffBeatWholeSong, true};
    // A copy that differs in the loop flag alone, so this flag must explain any difference between
    // the two buffers.
    SynthSong cut = looping;
    cut.loops = false;
    std::vector<float> wrapped(480, 0.0f), stopped(480, 0.0f);
    _add_shaker(wrapped, looping, 0);
    _add_shaker(stopped, cut, 0);
    EXPECT_NE(wrapped[0], 0.0f);
    // The hits start at samples 80, 240 and 400, none of them at 0. Sound in the first sample can
    // therefore come only from the last hit running over the end.
    EXPECT_EQ(stopped[0], 0.0f);
}

// ---------------------------------------------------------------------------------------------------------
// Fades and conversion

TEST(MusicSynthOutput, EdgeFades) {
    struct Case {
        int samples;
        bool loops;
        int head;
        int tail;
    };
    // The head is 220 samples but at most a tenth of the buffer, the tail 7200 but at most a
    // sixth. A buffer of 600 gets 60 and 100. A looping song has a tail as short as its head, so
    // that the seam is not heard as a long fade.
    const Case cases[] = {{100000, false, 220, 7200}, {100000, true, 220, 220}, {600, false, 60, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.samples) + (c.loops ? " looping" : ""));
        // A constant signal makes the gain readable: 0.25 means that the fade is halfway.
        std::vector<float> mix(static_cast<std::size_t>(c.samples), 0.5f);
        _apply_edge_fades(mix, c.loops);
        EXPECT_EQ(mix.front(), 0.0f);
        EXPECT_EQ(mix.back(), 0.0f);
        EXPECT_FLOAT_EQ(mix[c.head / 2], 0.25f);
        EXPECT_LT(mix[c.head - 1], 0.5f);
        // The first sample after the fade must have its value back unchanged, and the one before
        // it must still be lower, which fixes the length to the sample. The tail is tested the
        // same way, counted from the end.
        EXPECT_EQ(mix[c.head], 0.5f);
        EXPECT_FLOAT_EQ(mix[c.samples - 1 - c.tail / 2], 0.25f);
        EXPECT_LT(mix[c.samples - c.tail], 0.5f);
        EXPECT_EQ(mix[c.samples - 1 - c.tail], 0.5f);
    }
}

TEST(MusicSynthOutput, ClampsAndRoundsTo16Bits) {
    const std::vector<float> mix = {0.0f, 2.0f, -2.0f, 0.94f, 0.5f, -0.5f, 0.25f};
    // Values are clamped to 0.94 and multiplied by 32767, which gives 30801. 0.5 becomes 16383.5
    // and is rounded away from zero to 16384, and likewise on the negative side.
    const std::vector<std::int16_t> expected = {0, 30801, -30801, 30801, 16384, -16384, 8192};
    EXPECT_EQ(_to_pcm16(mix), expected);

    SynthBuffer buffer;
    buffer.samples = {1, -2, 0x1234};
    // Low byte first for each sample: -2 is 0xfffe, stored as fe ff.
    EXPECT_EQ(buffer.le_bytes(), (std::vector<std::uint8_t>{0x01, 0x00, 0xfe, 0xff, 0x34, 0x12}));
}

TEST(MusicSynthOutput, RenderedSongsStayInsideTheClipAndStartAndEndSilent) {
    for (const SynthSong& song : SYNTH_SONGS) {
        SCOPED_TRACE(song.name);
        const std::vector<std::int16_t>& s = Rendered(song.name).samples;
        const auto [lo, hi] = std::minmax_element(s.begin(), s.end());
        // The limits are the clamp of 0.94 in 16 bits, the same 30801 as in the conversion test.
        EXPECT_GE(*lo, -30801);
        EXPECT_LE(*hi, 30801);
        EXPECT_GT(*hi, 3000);  // audible
        // The edge fades bring the first and last sample to 0, so a song starts and stops without
        // a click.
        EXPECT_EQ(s.front(), 0);
        EXPECT_EQ(s.back(), 0);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Determinism

TEST(MusicSynthDeterminism, SameBytesAcrossCallsAndThreads) {
    struct Request {
        const char* track;
        int variant;
        const char* song;
    };
    // Fever is asked for twice so that two threads render the same song at once, next to two
    // different songs. State shared between renders would show as differing bytes.
    const Request requests[] = {
        {"fever", 0, "fever"}, {"day", 2, "day_c"}, {"fever", 0, "fever"}, {"menu", 1, "menu_b"}};
    // Sized before the threads start, because each writes to its own element; growing the vector
    // later would move the elements under them.
    std::vector<std::vector<std::uint8_t>> bytes(std::size(requests));
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < std::size(requests); ++i) {
        threads.emplace_back(
            [&, i] { bytes[i] = build_cozy_synth_track(requests[i].track, requests[i].variant).le_bytes(); });
    }
    // All threads must have finished before their results are read.
    for (std::thread& t : threads) t.join();
    for (std::size_t i = 0; i < std::size(requests); ++i) {
        // The cached render was made by a separate call, so this compares across calls as well as
        // across threads.
        EXPECT_EQ(bytes[i], Rendered(requests[i].song).le_bytes()) << requests[i].song;
    }
}

TEST(MusicSynthDeterminism, DayVariantsZeroAndThreeDifferInTheShakerOnly) {
    const SynthSong& zero = _select_synth_song("day", 0);
    const SynthSong& three = _select_synth_song("day", 3);
    // The same table entry, not just equal contents: variant 3 wraps round to the first day song.
    EXPECT_EQ(&zero, &three);
    EXPECT_EQ(_compose_song(zero), _compose_song(three));

    const std::vector<std::int16_t>& a = Rendered("day_a").samples;
    // Rendered directly because the cache is keyed by song and could not hold a second variant of
    // day A.
    const std::vector<std::int16_t> b = build_cozy_synth_track("day", 3).samples;
    ASSERT_EQ(a.size(), b.size());
    std::vector<int> steps;
    for (int i = 1; i < 96; i += 2) steps.push_back(i);
    const std::vector<bool> mask = HitMask(zero, steps);
    std::size_t inside = 0, outside = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // A differing sample is counted by whether a shaker hit may sound there. The notes are the
        // same in both, so the count outside must stay 0.
        if (a[i] != b[i]) ++(mask[i] ? inside : outside);
    }
    EXPECT_EQ(outside, 0u);
    // 48 hits of 416 samples are 19968 places where the noise may differ. Asking for more than
    // 14400 leaves room for those that come out equal after rounding.
    EXPECT_GT(inside, 48u * 300u);
}

}  // namespace
}  // namespace wendleby
