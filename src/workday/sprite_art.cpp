/*
 * Cuts walking, idling and other clips out of sprite sheets, caches the resulting frame sets, and
 * keeps a sprite showing the right clip for its species and heading. Clips are named action,
 * underscore, facing, and that name links the builders to play_action and the portrait code.
 * configure comes first for a sprite, giving it frames, scale and tone but no clip; play_action
 * then picks the clip, the mirroring and the foot offset, and _draw paints the current region
 * through any material. Frame sets and icons sit in function-local statics, so sprites of one kind
 * share them.
 */
#include "workday/sprite_art.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace wendleby {

using engine::Color;
using engine::Rect2i;
using engine::SpriteFrames;
using engine::SpriteFramesRef;
using engine::TextureRef;
using engine::TextureRegion;
using engine::Vec2;

namespace {

// Wraps into 0..m-1 for negative v too, where % alone keeps the sign: -3 with m = 4 gives -3, then
// 1. m must be above zero.
int positive_mod(int v, int m) {
    const int r = v % m;
    return r < 0 ? r + m : r;
}

// How far apart a texel's channels may lie for the dog's coat recolour to take it as grey fur.
constexpr double DOG_COAT_GREY_SPREAD = 0.075;

// Facing 2 with "walk" gives "walk_down". The facing is not checked here, so it must already be
// 0..3. play_action tests for the "walk_" prefix and portrait_texture asks for "idle_down", so a
// change of format has to reach both.
std::string clip_name(std::string_view action, int facing) {
    std::string name(action);
    name += '_';
    name += SpriteArt::FACINGS[static_cast<size_t>(facing)];
    return name;
}

// One region of a sheet; without the sheet the rectangle is kept, so a clip still has its frames and
// its layout even when the picture is missing.
TextureRegion cell(const TextureRef& sheet, Rect2i rect) {
    if (!sheet) return TextureRegion{nullptr, rect};
    return engine::region(sheet, rect);
}

// A clip of `count` frames of w x h read to the right from (x, y).
void add_strip(SpriteFrames& frames, const std::string& clip, const TextureRef& sheet, int x, int y, int w,
               int h, int count, double fps, bool loop = true) {
    frames.add_clip(clip, fps, loop);
    for (int i = 0; i < count; ++i) frames.add_frame(clip, cell(sheet, Rect2i{x + i * w, y, w, h}));
}

TextureRef load(std::string_view path) {
    return path.empty() ? nullptr : engine::load_texture(path);
}

// The argument is a sheet index, not a species id: 6 means the rabbit here but the leader as a
// species. Each branch fills all four facings, even where the art has one direction, so a clip
// name can be formed from any facing without a special case.
SpriteFramesRef build_species_frames(int sheet) {
    auto frames = std::make_shared<SpriteFrames>();
    const int cw = SpriteArt::CELL_SIZES[static_cast<size_t>(sheet)][0];
    const int ch = SpriteArt::CELL_SIZES[static_cast<size_t>(sheet)][1];
    const double walk_fps = SpriteArt::WALK_FPS[static_cast<size_t>(sheet)];
    const int walk_n = SpriteArt::WALK_FRAMES[static_cast<size_t>(sheet)];
    const TextureRef walk = load(SpriteArt::SHEETS[static_cast<size_t>(sheet)]);
    if (sheet == SpriteArt::GOOSE) {
        // One strip of right-facing art serves every facing.
        const TextureRef idle = load(SpriteArt::GOOSE_IDLE);
        const TextureRef run = load(SpriteArt::GOOSE_RUN);
        const TextureRef flap = load(SpriteArt::GOOSE_FLAP);
        for (int f = 0; f < 4; ++f) {
            add_strip(*frames, clip_name("walk", f), walk, 0, 0, cw, ch, walk_n, walk_fps);
            add_strip(*frames, clip_name("idle", f), idle, 0, 0, cw, ch, 2, 3);
            add_strip(*frames, clip_name("run", f), run, 0, 0, cw, ch, 4, 11);
            // The flap plays once and stops instead of looping.
            add_strip(*frames, clip_name("flap", f), flap, 0, 0, cw, ch, 4, 7, false);
        }
    } else if (sheet == SpriteArt::RABBIT_SHEET) {
        // The rabbit has everything on one sheet of eight rows: walk in rows 0 to 3, idle in rows
        // 4 to 7, both in facing order. Idle facing down is therefore row 6, at y = 432.
        for (int f = 0; f < 4; ++f) {
            add_strip(*frames, clip_name("walk", f), walk, 0, f * ch, cw, ch, walk_n, walk_fps);
            add_strip(*frames, clip_name("idle", f), walk, 0, (4 + f) * ch, cw, ch, 4, 3);
        }
    } else if (sheet == SpriteArt::DOG_SHEET) {
        // The dog's strips start at this x and are the same for every facing; play_action mirrors
        // them for left. Cells are 64 x 32 except for "look", which is 40 high and so needs its
        // own foot line, DOG_LOOK_FOOT_Y.
        constexpr int x0 = 320;
        for (int f = 0; f < 4; ++f) {
            add_strip(*frames, clip_name("rest", f), walk, x0, 0, 64, 32, 4, 5, false);
            add_strip(*frames, clip_name("look", f), walk, x0, 56, 64, 40, 4, 5, false);
            add_strip(*frames, clip_name("walk", f), walk, x0, 96, 64, 32, walk_n, walk_fps);
            add_strip(*frames, clip_name("idle", f), walk, x0, 96, 64, 32, 1, 3);
            add_strip(*frames, clip_name("run", f), walk, x0, 128, 64, 32, 5, 12);
        }
    } else {
        // Chicken, sheep, cow, pig, llama: row r of each sheet belongs to facing r.
        const TextureRef eat = load(SpriteArt::EAT_SHEETS[static_cast<size_t>(sheet)]);
        for (int f = 0; f < 4; ++f) {
            add_strip(*frames, clip_name("walk", f), walk, 0, f * ch, cw, ch, walk_n, walk_fps);
            // Standing still is the first walk frame held as a clip of one.
            add_strip(*frames, clip_name("idle", f), walk, 0, f * ch, cw, ch, 1, 3);
            add_strip(*frames, clip_name("eat", f), eat, 0, f * ch, cw, ch, 4, 6);
        }
    }
    return frames;
}

// tier must be 1 to 3, as it indexes the sheets unchecked; frames_for clamps it. Leaders get walk
// and idle clips only, so other actions have no clip in this set.
SpriteFramesRef build_leader_frames(int tier) {
    auto frames = std::make_shared<SpriteFrames>();
    constexpr int c = SpriteArt::LEADER_CELL;
    const TextureRef sheet = load(SpriteArt::LEADER_SHEETS[static_cast<size_t>(tier - 1)]);
    // Higher tiers step a little faster: 6.0, 6.6 and 7.2 frames a second.
    const double fps = 6.0 + 0.6 * (tier - 1);
    for (int f = 0; f < 4; ++f) {
        add_strip(*frames, clip_name("walk", f), sheet, 0, f * c, c, c, 4, fps);
        add_strip(*frames, clip_name("idle", f), sheet, 0, f * c, c, c, 1, 3);
    }
    return frames;
}

// ecology_actions hands out spans over these arrays, so they must outlive every caller; at
// namespace scope they last for the whole run. Each name listed needs matching clips in
// build_species_frames.
constexpr std::array<std::string_view, 4> GOOSE_ACTIONS = {"idle", "walk", "run", "flap"};
constexpr std::array<std::string_view, 2> RABBIT_ACTIONS = {"idle", "walk"};
constexpr std::array<std::string_view, 5> DOG_ACTIONS = {"idle", "walk", "run", "look", "rest"};
constexpr std::array<std::string_view, 3> FARM_ACTIONS = {"idle", "walk", "eat"};

}  // namespace

// --- materials and the sprite ---

TextureRef SpriteMaterial::apply(const TextureRef& sheet) const {
    if (!sheet) return nullptr;
    // The baked copy is found by key, so two different texel functions must not share one.
    if (texel) return sheet->baked(key, texel);
    return sheet->white_silhouette();
}

void ArtSprite::_draw(engine::Canvas& canvas) {
    const TextureRegion* r = current_region();
    if (!r || !r->texture) return;
    TextureRef tex = r->texture;
    Color c = tone_;
    if (material_) {
        // When the material yields no texture the plain sheet is drawn, so the sprite does not
        // vanish.
        if (TextureRef baked = material_->apply(tex)) tex = std::move(baked);
        if (!material_->keeps_tone) c = Color::white();
    }
    Vec2 pos = offset();
    // Half sizes are rounded down to keep the corner on whole texels: a 19-wide region shifts by
    // 9, not 9.5.
    if (centered()) pos -= Vec2{std::floor(r->src.w / 2.0), std::floor(r->src.h / 2.0)};
    canvas.draw_texture_rect_region(tex, engine::Rect2(pos, {double(r->src.w), double(r->src.h)}), r->src, c,
                                    flip_h(), flip_v());
}

// --- lookups ---

int SpriteArt::sheet_index(int kind) {
    // Species ids and sheet indices agree only up to the goose. Rabbit 7 becomes 6 and dog 8
    // becomes 7, so the per-sheet tables must be indexed through this function. The leader also
    // falls through to the chicken, which is why callers test is_leader first.
    if (kind >= CHICKEN && kind <= GOOSE) return kind;
    if (kind == RABBIT) return RABBIT_SHEET;
    if (kind == DOG) return DOG_SHEET;
    return CHICKEN;
}

SpriteFramesRef SpriteArt::frames_for(int kind, int leader_tier) {
    if (is_leader(kind, leader_tier)) {
        static std::array<SpriteFramesRef, 3> leaders;
        // A leader asked for with tier 0 gets tier 1, which also keeps the slot index within 0..2.
        const int tier = std::clamp(leader_tier, 1, 3);
        SpriteFramesRef& slot = leaders[static_cast<size_t>(tier - 1)];
        if (!slot) slot = build_leader_frames(tier);
        return slot;
    }
    static std::array<SpriteFramesRef, SHEET_COUNT> sheets;
    const int sheet = sheet_index(kind);
    SpriteFramesRef& slot = sheets[static_cast<size_t>(sheet)];
    if (!slot) slot = build_species_frames(sheet);
    return slot;
}

SpriteFramesRef SpriteArt::partner_cat_frames() {
    static SpriteFramesRef frames = [] {
        auto f = std::make_shared<SpriteFrames>();
        const TextureRef sheet = load(PARTNER_CAT_SHEET);
        // This sheet's rows are not in facing order, so the table maps facing to row: left is row
        // 3, at y = 96.
        constexpr std::array<int, 4> rows = {1, 3, 2, 0};  // up, left, down, right
        for (int facing = 0; facing < 4; ++facing) {
            const int y = rows[static_cast<size_t>(facing)] * 32;
            add_strip(*f, clip_name("walk", facing), sheet, 0, y, 32, 32, 3, 9);
            // Idle holds the middle one of the three walk frames, hence x = 32.
            add_strip(*f, clip_name("idle", facing), sheet, 32, y, 32, 32, 1, 3);
        }
        return SpriteFramesRef(std::move(f));
    }();
    return frames;
}

SpriteFramesRef SpriteArt::partner_tabby_frames() {
    static SpriteFramesRef frames = [] {
        auto f = std::make_shared<SpriteFrames>();
        const TextureRef sheet = load(PARTNER_TABBY_SHEET);
        constexpr int w = 36, h = 34;
        for (int facing = 0; facing < 4; ++facing) {
            add_strip(*f, clip_name("idle", facing), sheet, 0, facing * h, w, h, 5, 3);
            add_strip(*f, clip_name("walk", facing), sheet, 0, (4 + facing) * h, w, h, 5, 9);
            // Rows 8 to 11 hold the pounce. Five frames at 24 a second last about 0.21 seconds,
            // and the clip does not repeat.
            add_strip(*f, clip_name("pounce", facing), sheet, 0, (8 + facing) * h, w, h, TABBY_POUNCE_FRAMES,
                      24, false);
        }
        return SpriteFramesRef(std::move(f));
    }();
    return frames;
}

SpriteFramesRef SpriteArt::partner_bird_frames() {
    static SpriteFramesRef frames = [] {
        auto f = std::make_shared<SpriteFrames>();
        const TextureRef sheet = load(PARTNER_BIRD_SHEET);
        // Up and left are swapped on this sheet compared with the facing order. The bird has only
        // "fly" clips, so walk and idle cannot be asked of it.
        constexpr std::array<int, 4> rows = {1, 0, 2, 3};  // up, left, down, right
        for (int facing = 0; facing < 4; ++facing)
            add_strip(*f, clip_name("fly", facing), sheet, 0, rows[static_cast<size_t>(facing)] * 32, 32, 32,
                      3, 11);
        return SpriteFramesRef(std::move(f));
    }();
    return frames;
}

std::span<const std::string_view> SpriteArt::ecology_actions(int kind) {
    if (kind == GOOSE) return GOOSE_ACTIONS;
    if (kind == RABBIT) return RABBIT_ACTIONS;
    if (kind == DOG) return DOG_ACTIONS;
    return FARM_ACTIONS;
}

double SpriteArt::shadow_width(int kind, int leader_tier) {
    // Gives 15, 17.5 and 20 for tiers 1 to 3; the max makes a leader with tier 0 count as tier 1.
    if (is_leader(kind, leader_tier)) return 15.0 + 2.5 * (std::max(leader_tier, 1) - 1);
    return SHADOW_WIDTH[static_cast<size_t>(sheet_index(kind))];
}

double SpriteArt::body_height(int kind, int leader_tier) {
    // Gives 38, 42 and 46 for tiers 1 to 3.
    if (is_leader(kind, leader_tier)) return 38.0 + 4.0 * (std::max(leader_tier, 1) - 1);
    return BODY_HEIGHT[static_cast<size_t>(sheet_index(kind))];
}

std::string_view SpriteArt::drop_icon_path(int kind) {
    return DROP_ICONS[static_cast<size_t>(std::clamp(kind, 0, 7))];
}

TextureRef SpriteArt::drop_icon(int kind) {
    // Drawn on every repaint of an animal near its last product: looked up once per species.
    static std::array<TextureRef, 8> icons;
    // Kept apart from the pointers so that an icon that came back null is not looked up again on
    // each repaint.
    static std::array<bool, 8> loaded{};
    const size_t k = static_cast<size_t>(std::clamp(kind, 0, 7));
    if (!loaded[k]) {
        icons[k] = engine::load_texture(DROP_ICONS[k]);
        loaded[k] = true;
    }
    return icons[k];
}

TextureRef SpriteArt::leader_crown_icon() {
    static const TextureRef crown = engine::load_texture(LEADER_CROWN_ICON);
    return crown;
}

TextureRegion SpriteArt::tool_icon(int index) {
    // All four icons are loaded together on the first call, whichever index is asked for.
    static const std::array<TextureRegion, 4> icons = [] {
        std::array<TextureRegion, 4> out;
        for (size_t i = 0; i < out.size(); ++i) out[i] = cell(load(TOOL_SHEETS[i]), TOOL_ICON_REGIONS[i]);
        return out;
    }();
    return icons[static_cast<size_t>(std::clamp(index, 0, 3))];
}

// --- portraits ---

Rect2i SpriteArt::portrait_crop(Rect2i used, int frame_w, int frame_h) {
    // Builds a square box around the drawn pixels, centred on them, then fits it to the frame. For
    // used {10, 8, 12, 16} in a 32 x 32 frame: side 16, pad 1, box 18, centre (16, 16), so the
    // crop is {7, 7, 18, 18}.
    const int side = std::max(used.w, used.h);
    const int pad = std::max(1, static_cast<int>(std::round(side * 0.08)));
    const int box = std::min(std::max(frame_w, frame_h), side + 2 * pad);
    const double cx = used.x + used.w / 2.0;
    const double cy = used.y + used.h / 2.0;
    int rx = std::clamp(static_cast<int>(std::round(cx - box / 2.0)), 0, std::max(0, frame_w - used.w));
    int ry = std::clamp(static_cast<int>(std::round(cy - box / 2.0)), 0, std::max(0, frame_h - used.h));
    // Nothing drawn may be cut on the left or at the top.
    rx = std::min(rx, used.x);
    // The origin has to be final before the sizes below, which are measured from it.
    ry = std::min(ry, used.y);
    // The size grows if needed to reach the far edge of the drawn pixels, but stops at the frame.
    // Near an edge the crop may thus be narrower than the box: used {26, 10, 6, 6} in a 32 x 32
    // frame gives x = 25 and width 7.
    const int rw = std::min(std::max(box, used.x + used.w - rx), frame_w - rx);
    const int rh = std::min(std::max(box, used.y + used.h - ry), frame_h - ry);
    return {rx, ry, rw, rh};
}

TextureRegion SpriteArt::portrait_texture(int kind, int leader_tier) {
    static std::map<int, TextureRegion> cache;
    // Tier is forced to 0 for ordinary species because the default argument is 1, and frames_for
    // would take a tier above 0 for a leader.
    const int tier = kind == LEADER ? std::clamp(leader_tier, 1, 3) : 0;
    // Tier stays below 10, so keys cannot collide: a cow is 20, a second-tier leader 62.
    const int key = kind * 10 + tier;
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    const SpriteFramesRef frames = frames_for(kind, tier);
    const SpriteFrames::Clip* idle = frames ? frames->clip("idle_down") : nullptr;
    if (!idle || idle->frames.empty()) {
        const TextureRef icon = drop_icon(kind);
        return icon ? TextureRegion{icon, {0, 0, icon->width(), icon->height()}} : TextureRegion{};
    }
    const TextureRegion base = idle->frames.front();
    const Rect2i src = base.src;
    // With nothing to measure, the whole frame is cached as the portrait; the same goes for a
    // frame with no drawn pixels.
    if (!base.texture || src.empty()) return cache[key] = base;
    const Rect2i used = base.texture->used_rect_in(src);
    if (used.empty()) return cache[key] = base;
    // The drawn area is in sheet coordinates, while portrait_crop works within one frame. The
    // sheep's idle_down cell starts at y = 256, so a drawn top at 300 goes in as 44, and the
    // cell's origin is added back afterwards.
    const Rect2i crop = portrait_crop({used.x - src.x, used.y - src.y, used.w, used.h}, src.w, src.h);
    return cache[key] = engine::region(base.texture, {src.x + crop.x, src.y + crop.y, crop.w, crop.h});
}

// --- the dog's coat ---

// The sheet draws the dog's coat in the neutral greys and its markings (blaze, chest, socks, tail tip),
// outline and eyes in other colours. The greys darken into a charcoal coat that keeps the drawing's light
// (lit back, base, shaded belly and far legs) and never falls below a dark grey; every other colour shows as
// drawn, so the markings are exactly where the picture puts them. The position is not needed.
Color SpriteArt::dog_coat_texel(Color src, int, int) {
    const double hi = std::max({src.r, src.g, src.b});
    const double lo = std::min({src.r, src.g, src.b});
    // Only the spread between channels decides, not brightness, so near-neutral texels count as
    // fur however light or dark they are.
    if (hi - lo > DOG_COAT_GREY_SPREAD) return src;
    // A grey of 0.6 becomes about 0.253. Greys below roughly 0.355 all land on the floor of 0.165,
    // and pure white reaches only about 0.397.
    const double fur = std::clamp(0.17 + 0.36 * (hi - 0.369), 0.165, 0.45);
    // Red is raised and blue lowered slightly for a warm tint; alpha is kept, so the sheet's
    // cut-out is unchanged.
    return {static_cast<float>(fur * 1.025), static_cast<float>(fur), static_cast<float>(fur * 0.96), src.a};
}

MaterialRef SpriteArt::dog_coat_material() {
    static const MaterialRef coat =
        std::make_shared<const SpriteMaterial>(SpriteMaterial{"dog_coat", &SpriteArt::dog_coat_texel, true});
    return coat;
}

// --- sprites ---

void SpriteArt::configure(ArtSprite& sprite, int kind, double scale_factor, int leader_tier) {
    sprite.stop();
    // play_action computes offsets from the cell's top-left corner, so centring must be off or the
    // feet would shift by half a cell.
    sprite.set_centered(false);
    if (is_leader(kind, leader_tier)) {
        const size_t t = static_cast<size_t>(std::clamp(leader_tier, 1, 3) - 1);
        sprite.set_frames(frames_for(LEADER, static_cast<int>(t) + 1));
        const double s = LEADER_SCALES[t] * scale_factor;
        sprite.set_scale({s, s});
        sprite.set_tone(LEADER_TONES[t]);
        sprite.set_material(nullptr);
        return;
    }
    const size_t sheet = static_cast<size_t>(sheet_index(kind));
    sprite.set_frames(frames_for(kind));
    const double s = DISPLAY_SCALE[sheet] * scale_factor;
    sprite.set_scale({s, s});
    sprite.set_tone(COAT_TONES[sheet]);
    if (kind == DOG) sprite.set_material(dog_coat_material());
}

// For side-only species a nearly vertical heading, with x within 0.05 of zero, keeps the old
// facing, so they do not flip back and forth. Others take the longer axis, and a tie goes to the
// vertical: (1, 1) gives down, as y grows downwards.
int SpriteArt::facing_for(int kind, Vec2 heading, int facing, int leader_tier) {
    if (heading.x == 0.0 && heading.y == 0.0) return facing;
    if (!is_leader(kind, leader_tier) && is_side_only(kind)) {
        if (heading.x > 0.05) return RIGHT;
        if (heading.x < -0.05) return LEFT;
        return facing;
    }
    if (std::fabs(heading.x) > std::fabs(heading.y)) return heading.x > 0.0 ? RIGHT : LEFT;
    return heading.y > 0.0 ? DOWN : UP;
}

int SpriteArt::face(ArtSprite& sprite, int kind, Vec2 heading, bool moving, int facing, int phase,
                    int leader_tier) {
    return play_action(sprite, kind, moving ? "walk" : "idle", heading, facing, phase, leader_tier);
}

int SpriteArt::play_action(ArtSprite& sprite, int kind, std::string_view action, Vec2 heading, int facing,
                           int phase, int leader_tier) {
    const bool leader = is_leader(kind, leader_tier);
    // The incoming facing is clamped first because a zero heading passes it straight through, and
    // the result indexes the facing names and foot tables.
    facing = std::clamp(facing_for(kind, heading, std::clamp(facing, 0, 3), leader_tier), 0, 3);
    const std::string clip = clip_name(action, facing);
    // A clip already showing is left alone, so this can be called repeatedly without restarting
    // the animation.
    if (sprite.animation() != clip) {
        const bool walk = action == "walk";
        const bool from_walk = sprite.animation().starts_with("walk_");
        // Read before play() switches the clip these values belong to. Carrying them over works
        // because a species' walk clips have the same number of frames in every facing.
        const int frame = sprite.frame();
        const double progress = sprite.frame_progress();
        sprite.play(clip);
        if (walk && from_walk) {
            // Turning keeps the step cycle going.
            sprite.set_frame_and_progress(frame, progress);
        } else if (walk) {
            // Animals of one kind set off out of step.
            const int n = sprite.frames() ? sprite.frames()->frame_count(clip) : 0;
            sprite.set_frame_and_progress(n > 0 ? positive_mod(phase, n) : 0, 0.0);
        }
    }
    // Goose and dog art faces right, so only left is mirrored; up and down show it as drawn.
    const bool mirror = !leader && is_side_only(kind) && facing == LEFT;
    if (sprite.flip_h() != mirror) sprite.set_flip_h(mirror);
    Vec2 offset;
    if (leader) {
        // The offset puts the feet on the sprite's own position, in unscaled texels. Foot lines
        // differ by facing, so it is set again on every call: a sheep facing down gets (-64, -89),
        // facing left (-64, -83).
        offset = {-double(LEADER_ANCHOR_X), -double(LEADER_FOOT_Y[static_cast<size_t>(facing)])};
    } else {
        const size_t sheet = static_cast<size_t>(sheet_index(kind));
        const int foot =
            kind == DOG && action == "look" ? DOG_LOOK_FOOT_Y : FOOT_Y[sheet][static_cast<size_t>(facing)];
        offset = {-CELL_SIZES[sheet][0] / 2.0, -double(foot)};
    }
    if (sprite.offset() != offset) sprite.set_offset(offset);
    return facing;
}

}  // namespace wendleby
