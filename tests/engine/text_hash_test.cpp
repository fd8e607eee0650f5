#include "engine/text_hash.hpp"

#include <gtest/gtest.h>

namespace wendleby::engine {
namespace {

TEST(TextHash, Fnv1aKnownVectors) {
    EXPECT_EQ(hash32(""), 0x811c9dc5u);
    EXPECT_EQ(hash32("a"), 0xe40c292cu);
    EXPECT_EQ(hash32("foobar"), 0xbf9cf968u);
    EXPECT_EQ(hash32("\xe7\x89\x9b"), 0xfba4fa72u);  // one Chinese character, three UTF-8 bytes
}

}  // namespace
}  // namespace wendleby::engine
