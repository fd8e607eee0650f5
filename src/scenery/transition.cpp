/*
 * Covers the screen while the view beneath changes, with a timed boot splash, an iris that closes
 * and opens on a point, or a plain colour fade. All of them hang on one root control that
 * `_process` keeps at the stage's size, and they report back through callbacks. `busy_` is the
 * shared gate: a wipe or fade asked for while it is set is refused, and it is cleared when the
 * running sequence ends. `setup` builds the root and the clips, and a request that finds no root
 * runs it first. In instant mode the callbacks run at once and nothing is shown.
 */
#include "scenery/transition.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

#include "engine/canvas.hpp"
#include "engine/nine_patch_draw.hpp"
#include "engine/scene_tree.hpp"
#include "engine/text.hpp"

namespace wendleby {

using engine::Color;
using engine::Control;
using engine::MouseFilter;
using engine::Rect2;
using engine::Vec2;

namespace {

// The design size of the splash. The positions in `build_splash` are in these units, and
// `stage_placement` fits the whole to the real root. It also replaces a root size too small to
// use.
constexpr Vec2 STAGE_SIZE{480, 270};

// Pictures.
constexpr const char* WHEAT_ICON = "assets/pixel_search/wheat.png";
constexpr const char* PANEL_WOOD = "assets/ui/panel_wood.png";

// The splash's texts, exactly as the player reads them.
constexpr const char* TITLE_TEXT = "Tumblefold";
constexpr const char* SUBTITLE_TEXT = "Q u i l l s o n g";
constexpr const char* TIP_TEXT = "清晨露水收集中 · 唤醒牧场小动物...";

const Color SPLASH_BACKGROUND = Color::hex("142b24");
const Color TITLE_COLOR = Color::hex("fff1ce");
const Color TITLE_OUTLINE = Color::hex("0b1915");
const Color SUBTITLE_COLOR = Color::hex("ffe59c");
const Color BAR_TINT = Color::hex("2d4e40");
const Color TRACK_COLOR = Color::hex("0f201b");
const Color FILL_COLOR = Color::hex("f4c95d");
const Color TIP_COLOR = Color::hex("b8ccb9");
const Color PUFF_TINT = Color::hex("fff7db", 0.92f);
const Color SPARKLE_TINT = Color::hex("fffae0");
const Color FADE_COLOR = Color::hex("132720");

// The mask's colours as the picture's bytes (R, G, B, A).
constexpr uint8_t MASK_BYTES[4] = {0x12, 0x26, 0x20, 0xff};
// These bytes and the colours of `iris_rim_color` and `iris_cover_color` are the same values
// written twice: the mask is drawn either from the picture or as rectangles, and a change to only
// one would make its colour depend on the window's size.
constexpr uint8_t RIM_BYTES[4] = {0xf7, 0xd4, 0x74, 0xff};
constexpr uint8_t CLEAR_BYTES[4] = {0, 0, 0, 0};

// A flat rectangle filling the control.
class ColorBox : public Control {
  public:
    ColorBox(std::string name, Color color, MouseFilter filter) : Control(std::move(name)), color_(color) {
        set_mouse_filter(filter);
    }
    Color color() const { return color_; }
    void set_color(Color c) {
        color_ = c;
        queue_redraw();
    }
    // Called on each frame with a size that is often unchanged; the early return keeps that from
    // asking for a redraw.
    void resize(Vec2 s) {
        if (s == size()) return;
        set_size(s);
        queue_redraw();
    }
    void _draw(engine::Canvas& canvas) override { canvas.draw_rect(Rect2({0, 0}, size()), color_); }

  private:
    Color color_;
};

// One line of text centred in the control's box, optionally outlined.
class TextBox : public Control {
  public:
    TextBox(std::string name, std::string text, int font_size, Color color, int outline = 0,
            Color outline_color = Color(0, 0, 0, 1))
        : Control(std::move(name)),
          text_(std::move(text)),
          font_size_(font_size),
          color_(color),
          outline_(outline),
          outline_color_(outline_color) {
        set_mouse_filter(MouseFilter::IGNORE);
    }
    const std::string& text() const { return text_; }
    int font_size() const { return font_size_; }
    void _draw(engine::Canvas& canvas) override {
        engine::TextEngine& te = engine::text_engine();
        const double width = te.text_width(text_, font_size_);
        const int ascent = te.ascent(font_size_), descent = te.descent(font_size_);
        // Rounded to whole units so the glyphs don't land between pixels. In a box 200 by 38, a
        // text 151 wide with ascent 26 and descent 7 starts at x = 25, with its baseline at 3 + 26
        // = 29. A text wider than the box hangs over both sides equally.
        const Vec2 baseline{std::round((size().x - width) * 0.5),
                            std::round((size().y - (ascent + descent)) * 0.5) + ascent};
        if (outline_ > 0)
            canvas.draw_text_outlined(baseline, text_, font_size_, color_, outline_, outline_color_);
        else
            canvas.draw_string(baseline, text_, font_size_, color_);
    }

  private:
    std::string text_;
    int font_size_;
    Color color_;
    int outline_;
    Color outline_color_;
};

// A picture fitted into the control's box, proportions kept, centred; nothing without a picture.
class PictureBox : public Control {
  public:
    PictureBox(std::string name, engine::TextureRef texture) : Control(std::move(name)), texture_(std::move(texture)) {
        set_mouse_filter(MouseFilter::IGNORE);
    }
    void _draw(engine::Canvas& canvas) override {
        // An empty picture would divide by zero below.
        if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return;
        // The smaller ratio makes both sides fit: a 32 by 16 picture in a 24 by 24 box is scaled
        // by 0.75 to 24 by 12 and placed 6 units down.
        const double k = std::min(size().x / texture_->width(), size().y / texture_->height());
        const Vec2 drawn{texture_->width() * k, texture_->height() * k};
        canvas.draw_texture_rect(texture_, Rect2(engine::round_half_away((size() - drawn) * 0.5), drawn));
    }

  private:
    engine::TextureRef texture_;
};

// A nine-patch picture stretched over the control's box, tinted.
class NinePatchBox : public Control {
  public:
    NinePatchBox(std::string name, engine::TextureRef texture, engine::NinePatchMargins margins, Color tint)
        : Control(std::move(name)), texture_(std::move(texture)), margins_(margins), tint_(tint) {
        set_mouse_filter(MouseFilter::IGNORE);
    }
    void _draw(engine::Canvas& canvas) override {
        engine::draw_nine_patch_rect(canvas, texture_, Rect2({0, 0}, size()), {}, margins_, tint_);
    }

  private:
    engine::TextureRef texture_;
    engine::NinePatchMargins margins_;
    Color tint_;
};

// The splash's root: the dark background over the whole root; its pointer events go to the skip rule.
class SplashRoot : public ColorBox {
  public:
    // Stops the pointer over the whole root, so nothing beneath takes presses until `finish_boot`
    // lets them through.
    explicit SplashRoot(std::function<void(const engine::InputEvent&)> on_pointer)
        : ColorBox("BootSplash", SPLASH_BACKGROUND, MouseFilter::STOP), on_pointer_(std::move(on_pointer)) {}
    void _gui_input(engine::InputEvent& event) override {
        if (event.is_pointer() && on_pointer_) on_pointer_(event);
    }

  private:
    std::function<void(const engine::InputEvent&)> on_pointer_;
};

// An animated sprite that plays one clip once and then leaves the tree; a clip without frames (its
// picture is missing) ends on its first frame.
class OneShotSprite : public engine::AnimatedSprite {
  public:
    using AnimatedSprite::AnimatedSprite;
    void start(engine::SpriteFramesRef frames, const std::string& clip) {
        set_frames(std::move(frames));
        // Connected before `play`, so the end of the clip can't be missed.
        animation_finished.connect([this] { queue_free(); }, alive_token());
        play(clip);
    }
    void _process(double delta) override {
        if (ended_) return;
        // A clip without frames has no last frame to end on, so the signal is sent by hand;
        // otherwise the sprite would stay in the tree. `ended_` keeps it to one signal, as the
        // sprite may be processed again before it is freed.
        if (!frames() || frames()->frame_count(animation()) == 0) {
            ended_ = true;
            animation_finished.emit();
            return;
        }
        AnimatedSprite::_process(delta);
    }

  private:
    bool ended_ = false;
};

// `count` cells of `cell_w` × `cell_h`, read row by row; none when the picture is missing.
void add_clip(engine::SpriteFrames& frames, const std::string& name, std::string_view sheet, int cell_w, int cell_h,
              int row, int count, double fps, bool loop) {
    // The clip is added even when the picture yields no cells, so playing it by name still finds
    // it, and `OneShotSprite` deals with the lack of frames.
    frames.add_clip(name, fps, loop);
    for (engine::TextureRegion& r : engine::grid_regions(engine::load_texture(sheet), cell_w, cell_h, row, 0, count))
        frames.add_frame(name, std::move(r));
}

}  // namespace

// --- the iris mask -----------------------------------------------------------------------------------------

int iris_columns(double aspect) {
    // The column count follows the aspect, which keeps the cells nearly square. The upper limit
    // comes before the conversion because a double too large for an int has no defined result; an
    // infinite aspect ends there too.
    const double c = std::round(IRIS_ROWS * aspect);
    if (!(c >= 1.0)) return 1;  // NaN and tiny aspects alike
    return c > 1e6 ? 1000000 : int(c);
}

// Judges a cell by its centre. Multiplying `dx` by the aspect measures both directions in heights
// of the mask, which makes the hole round, and the radius is in the same unit. With aspect 2,
// centre (0.5, 0.5) and radius 0.3, a cell centre at (0.6, 0.5) is 0.2 away and clear, while one
// at (0.7, 0.5) is 0.4 away and outside.
IrisCell iris_cell(const IrisMaskParams& p, int column, int row, int columns) {
    const double u = (column + 0.5) / std::max(columns, 1);
    const double v = (row + 0.5) / IRIS_ROWS;
    const double dx = (u - p.center_uv.x) * p.aspect, dy = v - p.center_uv.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d < p.radius) return IrisCell::CLEAR;
    // The rim lies outside the radius, so it doesn't narrow the hole. It is dropped at small
    // radii, so that the closed iris is cover all over with no dot of rim left in the middle.
    if (d < p.radius + IRIS_RIM_ROWS / IRIS_ROWS && p.radius > IRIS_RIM_MIN_RADIUS) return IrisCell::RIM;
    return IrisCell::MASK;
}

namespace {
const Color& iris_rim_color() {
    static const Color c = Color::hex("f7d474");
    return c;
}
const Color& iris_cover_color() {
    static const Color c = Color::hex("122620");
    return c;
}
}  // namespace

Color iris_cell_color(const IrisMaskParams& p, int column, int row, int columns) {
    const Color &rim = iris_rim_color(), &cover = iris_cover_color();
    switch (iris_cell(p, column, row, columns)) {
        case IrisCell::CLEAR: return Color::transparent();
        case IrisCell::RIM: return rim;
        case IrisCell::MASK: break;
    }
    return cover;
}

// While shown, the mask takes the presses, so the screen beneath can't be used during a wipe.
IrisMask::IrisMask() : Control("IrisWipe") { set_mouse_filter(MouseFilter::STOP); }

// The single way in for changes: the other setters copy the parameters, alter one and come through
// here, so an unchanged value costs neither a refill nor a redraw.
void IrisMask::set_params(const IrisMaskParams& p) {
    if (p == params_) return;
    params_ = p;
    dirty_ = true;
    queue_redraw();
}

void IrisMask::set_radius(double r) {
    IrisMaskParams p = params_;
    p.radius = r;
    set_params(p);
}

void IrisMask::set_center_uv(Vec2 c) {
    IrisMaskParams p = params_;
    p.center_uv = c;
    set_params(p);
}

void IrisMask::set_aspect(double a) {
    IrisMaskParams p = params_;
    p.aspect = a;
    set_params(p);
}

// Brings the picture up to date with the parameters. It runs from `_draw`, so several changes
// between two draws cost one refill. A new column count needs a new picture, which starts blank
// and is marked for filling.
void IrisMask::refresh() {
    const int columns = iris_columns(params_.aspect);
    if (!texture_ || columns != columns_) {
        texture_ = engine::Texture::make_blank(columns, IRIS_ROWS);
        columns_ = columns;
        dirty_ = true;
    }
    if (!dirty_ || !texture_) return;
    // Indexed by the value of `IrisCell`. The searches below also compare these values with `>=`,
    // so the enum must stay in the order clear, rim, mask. Copying the bytes keeps them in R, G,
    // B, A order on any machine.
    uint32_t colors[3];
    std::memcpy(&colors[int(IrisCell::CLEAR)], CLEAR_BYTES, 4);
    std::memcpy(&colors[int(IrisCell::RIM)], RIM_BYTES, 4);
    std::memcpy(&colors[int(IrisCell::MASK)], MASK_BYTES, 4);
    // The first column whose centre lies at or right of the circle's centre: from there rightwards the
    // distance only grows, leftwards only falls, so each half of a row is clear, then rim, then cover, and
    // the two borders of each half are found by bisection with the cell function itself.
    int right = 0;
    while (right < columns && (right + 0.5) / columns < params_.center_uv.x) ++right;
    int pitch = 0;
    uint8_t* pixels = texture_->writable_pixels(&pitch);
    for (int row = 0; row < IRIS_ROWS; ++row) {
        // `pitch` is the length of a row in bytes and may be more than the columns need, so the
        // row is found in bytes before the cast.
        auto* out = reinterpret_cast<uint32_t*>(pixels + ptrdiff_t(row) * pitch);
        const auto cell = [&](int col) { return iris_cell(params_, col, row, columns); };
        // Right half [right, columns): the first column at or beyond `kind`.
        const auto first_from = [&](IrisCell kind) {
            // Columns before `lo` are nearer than `kind`, and columns from `hi` on are at or
            // beyond it. With columns 4 to 7 clear, clear, rim, mask, the search for the rim tries
            // 6, then 5, and returns 6. If nothing qualifies it returns `columns`.
            int lo = right, hi = columns;
            while (lo < hi) {
                const int mid = lo + (hi - lo) / 2;
                if (cell(mid) >= kind) hi = mid;
                else lo = mid + 1;
            }
            return lo;
        };
        // Left half [0, right): one past the last column at or beyond `kind`.
        const auto last_to = [&](IrisCell kind) {
            // The mirror image, as here the cover comes first. With columns 0 to 3 mask, rim,
            // clear, clear it returns 1 for the mask and 2 for the rim, so the rim fills just
            // column 1.
            int lo = 0, hi = right;
            while (lo < hi) {
                const int mid = lo + (hi - lo) / 2;
                if (cell(mid) >= kind) lo = mid + 1;
                else hi = mid;
            }
            return lo;
        };
        const int left_mask = last_to(IrisCell::MASK), left_rim = last_to(IrisCell::RIM);
        const int right_rim = first_from(IrisCell::RIM), right_mask = first_from(IrisCell::MASK);
        // The four borders never decrease from left to right, so the five fills meet without gaps
        // or overlaps and write each pixel of the row once. Where there is no rim its two borders
        // are equal and its fill is empty.
        std::fill(out, out + left_mask, colors[int(IrisCell::MASK)]);
        std::fill(out + left_mask, out + left_rim, colors[int(IrisCell::RIM)]);
        std::fill(out + left_rim, out + right_rim, colors[int(IrisCell::CLEAR)]);
        std::fill(out + right_rim, out + right_mask, colors[int(IrisCell::RIM)]);
        std::fill(out + right_mask, out + columns, colors[int(IrisCell::MASK)]);
        // Kept for `_draw`, which builds its rectangles from these borders without reading the
        // picture.
        row_borders_[row] = {left_mask, left_rim, right_rim, right_mask};
    }
    texture_->mark_changed();
    dirty_ = false;
    ++refills_;
}

// The size of one cell when it is a whole number of units both ways, else {0, 0}: cells of 8 by 6
// qualify, cells of 7.5 by 6 don't. It relies on `columns_`, so `refresh` has to run first.
Vec2 IrisMask::whole_cell_size() const {
    const double w = size().x / std::max(columns_, 1), h = size().y / IRIS_ROWS;
    if (!(w >= 1.0 && h >= 1.0) || w != std::floor(w) || h != std::floor(h)) return {0, 0};
    return {w, h};
}

void IrisMask::_draw(engine::Canvas& canvas) {
    refresh();
    if (!texture_) return;
    const Vec2 cell = whole_cell_size();
    // Cells that don't fall on whole units are drawn by stretching the picture; otherwise plain
    // rectangles give the same pattern with exact edges.
    if (cell.x <= 0.0) {
        canvas.draw_texture_rect(texture_, Rect2({0, 0}, size()));
        return;
    }
    const Color &rim = iris_rim_color(), &cover = iris_cover_color();
    const auto span = [&](int row0, int rows, int from, int to, Color color) {
        // A run can be empty, such as the rim of a closed iris, and is then not drawn. The clear
        // cells have no run at all.
        if (to > from) canvas.draw_rect(Rect2(from * cell.x, row0 * cell.y, (to - from) * cell.x, rows * cell.y), color);
    };
    // Each of a row's four coloured runs (cover, rim, rim, cover) is merged with the same run of the rows
    // below while it starts and ends at the same columns.
    const auto run = [&](int row, int kind) -> std::pair<int, int> {
        const std::array<int, 4>& b = row_borders_[row];
        switch (kind) {
            case 0: return {0, b[0]};
            case 1: return {b[0], b[1]};
            case 2: return {b[2], b[3]};
            default: return {b[3], columns_};
        }
    };
    // The runs don't overlap, so the order of kinds doesn't matter. For a closed iris centred on
    // the screen each row has the same two cover runs, so the whole mask takes two rectangles
    // instead of two a row.
    for (int kind = 0; kind < 4; ++kind) {
        for (int row = 0; row < IRIS_ROWS;) {
            const auto [from, to] = run(row, kind);
            // At least one row is used up each time round, so the loop always moves on.
            int rows = 1;
            while (row + rows < IRIS_ROWS && run(row + rows, kind) == std::pair{from, to}) ++rows;
            span(row, rows, from, to, kind == 1 || kind == 2 ? rim : cover);
            row += rows;
        }
    }
}

// --- the layer ---------------------------------------------------------------------------------------------

Vec2 Transition::usable_size(Vec2 s) {
    // One side below 10 replaces both: {0, 300} becomes 480 by 270. This keeps a root not laid out
    // yet from giving a scale of 0.
    return (s.x < 10 || s.y < 10) ? STAGE_SIZE : s;
}

Transition::StagePlacement Transition::stage_placement(Vec2 root_size) {
    const Vec2 s = usable_size(root_size);
    // The stage shrinks to fit but is never enlarged. A root of 960 by 600 gives scale 1 at (240,
    // 165); one of 360 by 270 gives 0.75, and the 33.75 left above is rounded to 34.
    const double k = std::min({1.0, s.x / STAGE_SIZE.x, s.y / STAGE_SIZE.y});
    return {k, engine::round_half_away((s - STAGE_SIZE * k) * 0.5)};
}

Transition::Transition() {
    set_name("WendlebyTransition");
    set_layer(LAYER);
}

Transition::~Transition() = default;

// May be called again: the old root goes and a new one takes its place. The clips are made in
// instant mode too.
void Transition::setup(bool is_instant) {
    instant_mode_ = is_instant;
    auto clips = std::make_shared<engine::SpriteFrames>();
    // The chick's walk facing right is the sheet's fourth row.
    add_clip(*clips, "run", CHICK_SHEET, 32, 32, 3, 4, 13.0, true);
    add_clip(*clips, "poof", DUST_SHEET, 112, 92, 0, 36, 24.0, false);
    add_clip(*clips, "burst", SPARKLE_SHEET, 112, 108, 0, 32, 21.0, false);
    clips_ = std::move(clips);

    // The old splash goes with its root, so the pointers into it have to be dropped now, before
    // anything steps or resizes them.
    if (root_) {
        root_->queue_free();
        root_ = nullptr;
        splash_ = stage_ = fill_ = nullptr;
        chick_ = nullptr;
        dust_ = nullptr;
    }
    auto* root = make_child<Control>("TransitionRoot");
    // The root covers the stage all the time, so it must let presses through; only the iris, the
    // fade and the splash stop them, while they are shown.
    root->set_mouse_filter(MouseFilter::IGNORE);
    root_ = root;
    iris_ = root->make_child<IrisMask>();
    iris_->hide();
    iris_->set_radius(1.3);
    auto* fade = root->make_child<ColorBox>("WarmFade", Color(FADE_COLOR.r, FADE_COLOR.g, FADE_COLOR.b, 0.0f),
                                            MouseFilter::STOP);
    fade->hide();
    fade_ = fade;
    // Outside the tree there is no stage to ask, so the design size serves until `fit_to_stage`
    // finds a different one.
    seen_stage_size_ = tree() ? tree()->stage_size() : STAGE_SIZE;
    root_->set_size(seen_stage_size_);
    fit_to_stage();
    if (!instant_mode_) {
        // The splash follows soon after: read its pictures and lay out its texts now (the fonts open and
        // the glyphs are drawn into the atlas), so its first frame comes straight after the call.
        engine::load_texture(WHEAT_ICON);
        engine::load_texture(PANEL_WOOD);
        engine::TextEngine& te = engine::text_engine();
        // The sizes and the outline of 4 have to match the text boxes in `build_splash`, or the
        // work done here is for other glyphs than the splash draws. The title is laid out both
        // with and without its outline.
        te.shape_line(TITLE_TEXT, 32, 4);
        te.shape_line(TITLE_TEXT, 32);
        te.shape_line(SUBTITLE_TEXT, 12);
        te.shape_line(TIP_TEXT, 10);
    }
}

double Transition::warm_fade_alpha() const {
    return fade_ ? static_cast<const ColorBox*>(fade_)->color().a : 0.0;
}

// Runs on each frame and before each sequence, and acts only on what has changed size. Both the
// iris and the fade are resized even while hidden, so they fit as soon as they are shown.
void Transition::fit_to_stage() {
    if (!root_) return;
    // The root follows the stage when the stage changes size (a window turned or widened).
    if (tree() && tree()->stage_size() != seen_stage_size_) {
        seen_stage_size_ = tree()->stage_size();
        root_->set_size(seen_stage_size_);
    }
    const Vec2 size = root_->size();
    static_cast<ColorBox*>(fade_)->resize(size);
    if (iris_->size() != size) {
        iris_->set_size(size);
        iris_->queue_redraw();
    }
    if (splash_) {
        static_cast<ColorBox*>(splash_)->resize(size);
        if (size != placed_for_size_) place_stage();
    }
}

void Transition::place_stage() {
    if (!stage_ || !splash_) return;
    // Keeps the splash's real size, not the usable one, because `fit_to_stage` compares it with
    // the real size; otherwise a very small root would be placed anew on each frame.
    placed_for_size_ = splash_->size();
    const StagePlacement at = stage_placement(placed_for_size_);
    stage_->set_scale({at.scale, at.scale});
    stage_->set_position(at.position);
}

// --- the boot splash ---------------------------------------------------------------------------------------

void Transition::play_boot_splash(Action on_done) {
    // The callback runs inside this call, before it returns.
    if (instant_mode_) {
        if (on_done) on_done();
        return;
    }
    boot_done_cb_ = std::move(on_done);
    boot_active_ = true;
    // Stays set through the splash's fade-out, so a wipe asked for before the fade has ended is
    // refused.
    busy_ = true;
    boot_elapsed_ = 0.0;
    boot_progress_ = 0.0;
    boot_dust_cd_ = 0.0;
    build_splash();
}

void Transition::build_splash() {
    if (!root_) setup(instant_mode_);
    // A splash still fading from an earlier call has to go first: the end of its fade would
    // otherwise remove the new one.
    remove_splash();
    auto* splash = root_->add_child(std::make_unique<SplashRoot>(
        [this](const engine::InputEvent& event) { on_splash_pointer(event); }));
    splash_ = splash;
    splash->set_size(root_->size());

    auto* stage = splash->make_child<Control>("BootStage");
    stage->set_mouse_filter(MouseFilter::IGNORE);
    stage->set_size(STAGE_SIZE);
    stage_ = stage;

    auto* icon = stage->make_child<PictureBox>("BootIcon", engine::load_texture(WHEAT_ICON));
    icon->set_rect({228, 66, 24, 24});
    stage->make_child<TextBox>("BootTitle", TITLE_TEXT, 32, TITLE_COLOR, 4, TITLE_OUTLINE)->set_rect({140, 94, 200, 38});
    stage->make_child<TextBox>("BootSubtitle", SUBTITLE_TEXT, 12, SUBTITLE_COLOR)->set_rect({160, 134, 160, 18});
    auto* bar = stage->make_child<NinePatchBox>("BootBar", engine::load_texture(PANEL_WOOD),
                                                engine::NinePatchMargins{4, 4, 4, 4}, BAR_TINT);
    bar->set_rect({135, 186, 210, 14});
    bar->make_child<ColorBox>("BootTrack", TRACK_COLOR, MouseFilter::IGNORE)->set_rect({3, 3, BOOT_TRACK_WIDTH, 8});
    auto* fill = bar->make_child<ColorBox>("BootFill", FILL_COLOR, MouseFilter::IGNORE);
    // The width of 2 is also the least that `step_splash` gives the bar, so it doesn't jump on the
    // first frame.
    fill->set_rect({3, 3, 2, 8});
    fill_ = fill;
    auto* dust = stage->make_child<engine::Node2D>("BootDust");
    dust_ = dust;
    auto* chick = stage->make_child<engine::AnimatedSprite>("BootChick");
    chick->set_frames(clips_);
    chick->set_scale({0.95, 0.95});
    chick->set_position({140, 176});
    chick->play("run");
    chick_ = chick;
    stage->make_child<TextBox>("BootTip", TIP_TEXT, 10, TIP_COLOR)->set_rect({110, 208, 260, 16});

    // No real size equals this, so the call below places the new stage even when the root is as
    // large as it was for the last splash.
    placed_for_size_ = {-1, -1};
    fit_to_stage();
}

// The fade's tween holds a plain pointer to the splash, so it is killed before the splash is
// freed. The other pointers lead to nodes inside the splash and are cleared with it. Calling this
// with no splash does no harm.
void Transition::remove_splash() {
    if (boot_fade_tween_) {
        boot_fade_tween_->kill();
        boot_fade_tween_.reset();
    }
    if (splash_) splash_->queue_free();
    splash_ = stage_ = fill_ = nullptr;
    chick_ = nullptr;
    dust_ = nullptr;
}

void Transition::_process(double delta) {
    fit_to_stage();
    // Once `finish_boot` has run, the bar and the chick stand still while the splash fades.
    if (boot_active_ && splash_) step_splash(delta);
}

void Transition::step_splash(double delta) {
    boot_elapsed_ += delta;
    boot_progress_ = std::clamp(boot_elapsed_ / BOOT_LENGTH, 0.0, 1.0);
    // Fast at first and slow towards the end: at half the time the bar is at 1 - 0.5 * 0.5 = 0.75
    // of the track.
    const double eased = 1.0 - (1.0 - boot_progress_) * (1.0 - boot_progress_);
    const double lead = BOOT_TRACK_WIDTH * eased;
    static_cast<ColorBox*>(fill_)->resize({std::max(2.0, std::round(lead)), 8.0});
    // The absolute value turns each half wave into a hop, one about every 0.26 s and up to 2.6
    // units high.
    const double hop = std::fabs(std::sin(12.0 * boot_elapsed_)) * 2.6;
    // The fill begins at 135 + 3 = 138 on the stage, so the chick runs at the front end of the
    // bar.
    const Vec2 chick_at = engine::round_half_away(Vec2{138.0 + lead, 175.0 - hop});
    chick_->set_position(chick_at);
    boot_dust_cd_ -= delta;
    // The wait starts at 0, so the first step already makes a puff. A long step makes one puff,
    // not several to catch up.
    if (boot_dust_cd_ <= 0.0 && boot_progress_ < BOOT_DUST_UNTIL) {
        boot_dust_cd_ = BOOT_DUST_EVERY;
        spawn_puff({chick_at.x - 8.0, 184.0});
    }
    // Comes last because it runs the caller's callback, which may take the splash away.
    if (boot_progress_ >= 1.0) finish_boot();
}

void Transition::spawn_puff(Vec2 at) {
    if (!dust_) return;
    auto* puff = dust_->make_child<OneShotSprite>("BootPuff");
    puff->set_position(at);
    puff->set_scale({0.34, 0.34});
    puff->set_modulate(PUFF_TINT);
    puff->start(clips_, "poof");
}

void Transition::on_splash_pointer(const engine::InputEvent& event) {
    // Early presses are dropped, not kept for later.
    if (!boot_active_ || boot_elapsed_ < BOOT_SKIP_AFTER) return;
    const bool press = (event.type == engine::InputType::MOUSE_BUTTON || event.type == engine::InputType::TOUCH) &&
                       event.pressed;
    if (press) finish_boot();
}

void Transition::finish_boot() {
    // Both the end of the bar and a press lead here. Clearing the flag before the callback runs
    // makes sure it runs once per splash.
    if (!boot_active_) return;
    boot_active_ = false;
    // Moved out before the call, so the callback can start something that sets a new one without
    // overwriting itself while it runs.
    Action done = std::move(boot_done_cb_);
    boot_done_cb_ = nullptr;
    if (done) done();
    // The callback may have removed the splash, and then there is nothing left to fade.
    if (!splash_) {
        busy_ = false;
        return;
    }
    // The screen beneath takes presses at once while the splash fades away over it.
    splash_->set_mouse_filter(MouseFilter::IGNORE);
    Control* splash = splash_;
    auto fade = create_tween();
    boot_fade_tween_ = fade;
    fade->tween_method<double>(
            [splash](double a) {
                Color m = splash->modulate();
                m.a = float(a);
                splash->set_modulate(m);
            },
            1.0, 0.0, BOOT_FADE)
        .set_trans(engine::Trans::SINE)
        .set_ease(engine::Ease::OUT);
    fade->tween_callback([this] {
        // The handle is dropped first, so `remove_splash` doesn't kill the tween that is running
        // this callback.
        boot_fade_tween_.reset();
        remove_splash();
        busy_ = false;
    });
}

// --- the iris wipe and the warm fade -----------------------------------------------------------------------

bool Transition::begin_request() {
    // A refused request is not queued: the caller returns without running either of its callbacks.
    if (busy_ || boot_active_) return false;
    busy_ = true;
    if (active_tween_) {
        active_tween_->kill();
        active_tween_.reset();
    }
    if (!root_) setup(instant_mode_);
    fit_to_stage();
    return true;
}

void Transition::play_iris_transition(Action on_midpoint, Action on_done, Vec2 centre) {
    // Both callbacks run inside this call, the midpoint first.
    if (instant_mode_) {
        if (on_midpoint) on_midpoint();
        if (on_done) on_done();
        return;
    }
    if (!begin_request()) return;
    // A stop asked for during an earlier wipe doesn't carry over to this one.
    sparkle_stopped_ = false;
    const Vec2 size = usable_size(root_->size());
    const double aspect = size.x / std::max(size.y, 1.0);
    // Half the diagonal, measured in heights, is 0.5 * sqrt(aspect² + 1). The factor of 0.65 adds
    // a margin, so from the middle the rim starts and ends off screen: at 16:9 the radius is 1.33
    // and the corners are 1.02 away.
    const double full = 0.65 * std::sqrt(aspect * aspect + 1.0);
    iris_->set_aspect(aspect);
    iris_->set_center_uv(centre);
    iris_->set_radius(full);
    iris_->show();

    IrisMask* mask = iris_;
    auto seq = create_tween();
    active_tween_ = seq;
    seq->tween_method<double>([mask](double r) { mask->set_radius(r); }, full, 0.0, IRIS_CLOSE)
        .set_trans(engine::Trans::QUAD)
        .set_ease(engine::Ease::IN_OUT);
    // Runs with the radius at 0, so the caller can change the view unseen.
    seq->tween_callback([mid = std::move(on_midpoint)] {
        if (mid) mid();
    });
    seq->tween_interval(IRIS_HOLD_BEFORE_SPARKLE);
    const Vec2 burst_at{size.x * centre.x, size.y * centre.y};
    // The flag is read when the burst is due, so a stop from the midpoint callback still prevents
    // it.
    seq->tween_callback([this, burst_at] {
        if (!sparkle_stopped_) spawn_sparkle(burst_at);
    });
    seq->tween_interval(IRIS_HOLD_AFTER_SPARKLE);
    seq->tween_method<double>([mask](double r) { mask->set_radius(r); }, 0.0, full, IRIS_OPEN)
        .set_trans(engine::Trans::CUBIC)
        .set_ease(engine::Ease::OUT);
    seq->tween_callback([this, done = std::move(on_done)]() mutable {
        iris_->hide();
        // Must be cleared before the callback, or a request made from it would be refused.
        busy_ = false;
        // Let go of this sequence first: the done callback may start the next one.
        active_tween_.reset();
        // Moved into a local, so the sequence no longer holds what the callback captured while it
        // runs.
        Action call = std::move(done);
        done = nullptr;
        if (call) call();
    });
}

void Transition::spawn_sparkle(Vec2 at) {
    if (!root_) return;
    auto* sparkle = root_->make_child<OneShotSprite>("IrisSparkle");
    sparkle->set_blend_mode(engine::BlendMode::ADD);
    sparkle->set_scale({1.65, 1.65});
    sparkle->set_modulate(SPARKLE_TINT);
    sparkle->set_z_index(5);
    sparkle->set_position(engine::round_half_away(at));
    sparkle->start(clips_, "burst");
}

// Handles both cases: the flag holds back a burst still to come, and the loop removes one already
// playing. The wipe itself goes on.
void Transition::stop_sparkle() {
    sparkle_stopped_ = true;
    if (!root_) return;
    for (const auto& child : root_->children()) {
        if (child->name() != "IrisSparkle") continue;
        // Hidden at once, because freeing is only queued and the sprite could be drawn once more.
        if (auto* item = dynamic_cast<engine::CanvasItem*>(child.get())) item->hide();
        child->queue_free();
    }
}

void Transition::play_warm_fade(Action on_midpoint, Action on_done) {
    if (instant_mode_) {
        if (on_midpoint) on_midpoint();
        if (on_done) on_done();
        return;
    }
    if (!begin_request()) return;
    auto* cover = static_cast<ColorBox*>(fade_);
    const Color clear(FADE_COLOR.r, FADE_COLOR.g, FADE_COLOR.b, 0.0f);
    // Set clear before the cover is shown, so it can't appear with an alpha left over from before.
    cover->set_color(clear);
    cover->show();
    const auto set_alpha = [cover](double a) {
        Color c = cover->color();
        c.a = float(a);
        cover->set_color(c);
    };
    auto seq = create_tween();
    active_tween_ = seq;
    seq->tween_method<double>(set_alpha, 0.0, 1.0, FADE_IN).set_trans(engine::Trans::SINE).set_ease(engine::Ease::IN);
    // Runs while the cover is fully opaque, which hides the change of view.
    seq->tween_callback([mid = std::move(on_midpoint)] {
        if (mid) mid();
    });
    seq->tween_interval(FADE_HOLD);
    seq->tween_method<double>(set_alpha, 1.0, 0.0, FADE_OUT).set_trans(engine::Trans::SINE).set_ease(engine::Ease::OUT);
    seq->tween_callback([this, done = std::move(on_done)]() mutable {
        // Being clear is not enough: a visible cover would go on stopping presses.
        fade_->hide();
        busy_ = false;
        active_tween_.reset();
        Action call = std::move(done);
        done = nullptr;
        if (call) call();
    });
}

}  // namespace wendleby
