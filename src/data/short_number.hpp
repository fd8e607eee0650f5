// The short number format of coin counts: from 100,000,000 up one decimal and "亿", from 10,000 up one
// decimal and "万", below that the plain integer. Shared by the harvest's floating numbers and the
// interface's counters.
#pragma once

#include <cstdint>
#include <string>

namespace wendleby {

// Writes into `out`, reusing its storage, so a count rewritten every tick allocates nothing once warm.
void write_short_number(std::string& out, int64_t n);
std::string short_number(int64_t n);

}  // namespace wendleby
