// A headless picture of every animal as the workday shows it: each species, each leader tier and the dog,
// in all four facings, walking and idle, on grass at the workday zoom. The walkers have been struck once,
// so they carry their bars; the idlers are untouched. The picture is kept in the build tree
// (animal_showcase.png) for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app.hpp"
#include "workday/animal.hpp"

namespace wendleby {
namespace {

using engine::Color;
using engine::Vec2;

constexpr double ZOOM = 0.81;
constexpr double COLUMN = 70.0;
constexpr double LEFT_MARGIN = 46.0;
constexpr Vec2 HEADINGS[4] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};

// Grass: the field's green with a scatter of tufts, the same on every run.
class Grass : public engine::Node2D {
  public:
    void _draw(engine::Canvas& canvas) override {
        canvas.draw_rect({-20, -20, 640, 380}, color_rgb(0x5c9e4f));
        engine::Rng rng(1861);
        for (int i = 0; i < 420; ++i) {
            const Vec2 p{std::floor(rng.randf_range(-10, 610)), std::floor(rng.randf_range(-10, 345))};
            const bool light = rng.randf() < 0.5;
            canvas.draw_rect({p.x, p.y, 1, 2}, color_rgb(light ? 0x8cc265 : 0x3f7a4a));
            canvas.draw_rect({p.x + 2, p.y + 1, 1, 1}, color_rgb(light ? 0x8cc265 : 0x3f7a4a));
        }
    }
};

// The partner dog is not an animal of the field; the picture gives it the ground shadow the game draws.
class DogStand : public engine::Node2D {
  public:
    void _draw(engine::Canvas& canvas) override {
        canvas.set_transform(engine::Transform2D{1, 0, 0, 0.38, 0, 1});
        canvas.draw_circle({}, SpriteArt::shadow_width(SpriteArt::DOG), Color(0.12f, 0.2f, 0.17f, 0.28f));
        canvas.reset_transform();
    }
};

struct Row {
    int kind, tier;
    double foot_y;
};

struct Page {
    engine::App app;
    std::vector<ArtSprite*> sprites;
    std::vector<Vec2> feet;

    void build(const std::vector<Row>& rows) {
        engine::AppConfig config;
        config.headless = true;
        config.density = 1;
        ASSERT_TRUE(app.init(config));
        engine::Node* root = app.tree().root();
        root->make_child<Grass>();
        auto* layer = root->make_child<engine::Node2D>("Animals");
        layer->set_y_sort_enabled(true);
        auto* camera = root->make_child<engine::Camera2D>("Camera");
        camera->set_zoom({ZOOM, ZOOM});
        camera->set_position(app.stage_size() * (0.5 / ZOOM));
        camera->make_current();
        int serial = 1;
        for (const Row& row : rows) {
            for (int col = 0; col < 8; ++col) {
                const bool walking = col < 4;
                const int facing = col % 4;
                const Vec2 at{LEFT_MARGIN + COLUMN * col, row.foot_y};
                feet.push_back(at);
                if (row.kind == SpriteArt::DOG) {
                    auto* stand = layer->make_child<DogStand>();
                    stand->set_position(at);
                    auto* dog = stand->make_child<ArtSprite>();
                    SpriteArt::configure(*dog, SpriteArt::DOG, 0.94);
                    SpriteArt::face(*dog, SpriteArt::DOG, HEADINGS[facing], walking, facing, serial++);
                    sprites.push_back(dog);
                    continue;
                }
                auto* a = layer->make_child<Animal>();
                a->setup(row.kind, serial++, at, 0.5, false, row.tier);
                a->facing = facing;  // the side-only goose keeps the facing it is given for up and down
                a->update_animation(HEADINGS[facing], walking);
                if (walking) {
                    // One product taken, the flash and the push already over.
                    a->collect(a->steps_per_product, {});
                    a->_advance_hit(1.0);
                    a->set_position(at);  // the picture is wider than the field the hit clock keeps it in
                    a->set_animation_paused(false);
                }
                sprites.push_back(a->sprite);
            }
        }
        app.set_render_enabled(false);
        app.step_frames(20, 1.0 / 60);
        app.render_now();
    }
};

const std::vector<Row> FARM_ROWS = {
    {SpriteArt::CHICKEN, 0, 38}, {SpriteArt::RABBIT, 0, 80}, {SpriteArt::GOOSE, 0, 124},
    {SpriteArt::SHEEP, 0, 168},  {SpriteArt::LLAMA, 0, 222}, {SpriteArt::PIG, 0, 266},
    {SpriteArt::COW, 0, 324},
};
const std::vector<Row> LEADER_ROWS = {
    {SpriteArt::DOG, 0, 42},
    {SpriteArt::LEADER, 1, 126},
    {SpriteArt::LEADER, 2, 216},
    {SpriteArt::LEADER, 3, 314},
};

// Renders one page, checks that every sprite shows a frame of its sheet with something other than grass
// standing at its feet, and gives the stage's pixels.
std::vector<uint8_t> render(const std::vector<Row>& rows) {
    Page page;
    page.build(rows);
    std::vector<uint8_t> pixels = page.app.read_stage_rgba();
    if (engine::load_texture(SpriteArt::SHEETS[0]) == nullptr) return pixels;  // no art in this build
    for (size_t i = 0; i < page.sprites.size(); ++i) {
        const engine::TextureRegion* frame = page.sprites[i]->current_region();
        EXPECT_TRUE(frame && frame->texture) << page.sprites[i]->animation();
        const Vec2 foot = page.feet[i] * ZOOM;
        int differing = 0;
        for (int dy = -14; dy <= 0; ++dy)
            for (int dx = -6; dx <= 6; ++dx) {
                const int x = int(foot.x) + dx, y = int(foot.y) + dy;
                if (x < 0 || y < 0 || x >= 480 || y >= 270) continue;
                const uint8_t* p = &pixels[(size_t(y) * 480 + size_t(x)) * 4];
                differing += !(p[0] == 0x5c && p[1] == 0x9e && p[2] == 0x4f);
            }
        EXPECT_GT(differing, 20) << "sprite " << i << " " << page.sprites[i]->animation();
    }
    return pixels;
}

TEST(AnimalShowcase, EverySpeciesInEveryFacingOnGrass) {
    const std::vector<uint8_t> top = render(FARM_ROWS);
    const std::vector<uint8_t> bottom = render(LEADER_ROWS);
    ASSERT_EQ(top.size(), size_t(480 * 270 * 4));
    ASSERT_EQ(bottom.size(), top.size());

    // Both pages stacked into one picture.
    std::vector<uint32_t> px;
    px.reserve(480 * 540);
    for (const std::vector<uint8_t>* page : {&top, &bottom})
        for (size_t i = 0; i < page->size(); i += 4)
            px.push_back(uint32_t((*page)[i]) << 24 | uint32_t((*page)[i + 1]) << 16 |
                         uint32_t((*page)[i + 2]) << 8 | 0xffu);
    const engine::TextureRef picture = engine::Texture::from_pixels(480, 540, px);
    ASSERT_TRUE(picture);
    std::filesystem::create_directories(WENDLEBY_TEST_OUTPUT);
    EXPECT_TRUE(picture->save_png(std::string(WENDLEBY_TEST_OUTPUT) + "/animal_showcase.png"));

    // The same scene draws the same bytes again.
    EXPECT_TRUE(render(FARM_ROWS) == top);
}

}  // namespace
}  // namespace wendleby
