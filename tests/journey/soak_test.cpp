// The soak: the whole game over many days under seeded random input (pointer moves and clicks anywhere,
// keys, taps and drags, stage resizes, focus loss and return), random screens and purchases between days,
// and every 10th day a save cut short at a random file operation followed by a fresh start that loads the
// slot. CI runs 50 days; `journey_tests --gtest_filter='Soak.*' --soak-days=1000` runs a long one by hand
// (in the release build: see docs/ARCHITECTURE.md) and prints its figures.
#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <map>

#include "engine/platform.hpp"
#include "engine/rng.hpp"
#include "engine/text.hpp"
#include "journey/journey_rig.hpp"

namespace wendleby::testing {
namespace {

using State = Game::State;
using SubModal = Game::SubModal;

// The save files' operations with a fault armed on demand: the n-th operation from the arming fails with
// EIO. The last bodies each completed save put into place are remembered, file by file, in order (only the
// last three: a long soak must not grow by what it remembers).
struct FaultyFiles {
    static constexpr size_t KEPT_BODIES = 3;
    int countdown = 0;  // 0: no fault armed
    int faults = 0;
    std::map<std::string, std::string> pending;              // temporary file -> its body
    std::map<std::string, std::vector<std::string>> placed;  // file -> its last bodies put into place, in order

    void place(const std::string& file, std::string body) {
        std::vector<std::string>& bodies = placed[file];
        if (bodies.size() == KEPT_BODIES) bodies.erase(bodies.begin());
        bodies.push_back(std::move(body));
    }

    bool fail_now() {
        if (countdown > 0 && --countdown == 0) {
            ++faults;
            return true;
        }
        return false;
    }
    SaveFileOps ops() {
        SaveFileOps o;
        o.write_text = [this](const std::string& path, std::string_view text) {
            if (fail_now()) return EIO;
            const int r = engine::write_text(path, text);
            if (r == 0) pending[path] = std::string(text);
            return r;
        };
        o.read_text = [this](const std::string& path) -> std::optional<std::string> {
            if (fail_now()) return std::nullopt;
            return engine::read_text(path, engine::kDefaultMaxJsonBytes);
        };
        o.rename_file = [this](const std::string& from, const std::string& to) {
            if (fail_now()) return EIO;
            const int r = engine::rename_file(from, to);
            if (auto it = pending.find(from); r == 0 && it != pending.end()) {
                place(to, std::move(it->second));
                pending.erase(it);
            }
            return r;
        };
        o.remove_file = [this](const std::string& path) {
            if (fail_now()) return EIO;
            const int r = engine::remove_file(path);
            // A deleted slot: what the next start finds there is no profile (an empty body).
            if (r == 0 && placed.count(path)) place(path, std::string());
            return r;
        };
        return o;
    }
};

// Lines written to SDL's log while the soak runs.
int g_log_lines = 0;
void count_log_line(void*, int, SDL_LogPriority, const char*) {
    ++g_log_lines;
}

long resident_kib() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Soak {
    FaultyFiles files;
    std::unique_ptr<WholeGame> g;
    engine::Rng rng;
    int days_played = 0, settled = 0, abandoned = 0, restarts = 0;

    explicit Soak(uint64_t seed) {
        rng.set_seed(seed);
        g = std::make_unique<WholeGame>(std::vector<std::string>{"--seed=11"}, files.ops(), "soak");
        g->app.set_render_enabled(false);
        start_up();
    }
    int pick(int n) { return int(rng.randi_range(0, n - 1)); }
    double chance() { return rng.randf(); }
    Vec2 anywhere() { return {rng.randf_range(0, 480), rng.randf_range(0, 270)}; }

    // From a fresh controller to its title (the splash skipped by a tap).
    void start_up() {
        g->frames(40);
        g->tap({240, 135});
        ASSERT_TRUE(g->frames_until([&] { return g->transition_idle() && g->title_ready(); }, 900));
    }
    // A fresh start on the same data directory, as after the game was closed.
    void restart() {
        g->game->queue_free();
        g->frames();
        g->start_game(files.ops());
        ++restarts;
        start_up();
    }

    void random_input(bool on_day) {
        const double r = chance();
        if (r < 0.55) {
            g->move(anywhere());
        } else if (r < 0.60 && on_day) {
            const Vec2 p = anywhere();
            g->press(p, true);
            g->press(p, false);
        } else if (r < 0.63) {
            static constexpr int32_t keys[] = {SDLK_UP,     SDLK_DOWN,   SDLK_LEFT,  SDLK_RIGHT, SDLK_TAB,
                                               SDLK_RETURN, SDLK_ESCAPE, SDLK_SPACE, SDLK_a};
            const int32_t k = keys[pick(9)];
            g->app.inject(InputEvent::key(k, true, 0, false));
            g->app.inject(InputEvent::key(k, false, 0));
        } else if (r < 0.66 && on_day) {
            // A finger down, dragged over a few frames, lifted.
            Vec2 at = anywhere();
            g->app.inject(InputEvent::touch(at, 0, true));
            g->frames();
            for (int i = 0, n = 2 + pick(20); i < n; ++i) {
                const Vec2 next = at + Vec2{rng.randf_range(-12, 12), rng.randf_range(-12, 12)};
                g->app.inject(InputEvent::drag(next, next - at, 0));
                at = next;
                g->frames();
            }
            g->app.inject(InputEvent::touch(at, 0, false));
        } else if (r < 0.662) {
            // A window resize: a stage of a handheld's aspect, or back to the plain one.
            const Vec2 sizes[] = {{480, 270}, {480, 360}, {640, 270}, {480, 300}, {576, 270}};
            g->app.tree().set_stage_size(sizes[pick(5)]);
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
            g->app.handle_sdl_event(e);
        } else if (r < 0.664) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            g->app.handle_sdl_event(e);
            g->frames(1 + pick(20));
            e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
            g->app.handle_sdl_event(e);
        }
    }

    // A visible, enabled button to press between days (never "退出游戏").
    engine::Button* random_button() {
        std::vector<engine::Button*> all;
        collect_nodes<engine::Button>(
            g->hud,
            [](const engine::Button& b) {
                return b.is_visible_in_tree() && !b.disabled() && b.name() != "QuitGame" &&
                       b.name().rfind("TapTap", 0) != 0;
            },
            all);
        return all.empty() ? nullptr : all[size_t(rng.randi_range(0, int64_t(all.size()) - 1))];
    }

    // Between days: random presses, random purchases on the chart, then the way back to a day.
    void between_days() {
        for (int step = 0, n = 2 + pick(6); step < n; ++step) {
            if (Astrolabe* c = g->chart();
                c && g->game->state == State::SHOP && chance() < 0.5 && !c->node_positions.empty()) {
                auto it = c->node_positions.begin();
                std::advance(it, pick(int(c->node_positions.size())));
                const Vec2 at = c->canvas_view->to_screen(c->_world_to_canvas(it->second));
                g->click(at);
                g->click(at, true);
            } else if (engine::Button* b = random_button()) {
                g->click_on(b);
            }
            for (int i = 0, f = 5 + pick(30); i < f; ++i) {
                random_input(false);
                g->frames();
            }
        }
        // Back towards a day: close what is open, then the start button of the screen shown.
        for (int attempt = 0; attempt < 40; ++attempt) {
            g->frames_until([&] { return g->transition_idle(); }, 600);
            const State s = g->game->state;
            if (s == State::ARMED || s == State::DAY) return;
            engine::Button* start = nullptr;
            if (g->game->sub_modal == SubModal::NONE) {
                if (s == State::MENU) start = g->button("StartGame");
                if (s == State::RESULTS) start = g->button("StartNext");
                if (s == State::SHOP) start = dynamic_cast<engine::Button*>(g->find("StartBtn"));
            }
            if (start && !start->disabled()) {
                g->click_on(start);
            } else if (s == State::RESET_CONFIRM || s == State::EXIT_CONFIRM || s == State::PAUSED ||
                       g->game->sub_modal != SubModal::NONE) {
                g->key(SDLK_ESCAPE);
            } else if (s == State::RESULTS) {
                g->key(SDLK_ESCAPE);
            }
            g->frames(10);
        }
        FAIL() << "no way back to a day from state " << int(g->game->state) << " sub "
               << int(g->game->sub_modal);
    }

    // One day under random input, to its settlement or its abandon.
    void day() {
        for (int i = 0, stuck = 0; i < 20000; ++i) {
            const State s = g->game->state;
            if (s == State::RESULTS) {
                ++settled;
                return;
            }
            if (s == State::MENU && g->transition_idle()) {
                ++abandoned;
                return;
            }
            random_input(true);
            g->frames();
            stuck = (s == State::PAUSED || s == State::EXIT_CONFIRM) ? stuck + 1 : 0;
            if (stuck > 90) g->key(SDLK_ESCAPE);  // back to the day
        }
        FAIL() << "a day that never ends: state " << int(g->game->state) << " sub " << int(g->game->sub_modal)
               << " elapsed " << g->game->elapsed << " of " << g->game->day_seconds << " busy "
               << g->game->transition->is_busy() << " ribbon '" << g->ribbon() << "' focus "
               << g->focus_name();
    }

    // Every slot file parses, and each backup holds one of the last two bodies put into place.
    void check_files() {
        for (int slot = 0; slot < SLOT_COUNT; ++slot) {
            const std::string file = save_file_path(slot_path(slot));
            if (std::optional<std::string> text = engine::read_text(file, engine::kDefaultMaxJsonBytes)) {
                EXPECT_TRUE(engine::parse_json(*text).has_value()) << file << " unreadable";
            }
            const auto& bodies = files.placed[file];
            if (std::optional<std::string> bak =
                    engine::read_text(file + ".bak", engine::kDefaultMaxJsonBytes);
                bak && bodies.size() >= 2) {
                const bool recent = *bak == bodies[bodies.size() - 1] || *bak == bodies[bodies.size() - 2] ||
                                    (bodies.size() >= 3 && *bak == bodies[bodies.size() - 3]);
                EXPECT_TRUE(recent) << file << ".bak is older than the save before last";
            }
        }
    }
};

int soak_days() {
    const std::string v = engine::user_arg_value("--soak-days");
    const int n = v.empty() ? 0 : std::atoi(v.c_str());
    return n > 0 ? n : 50;
}

TEST(Soak, ManyDaysOfRandomInputWithFailingSaves) {
    const int days = soak_days();
    g_log_lines = 0;
    SDL_LogOutputFunction old_fn = nullptr;
    void* old_data = nullptr;
    SDL_LogGetOutputFunction(&old_fn, &old_data);
    SDL_LogSetOutputFunction(count_log_line, nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    Soak soak(20261231);
    ASSERT_FALSE(HasFatalFailure());
    const size_t title_nodes = count_nodes(soak.g->app.tree().root());
    size_t most_nodes = title_nodes;
    int most_pages = engine::text_engine().page_count();
    long rss_day100 = 0, rss_peak = 0;
    for (int d = 1; d <= days; ++d) {
        SCOPED_TRACE(::testing::Message() << "day " << d);
        soak.between_days();
        ASSERT_FALSE(HasFatalFailure());
        // Every 10th day a save is cut short at one of its next few file operations.
        if (d % 10 == 0) soak.files.countdown = 1 + soak.pick(4);
        soak.day();
        ASSERT_FALSE(HasFatalFailure());
        ++soak.days_played;
        soak.g->frames(120);
        soak.check_files();
        if (d % 10 == 0) {
            soak.files.countdown = 0;
            // The next start loads the slot: the profile is the last save that reported success.
            soak.restart();
            ASSERT_FALSE(HasFatalFailure());
            const std::string file = save_file_path(slot_path(soak.g->game->active_slot));
            const auto& bodies = soak.files.placed[file];
            if (!bodies.empty()) {
                Progression expected;
                if (!bodies.back().empty()) {
                    const std::optional<ProfileDocument> doc = engine::parse_json(bodies.back());
                    ASSERT_TRUE(doc.has_value());
                    ASSERT_TRUE(expected.restore(*doc));
                }
                EXPECT_EQ(soak.g->game->profile->snapshot(), expected.snapshot());
            }
            // The title's scene returns to its level.
            const size_t nodes = count_nodes(soak.g->app.tree().root());
            if (d <= 20) {
                most_nodes = std::max(most_nodes, nodes);
            } else {
                EXPECT_LE(nodes, most_nodes) << "the scene grows";
            }
            const int pages = engine::text_engine().page_count();
            if (d <= 20) {
                most_pages = std::max(most_pages, pages);
            } else {
                EXPECT_LE(pages, most_pages) << "the glyph atlas grows";
            }
        }
        const long rss = resident_kib();
        rss_peak = std::max(rss_peak, rss);
        if (d == 100) rss_day100 = rss;
        if (d % 100 == 0) std::printf("soak: day %d, resident %ld KiB\n", d, rss);
    }
    const long rss_end = resident_kib();
    SDL_LogSetOutputFunction(old_fn, old_data);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf(
        "soak: %d days (%d settled, %d abandoned), %d restarts, %d save faults, %.1f s, "
        "resident %ld KiB at day 100, %ld KiB at the end, peak %ld KiB, %d log lines\n",
        soak.days_played, soak.settled, soak.abandoned, soak.restarts, soak.files.faults, seconds, rss_day100,
        rss_end, rss_peak, g_log_lines);
    EXPECT_EQ(soak.days_played, days);
    EXPECT_GT(soak.settled, 0);
    EXPECT_EQ(g_log_lines, 0) << "no log line";
    // The memory goal: under 2 MB of growth after day 100, asserted on a run long enough to show a trend.
    if (days >= 300) {
        EXPECT_LT(rss_end - rss_day100, 2048) << "resident memory after day 100 grows";
    }
}

}  // namespace
}  // namespace wendleby::testing
