// Typed signals: handlers connect to a signal and run, in connection order, each time it is emitted.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace wendleby::engine {

// Signal<int, Vec2> pressed;
// auto id = pressed.connect([](int button, Vec2 at) { ... });
// pressed.emit(1, {3, 4});
//
// Single-threaded. Handlers run in the order they were connected. emit() is re-entrant: a handler may
// disconnect itself or any other handler (one disconnected during an emit is not called later in that emit),
// connect new handlers (they are first called by the next emit) or emit the same signal again. Destroying the
// signal from inside one of its own handlers is not supported; owners are only freed between frames.
//
// emit() is non-const: it drops handlers whose tracker has expired. Handler arguments are passed as lvalues,
// so Args should be values or lvalue references.
template <class... Args>
class Signal {
  public:
    using Id = uint64_t;
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    ~Signal() { assert(emit_depth_ == 0); }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    // Moving carries the connections and their ids over. Neither signal may be emitting at the time.
    Signal(Signal&& other) noexcept : slots_(std::move(other.slots_)), next_id_(other.next_id_) {
        assert(other.emit_depth_ == 0);
        other.slots_.clear();
    }
    Signal& operator=(Signal&& other) noexcept {
        assert(emit_depth_ == 0 && other.emit_depth_ == 0);
        if (this != &other) {
            slots_ = std::move(other.slots_);
            next_id_ = std::max(next_id_, other.next_id_);
            other.slots_.clear();
        }
        return *this;
    }

    // Returns the connection's id, never 0. An empty handler is not connected and gives 0.
    Id connect(Handler fn) { return add(std::move(fn), {}, false); }
    // As connect(fn), but the handler is skipped and dropped once `tracker` has expired. While the handler
    // runs the tracked object is held alive, so a handler never sees its object freed under it.
    Id connect(Handler fn, std::weak_ptr<void> tracker) {
        return add(std::move(fn), std::move(tracker), true);
    }

    // True when `id` was connected (and its tracker still alive). The handler is never called again.
    bool disconnect(Id id) {
        for (size_t i = 0; i < slots_.size(); ++i) {
            Slot& s = *slots_[i];
            if (s.id != id || !s.live) continue;
            const bool was_connected = s.connected();
            if (emit_depth_ > 0) {
                s.live = false;
                dirty_ = true;
            } else {
                slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return was_connected;
        }
        return false;
    }

    void disconnect_all() {
        if (emit_depth_ == 0) {
            slots_.clear();
            return;
        }
        for (auto& s : slots_) s->live = false;
        dirty_ = true;
    }

    size_t connection_count() const {
        size_t n = 0;
        for (const auto& s : slots_) n += s->connected() ? 1 : 0;
        return n;
    }

    bool is_connected(Id id) const {
        for (const auto& s : slots_) {
            if (s->id == id) return s->connected();
        }
        return false;
    }

    void emit(Args... args) {
        EmitScope scope(*this);
        const size_t count = slots_.size();  // handlers connected during this emit wait for the next one
        for (size_t i = 0; i < count; ++i) {
            Slot* s = slots_[i].get();  // slots are heap nodes: appending never moves a running handler
            if (!s->live) continue;
            if (!s->tracked) {
                s->fn(args...);
                continue;
            }
            const std::shared_ptr<void> keep = s->tracker.lock();
            if (!keep) {
                s->live = false;
                dirty_ = true;
                continue;
            }
            s->fn(args...);
        }
    }

  private:
    struct Slot {
        Id id = 0;
        Handler fn;
        std::weak_ptr<void> tracker;
        bool tracked = false;
        bool live = true;

        bool connected() const { return live && (!tracked || !tracker.expired()); }
    };

    // Counts nested emits; the outermost one sweeps out dead slots on the way out, once no handler is
    // running.
    struct EmitScope {
        Signal& sig;
        explicit EmitScope(Signal& s) : sig(s) { ++sig.emit_depth_; }
        ~EmitScope() {
            if (--sig.emit_depth_ == 0 && sig.dirty_) {
                sig.dirty_ = false;
                std::erase_if(sig.slots_, [](const std::unique_ptr<Slot>& s) { return !s->live; });
            }
        }
        EmitScope(const EmitScope&) = delete;
        EmitScope& operator=(const EmitScope&) = delete;
    };

    Id add(Handler fn, std::weak_ptr<void> tracker, bool tracked) {
        if (!fn) return 0;
        auto slot = std::make_unique<Slot>();
        slot->id = next_id_++;
        slot->fn = std::move(fn);
        slot->tracker = std::move(tracker);
        slot->tracked = tracked;
        const Id id = slot->id;
        slots_.push_back(std::move(slot));
        return id;
    }

    std::vector<std::unique_ptr<Slot>> slots_;
    Id next_id_ = 1;
    int emit_depth_ = 0;
    bool dirty_ = false;
};

}  // namespace wendleby::engine
