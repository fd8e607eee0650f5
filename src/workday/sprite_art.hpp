// Sprite art of the animals: the species ids and facing words the whole game uses, the frame sets cut from
// the animal, herd-leader and partner sheets, facing and clip switching, the foot anchor, tone and scale of
// a sprite, and what is placed around an animal (shadow radius, body height, product icon, guidebook
// portrait, tool icons).
//
// SpriteArt is never instantiated; its caches are filled on first use and kept for the rest of the run.
// Everything here is for the main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/math.hpp"
#include "engine/sprite.hpp"
#include "engine/texture.hpp"

namespace wendleby {

// A colour from 0xRRGGBB.
constexpr engine::Color color_rgb(uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xffu) / 255.0f, static_cast<float>((rgb >> 8) & 0xffu) / 255.0f,
            static_cast<float>(rgb & 0xffu) / 255.0f, alpha};
}

// A per-texel look worn by a sprite: its sheet is baked once through `texel` (kept on the sheet under
// `key`) and the baked copy is drawn instead. Without a texel function the sprite is drawn as its white
// silhouette. Materials are shared objects: every dog wears the same coat, every struck animal the same
// flash.
struct SpriteMaterial {
    std::string key;
    engine::Color (*texel)(engine::Color src, int x, int y) = nullptr;
    // Tinted materials are multiplied by the sprite's tone; the white flash is not.
    bool keeps_tone = true;

    engine::TextureRef apply(const engine::TextureRef& sheet) const;
};
using MaterialRef = std::shared_ptr<const SpriteMaterial>;

// The animated sprite of an animal, a partner or a backdrop creature: an animated sprite with a
// multiplying colour tone and an optional material.
class ArtSprite : public engine::AnimatedSprite {
  public:
    using engine::AnimatedSprite::AnimatedSprite;

    engine::Color tone() const { return tone_; }
    void set_tone(engine::Color c) {
        tone_ = c;
        queue_redraw();
    }
    const MaterialRef& material() const { return material_; }
    void set_material(MaterialRef m) {
        material_ = std::move(m);
        queue_redraw();
    }

    void _draw(engine::Canvas& canvas) override;

  private:
    engine::Color tone_ = engine::Color::white();
    MaterialRef material_;
};

class SpriteArt {
  public:
    SpriteArt() = delete;

    // --- species ids ---
    static constexpr int CHICKEN = 0;
    static constexpr int SHEEP = 1;
    static constexpr int COW = 2;
    static constexpr int PIG = 3;
    static constexpr int LLAMA = 4;
    static constexpr int GOOSE = 5;
    static constexpr int LEADER = 6;
    static constexpr int RABBIT = 7;
    static constexpr int DOG = 8;  // the partner dog and the title backdrop's dog, never harvested

    // The harvestable species in the order they join the field.
    static constexpr std::array<int, 7> FARM_ANIMALS = {CHICKEN, RABBIT, GOOSE, SHEEP, LLAMA, PIG, COW};

    // --- facings ---
    static constexpr int UP = 0;
    static constexpr int LEFT = 1;
    static constexpr int DOWN = 2;
    static constexpr int RIGHT = 3;
    static constexpr std::array<std::string_view, 4> FACINGS = {"up", "left", "down", "right"};

    // --- sheets, by sheet index (species 0 to 5 as themselves, the rabbit 6, the dog 7) ---
    static constexpr int RABBIT_SHEET = 6;
    static constexpr int DOG_SHEET = 7;
    static constexpr int SHEET_COUNT = 8;
    static constexpr std::array<std::string_view, SHEET_COUNT> SHEETS = {
        "assets/wendleby_animals/chicken_walk.png", "assets/wendleby_animals/sheep_walk.png",
        "assets/wendleby_animals/cow_walk.png",     "assets/wendleby_animals/pig_walk.png",
        "assets/wendleby_animals/llama_walk_0.png", "assets/wendleby_animals/goose_walk.png",
        "assets/wendleby_animals/rabbit.png",       "assets/wendleby_animals/wolfsheet5.png"};
    // Empty: the species has no eat sheet.
    static constexpr std::array<std::string_view, SHEET_COUNT> EAT_SHEETS = {
        "assets/wendleby_animals/chicken_eat.png",
        "assets/wendleby_animals/sheep_eat.png",
        "assets/wendleby_animals/cow_eat.png",
        "assets/wendleby_animals/pig_eat.png",
        "assets/wendleby_animals/llama_eat_0.png",
        "",
        "",
        ""};
    static constexpr std::string_view GOOSE_IDLE = "assets/wendleby_animals/goose_idle.png";
    static constexpr std::string_view GOOSE_RUN = "assets/wendleby_animals/goose_run.png";
    static constexpr std::string_view GOOSE_FLAP = "assets/wendleby_animals/goose_flap.png";
    // Cell width and height.
    static constexpr std::array<std::array<int, 2>, SHEET_COUNT> CELL_SIZES = {
        {{32, 32}, {128, 128}, {128, 128}, {128, 128}, {128, 128}, {64, 64}, {72, 72}, {64, 32}}};
    static constexpr std::array<int, SHEET_COUNT> WALK_FRAMES = {4, 4, 4, 4, 4, 4, 4, 5};
    static constexpr std::array<double, SHEET_COUNT> WALK_FPS = {8, 6, 5, 7, 6, 8, 8, 9};
    static constexpr std::array<double, SHEET_COUNT> DISPLAY_SCALE = {0.7, 0.5,  0.5,  0.5,
                                                                      0.5, 0.85, 0.72, 0.56};
    static constexpr std::array<engine::Color, SHEET_COUNT> COAT_TONES = {
        color_rgb(0xffeece), color_rgb(0xf6ead7), color_rgb(0xf5ead7), color_rgb(0xefc9a7),
        color_rgb(0xf6e1bc), color_rgb(0xfff0d4), color_rgb(0xf0e9d9), color_rgb(0xffffff)};
    // The feet's distance from the top of the cell, per facing (up, left, down, right).
    static constexpr std::array<std::array<int, 4>, SHEET_COUNT> FOOT_Y = {{{29, 30, 31, 30},
                                                                            {89, 83, 89, 83},
                                                                            {112, 89, 104, 89},
                                                                            {91, 84, 92, 84},
                                                                            {94, 92, 93, 92},
                                                                            {32, 32, 32, 32},
                                                                            {51, 50, 50, 50},
                                                                            {32, 32, 32, 32}}};
    static constexpr int DOG_LOOK_FOOT_Y = 40;
    static constexpr std::array<double, SHEET_COUNT> SHADOW_WIDTH = {6, 10, 13, 11, 9, 7, 7, 9};
    static constexpr std::array<double, SHEET_COUNT> BODY_HEIGHT = {23, 27, 37, 26, 37, 27, 24, 19};

    // --- herd leaders, by tier 1 to 3 ---
    static constexpr std::array<std::string_view, 3> LEADER_SHEETS = {
        "assets/wendleby_animals/leader_tier1_walk.png", "assets/wendleby_animals/leader_tier2_walk.png",
        "assets/wendleby_animals/leader_tier3_walk.png"};
    static constexpr std::array<double, 3> LEADER_SCALES = {0.54, 0.6, 0.66};
    static constexpr std::array<engine::Color, 3> LEADER_TONES = {color_rgb(0xedf7ff), color_rgb(0xf2eaff),
                                                                  color_rgb(0xfff4cf)};
    static constexpr std::array<int, 4> LEADER_FOOT_Y = {107, 94, 127, 94};
    static constexpr int LEADER_CELL = 128;
    static constexpr int LEADER_ANCHOR_X = 64;

    // --- partners ---
    static constexpr std::string_view PARTNER_CAT_SHEET = "assets/wendleby_animals/partner_cat.png";
    static constexpr std::string_view PARTNER_TABBY_SHEET = "assets/wendleby_animals/partner_tabby.png";
    static constexpr std::string_view PARTNER_BIRD_SHEET = "assets/wendleby_animals/partner_bird.png";
    static constexpr int TABBY_POUNCE_FRAMES = 5;

    // --- tools: 0 hand, 1 lasso, 2 shears, 3 twin palms; strips of 24 x 24 frames ---
    static constexpr int TOOL_FRAME = 24;
    static constexpr std::array<std::string_view, 4> TOOL_SHEETS = {
        "assets/tools/tool_hand_sheet.png", "assets/tools/tool_lasso_sheet.png",
        "assets/tools/tool_shears_sheet.png", "assets/tools/tool_gloves_sheet.png"};
    static constexpr std::array<engine::Rect2i, 4> TOOL_ICON_REGIONS = {
        {{3, 1, 19, 19}, {1, 2, 22, 22}, {1, 1, 22, 22}, {2, 1, 20, 20}}};

    // --- product icons, by species id 0 to 7 ---
    static constexpr std::string_view LEADER_CROWN_ICON = "assets/pixel_search/leader-crown.png";
    static constexpr std::array<std::string_view, 8> DROP_ICONS = {"assets/icons/egg.png",
                                                                   "assets/pixel_search/wool-skein.png",
                                                                   "assets/icons/milk.png",
                                                                   "assets/pixel_search/pork-chop.png",
                                                                   "assets/pixel_search/alpaca-fleece.png",
                                                                   "assets/pixel_search/goose-feather.png",
                                                                   LEADER_CROWN_ICON,
                                                                   "assets/pixel_search/bunny-ears.png"};

    // --- operations ---

    // Prepares a sprite for a species, or for a leader tier when kind is LEADER or leader_tier > 0:
    // stopped, anchored by its top-left corner, the frame set, scale and tone; the dog wears its coat.
    static void configure(ArtSprite& sprite, int kind, double scale_factor = 1.0, int leader_tier = 0);
    // play_action with "walk" when moving, else "idle"; returns the facing shown.
    static int face(ArtSprite& sprite, int kind, engine::Vec2 heading, bool moving, int facing, int phase = 0,
                    int leader_tier = 0);
    // Shows `action` in the facing taken from the heading (a zero heading keeps `facing`); a walk that
    // follows a walk keeps its frame and progress, a walk from any other clip starts at phase modulo its
    // length. Sets mirroring and the foot offset; returns the facing now shown.
    static int play_action(ArtSprite& sprite, int kind, std::string_view action, engine::Vec2 heading,
                           int facing, int phase = 0, int leader_tier = 0);
    // The facing a heading gives (the choice inside play_action).
    static int facing_for(int kind, engine::Vec2 heading, int facing, int leader_tier = 0);
    // The cached frame set of the species' sheet, or of the leader tier clamp(leader_tier, 1, 3).
    static engine::SpriteFramesRef frames_for(int kind, int leader_tier = 0);
    // What a species cycles through while it idles about.
    static std::span<const std::string_view> ecology_actions(int kind);
    // Radius of the ground shadow.
    static double shadow_width(int kind, int leader_tier = 0);
    // Height above the feet where bars, numbers and callouts go.
    static double body_height(int kind, int leader_tier = 0);
    // The product icon (kind clamped to 0..7) and its path.
    static engine::TextureRef drop_icon(int kind);
    static std::string_view drop_icon_path(int kind);
    static engine::TextureRef leader_crown_icon();
    // The guidebook portrait: the idle_down frame cropped to its drawn pixels with an 8 % margin.
    static engine::TextureRegion portrait_texture(int kind, int leader_tier = 1);
    // The crop of a W x H frame whose drawn pixels cover `used` (frame coordinates).
    static engine::Rect2i portrait_crop(engine::Rect2i used, int frame_w, int frame_h);
    // The tool's icon, index clamped to 0..3.
    static engine::TextureRegion tool_icon(int index);
    static engine::SpriteFramesRef partner_cat_frames();
    static engine::SpriteFramesRef partner_tabby_frames();
    static engine::SpriteFramesRef partner_bird_frames();

    // The coat every dog sprite wears (one shared material), and its per-texel recolour.
    static MaterialRef dog_coat_material();
    static engine::Color dog_coat_texel(engine::Color src, int x, int y);

    // Sheet index of a species (leaders have sheets of their own); unknown ids give the chicken's.
    static int sheet_index(int kind);
    static bool is_leader(int kind, int leader_tier) { return kind == LEADER || leader_tier > 0; }
    static bool is_side_only(int kind) { return kind == GOOSE || kind == DOG; }
};

}  // namespace wendleby
