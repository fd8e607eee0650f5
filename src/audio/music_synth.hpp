// The built-in music synthesizer: six short compositions rendered from note events into a signed 16-bit
// mono buffer at 16 kHz, used whenever a music track has no file of its own.
//
// Rendering is a pure function of its two arguments and constant tables: the same (track, variant) always
// gives the same bytes, and any number of renders may run at once on different threads.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wendleby {

// Sample rate of every synthesized song, in samples per second.
inline constexpr int SYNTH_RATE = 16000;

// One note of a composition. Times are in beats from the start of the song.
struct NoteEvent {
    double start = 0.0;
    std::string voice;  // "marimba", "flute", "pluck", "box" (music box) or "bass"
    std::string note;   // a key of NOTE_HZ, e.g. "Fs4"
    double length = 0.0;
    double amplitude = 0.0;

    bool operator==(const NoteEvent&) const = default;
};

enum class SynthLoopMode { kOff, kForward };

// A rendered song: signed 16-bit mono samples at SYNTH_RATE with its loop points.
struct SynthBuffer {
    std::vector<std::int16_t> samples;
    int mix_rate = SYNTH_RATE;
    bool stereo = false;
    SynthLoopMode loop_mode = SynthLoopMode::kOff;
    int loop_begin = 0;
    int loop_end = 0;  // one past the last sample of the loop: the sample count

    // The samples as signed 16-bit little-endian bytes, two per sample in buffer order.
    std::vector<std::uint8_t> le_bytes() const;
};

// Renders the song that the track and variant select. Never fails; see _select_synth_song for the choice.
SynthBuffer build_cozy_synth_track(std::string_view track, int variant = 0);

// ---------------------------------------------------------------------------------------------------------
// Building blocks of the renderer, exposed for the tests and the listening tool.

struct NoteFrequency {
    std::string_view name;
    double hz;
};

// Note name -> frequency in Hz (twelve-tone equal temperament from A4 = 440 Hz, two decimals), F2 to D6.
extern const NoteFrequency NOTE_HZ[34];

// Frequency of a note name; 440 Hz for a name that is not in NOTE_HZ.
double _note_frequency(std::string_view note);

enum class ShakerMode {
    kNone,
    kOffBeat,           // every half beat between two beats, over the first three quarters of the song
    kOffBeatWholeSong,  // every half beat between two beats, the whole song, at the louder level
    kWaltz,             // on the second and third beat of every 3/4 bar
};

struct SynthSong {
    std::string_view name;  // "menu_a", "menu_b", "day_a", "day_b", "day_c", "fever"
    void (*compose)(std::vector<NoteEvent>& events);
    double tempo;  // beats per minute
    int beats;
    ShakerMode shaker;
    bool loops;
};

// The six songs, in the order menu A, menu B, day A, day B, day C (the waltz), fever.
extern const SynthSong SYNTH_SONGS[6];

// "menu": menu A for an even variant, menu B for an odd one; "day": day A, B or C by variant modulo 3;
// "fever": the fever loop; any other name: day A.
const SynthSong& _select_synth_song(std::string_view track, int variant);

// A time in beats as a sample position at the tempo, rounded half away from zero.
std::int64_t _beats_to_samples(double beats, double tempo);

// Length of a song in samples.
int _song_sample_count(const SynthSong& song);

// The song's note events, as its composition lists them.
std::vector<NoteEvent> _compose_song(const SynthSong& song);

// Renders a list of events with the tempo, length, shaker and loop of a song; the shaker's noise is seeded
// from the variant.
SynthBuffer _render_synth_song(const SynthSong& song, const std::vector<NoteEvent>& events, int variant);

// Attack length in samples of a note of the voice lasting `duration` samples (0 for an unknown voice).
int _attack_samples(std::string_view voice, int duration);
// Release length in samples of a flute note lasting `duration` samples.
int _flute_release_samples(int duration);

// Voice mixers: each adds one note into the mix buffer from sample `start` for `duration` samples. A note
// running past the end of the buffer wraps to its beginning when `wrap` is set and is cut off otherwise.
void _mix_marimba_note(std::span<float> mix, std::int64_t start, std::int64_t duration, double freq,
                       double amp, bool wrap);
void _mix_flute_note(std::span<float> mix, std::int64_t start, std::int64_t duration, double freq, double amp,
                     bool wrap);
void _mix_pluck_note(std::span<float> mix, std::int64_t start, std::int64_t duration, double freq, double amp,
                     bool wrap);
void _mix_musicbox_note(std::span<float> mix, std::int64_t start, std::int64_t duration, double freq,
                        double amp, bool wrap);
void _mix_warm_bass(std::span<float> mix, std::int64_t start, std::int64_t duration, double freq, double amp,
                    bool wrap);

// Adds the song's shaker (if it has one) to a mix buffer of the song's length.
void _add_shaker(std::span<float> mix, const SynthSong& song, int variant);

// Fades the buffer's head in over min(220, N / 10) samples and its tail out over min(7200, N / 6)
// samples (220 for a looping song); the first and last samples become 0.
void _apply_edge_fades(std::span<float> mix, bool loops);

// Clamps each sample to [-0.94, 0.94] and converts it to a signed 16-bit value.
std::vector<std::int16_t> _to_pcm16(std::span<const float> mix);

// Appends one event per note, note i at bar_beat + i * step, each lasting 1.35 * step beats.
void _add_chord_arpeggio(std::vector<NoteEvent>& events, double bar_beat,
                         std::span<const std::string_view> notes, std::string_view voice, double amp,
                         double step = 1.0);

// The six compositions.
void _compose_menu_kalimba(std::vector<NoteEvent>& events);
void _compose_menu_flute_box(std::vector<NoteEvent>& events);
void _compose_day_marimba(std::vector<NoteEvent>& events);
void _compose_day_flute(std::vector<NoteEvent>& events);
void _compose_day_waltz(std::vector<NoteEvent>& events);
void _compose_fever_dance(std::vector<NoteEvent>& events);

}  // namespace wendleby
