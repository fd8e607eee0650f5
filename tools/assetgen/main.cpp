// assetgen: draws every picture the game loads into a build's assets/ folder.
//   assetgen OUT_DIR                    writes every file of the asset table under OUT_DIR
//   assetgen --contact-sheet FILE       writes the review sheet of every picture at its in-game size
//   assetgen --zoom N ...               enlarges the review sheet by a whole factor (default 3)
//   assetgen --sounds-only OUT_DIR      writes only the sounds
// Both may be given together. Output is the same, byte for byte, on every run.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "asset_table.hpp"
#include "contact_sheet.hpp"
#include "painters.hpp"
#include "sounds.hpp"

namespace ag = wendleby::assetgen;

namespace {

// Strips the leading "assets/" of a table path: the output folder is the assets folder itself.
std::string out_path(const std::string& dir, std::string_view table_path) {
    constexpr std::string_view kPrefix = "assets/";
    std::string_view rel = table_path;
    if (rel.substr(0, kPrefix.size()) == kPrefix) rel.remove_prefix(kPrefix.size());
    return dir + "/" + std::string(rel);
}

// Every sound of the table, synthesised and written as WAV.
bool write_sounds(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir + "/audio", ec);
    bool ok = true;
    for (const ag::SoundSpec& spec : ag::kSounds) {
        const std::vector<int16_t> pcm = ag::render_sound(spec.path);
        if (pcm.empty() || !ag::write_wav(out_path(dir, spec.path), pcm, ag::kSoundRate)) {
            std::fprintf(stderr, "assetgen: %s: cannot write\n", std::string(spec.path).c_str());
            ok = false;
        }
    }
    return ok;
}

bool write_all(const std::string& dir) {
    const ag::Painters& painters = ag::all_painters();
    const int n = ag::asset_count();
    std::vector<int> failed(static_cast<size_t>(n), 0);
    const unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w)
        pool.emplace_back([&, w] {
            for (int i = static_cast<int>(w); i < n; i += static_cast<int>(workers)) {
                const ag::AssetSpec& spec = ag::kAssets[i];
                const ag::Painter* p = painters.find(spec.path);
                if (!p) {
                    failed[static_cast<size_t>(i)] = 1;
                    continue;
                }
                const ag::Image img = (*p)();
                if (img.width() != spec.width || img.height() != spec.height) {
                    failed[static_cast<size_t>(i)] = 2;
                    continue;
                }
                if (!img.save_png(out_path(dir, spec.path))) failed[static_cast<size_t>(i)] = 3;
            }
        });
    for (auto& t : pool) t.join();
    bool ok = true;
    for (int i = 0; i < n; ++i) {
        static constexpr const char* kWhy[] = {"", "no painter", "wrong size", "cannot write"};
        if (failed[static_cast<size_t>(i)]) {
            std::fprintf(stderr, "assetgen: %s: %s\n", std::string(ag::kAssets[i].path).c_str(),
                         kWhy[failed[static_cast<size_t>(i)]]);
            ok = false;
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out_dir, sheet;
    int zoom = 3;
    bool sounds_only = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--contact-sheet") == 0 && i + 1 < argc) {
            sheet = argv[++i];
        } else if (std::strcmp(argv[i], "--zoom") == 0 && i + 1 < argc) {
            zoom = std::clamp(std::atoi(argv[++i]), 1, 8);
        } else if (std::strcmp(argv[i], "--sounds-only") == 0) {
            sounds_only = true;
        } else if (argv[i][0] != '-') {
            out_dir = argv[i];
        } else {
            std::fprintf(stderr, "usage: assetgen [OUT_DIR] [--contact-sheet FILE] [--zoom N]\n");
            return 2;
        }
    }
    if (out_dir.empty() && sheet.empty()) {
        std::fprintf(stderr, "usage: assetgen [OUT_DIR] [--contact-sheet FILE]\n");
        return 2;
    }
    bool ok = true;
    if (!out_dir.empty() && !sounds_only) ok = write_all(out_dir) && ok;
    if (!out_dir.empty()) ok = write_sounds(out_dir) && ok;
    if (!sheet.empty()) ok = ag::write_contact_sheet(sheet, zoom) && ok;
    return ok ? 0 : 1;
}
