#include "data/seasons.hpp"

namespace wendleby {

namespace {

constexpr StarCore kNoCore{};

std::string_view core_id_at(int index) {
    return Seasons::CORES[size_t(index)].id;
}

}  // namespace

int Seasons::core_index(std::string_view core_id) {
    for (size_t i = 0; i < CORES.size(); ++i) {
        if (CORES[i].id == core_id) return int(i);
    }
    return -1;
}

const StarCore& Seasons::core_def(std::string_view core_id) {
    const int i = core_index(core_id);
    return i < 0 ? kNoCore : CORES[size_t(i)];
}

int Seasons::core_max_level(std::string_view core_id) {
    return int(core_def(core_id).costs.size());
}

int Seasons::core_next_cost(std::string_view core_id, int current_level) {
    const std::span<const int> costs = core_def(core_id).costs;
    if (current_level < 0 || size_t(current_level) >= costs.size()) return 0;
    return costs[size_t(current_level)];
}

const RankMap::Keys& Seasons::core_keys() {
    static const RankMap::Keys keys{CORE_COUNT, &Seasons::core_index, &core_id_at};
    return keys;
}

}  // namespace wendleby
