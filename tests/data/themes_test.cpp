/*
 * Checks the theme table, the recolouring built from it, the sprite lookup and the manor
 * facilities a profile has earned. A theme id leads to a material, the material recolours single
 * colours, and themed_texture() bakes the result into a texture that it keeps for the next call.
 * The first theme changes nothing, so it has no material and its textures come back as they are.
 * The sprite tests depend on a process-wide resource root and two caches, which their fixture
 * resets before and after.
 */
#include "data/themes.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "data/progression.hpp"
#include "engine/files.hpp"
#include "engine/texture.hpp"

namespace wendleby {
namespace {

namespace fs = std::filesystem;
using engine::Color;

// The tolerance covers red, green and blue only. Alpha has to match to within float rounding,
// because recolouring must pass it through.
void expect_color_near(Color got, Color want, double tolerance) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
    EXPECT_FLOAT_EQ(got.a, want.a);
}

TEST(ThemesTable, LookupFallsBackToTheFirstTheme) {
    // Copied into a vector so that the comparison covers the order as well as the ids.
    const auto& ids = Themes::theme_ids();
    EXPECT_EQ(std::vector<std::string_view>(ids.begin(), ids.end()),
              (std::vector<std::string_view>{"qinghe", "creek_valley", "maple_wheat", "festival_manor"}));
    EXPECT_EQ(Themes::theme_def("maple_wheat").name, "枫叶金麦原");
    EXPECT_DOUBLE_EQ(Themes::theme_def("maple_wheat").hue_shift, -0.1);
    // Unknown and empty ids give the first theme, so callers get a usable definition for any id.
    EXPECT_EQ(Themes::theme_def("nope").id, "qinghe");
    EXPECT_EQ(Themes::theme_def("").id, "qinghe");
    EXPECT_EQ(Themes::MANOR_FACILITIES.size(), 6u);
}

TEST(ThemesRecolour, MaterialsOnlyWhereSomethingChanges) {
    EXPECT_FALSE(Themes::make_theme_ground_material("qinghe"));
    // The unknown id falls back to the first theme, which needs no material either.
    EXPECT_FALSE(Themes::make_theme_ground_material("nope"));
    // Differences of a millionth count as no change, so rounding noise creates no material; a hue
    // shift of 0.001 or one tint channel at 0.99 does.
    EXPECT_FALSE(Themes::make_foliage_shader_material(0.000001, 1.000001, 1.0, {1, 1, 1}));
    EXPECT_TRUE(Themes::make_foliage_shader_material(0.001, 1.0, 1.0, {1, 1, 1}));
    EXPECT_TRUE(Themes::make_foliage_shader_material(0.0, 1.0, 1.0, {1, 1, 0.99f}));

    const auto maple = Themes::make_theme_ground_material("maple_wheat");
    ASSERT_TRUE(maple);
    EXPECT_DOUBLE_EQ(maple->sat_mult, 0.92);
    // Only this theme has a canopy of its own. With the flag off, or in creek_valley, the canopy
    // takes the ground material.
    EXPECT_EQ(Themes::make_canopy_material("maple_wheat", true), Themes::MAPLE_CANOPY);
    EXPECT_EQ(Themes::make_canopy_material("maple_wheat", false), maple);
    EXPECT_EQ(Themes::make_canopy_material("creek_valley", true),
              Themes::make_theme_ground_material("creek_valley"));
    EXPECT_FALSE(Themes::make_canopy_material("qinghe", true));
}

TEST(ThemesRecolour, MapleWheatPixels) {
    // The grey result works back to a tint of 1.12, 1.05 and 0.92 mixed in at 45 %: red is 0.55 *
    // 0.5 + 0.45 * 0.56 = 0.527 and blue is 0.55 * 0.5 + 0.45 * 0.46 = 0.482. Pure red would reach
    // 1.054 and is capped at 1. The green case has a wider tolerance because its expected values
    // are given to three decimals.
    const auto maple = Themes::make_theme_ground_material("maple_wheat");
    ASSERT_TRUE(maple);
    // Grey is not green: only the 45 % tint acts.
    expect_color_near(maple->apply({0.5f, 0.5f, 0.5f, 1.0f}), {0.527f, 0.51125f, 0.482f, 1.0f}, 1e-5);
    // Pure green turns wheat-yellow.
    expect_color_near(maple->apply({0.0f, 1.0f, 0.0f, 0.25f}), {0.666f, 1.0f, 0.077f, 0.25f}, 1e-3);
    // Red is outside the green band too.
    expect_color_near(maple->apply({1.0f, 0.0f, 0.0f, 1.0f}), {1.0f, 0.0f, 0.0f, 1.0f}, 1e-6);
    // Black stays black.
    expect_color_near(maple->apply({0.0f, 0.0f, 0.0f, 0.0f}), {0.0f, 0.0f, 0.0f, 0.0f}, 1e-6);
}

TEST(ThemesRecolour, BakedOncePerTextureAndTheme) {
    const auto tex = engine::Texture::from_pixels(2, 1, {0x808080ffu, 0x00ff00ffu});
    ASSERT_TRUE(tex);
    const auto maple = Themes::themed_texture(tex, "maple_wheat");
    ASSERT_TRUE(maple);
    EXPECT_NE(maple, tex);
    // The second call must return the very texture baked by the first; a new bake would have
    // another address.
    EXPECT_EQ(Themes::themed_texture(tex, "maple_wheat"), maple);
    EXPECT_NE(Themes::themed_texture(tex, "creek_valley"), maple);
    // With nothing to change, the source itself comes back and no copy is made.
    EXPECT_EQ(Themes::themed_texture(tex, "qinghe"), tex);
    EXPECT_EQ(Themes::themed_texture(nullptr, "maple_wheat"), nullptr);
    // Each texel is the recolour of the source texel, packed back to 8 bits.
    const auto material = Themes::make_theme_ground_material("maple_wheat");
    // Rounding to the nearest of 255 steps is off by at most half a step, about 0.00196; the extra
    // 1e-6 leaves room for float error.
    for (int x = 0; x < 2; ++x)
        expect_color_near(maple->pixel(x, 0), material->apply(tex->pixel(x, 0)), 0.5 / 255 + 1e-6);
}

class ThemesSprites : public ::testing::Test {
  protected:
    // The root points to a fresh folder without any sprites, and both caches are emptied because
    // either could still answer with something found under an earlier root.
    void SetUp() override {
        root_ = fs::path(WENDLEBY_TEST_OUTPUT) / "themes_sprites";
        fs::remove_all(root_);
        fs::create_directories(root_ / "assets" / "manor");
        engine::set_resource_root(root_.string());
        engine::clear_texture_cache();
        Themes::clear_sprite_cache();
    }
    // The caches are emptied again so that later tests get no sprite, and no remembered miss, from
    // this folder.
    void TearDown() override {
        engine::set_resource_root("");
        engine::clear_texture_cache();
        Themes::clear_sprite_cache();
    }
    fs::path root_;
};

TEST_F(ThemesSprites, MissingPropsAreLookedForOnce) {
    // The counter runs for the whole process, so only its growth from here on means anything.
    const size_t before = engine::texture_load_attempts();
    EXPECT_EQ(Themes::load_sprite("not_a_prop"), nullptr);
    EXPECT_EQ(engine::texture_load_attempts(), before);  // no path, no search

    EXPECT_EQ(Themes::load_sprite("prop_water_well"), nullptr);
    EXPECT_EQ(engine::texture_load_attempts(), before + 1);
    engine::clear_texture_cache();  // the answer is kept by the themes, not just by the texture cache
    EXPECT_EQ(Themes::load_sprite("prop_water_well"), nullptr);
    EXPECT_EQ(Themes::load_sprite("not_a_prop"), nullptr);
    EXPECT_EQ(engine::texture_load_attempts(), before + 1);
}

TEST_F(ThemesSprites, PresentPropIsLoadedAndKept) {
    const auto img = engine::Texture::from_pixels(3, 2, std::vector<uint32_t>(6, 0xd8b566ffu));
    // The path has to match the one load_sprite() builds from the prop name, or the lookup finds
    // nothing.
    ASSERT_TRUE(img->save_png((root_ / "assets/manor/prop_apple_crates.png").string()));
    const auto tex = Themes::load_sprite("prop_apple_crates");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 3);
    EXPECT_EQ(Themes::load_sprite("prop_apple_crates"), tex);
}

TEST(ThemesManor, FacilitiesFollowTheProfile) {
    Progression p;
    EXPECT_EQ(p.manor_built_count(), 0);
    EXPECT_EQ(p.unlocked_themes, std::vector<std::string>{"qinghe"});
    EXPECT_TRUE(p.is_theme_unlocked("qinghe"));
    EXPECT_FALSE(p.is_theme_unlocked("creek_valley"));

    struct Case {
        const char* what;
        std::function<void(Progression&)> change;
        const char* facility;
    };
    // Most facilities open in two ways, by buying a node or by finishing an animal, and either
    // must be enough alone. The codex slots used are 7 for rabbits, 5 for geese, 1 for sheep and 3
    // for pigs.
    const Case cases[] = {
        {"a recorded day", [](Progression& q) { q.days = 1; }, "chicken_coop"},
        {"rabbits bought", [](Progression& q) { q.set_stat_level("E4", 1); }, "carrot_patch"},
        {"a rabbit finished", [](Progression& q) { q.codex.completed[7] = 1; }, "carrot_patch"},
        {"geese bought", [](Progression& q) { q.set_stat_level("E5", 1); }, "goose_pond"},
        {"a goose finished", [](Progression& q) { q.codex.completed[5] = 1; }, "goose_pond"},
        {"llamas bought", [](Progression& q) { q.set_stat_level("E7", 1); }, "hay_wool"},
        {"a sheep finished", [](Progression& q) { q.codex.completed[1] = 1; }, "hay_wool"},
        {"cows bought", [](Progression& q) { q.set_stat_level("E11", 1); }, "milk_rack"},
        {"a pig finished", [](Progression& q) { q.codex.completed[3] = 1; }, "milk_rack"},
        {"ring five", [](Progression& q) { q.unlocked_ring = 5; }, "grand_windmill"},
        {"festival look", [](Progression& q) { q.unlocked_themes.push_back("festival_manor"); },
         "grand_windmill"},
    };
    for (const Case& c : cases) {
        // A fresh profile for each case, as facilities add up: on a shared one the second case
        // would already count two.
        Progression q;
        c.change(q);
        const ManorFlags flags = q.manor_facility_flags();
        EXPECT_TRUE(flags.get(c.facility)) << c.what;
        EXPECT_EQ(flags.built_count(), 1) << c.what;
        EXPECT_EQ(q.manor_built_count(), 1) << c.what;
    }
    // One value for each of the six entries in MANOR_FACILITIES. Even with all of them set, an
    // unknown name must answer false.
    const ManorFlags all{true, true, true, true, true, true};
    EXPECT_FALSE(all.get("barn"));
    EXPECT_EQ(all.built_count(), 6);
}

}  // namespace
}  // namespace wendleby
