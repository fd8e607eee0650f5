// musicwav: renders the six built-in songs and writes each as a 16-bit mono WAV file, for listening.
//
//   musicwav <output folder>
//
// Files: menu_a.wav, menu_b.wav, day_a.wav, day_b.wav, day_c.wav (the waltz) and fever.wav (the loop).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "audio/music_synth.hpp"

namespace {

// One output file: track and variant go unchanged to build_cozy_synth_track, and file is joined to
// the output folder.
struct SongRequest {
    const char* file;
    const char* track;
    int variant;
};

constexpr SongRequest SONGS[] = {
    {"menu_a.wav", "menu", 0}, {"menu_b.wav", "menu", 1}, {"day_a.wav", "day", 0},
    {"day_b.wav", "day", 1},   {"day_c.wav", "day", 2},   {"fever.wav", "fever", 0},
};

// Appends the low byte first, as RIFF requires whatever the host's byte order: 0x1234 becomes 34
// 12. Bits above the low 16 are dropped.
void put_u16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xffu));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xffu));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put_u16(out, v & 0xffffu);
    put_u16(out, v >> 16);
}

// Copies exactly four characters without the terminator, so shorter tags need padding, as in "fmt
// " with its trailing space.
void put_tag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A canonical RIFF/WAVE file: a PCM "fmt " chunk and one "data" chunk.
std::vector<std::uint8_t> wav_file(const wendleby::SynthBuffer& buffer) {
    const std::vector<std::uint8_t> data = buffer.le_bytes();
    const std::uint32_t channels = buffer.stereo ? 2 : 1;
    const auto rate = static_cast<std::uint32_t>(buffer.mix_rate);
    const std::uint32_t block_align = channels * 2;
    std::vector<std::uint8_t> out;
    out.reserve(44 + data.size());
    put_tag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, so it is the 44 header bytes minus 8,
    // plus the data: 1000 data bytes give 1036.
    put_u32(out, static_cast<std::uint32_t>(36 + data.size()));
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    // Length of the fmt body that follows: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    put_u32(out, 16);
    put_u16(out, 1);  // PCM
    put_u16(out, channels);
    put_u32(out, rate);
    // Bytes per second; mono at 44100 Hz gives 88200.
    put_u32(out, rate * block_align);
    put_u16(out, block_align);
    put_u16(out, 16);
    put_tag(out, "data");
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    // A folder that already exists is not an error, so reruns overwrite the earlier files.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    for (const SongRequest& song : SONGS) {
        const wendleby::SynthBuffer buffer = wendleby::build_cozy_synth_track(song.track, song.variant);
        const std::vector<std::uint8_t> bytes = wav_file(buffer);
        const std::filesystem::path path = folder / song.file;
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Push out buffered bytes before the test below, so that one check catches a failed open,
        // write or flush.
        file.flush();
        if (!file) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            // Stops at the first failure; songs already written stay on disk.
            return 1;
        }
        // Looping is only reported here, since the WAV header written above has no loop points.
        std::printf("%s: %zu samples, %.3f s%s\n", path.c_str(), buffer.samples.size(),
                    static_cast<double>(buffer.samples.size()) / buffer.mix_rate,
                    buffer.loop_mode == wendleby::SynthLoopMode::kForward ? ", loops" : "");
    }
    return 0;
}
