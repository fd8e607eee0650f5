// Ranks (or levels) kept per id of a fixed, ordered id set: the nodes of the star chart, the star cores.
//
// It behaves like a map from id to a positive whole number: an id at 0 has no entry, and an id outside the
// set can never be stored. The ranks sit in one flat array in the set's order, so reading one by its index is
// a plain load (the per-hit queries do that) and iteration follows the set's order (catalog order for nodes).
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>
#include <vector>

namespace wendleby {

class RankMap {
  public:
    // The id set: its size and the two-way mapping between ids and positions.
    struct Keys {
        int size = 0;
        int (*index_of)(std::string_view id) = nullptr;  // -1 for an id outside the set
        std::string_view (*id_at)(int index) = nullptr;
    };

    struct Entry {
        std::string_view id;
        int rank = 0;
        bool operator==(const Entry&) const = default;
    };

    class iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Entry;

        iterator() = default;
        Entry operator*() const { return {map_->keys_->id_at(index_), map_->ranks_[size_t(index_)]}; }
        iterator& operator++() {
            index_ = map_->next_entry(index_ + 1);
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const iterator& o) const { return index_ == o.index_; }

      private:
        friend class RankMap;
        iterator(const RankMap* map, int index) : map_(map), index_(index) {}
        const RankMap* map_ = nullptr;
        int index_ = 0;
    };

    explicit RankMap(const Keys& keys) : keys_(&keys), ranks_(size_t(keys.size), 0) {}

    // The rank of id; 0 when it has no entry or is outside the set.
    int get(std::string_view id) const {
        const int i = keys_->index_of(id);
        return i < 0 ? 0 : ranks_[size_t(i)];
    }
    // The rank at a position of the set (0 <= index < key count).
    int at(int index) const { return ranks_[size_t(index)]; }
    bool contains(std::string_view id) const { return get(id) > 0; }

    // Stores rank for id, or removes its entry when rank is 0 or less. False (and nothing stored) for an id
    // outside the set.
    bool set(std::string_view id, int rank) {
        const int i = keys_->index_of(id);
        if (i < 0) return false;
        set_at(i, rank);
        return true;
    }
    void set_at(int index, int rank) {
        int& slot = ranks_[size_t(index)];
        const int stored = rank > 0 ? rank : 0;
        count_ += (stored > 0) - (slot > 0);
        slot = stored;
    }
    bool erase(std::string_view id) {
        const int i = keys_->index_of(id);
        if (i < 0 || ranks_[size_t(i)] == 0) return false;
        set_at(i, 0);
        return true;
    }
    void clear() {
        ranks_.assign(ranks_.size(), 0);
        count_ = 0;
    }

    // Number of entries (ids with a rank above 0).
    int size() const { return count_; }
    bool empty() const { return count_ == 0; }

    // Entries with a rank above 0, in the order of the id set.
    iterator begin() const { return {this, next_entry(0)}; }
    iterator end() const { return {this, int(ranks_.size())}; }

    bool operator==(const RankMap& o) const { return keys_ == o.keys_ && ranks_ == o.ranks_; }

  private:
    int next_entry(int from) const {
        const int n = int(ranks_.size());
        while (from < n && ranks_[size_t(from)] == 0) ++from;
        return from;
    }

    const Keys* keys_;
    std::vector<int> ranks_;
    int count_ = 0;
};

}  // namespace wendleby
