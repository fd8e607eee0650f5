// The mixer offline: levels in dB on players and buses, mutes, rate conversion, loop points, one-shot
// ends, click-free take-overs, the release of sources, and files of every format decoded and streamed.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio_mixer.hpp"
#include "engine/audio_source.hpp"

namespace wendleby::engine {
namespace {

std::shared_ptr<AudioSource> dc_clip(float value, int64_t frames, int rate = Mixer::RATE) {
    auto s = std::make_shared<AudioSource>();
    s->kind = AudioSource::Kind::CLIP;
    s->rate = rate;
    s->channels = 1;
    s->frames = frames;
    s->samples.assign(size_t(frames), value);
    return s;
}

std::vector<float> run(Mixer& m, int frames) {
    std::vector<float> out(size_t(frames) * 2);
    m.mix(out.data(), frames);
    m.update();
    return out;
}

TEST(AudioMixer, PlayerAndBusLevelsMultiplyAndAMutedBusIsSilent) {
    Mixer m;
    const int p = m.add_player(AudioBus::SFX, -6.0);
    m.set_bus_level_db(AudioBus::SFX, -12.0);
    run(m, 512);  // the bus ramps to its level across this block
    m.play(p, dc_clip(1.0f, 48000));
    EXPECT_TRUE(m.is_playing(p));  // at once, before any mix
    const std::vector<float> out = run(m, 1024);
    const float want = float(std::pow(10.0, -18.0 / 20.0));
    EXPECT_NEAR(out[600 * 2], want, 1e-5);
    EXPECT_NEAR(out[600 * 2 + 1], want, 1e-5);
    EXPECT_LT(out[0], want * 0.02f);  // the start fades in

    m.set_bus_mute(AudioBus::SFX, true);
    run(m, 512);
    for (float v : run(m, 512)) ASSERT_EQ(v, 0.0f);
    EXPECT_TRUE(m.is_playing(p));
    EXPECT_DOUBLE_EQ(m.bus_level_db(AudioBus::SFX), -12.0);

    // Sums beyond full scale are clamped.
    m.set_bus_mute(AudioBus::SFX, false);
    m.set_bus_level_db(AudioBus::SFX, 12.0);
    m.set_player_level_db(p, 12.0);
    run(m, 512);
    for (float v : run(m, 512)) ASSERT_LE(std::abs(v), 1.0f);
}

TEST(AudioMixer, RateTwoHalvesTheLengthAndAOneShotEnds) {
    Mixer m;
    const int p = m.add_player(AudioBus::SFX);
    m.set_player_rate(p, 2.0);
    m.play(p, dc_clip(0.5f, 4800));
    run(m, 2300);
    EXPECT_TRUE(m.is_playing(p));
    const std::vector<float> out = run(m, 200);
    EXPECT_FALSE(m.is_playing(p));
    EXPECT_EQ(out[150 * 2], 0.0f);  // nothing after frame 2400
    // A 24 kHz clip at rate 1 lasts twice its frames at 48 kHz.
    m.set_player_rate(p, 1.0);
    m.play(p, dc_clip(0.5f, 1000, 24000));
    run(m, 1990);
    EXPECT_TRUE(m.is_playing(p));
    run(m, 20);
    EXPECT_FALSE(m.is_playing(p));
}

TEST(AudioMixer, GeneratedBuffersWrapAtTheirLoopPoints) {
    Mixer m;
    const int p = m.add_player(AudioBus::MUSIC);
    std::vector<int16_t> ramp(100);
    for (int i = 0; i < 100; ++i) ramp[size_t(i)] = int16_t(i * 100);
    m.play(p, make_generated_audio(ramp, Mixer::RATE, true, 20, 100));
    const std::vector<float> out = run(m, 400);
    for (int k = Mixer::START_RAMP_FRAMES; k < 400; ++k) {
        const int idx = k < 100 ? k : 20 + (k - 100) % 80;
        ASSERT_NEAR(out[size_t(k) * 2], idx * 100 / 32768.0f, 1e-4) << k;
    }
    EXPECT_TRUE(m.is_playing(p));
    // At a third of the rate, the linear interpolation lands between neighbours.
    m.set_player_rate(p, 1.0 / 3.0);
    m.play(p, make_generated_audio(ramp, Mixer::RATE, false));
    const std::vector<float> slow = run(m, 200);
    EXPECT_NEAR(slow[size_t(100) * 2], (100.0f / 3.0f) * 100 / 32768.0f, 2e-4);
}

TEST(AudioMixer, ATakeOverRampsAndReleasesTheOldSourceOnlyAfterTheMixerLetGo) {
    Mixer m;
    const int p = m.add_player(AudioBus::SFX);
    m.set_bus_level_db(AudioBus::SFX, 0.0);
    std::shared_ptr<AudioSource> first = dc_clip(0.8f, 48000);
    std::weak_ptr<AudioSource> first_alive = first;
    m.play(p, std::move(first));
    std::vector<float> out = run(m, 1024);
    // Taken over before the mixer ran: the old clip must survive until it has been faded out.
    m.play(p, dc_clip(-0.8f, 48000));
    m.update();
    EXPECT_FALSE(first_alive.expired());
    std::vector<float> next = run(m, 512);
    float prev = out[1023 * 2], worst = 0.0f;
    for (int i = 0; i < 512; ++i) {
        worst = std::max(worst, std::abs(next[size_t(i) * 2] - prev));
        prev = next[size_t(i) * 2];
    }
    EXPECT_LE(worst, (0.8f / Mixer::RAMP_FRAMES + 0.8f / Mixer::START_RAMP_FRAMES) * 1.01f);
    EXPECT_NEAR(next[200 * 2], -0.8f, 1e-5);
    EXPECT_TRUE(first_alive.expired());
    // A stop fades out too, and the player reads as stopped at once.
    m.stop(p);
    EXPECT_FALSE(m.is_playing(p));
    next = run(m, 512);
    EXPECT_NEAR(next[0], -0.8f, 0.02f);
    EXPECT_EQ(next[Mixer::RAMP_FRAMES * 2 + 2], 0.0f);
}

// Fixture files written by libsndfile into a temporary folder.
class AudioFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/wendleby_audio_XXXXXX";
        dir_ = mkdtemp(tmpl);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // 0.5 s of a 440 Hz sine at 44.1 kHz; false when this libsndfile cannot write the format.
    bool write(const std::string& name, int format, int channels = 2, double seconds = 0.5) {
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = channels;
        info.format = format;
        SNDFILE* f = sf_open((dir_ + "/" + name).c_str(), SFM_WRITE, &info);
        if (!f) return false;
        const int frames = int(seconds * 44100);
        std::vector<float> data(size_t(frames * channels));
        for (int i = 0; i < frames; ++i)
            for (int c = 0; c < channels; ++c)
                data[size_t(i * channels + c)] = 0.5f * float(std::sin(2 * M_PI * 440.0 * i / 44100.0));
        sf_writef_float(f, data.data(), frames);
        sf_close(f);
        return true;
    }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    std::string dir_;
};

TEST_F(AudioFiles, WavOggAndMp3DecodeAndStreamToTheirLength) {
    struct Case {
        const char* name;
        int format;
        int slack;  // frames of encoder padding allowed at 44.1 kHz
    };
    const Case cases[] = {{"a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0},
                          {"a.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0},
                          {"a.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 3000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(write(c.name, c.format));
        std::shared_ptr<AudioSource> clip = load_audio_clip(path(c.name));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->channels, 2);
        EXPECT_NEAR(double(clip->frames), 22050.0, c.slack + 1.0);
        std::shared_ptr<AudioSource> stream = open_audio_stream(path(c.name));
        ASSERT_TRUE(stream);
        EXPECT_EQ(stream->kind, AudioSource::Kind::FILE_STREAM);
        EXPECT_NEAR(stream->length_seconds(), 0.5, c.slack / 44100.0 + 0.01);
        // Streamed through the mixer: it plays to the end of its data and then reads as ended.
        Mixer m;
        const int p = m.add_player(AudioBus::MUSIC);
        m.play(p, stream);
        std::vector<float> block(1024);
        int frames = 0;
        float peak = 0.0f;
        while (m.is_playing(p) && frames < 48000 * 3) {
            m.mix(block.data(), 512);
            m.update();
            for (float v : block) peak = std::max(peak, std::abs(v));
            frames += 512;
            usleep(200);  // the streaming thread keeps the ring ahead
        }
        EXPECT_FALSE(m.is_playing(p));
        EXPECT_NEAR(frames, 24000, (c.slack + 2000) * 48000 / 44100);
        EXPECT_GT(peak, 0.3f);
    }
}

TEST_F(AudioFiles, ALoopingStreamWrapsAndBadFilesGiveNoSource) {
    ASSERT_TRUE(write("loop.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 0.2));
    std::shared_ptr<AudioSource> stream = open_audio_stream(path("loop.ogg"));
    ASSERT_TRUE(stream);
    stream->loop = true;
    Mixer m;
    const int p = m.add_player(AudioBus::MUSIC);
    m.play(p, stream);
    std::vector<float> block(1024);
    for (int i = 0; i < 94; ++i) {  // 1 s
        m.mix(block.data(), 512);
        m.update();
        usleep(200);
    }
    EXPECT_TRUE(m.is_playing(p));

    // Missing, not audio, more than two channels.
    EXPECT_FALSE(load_audio_clip(path("missing.wav")));
    EXPECT_FALSE(open_audio_stream(path("missing.ogg")));
    if (std::FILE* f = std::fopen(path("junk.ogg").c_str(), "wb")) {
        std::fputs("not a sound at all, just some words in a file", f);
        std::fclose(f);
    }
    EXPECT_FALSE(load_audio_clip(path("junk.ogg")));
    EXPECT_FALSE(open_audio_stream(path("junk.ogg")));
    ASSERT_TRUE(write("six.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 6, 0.1));
    EXPECT_FALSE(load_audio_clip(path("six.wav")));
    EXPECT_FALSE(open_audio_stream(path("six.wav")));
}

}  // namespace
}  // namespace wendleby::engine
