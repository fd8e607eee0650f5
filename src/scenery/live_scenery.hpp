// The small moving life of the field's scenery during a workday, on two drawing layers of the landscape.
// The top layer `LiveScenery` owns all the state (clock, clouds, glints, smoke, blade angle): it turns the
// windmill blades and draws the chimney smoke, the festival lanterns and, in the fever, the lamps along the
// fence. The ground layer `LiveSceneryGround` draws the cloud shadows and the creek glints from that state.
// Every animated picture is a clip of the effect atlas.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "engine/node.hpp"
#include "engine/rng.hpp"
#include "engine/sprite.hpp"

namespace wendleby {

class LiveSceneryGroundNode;

class LiveSceneryNode : public engine::Node2D {
  public:
    struct Cloud {
        engine::Vec2 pos;
        double w = 0, h = 0, spd = 0;
    };
    struct Glint {
        double x = 0, y = 0, spd = 0, len = 0;
    };
    struct SmokePuff {
        engine::Vec2 pos;
        double vx = 0, vy = 0, age = 0, life = 0, r = 0;
    };
    static constexpr size_t MAX_PUFFS = 12;
    static constexpr double PUFF_INTERVAL = 0.42;
    static constexpr int GLINT_COUNT = 14;
    static constexpr std::array<engine::Color, 4> FEVER_LAMP_COLORS{
        engine::Color::rgba8(0xff, 0xe3, 0x6b), engine::Color::rgba8(0xff, 0x82, 0x66),
        engine::Color::rgba8(0x7c, 0xe6, 0xff), engine::Color::rgba8(0x9b, 0xf0, 0x8c)};

    LiveSceneryNode();

    void configure(std::string_view theme_id, std::optional<engine::Vec2> chimney_point,
                   const std::vector<engine::Vec2>& lantern_points, std::optional<engine::Vec2> hub,
                   engine::Sprite* blade_sprite);
    void step_live(double delta, bool fever);

    // The live puffs (the fixed store holds at most MAX_PUFFS).
    size_t puff_count() const { return puff_count_; }
    const SmokePuff& puff(size_t i) const { return smoke_puffs_[i]; }

    engine::Rng live_rng{2089};
    std::string theme_id = "qinghe";
    std::optional<engine::Vec2> chimney;
    std::vector<engine::Vec2> lanterns;
    bool is_fever = false;
    double clock = 0.0;
    double smoke_timer = 0.0;
    std::array<Cloud, 3> clouds{{{{-80, 62}, 92, 30, 7.5}, {{180, 128}, 116, 34, 5.8}, {{360, 184}, 84, 26, 6.6}}};
    std::array<Glint, GLINT_COUNT> water_glints{};
    double blade_angle = 0.0;
    std::optional<engine::Vec2> windmill_hub;
    engine::Sprite* windmill_blade_sprite = nullptr;
    LiveSceneryGroundNode* ground_node = nullptr;

    // The creek glint's point for a glint (the bend flattened toward the bridge and capped over the field).
    static engine::Vec2 glint_point(const Glint& g);

    void _draw(engine::Canvas& canvas) override;

  private:
    bool blade_alive() const;
    std::array<SmokePuff, MAX_PUFFS> smoke_puffs_{};
    size_t puff_count_ = 0;
    std::weak_ptr<void> blade_token_;
};

class LiveSceneryGroundNode : public engine::Node2D {
  public:
    LiveSceneryGroundNode() : engine::Node2D("LiveSceneryGround") {}
    LiveSceneryNode* owner_live = nullptr;
    void _draw(engine::Canvas& canvas) override;
};

}  // namespace wendleby
