// A real audio manager in a bare scene tree with no sound card: its mixer is driven by hand, renders wait
// in a task list the test runs, and the music files it finds are whatever the test says exist.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/audio_mgr.hpp"
#include "engine/scene_tree.hpp"

namespace wendleby::testing {

// Renders queue here until the test runs them.
struct ManualTasks {
    std::map<uint64_t, std::function<void()>> queued;
    std::set<uint64_t> done;
    uint64_t next = 1;

    AudioMgr::TaskRunner runner() {
        AudioMgr::TaskRunner r;
        r.submit = [this](std::function<void()> fn) {
            queued.emplace(next, std::move(fn));
            return next++;
        };
        r.is_done = [this](uint64_t id) { return done.count(id) > 0; };
        r.wait = [this](uint64_t id) { run(id); };
        return r;
    }
    void run(uint64_t id) {
        auto it = queued.find(id);
        if (it == queued.end()) return;
        auto fn = std::move(it->second);
        queued.erase(it);
        fn();
        done.insert(id);
    }
    void run_all() {
        while (!queued.empty()) run(queued.begin()->first);
    }
};

// A quick stand-in for the synthesizer: silence of the song's length ("fever" loops).
inline SynthBuffer quiet_song(std::string_view track, int variant) {
    SynthBuffer b;
    const double seconds = AudioMgr::_estimate_track_length(track, variant);
    b.samples.assign(size_t(seconds * SYNTH_RATE), 0);
    b.loop_mode = track == "fever" ? SynthLoopMode::kForward : SynthLoopMode::kOff;
    b.loop_end = int(b.samples.size());
    return b;
}

struct MgrRigConfig {
    bool silent = false;
    std::set<std::string> files;  // music files that exist ("assets/audio/bgm_day_1.ogg")
    bool real_files = false;      // ask the resource files instead
    bool real_songs = false;      // render with the synthesizer itself
    bool mix = true;              // run the mixer every frame (the music's bookkeeping does not need it)
};

class MgrRig {
  public:
    explicit MgrRig(MgrRigConfig config = {}) : files(config.files), mix(config.mix) {
        AudioMgr::Options o;
        o.offline = true;
        o.tasks = tasks.runner();
        if (!config.real_files)
            o.music_file_exists = [this](std::string_view p) { return files.count(std::string(p)) > 0; };
        if (!config.real_songs) o.render = quiet_song;
        auto m = std::make_unique<AudioMgr>(std::move(o));
        mgr = m.get();
        tree.root()->add_child(std::move(m));
        mgr->setup(config.silent);
    }

    // One frame of 1/64 s: the mixer renders it, then the manager's update runs.
    void frame(double dt = 1.0 / 64.0) {
        if (mix) {
            const int frames = int(dt * engine::Mixer::RATE + 0.5);
            mixed.resize(size_t(frames) * 2);
            mgr->mixer().mix(mixed.data(), frames);
        }
        tree.process_frame(dt);
    }
    void frames(int n, double dt = 1.0 / 64.0) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    void seconds(double s, double dt = 1.0 / 64.0) {
        frames(int(s / dt + 0.5), dt);
    }
    // Runs every queued render and delivers the hand-backs.
    void renders() {
        tasks.run_all();
        tree.flush_deferred();
    }

    unsigned starts(const std::vector<engine::AudioPlayer*>& pool) const {
        unsigned n = 0;
        for (auto* p : pool) n += p->starts();
        return n;
    }

    std::set<std::string> files;
    bool mix = true;
    ManualTasks tasks;
    engine::SceneTree tree;
    AudioMgr* mgr = nullptr;
    std::vector<float> mixed;
};

}  // namespace wendleby::testing
