/*
 * Tests the larger threshold first, so 123456789 becomes "1.2亿" and 12345 becomes "1.2万"; a
 * negative count fails both tests and prints as a plain integer.
 */
#include "data/short_number.hpp"

#include "engine/utf8.hpp"

namespace wendleby {

void write_short_number(std::string& out, int64_t n) {
    if (n >= 100000000)
        engine::assign_format(out, "%.1f亿", double(n) / 100000000.0);
    else if (n >= 10000)
        engine::assign_format(out, "%.1f万", double(n) / 10000.0);
    else
        engine::assign_format(out, "%lld", static_cast<long long>(n));
}

std::string short_number(int64_t n) {
    std::string out;
    write_short_number(out, n);
    return out;
}

}  // namespace wendleby
