#include "engine/text_hash.hpp"

namespace wendleby::engine {

uint32_t hash32(std::string_view text) {
    uint32_t h = 2166136261u;  // FNV offset basis
    for (const char ch : text) {
        h ^= static_cast<unsigned char>(ch);
        h *= 16777619u;  // FNV prime
    }
    return h;
}

}  // namespace wendleby::engine
