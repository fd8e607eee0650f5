// VISIBILITY_CHANGED: sent to an item whose visibility in the tree flips and to the descendants that follow
// it, not to those hidden themselves, and not at all for a flip under a hidden parent.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/node.hpp"
#include "engine/scene_tree.hpp"

namespace wendleby::engine {
namespace {

std::map<std::string, int> g_seen;

class Watcher : public Node2D {
  public:
    using Node2D::Node2D;
    void _notification(Notification what) override {
        if (what == Notification::VISIBILITY_CHANGED) ++g_seen[name()];
    }
};

TEST(VisibilityNotification, ReachesTheItemsWhoseVisibilityInTheTreeFlips) {
    g_seen.clear();
    SceneTree tree;
    auto* layer = tree.root()->make_child<CanvasLayer>("Layer");
    auto* top = layer->make_child<Watcher>("top");
    auto* mid = top->make_child<Watcher>("mid");
    auto* plain = mid->make_child<Node>("plain");
    auto* leaf = plain->make_child<Watcher>("leaf");
    auto* hidden = mid->make_child<Watcher>("hidden");
    hidden->make_child<Watcher>("under_hidden");
    hidden->hide();
    g_seen.clear();
    top->hide();
    EXPECT_EQ(g_seen, (std::map<std::string, int>{{"top", 1}, {"mid", 1}, {"leaf", 1}}));
    // Under a hidden parent a flip changes nothing in the tree.
    g_seen.clear();
    mid->hide();
    mid->show();
    EXPECT_TRUE(g_seen.empty());
    top->hide();  // no change
    EXPECT_TRUE(g_seen.empty());
    top->show();
    EXPECT_EQ(g_seen, (std::map<std::string, int>{{"top", 1}, {"mid", 1}, {"leaf", 1}}));
    // A canvas layer's own flip.
    g_seen.clear();
    layer->set_visible(false);
    layer->set_visible(true);
    EXPECT_EQ(g_seen["leaf"], 2);
    EXPECT_FALSE(leaf->is_visible_in_tree() && hidden->is_visible_in_tree());
}

}  // namespace
}  // namespace wendleby::engine
