/*
 * Builds the sources that players share, in three ways. A clip is decoded to its end into
 * `samples`, a stream keeps only its header's figures and the path, and a generated buffer takes
 * over the caller's samples. Both file loaders return null on failure and close the file they
 * opened on every path.
 */
#include "engine/audio_source.hpp"

#include <sndfile.h>

namespace wendleby::engine {

std::shared_ptr<AudioSource> load_audio_clip(const std::string& path) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) return nullptr;
    std::shared_ptr<AudioSource> out;
    if (info.channels >= 1 && info.channels <= 2 && info.samplerate > 0) {
        out = std::make_shared<AudioSource>();
        out->kind = AudioSource::Kind::CLIP;
        out->rate = info.samplerate;
        out->channels = info.channels;
        // The header's frame count is only a hint (MP3 gives an estimate): read until the data ends.
        const sf_count_t hint = info.frames > 0 && info.frames < (sf_count_t{1} << 28) ? info.frames : 0;
        // A count that is missing, or 2^28 frames and more, becomes 0, so a broken header can't
        // ask for a huge allocation. With hint 0 a stereo file reserves 4096 * 2 floats and grows
        // from there.
        out->samples.reserve(static_cast<size_t>(hint + 4096) * size_t(info.channels));
        float chunk[4096 * 2];
        for (;;) {
            const sf_count_t got = sf_readf_float(f, chunk, 4096);
            if (got <= 0) break;
            // `got` counts frames, not floats: 100 stereo frames append 200 values. The check for
            // at most two channels keeps a full read within `chunk`.
            out->samples.insert(out->samples.end(), chunk, chunk + got * info.channels);
        }
        out->frames = static_cast<int64_t>(out->samples.size() / size_t(info.channels));
        if (out->frames == 0 || sf_error(f) != SF_ERR_NO_ERROR) out.reset();
    }
    sf_close(f);
    return out;
}

std::shared_ptr<AudioSource> open_audio_stream(const std::string& path) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) return nullptr;
    std::shared_ptr<AudioSource> out;
    if (info.channels >= 1 && info.channels <= 2 && info.samplerate > 0) {
        out = std::make_shared<AudioSource>();
        out->kind = AudioSource::Kind::FILE_STREAM;
        out->rate = info.samplerate;
        out->channels = info.channels;
        out->frames = info.frames > 0 ? static_cast<int64_t>(info.frames) : 0;
        out->path = path;
    }
    sf_close(f);
    return out;
}

std::shared_ptr<AudioSource> make_generated_audio(std::vector<int16_t> samples, int rate, bool loop,
                                                  int64_t loop_begin, int64_t loop_end) {
    auto out = std::make_shared<AudioSource>();
    out->kind = AudioSource::Kind::GENERATED;
    out->rate = rate > 0 ? rate : 48000;
    out->channels = 1;
    // Taken before the move below, which leaves `samples` without its data.
    out->frames = static_cast<int64_t>(samples.size());
    out->pcm16 = std::move(samples);
    out->loop = loop;
    out->loop_begin = loop_begin;
    out->loop_end = loop_end;
    return out;
}

}  // namespace wendleby::engine
