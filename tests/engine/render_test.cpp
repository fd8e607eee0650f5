// The fixture scene: every drawing feature at once, rendered headless at k = 1 and probed pixel by pixel.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/app.hpp"
#include "engine/sprite.hpp"
#include "engine/text.hpp"
#include "engine/texture.hpp"

using namespace wendleby::engine;

namespace {

TextureRef solid(int w, int h, uint32_t rgba) { return Texture::from_pixels(w, h, std::vector<uint32_t>(w * h, rgba)); }

// Left half one colour, right half another: shows a mirror.
TextureRef halves(int w, int h, uint32_t left, uint32_t right) {
    std::vector<uint32_t> px(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[y * w + x] = x < w / 2 ? left : right;
    return Texture::from_pixels(w, h, px);
}

Sprite* sprite(Node* parent, const std::string& name, TextureRef tex, Vec2 pos) {
    auto* s = parent->make_child<Sprite>(name);
    s->set_texture(std::move(tex));
    s->set_centered(false);
    s->set_position(pos);
    return s;
}

class TextItem : public Node2D {
public:
    using Node2D::Node2D;
    void _draw(Canvas& c) override {
        int y = 150;
        for (int size : {8, 12, 16, 36}) {
            y += size + 4;
            c.draw_text_outlined({10, double(y)}, "丰收牧场", size, Color::hex("ffe59c"), 2, Color::hex("1f2e24"));
        }
    }
};

struct Scene {
    App app;
    Sprite* tween_target = nullptr;

    void build() {
        Node* root = app.tree().root();
        // z: the first sprite is drawn later because of its higher z.
        sprite(root, "ZHigh", solid(10, 10, 0xff0000ff), {10, 10})->set_z_index(1);
        sprite(root, "ZLow", solid(10, 10, 0x0000ffff), {15, 10});
        // Nested y-sort: the inner one (y 40 overall) covers the outer one (y 35).
        auto* ys = root->make_child<Node2D>("YSort");
        ys->set_y_sort_enabled(true);
        auto* inner = ys->make_child<Node2D>("Inner");
        inner->set_y_sort_enabled(true);
        inner->set_position({0, 20});
        sprite(inner, "InnerSprite", solid(10, 10, 0x00ff00ff), {40, 20});
        sprite(ys, "OuterSprite", solid(10, 10, 0xff00ffff), {45, 35});
        // Mirrored sprite: negative scale shows the right half on the left.
        auto* m = sprite(root, "Mirror", halves(10, 10, 0xffff00ff, 0x00ffffff), {80, 10});
        m->set_scale({-1, 1});
        // Parent modulate above 1 over a child.
        auto* bright = root->make_child<Node2D>("Bright");
        bright->set_modulate(Color(1.04f, 1.04f, 1.04f, 1.0f));
        sprite(bright, "BrightChild", solid(10, 10, 0xc8643200), {100, 10})->set_self_modulate(Color::white());
        sprite(bright, "BrightChildOpaque", solid(10, 10, 0xc86432ff), {115, 10});
        // Additive sprite.
        auto* add = sprite(root, "Additive", solid(10, 10, 0x323232ff), {130, 10});
        add->set_blend_mode(BlendMode::ADD);
        // Recoloured texture: green turns blue, baked on the CPU.
        TextureRef green = solid(10, 10, 0x5c9e4fff);
        TextureRef blue = green->baked("to_blue", [](Color c, int, int) { return Color(c.b, c.r, c.g, c.a); });
        sprite(root, "Recolour", blue, {145, 10});
        // Animated sprite in the middle of its clip.
        auto frames = std::make_shared<SpriteFrames>();
        frames->add_clip("walk_down", 10.0, true);
        TextureRef strip = Texture::from_pixels(30, 10, [] {
            std::vector<uint32_t> px(300);
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 30; ++x) px[y * 30 + x] = x < 10 ? 0xff0000ff : (x < 20 ? 0x00ff00ff : 0x0000ffff);
            return px;
        }());
        for (int i = 0; i < 3; ++i) frames->add_frame("walk_down", TextureRegion{strip, {i * 10, 0, 10, 10}});
        auto* anim = root->make_child<AnimatedSprite>("Anim");
        anim->set_frames(frames);
        anim->set_centered(false);
        anim->set_position({160, 10});
        anim->play("walk_down");
        // A tween half way along a back-out curve.
        tween_target = sprite(root, "Tweened", solid(4, 4, 0xffffffff), {200, 40});
        auto tw = tween_target->create_tween();
        tw->tween_property<Vec2>([t = tween_target] { return t->position(); },
                                 [t = tween_target](Vec2 p) { t->set_position(p); }, {300, 40}, 1.0)
            .set_trans(Trans::BACK)
            .set_ease(Ease::OUT);
        // Outlined Chinese text at four sizes.
        root->make_child<TextItem>("Text");
    }
};

std::unique_ptr<Scene> render_scene(std::vector<uint8_t>& px) {
    auto scene = std::make_unique<Scene>();
    AppConfig c;
    c.headless = true;
    c.density = 1;
    EXPECT_TRUE(scene->app.init(c));
    scene->build();
    scene->app.set_render_enabled(false);
    scene->app.step_frames(30, 1.0 / 60);  // 0.5 s: the tween is half way, the clip has run five frames
    scene->app.render_now();
    px = scene->app.read_stage_rgba();
    return scene;
}

struct Rgb {
    int r, g, b;
};

Rgb at(const std::vector<uint8_t>& px, int x, int y) {
    const size_t i = (size_t(y) * 480 + x) * 4;
    return {px[i], px[i + 1], px[i + 2]};
}

}  // namespace

TEST(FixtureScene, RendersTheSameBytesTwiceAndProbesRight) {
    std::vector<uint8_t> first, second;
    auto scene = render_scene(first);
    std::filesystem::create_directories(WENDLEBY_TEST_OUTPUT);
    EXPECT_TRUE(scene->app.save_stage_png(std::string(WENDLEBY_TEST_OUTPUT) + "/fixture_scene.png"));
    const double tween_x = scene->tween_target->position().x;
    scene.reset();
    render_scene(second);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second) << "two runs differ";

    struct Probe {
        const char* what;
        int x, y;
        Rgb expect;
        int tol;
    };
    const Probe probes[] = {
        {"higher z over the later sibling", 17, 15, {255, 0, 0}, 0},
        {"the lower z shows beside it", 22, 15, {0, 0, 255}, 0},
        {"nested y-sort: inner y 40 over outer y 35", 47, 42, {0, 255, 0}, 0},
        {"outer y-sort sprite outside the overlap", 52, 37, {255, 0, 255}, 0},
        {"mirror: left side shows the right half", 72, 15, {0, 255, 255}, 0},
        {"mirror: right side shows the left half", 78, 15, {255, 255, 0}, 0},
        {"modulate 1.04 brightens the child", 117, 15, {208, 104, 52}, 1},
        {"fully transparent texels draw nothing", 105, 15, {0x20, 0x3e, 0x31}, 0},
        {"additive adds to the background", 135, 15, {0x20 + 0x32, 0x3e + 0x32, 0x31 + 0x32}, 0},
        {"recolour bakes per texel", 150, 15, {0x4f, 0x5c, 0x9e}, 0},
        {"animated sprite shows frame 2 after 0.5 s at 10 fps", 165, 15, {0, 0, 255}, 0},
    };
    for (const Probe& p : probes) {
        const Rgb c = at(first, p.x, p.y);
        EXPECT_NEAR(c.r, p.expect.r, p.tol) << p.what;
        EXPECT_NEAR(c.g, p.expect.g, p.tol) << p.what;
        EXPECT_NEAR(c.b, p.expect.b, p.tol) << p.what;
    }
    // Back-out at t = 0.5: 1 + 2.70158·(−0.5)³ + 1.70158·(−0.5)² of the way.
    const double s = 1.70158, u = -0.5;
    const double expected = 200 + 100 * (1 + (s + 1) * u * u * u + s * u * u);
    EXPECT_NEAR(tween_x, expected, 1e-9);
    const Rgb w = at(first, int(std::floor(expected)) + 1, 41);
    EXPECT_EQ(w.r, 255);
    // Text: somewhere on the 36-px line the fill colour shows, and the outline colour too.
    bool fill = false, outline = false;
    for (int y = 200; y < 262; ++y)
        for (int x = 10; x < 170; ++x) {
            const Rgb c = at(first, x, y);
            fill |= c.r == 0xff && c.g == 0xe5 && c.b == 0x9c;
            outline |= c.r == 0x1f && c.g == 0x2e && c.b == 0x24;
        }
    EXPECT_TRUE(fill);
    EXPECT_TRUE(outline);
}

TEST(FixtureScene, SameLabelsAgainMakeNoNewGlyphTexture) {
    std::vector<uint8_t> px;
    auto scene = render_scene(px);
    const size_t before = text_engine().texture_uploads_created();
    scene->app.tree().root()->get_node_as<CanvasItem>("Text")->queue_redraw();
    scene->app.render_now();
    scene->app.render_now();
    EXPECT_EQ(text_engine().texture_uploads_created(), before);
}

// A picture kept with tinted copies, under a multiplier that brightens one channel and darkens the others,
// drawn scaled over a backdrop: the same pixels as the two modulated passes, in one draw, and the copy
// is made once.
TEST(TintedCopies, OverBrightDrawMatchesTheTwoPassesInOnePass) {
    std::vector<uint32_t> texels(16 * 16);
    for (int i = 0; i < 256; ++i) {
        const uint32_t v = uint32_t(i);
        // Every channel value once per channel; a transparent corner.
        texels[size_t(i)] = i < 8 ? 0u : (v << 24) | (((v * 7) & 255) << 16) | (((v * 13) & 255) << 8) | 0xffu;
    }
    auto render = [&](bool keep, size_t* calls, size_t* copies) {
        App app;
        AppConfig c;
        c.headless = true;
        c.density = 1;
        EXPECT_TRUE(app.init(c));
        Node* root = app.tree().root();
        sprite(root, "Backdrop", solid(64, 64, 0x4080c0ffu), {0, 0});
        auto* tint = root->make_child<Node2D>("Tint");
        tint->set_modulate(Color(1.07f, 0.96f, 0.9f, 1.0f));
        TextureRef pic = Texture::from_pixels(16, 16, texels);
        pic->set_keeps_tinted_copies(keep);
        for (int i = 0; i < 3; ++i) sprite(tint, "Pic", pic, {2.0 + 20 * i, 4})->set_scale({1.0 + 0.5 * i, 1.5});
        app.set_render_enabled(false);
        app.render_now();
        app.render_now();
        *calls = app.renderer()->last_call_count();
        const uint8_t mod[3] = {255, 245, 230}, add[3] = {18, 0, 0};
        const TextureRef a = pic->tinted(mod, add), b = pic->tinted(mod, add);
        *copies = a == b ? 1 : 2;
        return app.read_stage_rgba();
    };
    size_t two_calls = 0, one_calls = 0, copies = 0;
    const std::vector<uint8_t> two = render(false, &two_calls, &copies);
    const std::vector<uint8_t> one = render(true, &one_calls, &copies);
    ASSERT_FALSE(two.empty());
    EXPECT_EQ(one, two);
    EXPECT_EQ(two_calls, 1 + 3 * 2u);
    EXPECT_EQ(one_calls, 1 + 3u);
    EXPECT_EQ(copies, 1u);
}
