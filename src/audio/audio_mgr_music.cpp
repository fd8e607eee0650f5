// The music side of the audio manager: tracks and their playlists of optional files, the built-in songs
// rendered on worker threads as the fallback, cross-fades between the two music players, interludes,
// season intros handing over to the day's track, the fever loop and ducking.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "audio/audio_mgr.hpp"
#include "audio/music_synth.hpp"
#include "engine/files.hpp"
#include "engine/scene_tree.hpp"

namespace wendleby {

namespace {

// Picks a song by track name and playlist index, finds a stream for it and plays it on whichever
// of the two players is not current. set_music_track settles the variant and _start_bgm_variant
// resolves it: a cached or file stream plays at once, otherwise a worker renders the song and
// _on_bgm_synthesized plays it if it is still the selected one. bgm_active_idx and fade_progress
// hold the state of the cross-fade, which _apply_bgm_volumes turns into levels. In silent mode the
// selection and timing state is still updated, but the players are left alone.
struct ThemeTrack {
    std::string_view theme;
    std::string_view track;
};
constexpr std::array<ThemeTrack, 4> DAY_THEME_TRACKS = {{{"qinghe", "day_qinghe"},
                                                         {"creek_valley", "day_creek_valley"},
                                                         {"maple_wheat", "day_maple_wheat"},
                                                         {"festival_manor", "day_festival_manor"}}};
// Indexed by season_intro_index, 0 to 3, in start_workday_music, so the order matters.
constexpr std::array<std::string_view, 4> SEASON_INTRO_TRACKS = {"season_spring", "season_summer",
                                                                 "season_autumn", "season_winter"};
// Order of preference: when a song exists in several formats, the first one listed here wins.
constexpr std::array<std::string_view, 3> MUSIC_EXTENSIONS = {"ogg", "wav", "mp3"};

// These counts mirror SYNTH_SONGS (two menu songs, three day songs, one fever loop) and must
// change together with it and _select_synth_song.
int builtin_count(std::string_view track) {
    if (track == "menu") return 2;
    if (track == "day") return 3;
    if (track == "fever") return 1;
    return 0;
}

}  // namespace

std::string AudioMgr::_variant_key(std::string_view track, int variant) {
    return std::string(track) + "_" + std::to_string(variant);
}

const std::vector<std::string>& AudioMgr::_scan_external_playlist(std::string_view track) {
    if (auto it = external_playlists.find(track); it != external_playlists.end()) return it->second;
    std::vector<std::string> found;
    char path[256];
    for (int n = 1; n <= 8; ++n) {
        for (std::string_view ext : MUSIC_EXTENSIONS) {
            // A string_view need not end in a null character, hence the explicit lengths with
            // %.*s.
            std::snprintf(path, sizeof path, "assets/audio/bgm_%.*s_%d.%.*s", int(track.size()), track.data(), n,
                          int(ext.size()), ext.data());
            if (options_.music_file_exists(path)) {
                found.emplace_back(path);
                break;
            }
        }
    }
    // The unnumbered file counts only when no numbered one exists, so it never joins a numbered
    // playlist.
    if (found.empty()) {
        for (std::string_view ext : MUSIC_EXTENSIONS) {
            std::snprintf(path, sizeof path, "assets/audio/bgm_%.*s.%.*s", int(track.size()), track.data(),
                          int(ext.size()), ext.data());
            if (options_.music_file_exists(path)) {
                found.emplace_back(path);
                break;
            }
        }
    }
    return external_playlists.emplace(std::string(track), std::move(found)).first->second;
}

bool AudioMgr::_has_music_files(std::string_view track) {
    return !_scan_external_playlist(track).empty();
}

// At least 1 for an unknown track too, because callers take an index modulo this value. Files
// replace the built-in songs rather than adding to them: one day file makes a playlist of 1, not
// 4.
int AudioMgr::_playlist_size(std::string_view track) {
    const size_t files = _scan_external_playlist(track).size();
    if (files > 0) return int(files);
    const int builtin = builtin_count(track);
    return builtin > 0 ? builtin : 1;
}

double AudioMgr::_estimate_track_length(std::string_view track, int variant) {
    if (track == "menu") return variant == 0 ? 64.0 * 60.0 / 90.0 : 64.0 * 60.0 / 86.0;
    if (track == "day") {
        if (variant == 0) return 64.0 * 60.0 / 108.0;
        if (variant == 1) return 64.0 * 60.0 / 100.0;
        return 60.0 * 60.0 / 112.0;
    }
    if (track == "fever") return 32.0 * 60.0 / 132.0;
    return 32.0;
}

// The cache holds rendered songs as well as opened files, so null means that the song is neither
// cached nor available as a file that opens. A failed open is not cached and is tried again on the
// next request.
std::shared_ptr<const engine::AudioSource> AudioMgr::_resolve_bgm_stream(std::string_view track, int variant) {
    const std::string key = _variant_key(track, variant);
    if (auto it = bgm_cache.find(key); it != bgm_cache.end()) return it->second;
    const std::vector<std::string>& files = _scan_external_playlist(track);
    if (files.empty()) return nullptr;
    const std::string& file = files[size_t(variant) % files.size()];
    // Only the header is read: the length and the loop are known at once; the data streams while it plays.
    std::shared_ptr<engine::AudioSource> stream = engine::open_audio_stream(engine::resource_path(file));
    if (!stream) return nullptr;
    // Only fever repeats by itself; other files play to their end, which leaves room for the
    // playlist to move on. The flag is set before the stream is shared as const.
    stream->loop = track == "fever";
    bgm_cache.emplace(key, stream);
    return stream;
}

// Asking for the track that is already playing changes nothing, unless the playlist is to advance
// and has more than one song, or an interlude is running. A new call also drops a pending
// hand-over from a season intro.
void AudioMgr::set_music_track(std::string_view track, bool immediate, bool advance_playlist) {
    if (track.empty()) {
        // No music at all: both players stop and no track is selected.
        if (!silent_mode)
            for (engine::AudioPlayer* p : bgm_players) p->stop();
        current_track_name.clear();
        track_after_intro.clear();
        in_interlude = false;
        fade_progress = 1.0;
        return;
    }
    // 1 to 3.
    track_after_intro.clear();
    const int count = _playlist_size(track);
    auto pos = playlist_indices.find(track);
    int variant = (pos != playlist_indices.end() ? pos->second : 0) % count;
    // With three songs and a stored index of 2 this wraps to 0. A playlist of one falls through to
    // the next test, so advancing it does not restart a song that is playing.
    if (advance_playlist && count > 1) {
        variant = (variant + 1) % count;
        playlist_indices[std::string(track)] = variant;
    } else if (track == current_track_name && !in_interlude) {
        // 4. The song plays on.
        return;
    }
    // 5.
    in_interlude = false;
    _start_bgm_variant(track, variant, immediate);
}

// Remembers the day's choice for resume_workday_music, then plays the season intro if it has
// files, or the destination directly. A theme track is used only when it has files; otherwise the
// plain day track, which has built-in songs, takes its place.
void AudioMgr::start_workday_music(bool is_festival, bool rotate_day_song, std::string_view theme_id,
                                   int season_intro_index) {
    workday_is_festival = is_festival;
    std::string_view theme_track = "day";
    for (const ThemeTrack& t : DAY_THEME_TRACKS)
        if (t.theme == theme_id) theme_track = t.track;
    workday_track = theme_track != "day" && _has_music_files(theme_track) ? std::string(theme_track) : "day";
    const std::string destination = is_festival ? std::string("fever") : workday_track;
    if (season_intro_index >= 0 && season_intro_index <= 3) {
        const std::string_view intro = SEASON_INTRO_TRACKS[size_t(season_intro_index)];
        if (_has_music_files(intro)) {
            set_music_track(intro);
            // Must follow set_music_track, which clears track_after_intro.
            track_after_intro = destination;
            return;
        }
    }
    // Rotation applies to the plain day track only, and not before a first song has started, so a
    // session that opens with the day track begins at the stored index.
    set_music_track(destination, false, destination == "day" && rotate_day_song && bgm_switch_count > 0);
}

void AudioMgr::resume_workday_music() {
    if (workday_is_festival) {
        set_music_track("fever");
    } else {
        const std::string track = workday_track;
        set_music_track(track);
    }
}

// Records the selection before looking for a stream: _on_bgm_synthesized compares a finished
// render with current_track_name and current_variant to decide whether it is still wanted.
void AudioMgr::_start_bgm_variant(std::string_view track, int variant, bool immediate) {
    // 1, 2.
    current_track_name = std::string(track);
    current_variant = variant;
    track_elapsed = 0.0;
    ++bgm_switch_count;
    current_track_length = _estimate_track_length(track, variant);
    // 3. File lengths time the playlist, in silent mode too.
    std::shared_ptr<const engine::AudioSource> stream = _resolve_bgm_stream(track, variant);
    if (stream && stream->length_seconds() > 0.1) current_track_length = stream->length_seconds();
    // 4.
    if (silent_mode) return;
    if (stream) {
        // 5.
        _play_bgm_stream(stream, immediate);
        // Renders the first day song while the menu plays, so that it is ready when the day
        // starts.
        if (track == "menu" && variant == 0) _prewarm_synth_async("day", 0);
    } else {
        // 6. The music that was playing goes on until the render is back.
        _request_synth_async(track, variant, immediate);
    }
}

// Swaps the roles of the two players. The incoming one becomes current, and the old one either
// stops at once or keeps playing while fade_progress rises from 0 to 1.
void AudioMgr::_play_bgm_stream(const std::shared_ptr<const engine::AudioSource>& stream, bool immediate) {
    if (stream->length_seconds() > 0.1) current_track_length = stream->length_seconds();
    const int incoming = 1 - bgm_active_idx;
    engine::AudioPlayer* next = bgm_players[size_t(incoming)];
    next->set_stream(stream);
    next->set_volume_db(immediate ? 0.0 : -42.0);
    next->play();
    if (immediate) {
        bgm_players[size_t(bgm_active_idx)]->stop();
        fade_progress = 1.0;
    } else {
        fade_progress = 0.0;
    }
    bgm_active_idx = incoming;
    _apply_bgm_volumes();
}

// The current player gets the gain fade_progress and the other one 1 - fade_progress, converted to
// decibels: at 0.5 both sit near -6 dB. The clamp at 0.001 avoids the logarithm of 0 and sets the
// floor at -60 dB. Ducking shifts both players by the same offset.
void AudioMgr::_apply_bgm_volumes() {
    const double offset = DUCK_DB * duck_amount;
    engine::AudioPlayer* current = bgm_players[size_t(bgm_active_idx)];
    engine::AudioPlayer* other = bgm_players[size_t(1 - bgm_active_idx)];
    if (current->is_playing())
        current->set_volume_db(20.0 * std::log10(std::clamp(fade_progress, 0.001, 1.0)) + offset);
    if (fade_progress >= 1.0) {
        if (other->is_playing()) other->stop();
    } else if (other->is_playing()) {
        other->set_volume_db(20.0 * std::log10(std::clamp(1.0 - fade_progress, 0.001, 1.0)) + offset);
    }
}

void AudioMgr::_request_synth_async(std::string_view track, int variant, bool immediate) {
    std::string key = _variant_key(track, variant);
    // One render per song at a time. A repeated request is dropped, and the first request's
    // immediate flag stands; a prewarmed song still plays on arrival if it has been selected
    // meanwhile.
    if (synth_pending.count(key)) return;
    // The tree and the token are fetched here, on the calling side, so the worker does not have to
    // ask the manager for them.
    engine::SceneTree* scene = tree();
    synth_pending.insert(key);
    std::weak_ptr<void> token = alive_token();
    std::string name(track);
    // The task touches no member of the manager: it renders and posts the hand-back, which the tree skips
    // once the manager is gone.
    const uint64_t id = options_.tasks.submit([this, render = options_.render, scene, token, key, name, variant,
                                               immediate] {
        SynthBuffer song = render(name, variant);
        std::shared_ptr<const engine::AudioSource> stream = engine::make_generated_audio(
            std::move(song.samples), song.mix_rate, song.loop_mode == SynthLoopMode::kForward, song.loop_begin,
            song.loop_end);
        if (!scene) return;
        scene->post_deferred(
            [this, key, name, variant, stream, immediate] { _on_bgm_synthesized(key, name, variant, stream, immediate); },
            token);
    });
    synth_task_ids.push_back(id);
}

void AudioMgr::_prewarm_synth_async(std::string_view track, int variant) {
    const std::string key = _variant_key(track, variant);
    if (bgm_cache.count(key) || synth_pending.count(key) || _has_music_files(track)) return;
    _request_synth_async(track, variant, false);
}

// Runs from the tree's deferred queue. The song is cached even if the selection has moved on, so a
// later request finds it ready.
void AudioMgr::_on_bgm_synthesized(const std::string& key, const std::string& track, int variant,
                                   std::shared_ptr<const engine::AudioSource> stream, bool immediate) {
    synth_pending.erase(key);
    // Walking backwards keeps the remaining indices valid after an erase. Only finished tasks are
    // waited for, so this does not block on a render. The task that posted this call may not have
    // returned yet; its id then stays for a later pass or for _exit_tree.
    for (size_t i = synth_task_ids.size(); i-- > 0;) {
        if (options_.tasks.is_done(synth_task_ids[i])) {
            options_.tasks.wait(synth_task_ids[i]);
            synth_task_ids.erase(synth_task_ids.begin() + std::ptrdiff_t(i));
        }
    }
    bgm_cache[key] = stream;
    if (!is_inside_tree() || silent_mode) return;
    if (track == current_track_name && variant == current_variant && !in_interlude)
        _play_bgm_stream(stream, immediate);
    if (track == "menu" && variant == 0) _prewarm_synth_async("day", 0);
}

void AudioMgr::_exit_tree() {
    // Blocks until the outstanding renders end, since their tasks still hold pointers to the
    // manager and the tree.
    for (uint64_t id : synth_task_ids) options_.tasks.wait(id);
    synth_task_ids.clear();
    synth_pending.clear();
}

// Puts a pause of random length between two songs. The track name stays selected, so
// _end_interlude knows which playlist to continue, while in_interlude keeps a late render from
// starting in the pause.
void AudioMgr::_begin_interlude() {
    in_interlude = true;
    interlude_remaining = audio_rng.randf_range(INTERLUDE_MIN, INTERLUDE_MAX);
    track_elapsed = 0.0;
    if (silent_mode) return;
    // The silent player becomes current, so the ending song fades out by the level law.
    const int other = 1 - bgm_active_idx;
    bgm_players[size_t(other)]->stop();
    bgm_active_idx = other;
    fade_progress = 0.0;
    // Brings the next bird forward to at most 1.2 away, without delaying one that is due sooner.
    bird_timer = std::min(bird_timer, 1.2);
    _apply_bgm_volumes();
}

void AudioMgr::_end_interlude() {
    // A copy is needed: _start_bgm_variant assigns current_track_name while still reading the view
    // it was given.
    const std::string track = current_track_name;
    const int count = _playlist_size(track);
    auto pos = playlist_indices.find(track);
    // The next song in the playlist, wrapping at the end; a playlist of one gives (0 + 1) % 1 = 0
    // and repeats its song.
    const int variant = ((pos != playlist_indices.end() ? pos->second : 0) + 1) % count;
    playlist_indices[track] = variant;
    in_interlude = false;
    _start_bgm_variant(track, variant, false);
}

}  // namespace wendleby
