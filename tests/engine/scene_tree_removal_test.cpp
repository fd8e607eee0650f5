// Nodes that free themselves or their neighbours while they leave the tree, and controls that leave the
// tree when they lose a finger's capture. Run under the sanitizers, a mistake here is a crash.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene_tree.hpp"

using namespace wendleby::engine;

namespace {

// A helper that frees itself when its parent goes, as one-shot effects do.
class SelfFreeing : public Node2D {
public:
    SelfFreeing(std::string name, std::vector<std::string>* log) : Node2D(std::move(name)), log_(log) {}
    void _exit_tree() override {
        log_->push_back("exit " + name());
        queue_free();
    }
    std::vector<std::string>* log_;
};

// Frees another node from its exit.
class FreesOther : public Node2D {
public:
    FreesOther(std::string name, std::vector<std::string>* log) : Node2D(std::move(name)), log_(log) {}
    void _exit_tree() override {
        log_->push_back("exit " + name());
        if (other) other->queue_free();
    }
    Node* other = nullptr;
    std::vector<std::string>* log_;
};

class Logged : public Node2D {
public:
    Logged(std::string name, std::vector<std::string>* log) : Node2D(std::move(name)), log_(log) {}
    ~Logged() override { log_->push_back("destroyed " + name()); }
    void _exit_tree() override { log_->push_back("exit " + name()); }
    std::vector<std::string>* log_;
};

}  // namespace

TEST(SceneTreeRemoval, NodeFreeingItselfInItsExitWhenItsParentIsFreed) {
    SceneTree tree;
    std::vector<std::string> log;
    auto* parent = tree.root()->make_child<Node2D>("Parent");
    auto* helper = parent->make_child<SelfFreeing>("Helper", &log);
    parent->make_child<Logged>("Sibling", &log);
    std::weak_ptr<void> parent_alive = parent->alive_token();
    std::weak_ptr<void> helper_alive = helper->alive_token();

    parent->queue_free();
    EXPECT_EQ(log, (std::vector<std::string>{"exit Sibling", "exit Helper"}));
    EXPECT_EQ(tree.root()->child_count(), 0u);
    EXPECT_FALSE(helper->is_inside_tree());
    tree.process_frame(1.0 / 60);
    EXPECT_TRUE(parent_alive.expired());
    EXPECT_TRUE(helper_alive.expired());
    EXPECT_EQ(log.back(), "destroyed Sibling");

    // The same helper under a parent that is only taken out (not freed): the helper still goes.
    auto* holder = tree.root()->make_child<Node2D>("Holder");
    auto* h2 = holder->make_child<SelfFreeing>("Helper2", &log);
    std::weak_ptr<void> h2_alive = h2->alive_token();
    std::unique_ptr<Node> taken = tree.root()->remove_child(holder);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->child_count(), 0u);
    tree.process_frame(1.0 / 60);
    EXPECT_TRUE(h2_alive.expired());

    // A node removed directly that frees itself while leaving is not handed back.
    auto* lone = tree.root()->make_child<SelfFreeing>("Lone", &log);
    std::weak_ptr<void> lone_alive = lone->alive_token();
    EXPECT_EQ(tree.root()->remove_child(lone), nullptr);
    tree.process_frame(1.0 / 60);
    EXPECT_TRUE(lone_alive.expired());
}

TEST(SceneTreeRemoval, ExitThatFreesAnEarlierSibling) {
    // Children leave last first, so the later child's exit frees a sibling before it in the list; the
    // removal goes on with the right children and every one exits exactly once.
    for (const bool free_parent : {true, false}) {
        std::vector<std::string> log;  // outlives the tree: its nodes log when destroyed
        SceneTree tree;
        auto* parent = tree.root()->make_child<Node2D>("Parent");
        parent->make_child<Logged>("A", &log);
        auto* b = parent->make_child<Logged>("B", &log);
        parent->make_child<Logged>("C", &log);
        auto* d = parent->make_child<FreesOther>("D", &log);
        d->other = b;
        parent->make_child<Logged>("E", &log);

        if (free_parent) {
            parent->queue_free();
        } else {
            // Only D leaves; it takes B with it, and the removal erases D, not the slot B left.
            parent->remove_child(d);
        }
        tree.process_frame(1.0 / 60);
        if (free_parent) {
            EXPECT_EQ(log, (std::vector<std::string>{"exit E", "exit D", "exit B", "exit C", "exit A",
                                                     "destroyed B", "destroyed E", "destroyed C", "destroyed A"}));
        } else {
            EXPECT_EQ(log, (std::vector<std::string>{"exit D", "exit B", "destroyed B"}));
            ASSERT_EQ(parent->child_count(), 3u);
            EXPECT_EQ(parent->child(0)->name(), "A");
            EXPECT_EQ(parent->child(1)->name(), "C");
            EXPECT_EQ(parent->child(2)->name(), "E");
        }
    }
}

namespace {
// A drag ghost: when it loses its finger it frees itself.
class Ghost : public Control {
public:
    Ghost(std::string name, Rect2 r, int* lost) : Control(std::move(name)), lost_(lost) { set_rect(r); }
    void _gui_input(InputEvent& e) override {
        if (e.type == InputType::DRAG) ++drags;
    }
    void _capture_lost() override {
        ++*lost_;
        queue_free();
    }
    int drags = 0;
    int* lost_;
};
}  // namespace

TEST(SceneTreeRemoval, TouchCapturedControlFreeingItselfWhenItLosesTheFinger) {
    for (const InputType next : {InputType::DRAG, InputType::TOUCH}) {
        SceneTree tree;
        int lost = 0;
        auto* ghost = tree.root()->make_child<Ghost>("Ghost", Rect2(0, 0, 50, 50), &lost);
        tree.push_input(InputEvent::touch({10, 10}, 2, true));
        tree.push_input(InputEvent::drag({12, 10}, {2, 0}, 2));
        EXPECT_EQ(ghost->drags, 1);
        ghost->hide();
        if (next == InputType::DRAG)
            tree.push_input(InputEvent::drag({14, 10}, {2, 0}, 2));
        else
            tree.push_input(InputEvent::touch({14, 10}, 2, false));
        EXPECT_EQ(lost, 1);
        EXPECT_EQ(tree.root()->child_count(), 0u);
        // The finger goes on moving: nothing is captured any more.
        tree.push_input(InputEvent::drag({16, 10}, {2, 0}, 2));
        tree.push_input(InputEvent::touch({16, 10}, 2, false));
        tree.process_frame(1.0 / 60);
        EXPECT_EQ(lost, 1);
    }
}
