/*
 * Runs the program on SDL: elapsed time becomes fixed ticks and one frame update of the scene
 * tree, the tree is drawn into an offscreen stage, and that stage is scaled into the window.
 * Without a window the drawing goes straight into a memory surface and the rest of the path stays
 * the same. update_layout() sets the stage size, density, viewport and target together, and
 * drawing, pixel reading and pointer mapping all rely on those values agreeing. SDL events are
 * mapped from window to stage coordinates and pushed into the tree. init() has to succeed before
 * anything is drawn, and shutdown() takes things down in an order set by who uses whom.
 */
#include "engine/app.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cmath>

#include "engine/text.hpp"
#include "engine/texture.hpp"

namespace wendleby::engine {

namespace {
constexpr int STAGE_W = 480;
constexpr int STAGE_H = 270;

// Monotonic time: differences between two readings stay valid when the system's wall clock is
// changed.
uint64_t steady_ns() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}
}  // namespace

App::App() : tree_(std::make_unique<SceneTree>(Vec2{STAGE_W, STAGE_H})) {
    // The tree's clock is the stepped one, not wall time, so timing in the scene follows advance()
    // exactly under manual stepping. The lambda holds `this`, which is one reason an App must not
    // be copied.
    tree_->set_clock([this] { return ticks_msec(); });
}

App::~App() { shutdown(); }

bool App::init(const AppConfig& config) {
    config_ = config;
    ticks_per_second_ = std::max(1, config.ticks_per_second);
    headless_ = config.headless;
    // First, so the large font file it reads ahead comes in while the window and renderer are made.
    text_engine().init();
    if (!headless_) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            headless_ = true;  // no display: run without a window
        } else {
            sdl_started_ = true;
            // Both hints come before the objects they affect: SDL reads the batching hint when a
            // renderer is made and the scale quality when a texture is made.
            SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
            SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
            const int s = std::max(1, config.window_scale);
            Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
            if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
            window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       STAGE_W * s, STAGE_H * s, flags);
            if (window_) {
                Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
                if (config.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
                // Both attempts ask for target textures, since the windowed stage is drawn
                // offscreen first. The software renderer is the second choice.
                sdl_renderer_ = SDL_CreateRenderer(window_, -1, rflags);
                if (!sdl_renderer_)
                    sdl_renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
            }
            // A window without a renderer, or neither, turns into a headless run. The handles are
            // nulled so that the block below can put its own renderer in place and shutdown() does
            // not free them twice.
            if (!window_ || !sdl_renderer_) {
                if (sdl_renderer_) SDL_DestroyRenderer(sdl_renderer_);
                if (window_) SDL_DestroyWindow(window_);
                sdl_renderer_ = nullptr;
                window_ = nullptr;
                headless_ = true;
            } else {
                fullscreen_ = config.fullscreen;
            }
        }
    }
    if (headless_) {
        // Reached with SDL already started when only the window or renderer failed; otherwise just
        // the event subsystem is opened, which needs no display.
        if (!sdl_started_ && SDL_Init(SDL_INIT_EVENTS) == 0) sdl_started_ = true;
        // A density of 0 means "pick one", and with no window to fit that becomes 1. Density 2
        // gives a 960×540 surface.
        density_ = std::max(1, config.density);
        headless_surface_ =
            SDL_CreateRGBSurfaceWithFormat(0, STAGE_W * density_, STAGE_H * density_, 32, SDL_PIXELFORMAT_RGBA32);
        if (!headless_surface_) return false;
        // This renderer draws directly into the surface, so target_ stays null in headless runs;
        // render_now() and read_stage_rgba() branch on that.
        sdl_renderer_ = SDL_CreateSoftwareRenderer(headless_surface_);
        if (!sdl_renderer_) return false;
        target_w_ = headless_surface_->w;
        target_h_ = headless_surface_->h;
        viewport_ = {0, 0, double(target_w_), double(target_h_)};
    } else {
        // Needs the window and the renderer; it works out the viewport and creates target_ for the
        // first time.
        update_layout();
    }
    IMG_Init(IMG_INIT_PNG);
    // Made last, once it is settled which SDL renderer this run uses.
    renderer_ = std::make_unique<Renderer>(sdl_renderer_);
    real_start_ = steady_ns();
    return true;
}

// May run by hand and again from the destructor, so handles are nulled as they are freed.
void App::shutdown() {
    if (tree_) {
        // Nodes go first: they may hold textures.
        tree_.reset();
    }
    // Textures belong to the SDL renderer and die with it, so the holders of textures let go of
    // them before it is destroyed.
    drop_all_gpu_textures();
    text_engine().drop_textures();
    if (cursor_) SDL_FreeCursor(cursor_), cursor_ = nullptr;
    if (target_) SDL_DestroyTexture(target_), target_ = nullptr;
    if (sdl_renderer_) SDL_DestroyRenderer(sdl_renderer_), sdl_renderer_ = nullptr;
    // Freed after the renderer, which draws into this memory.
    if (headless_surface_) SDL_FreeSurface(headless_surface_), headless_surface_ = nullptr;
    if (window_) SDL_DestroyWindow(window_), window_ = nullptr;
    renderer_.reset();
    if (sdl_started_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        sdl_started_ = false;
    }
}

// Whole milliseconds of the stepped clock. The small tolerance keeps a sum that lands a hair under
// 17 ms from reading as 16.
uint64_t App::ticks_msec() const { return static_cast<uint64_t>(std::floor(clock_s_ * 1000.0 + 1e-6)); }

void App::use_manual_clock() { manual_clock_ = true; }

// The due ticks come from the total time and not from a carried remainder, so rounding does not
// pile up over a long run. At 60 ticks per second a total of 0.05 s makes 3 ticks due; with 2
// already done, one runs now.
void App::advance(double dt) {
    // Negative steps count as zero, so the clock never runs backwards.
    if (dt < 0) dt = 0;
    clock_s_ += dt;
    sim_s_ += dt;
    // Ticks due so far; the tolerance absorbs the rounding of frame lengths like 1/144 s.
    const auto due = static_cast<uint64_t>(std::floor(sim_s_ * ticks_per_second_ + 1e-6));
    uint64_t todo = due > ticks_done_ ? due - ticks_done_ : 0;
    // Dropped ticks are counted as done, or the next frame would find them due again. With 15 due
    // and a limit of 8, 7 are skipped and ticks_run() still rises by 15. Manual stepping has no
    // limit, so step_frame(1.0) runs all 60 ticks.
    if (!manual_clock_ && todo > uint64_t(config_.max_ticks_per_frame)) {
        // Too far behind: drop the rest instead of spiralling.
        ticks_done_ += todo - config_.max_ticks_per_frame;
        todo = config_.max_ticks_per_frame;
    }
    const double tick = tick_length();
    for (uint64_t i = 0; i < todo; ++i) {
        // Counted before the tick runs, so code inside it sees a ticks_run() that includes the
        // current one.
        ++ticks_done_;
        tree_->physics_frame(tick);
    }
    // Runs once per frame even when no tick was due, and gets the whole frame time even when ticks
    // were dropped.
    tree_->process_frame(dt);
}

// Leaves the app on the manual clock until run() sets it back. The stage is drawn but not shown in
// the window.
void App::step_frame(double dt) {
    manual_clock_ = true;
    advance(dt);
    if (render_enabled_) render_now();
}

void App::step_frames(int n, double dt) {
    for (int i = 0; i < n; ++i) step_frame(dt);
}

// Recomputes everything that depends on the window's size; called at start, on resize, and when
// fullscreen or stretching changes.
void App::update_layout() {
    if (headless_ || !window_) return;
    int ww = 0, wh = 0;
    SDL_GetRendererOutputSize(sdl_renderer_, &ww, &wh);
    // A window with no area keeps its last layout, which also keeps the divisions below away from
    // zero.
    if (ww <= 0 || wh <= 0) return;
    Vec2 stage{STAGE_W, STAGE_H};
    if (stretch_) {
        // Grow the visible area along the longer axis instead of letterboxing.
        const double aspect = double(ww) / wh, base = double(STAGE_W) / STAGE_H;
        // The shorter side keeps its base size. A 2400×1080 screen is wider than 16:9 and gets a
        // 600×270 stage; a 4:3 screen gets 480×360.
        if (aspect > base)
            stage.x = std::round(STAGE_H * aspect);
        else
            stage.y = std::round(STAGE_W / aspect);
    }
    // Has to come before make_target(), which reads the stage size back from the tree.
    tree_->set_stage_size(stage);
    int k = config_.density;
    // The largest whole density that fits, at least 1. A 1366×768 output gives 2.84 both ways, so
    // k is 2.
    if (k <= 0) k = std::max(1, std::min(int(ww / stage.x), int(wh / stage.y)));
    density_ = k;
    // The remaining fractional scale from target to window, with the result centred. For 1366×768
    // at k = 2 the fit is 768/540 = 1.422, so the viewport is about 1365.3×768 with a bar of a
    // third of a pixel on either side.
    const double fit = std::min(ww / (stage.x * k), wh / (stage.y * k));
    const double vw = stage.x * k * fit, vh = stage.y * k * fit;
    viewport_ = {(ww - vw) * 0.5, (wh - vh) * 0.5, vw, vh};
    make_target();
}

bool App::make_target() {
    const int w = int(tree_->stage_size().x) * density_, h = int(tree_->stage_size().y) * density_;
    // An unchanged size keeps the texture, so repeated layout calls cost little. A null target is
    // tried again even at the same size.
    if (target_ && w == target_w_ && h == target_h_) return true;
    if (target_) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(sdl_renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    // Nearest sampling keeps pixel edges hard when present() scales by a fraction.
    if (target_) SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);
    target_w_ = w;
    target_h_ = h;
    return target_ != nullptr;
}

void App::render_now() {
    if (!renderer_) return;
    if (target_) SDL_SetRenderTarget(sdl_renderer_, target_);
    renderer_->render(*tree_, density_);
    // Back to the window as the drawing target, which present() relies on.
    if (target_) SDL_SetRenderTarget(sdl_renderer_, nullptr);
}

void App::present() {
    if (headless_ || !window_) return;
    // Clearing to black paints the bars that the viewport leaves free.
    SDL_SetRenderDrawColor(sdl_renderer_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_renderer_);
    const SDL_FRect dst{float(viewport_.position.x), float(viewport_.position.y), float(viewport_.size.x),
                        float(viewport_.size.y)};
    SDL_RenderCopyF(sdl_renderer_, target_, nullptr, &dst);
    SDL_RenderPresent(sdl_renderer_);
}

// Returns what the last render_now() left. The sizes are written even when the result is empty, so
// callers tell failure by the empty vector.
std::vector<uint8_t> App::read_stage_rgba(int* width, int* height) {
    std::vector<uint8_t> out;
    if (width) *width = target_w_;
    if (height) *height = target_h_;
    if (headless_ && headless_surface_) {
        SDL_LockSurface(headless_surface_);
        out.resize(size_t(target_w_) * target_h_ * 4);
        for (int y = 0; y < target_h_; ++y) {
            // Copied row by row, because a surface's pitch may be larger than its width times
            // four.
            const auto* row = static_cast<const uint8_t*>(headless_surface_->pixels) + y * headless_surface_->pitch;
            std::copy(row, row + target_w_ * 4, out.begin() + size_t(y) * target_w_ * 4);
        }
        SDL_UnlockSurface(headless_surface_);
        return out;
    }
    if (!target_) return out;
    out.resize(size_t(target_w_) * target_h_ * 4);
    // SDL reads pixels from the current render target, so the stage is bound for the read and
    // unbound after it.
    SDL_SetRenderTarget(sdl_renderer_, target_);
    if (SDL_RenderReadPixels(sdl_renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), target_w_ * 4) != 0)
        out.clear();
    SDL_SetRenderTarget(sdl_renderer_, nullptr);
    return out;
}

bool App::save_stage_png(const std::string& path) {
    int w = 0, h = 0;
    std::vector<uint8_t> px = read_stage_rgba(&w, &h);
    if (px.empty()) return false;
    // The surface borrows the pixel buffer instead of copying it, so `px` has to outlive `s`.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

void App::set_fullscreen(bool on) {
    if (!window_) return;
    // The flag changes only when SDL accepts the switch; the layout is redone either way.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
    update_layout();
}

void App::set_stretch_to_aspect(bool on) {
    stretch_ = on;
    update_layout();
}

bool App::set_custom_cursor(const std::string& image_path, int hot_x, int hot_y) {
    if (headless_) return false;
    TextureRef tex = load_texture(image_path);
    if (!tex) return false;
    // A cursor picture is drawn at about the size of a system cursor (32 px); on very large windows it
    // grows by whole steps so it keeps its weight against the stage.
    const double stage_scale = viewport_.size.x / std::max(1.0, tree_->stage_size().x);
    // Whole steps only: a viewport 1920 wide over a 480 stage is a scale of 4 and gives 1, while
    // 2880 is a scale of 6 and gives 2. The hot spot is multiplied by the same number below.
    const int scale = std::max(1, int(std::floor(stage_scale / 3.0)));
    SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, tex->width() * scale, tex->height() * scale, 32,
                                                      SDL_PIXELFORMAT_RGBA32);
    if (!big) return false;
    SDL_Rect dst{0, 0, big->w, big->h};
    SDL_Surface* src = const_cast<SDL_Surface*>(tex->surface());
    // Without blending the picture's alpha is copied as it is, instead of being mixed into the
    // empty surface.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(src, nullptr, big, &dst);
    SDL_Cursor* c = SDL_CreateColorCursor(big, hot_x * scale, hot_y * scale);
    SDL_FreeSurface(big);
    if (!c) return false;
    // The new cursor is in use before the old one is freed; SDL falls back to its default cursor
    // when the active one is freed.
    SDL_SetCursor(c);
    if (cursor_) SDL_FreeCursor(cursor_);
    cursor_ = c;
    return true;
}

// Window size and output size differ on high-DPI screens: pointer events come in window units,
// while the viewport is in output pixels. The mapping therefore carries both.
StageMapping App::stage_mapping() const {
    StageMapping m;
    m.stage_size = tree_->stage_size();
    if (headless_ || !window_ || viewport_.size.x <= 0) {
        // No window: pointer reports are in stage coordinates already.
        m.window_size = m.output_size = m.viewport.size = m.stage_size;
        return m;
    }
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdl_renderer_, &ow, &oh);
    m.window_size = {double(ww), double(wh)};
    m.output_size = {double(ow), double(oh)};
    m.viewport = viewport_;
    return m;
}

Vec2 App::window_to_stage(Vec2 p) const { return stage_mapping().position(p); }

void App::cancel_held_touches() {
    // SDL has no touch cancel: a finger held while the window loses focus or the app goes to the
    // background would never be lifted, so each gets a cancelled release where it last was.
    for (int i = 0; i < FingerTable::SIZE; ++i) {
        if (!fingers_.is_held(i)) continue;
        tree_->push_input(InputEvent::touch(touch_pos_[i], i, false, true));
    }
    // Cleared after the loop, which still asks the table who is held.
    fingers_.clear();
}

bool App::handle_sdl_event(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            tree_->notify_all(Notification::WM_CLOSE_REQUEST);
            quit_ = true;
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            // The releases go out before the pause notice, so nodes are not told to pause with a
            // finger still down.
            cancel_held_touches();
            tree_->notify_all(Notification::APPLICATION_PAUSED);
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            tree_->notify_all(Notification::APPLICATION_RESUMED);
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                cancel_held_touches();
                tree_->notify_all(Notification::APPLICATION_FOCUS_OUT);
            }
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                tree_->notify_all(Notification::APPLICATION_FOCUS_IN);
            else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                update_layout();
            return true;
        case SDL_MOUSEMOTION: {
            const StageMapping m = stage_mapping();
            const Vec2 p = m.position({double(e.motion.x), double(e.motion.y)});
            InputEvent ev = InputEvent::mouse_motion(p, m.relative({double(e.motion.xrel), double(e.motion.yrel)}),
                                                     engine_button_mask(e.motion.state));
            // SDL also reports touches as mouse events under this id; the mark lets receivers tell
            // them from a real mouse.
            ev.emulated_from_touch = e.motion.which == SDL_TOUCH_MOUSEID;
            tree_->push_input(ev);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const Vec2 p = window_to_stage({double(e.button.x), double(e.button.y)});
            int button = e.button.button == SDL_BUTTON_LEFT    ? MOUSE_LEFT
                         : e.button.button == SDL_BUTTON_RIGHT ? MOUSE_RIGHT
                         : e.button.button == SDL_BUTTON_MIDDLE ? MOUSE_MIDDLE
                                                                : 0;
            if (!button) return false;
            // A double click is flagged on the press alone, never on the release.
            InputEvent ev = InputEvent::mouse_button(p, button, e.type == SDL_MOUSEBUTTONDOWN,
                                                     e.type == SDL_MOUSEBUTTONDOWN && e.button.clicks >= 2);
            ev.emulated_from_touch = e.button.which == SDL_TOUCH_MOUSEID;
            tree_->push_input(ev);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            const Vec2 p = window_to_stage({double(mx), double(my)});
            // A wheel turn becomes a press and release of a wheel button, with the amount as a
            // positive factor: preciseY of -1.5 sends WHEEL_DOWN with 1.5. A diagonal turn sends
            // two such pairs.
            auto send = [&](int button, double factor) {
                InputEvent down = InputEvent::mouse_button(p, button, true);
                down.wheel_factor = factor;
                tree_->push_input(down);
                InputEvent up = down;
                up.pressed = false;
                tree_->push_input(up);
            };
            if (e.wheel.preciseY > 0) send(WHEEL_UP, e.wheel.preciseY);
            if (e.wheel.preciseY < 0) send(WHEEL_DOWN, -e.wheel.preciseY);
            if (e.wheel.preciseX > 0) send(WHEEL_RIGHT, e.wheel.preciseX);
            if (e.wheel.preciseX < 0) send(WHEEL_LEFT, -e.wheel.preciseX);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Finger coordinates are fractions of the window (of the stage when there is none).
            const StageMapping m = stage_mapping();
            const Vec2 p = m.position({e.tfinger.x * m.window_size.x, e.tfinger.y * m.window_size.y});
            const int64_t device = e.tfinger.touchId, finger = e.tfinger.fingerId;
            const int index = e.type == SDL_FINGERDOWN ? fingers_.press(device, finger)
                              : e.type == SDL_FINGERUP ? fingers_.lift(device, finger)
                                                       : fingers_.find(device, finger);
            if (index < 0) return true;  // a finger beyond the table: dropped from press to lift
            if (e.type == SDL_FINGERMOTION) {
                const Vec2 rel = m.relative({e.tfinger.dx * m.window_size.x, e.tfinger.dy * m.window_size.y});
                tree_->push_input(InputEvent::drag(p, rel, index));
            } else {
                tree_->push_input(InputEvent::touch(p, index, e.type == SDL_FINGERDOWN));
            }
            // Remembered for cancel_held_touches(), which has no event to take a position from.
            touch_pos_[index] = p;
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.keysym.sym == SDLK_AC_BACK) {
                // The back key turns into a single request on press; its release is swallowed.
                if (e.type == SDL_KEYDOWN) tree_->push_input(InputEvent::back_request());
                return true;
            }
            tree_->push_input(InputEvent::key(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.keysym.mod,
                                              e.key.repeat != 0));
            return true;
        }
        default: return false;
    }
}

int App::run() {
    manual_clock_ = false;
    uint64_t last = steady_ns();
    while (!quit_) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle_sdl_event(e);
        // Once quit is asked for, no further frame is run or drawn.
        if (quit_) break;
        const uint64_t now = steady_ns();
        double dt = double(now - last) / 1e9;
        last = now;
        // A long stall counts as a quarter of a second at most, which is 15 ticks at 60 per second
        // before the limit in advance() applies.
        dt = std::min(dt, 0.25);
        advance(dt);
        render_now();
        present();
        // With no vsync to block on, the short sleep keeps the loop from taking a whole core.
        if (headless_ || !config_.vsync) SDL_Delay(1);
    }
    return 0;
}

}  // namespace wendleby::engine
