// The living picture of the ranch behind the title and behind the screens opened from the title. A control
// that fills its parent, built once when it enters the tree, in one of two modes chosen before that:
// - the title mode: the entrance road with a villager, rows of trees and the orchard, the courtyard with
//   two workers, the paddock with ten idling animals and a dog roaming below it, a cat pacing outside the
//   fence and a bird now and then crossing the sky; it takes no input;
// - the modal mode: a closer yard with one animal of each of the nine kinds, which flee when poked.
//
// Files: title_art.cpp (frame, fitting, theme, herd, title view), title_art_modal.cpp (the modal yard and
// poking).
//
// All positions are yard units: a 576 by 320 design space, y down, a ground cell 16 units. The yard node
// holds everything and is scaled and placed to fit the control. Every random choice comes from the
// backdrop's own generator: unpredictable in play, fixed when a seed is given (tests, "--seed=N").
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "engine/rng.hpp"
#include "engine/sprite.hpp"
#include "scenery/backdrop.hpp"
#include "scenery/landscape.hpp"
#include "workday/sprite_art.hpp"

namespace wendleby {

class RoadLife;

class TitleArt : public Backdrop {
  public:
    using Vec2 = engine::Vec2;
    using Rect2 = engine::Rect2;

    static constexpr Vec2 YARD_SIZE{576, 320};
    // The meadow circles of the ground (cell x, cell y, radius in cells), the same in both modes.
    static constexpr std::array<Landscape::Meadow, 10> MEADOWS{{{2, 8, 4.5},
                                                                {9, 15, 5},
                                                                {15, 3, 3.3},
                                                                {22, 4, 3.3},
                                                                {30, 3, 4.4},
                                                                {34.5, 8, 3.9},
                                                                {18, 11, 3.3},
                                                                {24, 12.5, 3.2},
                                                                {30, 15.5, 4},
                                                                {24, 19, 4}}};
    static constexpr engine::Rect2i TITLE_CELLS{-9, -2, 55, 25};
    static constexpr engine::Rect2i MODAL_CELLS{0, 0, 36, 20};

    // --- title mode ---
    static constexpr std::string_view ROAD_PICTURE = "assets/road_life/paddock_road.png";
    static constexpr std::string_view TABBY_SHEET = "assets/road_life/reference_tabby.png";
    static constexpr std::array<std::string_view, 2> WORKER_SHEETS = {"assets/road_life/orchard_worker.png",
                                                                      "assets/road_life/barn_worker.png"};
    // The villagers' path along the entrance road, west to east.
    static const std::array<Vec2, 44> ENTRANCE_ROUTE;
    static constexpr Rect2 ENTRY_PADDOCK{238, 156, 323, 124};
    static constexpr double ENTRY_GATE_X = 396;
    // The title herd, one slot per row: species, number of animals, roaming zone, walking speed.
    static constexpr std::array<int, 8> SLOT_SPECIES = {
        SpriteArt::CHICKEN, SpriteArt::RABBIT, SpriteArt::GOOSE, SpriteArt::SHEEP,
        SpriteArt::LLAMA,   SpriteArt::PIG,    SpriteArt::COW,   SpriteArt::DOG};
    static constexpr std::array<int, 8> COUNTS = {2, 2, 1, 2, 1, 1, 1, 1};
    static constexpr std::array<Rect2, 8> ENTRY_ZONES{{{251, 181, 78, 54},
                                                       {277, 231, 82, 35},
                                                       {455, 186, 87, 43},
                                                       {354, 199, 87, 50},
                                                       {407, 177, 59, 48},
                                                       {429, 233, 80, 32},
                                                       {285, 183, 65, 43},
                                                       {330, 294, 169, 21}}};
    static constexpr std::array<double, 8> WALK_SPEEDS = {17, 22, 19, 14, 13, 16, 10, 24};
    struct CourtyardLoop {
        Vec2 a, b;
        double offset = 0;
    };
    static constexpr std::array<CourtyardLoop, 2> COURTYARD_LOOPS{
        {{{299, 109}, {322, 104}, 0.35}, {{529, 88}, {551, 92}, 0.58}}};
    static constexpr std::array<Vec2, 5> CAT_STOPS{
        {{425, 139}, {444, 144}, {469, 139}, {501, 141}, {531, 144}}};
    static constexpr double BIRD_LEFT = -144, BIRD_RIGHT = 719;

    // --- modal mode ---
    static constexpr Rect2 ROAM_BOUNDS{26, 30, 524, 264};
    static constexpr Rect2 PADDOCK{232, 139, 322, 149};
    static constexpr double NORTH_GATE_X = 402;
    static constexpr std::array<int, 9> MODAL_SPECIES = {
        SpriteArt::CHICKEN, SpriteArt::RABBIT, SpriteArt::GOOSE, SpriteArt::SHEEP, SpriteArt::LLAMA,
        SpriteArt::PIG,     SpriteArt::COW,    SpriteArt::DOG,   SpriteArt::LEADER};
    // Walking speed of a species in the modal yard (units per s).
    static double modal_walk_speed(int species);

    enum class PokeState {
        NONE,
        SCATTER,
        RABBIT_DASH,
        GOOSE_GLIDE,
        SHEEP_BOLT,
        LLAMA_WINDUP,
        LLAMA_STRIDE,
        PIG_WINDUP,
        PIG_CHARGE,
        COW_STRIDE,
        LEADER_GALLOP,
        DOG_DASH
    };

    // One animal of the backdrop.
    struct Walker {
        engine::Node2D* body = nullptr;  // at the foot point; holds the shadow and the sprite
        ArtSprite* sprite = nullptr;
        int species = 0;
        int leader_tier = 0;
        int zone_index = 0;
        int facing = SpriteArt::RIGHT;
        Vec2 goal;
        std::string_view action = "idle";
        double remaining = 0;
        double pace = 1.0;
        std::vector<std::string_view> bag;
        PokeState poke_state = PokeState::NONE;
        double poke_timer = 0;
        Vec2 poke_dir{1, 0};
        double hit_flash = 0;
        double hit_squash = 0;
        double glide_sign = 1;
        Vec2 base_scale{1, 1};
        MaterialRef base_material;
    };

    // A tree or bush that follows the theme.
    struct FoliageEntry {
        engine::Sprite* node = nullptr;
        std::weak_ptr<void> alive;
        engine::TextureRef texture;
        double scale = 1;
        bool deciduous = false;
    };

    // The backdrop's generator is seeded with `seed` when given, unpredictably otherwise.
    explicit TitleArt(std::string name = "TitleArt", std::optional<uint64_t> seed = std::nullopt);
    ~TitleArt() override;

    // The HUD's backdrop factory making title backdrops. With a base seed every backdrop made gets a seed of
    // its own derived from it (in the order they are made), else each is unpredictable.
    using Factory = std::function<std::unique_ptr<Backdrop>(std::string_view, std::string_view, bool)>;
    static Factory factory(std::optional<uint64_t> base_seed);
    // The base seed of a run: derived from "--seed=N" when given.
    static std::optional<uint64_t> seed_from_args();
    // The pictures read between the start of the game and its first title frame (the ranch's scenery, the
    // boot splash and the iris, the title's ranch and herd, the effects atlas), in about the order they are
    // asked for: the start hands them to engine::prefetch_textures before it opens the window.
    static std::vector<std::string_view> start_up_pictures();

    void apply_theme(std::string_view theme_id) override;
    // Pokes the animal under a screen point (modal mode only); whether one was hit.
    bool poke_at_canvas(Vec2 canvas_pos);

    // Shared by every backdrop, made once per run.
    static const MaterialRef& white_flash_mat();
    static const engine::SpriteFramesRef& dust_frames();

    void _ready() override;
    void _process(double delta) override;
    void _input(engine::InputEvent& event) override;
    void _resized() override;
    void _notification(engine::Notification what) override;

    // A source of draws standing in for the generator (tests script every value with it).
    struct Draws {
        virtual ~Draws() = default;
        virtual double randf() = 0;                             // [0, 1)
        virtual int64_t randi_range(int64_t a, int64_t b) = 0;  // both ends included
    };
    // Every later draw comes from `d` (not owned; nullptr: the generator again).
    void set_draws(Draws* d) { draws_ = d; }

    // --- state (read by tests) ---
    engine::Rng rng;
    engine::Node2D* yard = nullptr;
    engine::TileLayer* ground_layer = nullptr;
    engine::TileLayer* details_layer = nullptr;
    std::vector<FoliageEntry> foliage_entries;
    engine::Node2D* animal_layer = nullptr;
    std::vector<Walker> herd;
    bool running = false;  // the per-frame update is on (shown)

    // Title mode.
    RoadLife* road_life = nullptr;
    engine::AnimatedSprite* cat = nullptr;
    Vec2 cat_position;
    int cat_stop = 0;
    double cat_wait = 0;
    double cat_speed = 0;
    bool cat_faces_left = false;
    engine::AnimatedSprite* bird = nullptr;
    Vec2 bird_start, bird_target;
    double bird_elapsed = 0, bird_duration = 1, bird_arc = 0, bird_wait = 0;
    bool bird_first = true;
    double courtyard_time = 0;
    std::array<engine::AnimatedSprite*, 2> courtyard_people{};

    // Modal mode.
    engine::AnimatedSprite* resting_cat = nullptr;

    // The yard's fitting for a backdrop of w by h: the scale and the rounded position.
    struct Fit {
        double scale = 0;
        Vec2 position;
    };
    static Fit fit_for(Vec2 size, bool modal_mode);

    // Steps (public for the tests).
    void _fit_yard();
    void _set_running(bool on);
    void _step_walker(Walker& w, double delta);
    void _pick_next_action(Walker& w);
    Vec2 _random_point(const Rect2& zone, const Walker* self);
    void _start_poke(Walker& w, Vec2 yard_point);
    void _step_workers();

  private:
    void _build_entrance_view();
    void _build_modal_yard();
    void _build_herd();
    void _make_walker(int species, int copy_index, int zone_index, int tier);
    void _step_cat(double delta);
    void _start_flight();
    void _step_bird(double delta);
    void _age_hit(Walker& w, double delta);
    void _step_poke(Walker& w, double delta);
    Rect2 _zone_of(const Walker& w) const;
    double _speed_of(const Walker& w) const;
    engine::Sprite* _place_foliage(engine::TextureRef texture, Vec2 foot, double scale, bool deciduous);

    double _randf() { return draws_ ? draws_->randf() : rng.randf(); }
    double _range(double a, double b) { return a + (b - a) * _randf(); }
    int64_t _randi(int64_t a, int64_t b) {
        return draws_ ? draws_->randi_range(a, b) : rng.randi_range(a, b);
    }

    Draws* draws_ = nullptr;
    std::optional<uint64_t> seed_;
    bool built_ = false;
    bool last_visible_ = false;
};

}  // namespace wendleby
