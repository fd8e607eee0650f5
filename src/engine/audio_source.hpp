// What a sound player plays: a clip decoded whole, a generated 16-bit mono buffer with loop points, or a
// music file read from disk while it plays. Sources are made and owned on the main thread and never change
// while a player uses them, except for the loop switch, which is read when a player starts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wendleby::engine {

class AudioSource {
  public:
    enum class Kind : uint8_t { CLIP, GENERATED, FILE_STREAM };

    Kind kind = Kind::CLIP;
    int rate = 48000;      // frames per second of the source
    int channels = 1;      // 1 or 2
    int64_t frames = 0;    // length in frames (an estimate for MP3 streams: the end of data ends them)
    bool loop = false;     // forward loop between loop_begin and loop_end
    int64_t loop_begin = 0;
    int64_t loop_end = 0;  // one past the last frame of the loop; 0: the whole source

    std::vector<float> samples;  // CLIP: interleaved frames
    std::vector<int16_t> pcm16;  // GENERATED: mono samples
    std::string path;            // FILE_STREAM: the file, reopened by every player that plays it

    double length_seconds() const { return rate > 0 ? double(frames) / double(rate) : 0.0; }
    int64_t loop_end_frame() const { return loop_end > loop_begin ? loop_end : frames; }
};

// Decodes a WAV, Ogg Vorbis or MP3 file whole into floats. None when the file does not open, does not
// decode, is empty or has more than two channels. Reads to the end of the data, so MP3 lengths are exact.
std::shared_ptr<AudioSource> load_audio_clip(const std::string& path);

// Reads only the header of a music file (its rate, channels and length); the data is read while it plays.
// None when the file does not open or has more than two channels.
std::shared_ptr<AudioSource> open_audio_stream(const std::string& path);

// A generated signed 16-bit mono buffer; `loop_end` 0 loops the whole buffer when `loop` is set.
std::shared_ptr<AudioSource> make_generated_audio(std::vector<int16_t> samples, int rate, bool loop,
                                                  int64_t loop_begin = 0, int64_t loop_end = 0);

}  // namespace wendleby::engine
