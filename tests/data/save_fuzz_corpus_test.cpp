// The fuzz target's entry function over its seed corpus and a few hostile inputs, so every build checks
// the readers' promises even where libFuzzer is not available.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/save_fuzz_entry.hpp"

namespace wendleby {
namespace {

namespace fs = std::filesystem;

// The checks sit inside the entry function; the tests here only feed it bytes and look at no
// result.
void run(const std::string& input) {
    save_fuzz::run(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

TEST(SaveFuzzCorpus, EverySeedKeepsThePromises) {
    const fs::path corpus = fs::path(WENDLEBY_TEST_FIXTURES).parent_path() / "fuzz" / "corpus";
    int seeds = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(corpus)) {
        // Binary mode hands over the seed's bytes unchanged, line ends included.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        SCOPED_TRACE(entry.path().filename().string());
        run(input);
        ++seeds;
    }
    // An empty corpus folder would otherwise pass without running anything.
    EXPECT_GE(seeds, 10);
}

TEST(SaveFuzzCorpus, HostileInputs) {
    // The explicit length of the third input keeps the zero byte and the text after it; built from
    // the literal alone, the string would end at that byte.
    const std::string inputs[] = {
        "",
        std::string(200000, '[') + std::string(200000, ']'),
        std::string("{\"version\": 4, \"levels\": {\"N1_1\": 1}}\0trailing", 44),
        R"({"version": 4, "levels": {"N1": 1e308, "W2": -1e308, "E7": 18446744073709551615}})",
        R"({"version": 4, "levels": {}, "records": {"stock": [1e400]}})",
        R"({"version": 4, "levels": {}, "records": {"leader_time": -0.0, "partner_gold": [[1], {}, null]}})",
        R"({"version": 4, "levels": {"E7": 2, "E7": 1}, "version": 2})",
        R"({"touch_sens": -1e999, "settings_ver": 1e999})",
        "[wendleby]\nlevels=[" + std::string(5000, '1') + "]\ncoins=" + std::string(400, '9') + "\n",
        "[wendleby]\nlevels=[,,,]\ncoins=\n[wendleby]\nlevels=[\n",
    };
    for (const std::string& input : inputs) {
        // Names the failing input, cut to 80 characters because the nested brackets alone run to
        // 400,000.
        SCOPED_TRACE(input.substr(0, 80));
        run(input);
    }
}

}  // namespace
}  // namespace wendleby
