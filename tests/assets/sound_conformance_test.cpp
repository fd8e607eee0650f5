// Every sound the game loads exists under the build's assets/ folder as 16-bit PCM mono at 48 kHz, with
// the table's length, a peak between -20 and -1 dBFS, silent first and last samples and soft ends; the
// generator writes the same bytes on every run.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../tools/assetgen/asset_table.hpp"

namespace ag = wendleby::assetgen;

namespace {

constexpr int kPeakMax = 29203;   // -1 dBFS
constexpr int kPeakMin = 3277;    // -20 dBFS
constexpr int kEdgeStepMax = 4000;  // the largest step between neighbours in the first and last 5 ms

std::string asset_file(std::string_view table_path) {
    return std::string(WENDLEBY_BUILD_DIR) + "/" + std::string(table_path);
}

std::vector<char> bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundConformance, EverySoundHasItsFormatLengthLevelAndSoftEnds) {
    ASSERT_EQ(ag::sound_count(), 31);
    for (const ag::SoundSpec& spec : ag::kSounds) {
        SCOPED_TRACE(std::string(spec.path));
        SF_INFO info{};
        SNDFILE* f = sf_open(asset_file(spec.path).c_str(), SFM_READ, &info);
        ASSERT_TRUE(f);
        EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        EXPECT_EQ(info.channels, 1);
        EXPECT_EQ(info.samplerate, ag::kSoundRate);
        std::vector<short> s(size_t(info.frames));
        EXPECT_EQ(sf_read_short(f, s.data(), sf_count_t(s.size())), info.frames);
        sf_close(f);
        const double seconds = double(s.size()) / ag::kSoundRate;
        EXPECT_GE(seconds, spec.min_seconds);
        if (spec.kind == ag::SoundKind::Effect) {
            EXPECT_LT(seconds, spec.max_seconds);
        } else {
            EXPECT_LE(seconds, spec.max_seconds);
        }
        int peak = 0;
        for (short v : s) peak = std::max(peak, std::abs(int(v)));
        EXPECT_LE(peak, kPeakMax);
        EXPECT_GE(peak, kPeakMin);
        ASSERT_GT(s.size(), 2u * 240u);
        EXPECT_EQ(s.front(), 0);
        EXPECT_EQ(s.back(), 0);
        int step = 0;
        for (size_t i = 1; i < 240; ++i) {
            step = std::max(step, std::abs(s[i] - s[i - 1]));
            step = std::max(step, std::abs(s[s.size() - i] - s[s.size() - i - 1]));
        }
        EXPECT_LE(step, kEdgeStepMax);
    }
}

TEST(SoundConformance, TheGeneratorWritesTheSameBytesEveryRun) {
    char tmpl[] = "/tmp/wendleby_sounds_XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const std::string gen = std::string(WENDLEBY_BUILD_DIR) + "/tools/assetgen/assetgen";
    ASSERT_EQ(std::system((gen + " --sounds-only " + dir).c_str()), 0);
    for (const ag::SoundSpec& spec : ag::kSounds) {
        const std::string rel(spec.path.substr(std::string_view("assets/").size()));
        const std::vector<char> again = bytes(dir + "/" + rel);
        EXPECT_FALSE(again.empty()) << rel;
        EXPECT_EQ(again, bytes(asset_file(spec.path))) << rel;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
