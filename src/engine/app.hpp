// The application: SDL set-up, the window and the 480×270 stage at render density k, the fixed 60 Hz
// tick with an accumulator, the per-frame update, and a headless stepping mode for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/renderer.hpp"
#include "engine/scene_tree.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Cursor;
union SDL_Event;

namespace wendleby::engine {

struct AppConfig {
    std::string title = "Wendleby";
    bool headless = false;    // no window: the software renderer draws into memory
    int density = 0;          // render density k; 0 picks the largest that fits the window (1 when headless)
    int window_scale = 2;     // the window opens at 480·s × 270·s
    bool fullscreen = false;
    bool vsync = true;
    bool mobile = false;      // handheld: the stage may be widened to the screen's aspect
    int ticks_per_second = 60;
    int max_ticks_per_frame = 8;  // real-time runs drop ticks past this to catch up
};

class App {
public:
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens SDL, the window and the renderer. A video device that cannot open gives a headless run; only a
    // failure of the software renderer itself returns false.
    bool init(const AppConfig& config);
    void shutdown();

    SceneTree& tree() { return *tree_; }
    bool headless() const { return headless_; }
    int density() const { return density_; }
    Vec2 stage_size() const { return tree_->stage_size(); }
    double tick_length() const { return 1.0 / ticks_per_second_; }

    // Runs until quit() or the window closes, on the real clock.
    int run();
    void quit() { quit_ = true; }
    bool quitting() const { return quit_; }

    // --- manual stepping (tests): the clock advances only by what is stepped ---
    void use_manual_clock();
    // One frame of `dt` seconds: due ticks, then the per-frame update, then (if rendering) the drawing.
    void step_frame(double dt);
    void step_frames(int n, double dt);
    // n frames of exactly one tick each.
    void step_ticks(int n) { step_frames(n, tick_length()); }
    void set_render_enabled(bool on) { render_enabled_ = on; }
    // Input in stage coordinates, dispatched at once.
    void inject(const InputEvent& ev) { tree_->push_input(ev); }
    // Translates an SDL event (window coordinates) and dispatches it; returns false for events it ignores.
    bool handle_sdl_event(const SDL_Event& ev);
    // A cancelled release for every finger still down, which is then forgotten (focus loss, background).
    void cancel_held_touches();

    uint64_t ticks_msec() const;
    double clock_seconds() const { return clock_s_; }
    uint64_t ticks_run() const { return ticks_done_; }

    // --- the stage as pixels ---
    void render_now();
    // RGBA bytes of the stage at the render density (width × height × 4).
    std::vector<uint8_t> read_stage_rgba(int* width = nullptr, int* height = nullptr);
    bool save_stage_png(const std::string& path);

    // --- window and display ---
    void set_fullscreen(bool on);
    bool is_fullscreen() const { return fullscreen_; }
    // Widens the stage to the screen's aspect with fractional scaling (handhelds).
    void set_stretch_to_aspect(bool on);
    // The mouse cursor from a picture (a resource path such as "assets/ui/cursor_pixel.png").
    bool set_custom_cursor(const std::string& image_path, int hot_x, int hot_y);
    Vec2 window_to_stage(Vec2 window_point) const;
    Rect2 viewport_rect() const { return viewport_; }  // where the stage lands in the window
    SDL_Renderer* sdl_renderer() const { return sdl_renderer_; }
    Renderer* renderer() { return renderer_.get(); }

private:
    void advance(double dt);
    void update_layout();
    bool make_target();
    void present();

    AppConfig config_;
    std::unique_ptr<SceneTree> tree_;
    std::unique_ptr<Renderer> renderer_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;    // windowed: the stage at density k
    SDL_Surface* headless_surface_ = nullptr;
    SDL_Cursor* cursor_ = nullptr;
    bool sdl_started_ = false;
    bool headless_ = true;
    bool manual_clock_ = false;
    bool render_enabled_ = true;
    bool quit_ = false;
    bool fullscreen_ = false;
    bool stretch_ = false;
    int density_ = 1;
    int ticks_per_second_ = 60;
    int target_w_ = 0, target_h_ = 0;
    Rect2 viewport_;
    double clock_s_ = 0.0;   // seconds run (manual or real)
    double sim_s_ = 0.0;     // seconds handed to the tick accumulator
    uint64_t ticks_done_ = 0;
    uint64_t real_start_ = 0;
    bool touch_down_[16] = {};
    int64_t touch_finger_[16] = {};  // the SDL finger id holding each index
    Vec2 touch_pos_[16];
};

}  // namespace wendleby::engine
