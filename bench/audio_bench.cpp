// The sound: the mixer against real time with all 13 players sounding (pitched, one a streamed Ogg file),
// the manager's requests and per-frame update (medians, heap allocations per call), and its set-up with
// the device open and every clip decoded. Run from the build tree (the sounds sit in ../assets).
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.hpp"
#include "audio/audio_mgr.hpp"
#include "bench_main.hpp"
#include "engine/files.hpp"
#include "engine/scene_tree.hpp"

namespace wendleby {
namespace {

void find_assets() {
    static bool done = false;
    if (done) return;
    done = true;
    if (!engine::resource_exists("assets/audio/click.wav")) {
        const std::string up = engine::resource_root() + "../";
        if (std::filesystem::exists(up + "assets/audio/click.wav")) engine::set_resource_root(up);
    }
}

// Ten seconds of a chord written as Ogg Vorbis into a temporary file.
std::string ogg_fixture() {
    static std::string path;
    if (!path.empty()) return path;
    path = std::filesystem::temp_directory_path().string() + "/wendleby_bench_song.ogg";
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    if (SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info)) {
        std::vector<float> data(44100 * 10 * 2);
        for (size_t i = 0; i < data.size() / 2; ++i)
            data[i * 2] = data[i * 2 + 1] =
                0.2f * float(std::sin(2 * M_PI * 220.0 * double(i) / 44100.0) + std::sin(2 * M_PI * 330.0 * double(i) / 44100.0));
        sf_writef_float(f, data.data(), sf_count_t(data.size() / 2));
        sf_close(f);
    }
    return path;
}

AudioMgr::Options offline_options() {
    AudioMgr::Options o;
    o.offline = true;
    o.music_file_exists = [](std::string_view) { return false; };
    return o;
}

// 512 frames with every player sounding: the effects pitched, the wind and a bird call, a rendered song
// cross-fading against an Ogg file streamed from disk.
void BM_Mix512AllPlayers(benchmark::State& state) {
    find_assets();
    engine::SceneTree tree;
    AudioMgr* m = tree.root()->add_child(std::make_unique<AudioMgr>(offline_options()));
    m->setup(false);
    m->apply_settings(Settings{});
    const auto looped = [](std::shared_ptr<const engine::AudioSource> clip) {
        auto s = std::make_shared<engine::AudioSource>(*clip);
        s->loop = true;
        return std::shared_ptr<const engine::AudioSource>(s);
    };
    const char* keys[] = {"record", "fever", "unseal", "leader_spawn", "finish", "rare", "click", "equip", "bag"};
    std::vector<engine::AudioPlayer*> players(m->sfx_pool);
    players.insert(players.end(), m->ui_pool.begin(), m->ui_pool.end());
    for (const char* key : keys)
        if (!m->clip(key)) {
            state.SkipWithError("the sounds are missing: build the game_assets target");
            return;
        }
    for (size_t i = 0; i < players.size(); ++i) {
        players[i]->set_stream(looped(m->clip(keys[i])));
        players[i]->set_pitch_scale(0.93 + 0.017 * double(i));
        players[i]->play();
    }
    m->wind_player->set_stream(looped(m->ambience_clip(0)));
    m->wind_player->play();
    m->bird_player->set_stream(looped(m->ambience_clip(1)));
    m->bird_player->set_pitch_scale(1.03);
    m->bird_player->play();
    auto song = std::make_shared<engine::AudioSource>(*engine::make_generated_audio(
        std::vector<int16_t>(16000 * 30, 1000), 16000, true));
    m->bgm_players[0]->set_stream(song);
    m->bgm_players[0]->set_volume_db(-6.0);
    m->bgm_players[0]->play();
    std::shared_ptr<engine::AudioSource> ogg = engine::open_audio_stream(ogg_fixture());
    if (ogg) ogg->loop = true;
    m->bgm_players[1]->set_stream(ogg);
    m->bgm_players[1]->set_pitch_scale(1.01);
    m->bgm_players[1]->set_volume_db(-6.0);
    m->bgm_players[1]->play();
    std::vector<float> out(512 * 2);
    long long before = g_allocations.load();
    for (auto _ : state) {
        m->mixer().mix(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    const long long allocs = g_allocations.load() - before;
    int sounding = 0;
    for (const auto& c : m->children()) sounding += static_cast<engine::AudioPlayer*>(c.get())->is_playing();
    state.counters["players"] = sounding;
    state.counters["x_realtime"] =
        benchmark::Counter(512.0 / engine::Mixer::RATE * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs"] = double(allocs);
}

struct MgrBench {
    MgrBench() {
        find_assets();
        m = tree.root()->add_child(std::make_unique<AudioMgr>(offline_options()));
        m->setup(false);
        m->set_music_track("fever", true);  // nothing of it is rendered: the update's fixed work
        m->set_ambience_active(true);
    }
    // A frame of 1/64 s: the mixer lets go of what it played, the manager reads its reports.
    void frame() {
        m->mixer().mix(out.data(), 750);
        m->step_audio(1.0 / 64);
    }
    engine::SceneTree tree;
    AudioMgr* m = nullptr;
    std::vector<float> out = std::vector<float>(750 * 2);
};

template <class F>
void measure_allocs(benchmark::State& state, F&& body) {
    long long allocs = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load();
        body();
        allocs += g_allocations.load() - before;
    }
    state.counters["allocs_per_call"] = state.iterations() ? double(allocs) / double(state.iterations()) : 0.0;
}

void BM_PlaySfx(benchmark::State& state) {
    static MgrBench b;
    int i = 0;
    measure_allocs(state, [&] {
        b.m->play_sfx("hand_light", "SFX", -4.0, 1.06, 0.07, 0.0);
        if (++i % 64 == 0) b.frame();
    });
}

void BM_PlayToolImpact(benchmark::State& state) {
    static MgrBench b;
    int i = 0;
    measure_allocs(state, [&] {
        b.m->clock_sec += 1.0;  // past every gap: all three sounds are taken each time
        b.m->play_tool_impact(i % 4, i % 4 == 3, 1 + i % 6, i % 5, i % 3 == 0, i % 7 == 0, i % 11 == 0, false);
        if (++i % 64 == 0) b.frame();
    });
}

void BM_StepAudio(benchmark::State& state) {
    static MgrBench b;
    b.m->set_ducked(true);
    int i = 0;
    measure_allocs(state, [&] {
        if (++i % 30 == 0) b.m->set_ducked(!b.m->ducked);
        b.m->step_audio(1.0 / 60);
        if (i % 64 == 0) b.m->mixer().mix(b.out.data(), 750);
    });
}

// The manager's set-up as the game makes it: the device opened (SDL's dummy driver where there is no
// sound card) and all 31 clips decoded.
void BM_SetupWithDevice(benchmark::State& state) {
    find_assets();
    for (auto _ : state) {
        engine::SceneTree tree;
        AudioMgr::Options o;
        o.music_file_exists = [](std::string_view) { return false; };
        AudioMgr* m = tree.root()->add_child(std::make_unique<AudioMgr>(std::move(o)));
        m->setup(false);
        benchmark::DoNotOptimize(m->clip("click"));
        state.PauseTiming();
        tree.root()->remove_child(m).reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_Mix512AllPlayers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaySfx)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PlayToolImpact)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_StepAudio)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_SetupWithDevice)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace wendleby

int main(int argc, char** argv) {
    return run_benchmarks(argc, argv, 5);
}
