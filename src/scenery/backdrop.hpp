// The seam for the picture behind a screen opened from the title: a control that fills its parent. The
// interface makes one through its backdrop factory, with the node name, the ranch theme and the mode set
// before it enters the tree, and passes its `critter_poked` signal on as its own.
#pragma once

#include <string>
#include <string_view>

#include "engine/node.hpp"
#include "engine/signal.hpp"

namespace wendleby {

class Backdrop : public engine::Control {
  public:
    explicit Backdrop(std::string name = "Backdrop") : engine::Control(std::move(name)) {}
    // A backdrop animal was tapped: its species id (0 to 7, 8 the dog).
    engine::Signal<int> critter_poked;

    const std::string& theme_id() const { return theme_id_; }
    bool modal_mode() const { return modal_mode_; }
    void set_theme_id(std::string_view id) { theme_id_.assign(id); }
    // In modal mode the yard's animals can be poked.
    void set_modal_mode(bool on) { modal_mode_ = on; }

    // Shows another ranch theme.
    virtual void apply_theme(std::string_view theme_id) = 0;

  private:
    std::string theme_id_ = "qinghe";
    bool modal_mode_ = false;
};

}  // namespace wendleby
