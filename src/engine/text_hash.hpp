// Stable 32-bit hash of text, for keys that must match across runs and platforms (save data, lookup tables).
#pragma once

#include <cstdint>
#include <string_view>

namespace wendleby::engine {

// FNV-1a, 32-bit, over the UTF-8 bytes as given (no normalisation).
uint32_t hash32(std::string_view text);

}  // namespace wendleby::engine
