// The game's sound effects and ambience, synthesised from sines, plucked strings and filtered noise with
// fixed seeds: the same bytes on every run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wendleby::assetgen {

// The samples (48 kHz mono) of the sound at a table path of kSounds; empty for any other path.
std::vector<int16_t> render_sound(std::string_view path);

// A 16-bit PCM mono WAV file.
bool write_wav(const std::string& file, const std::vector<int16_t>& samples, int rate);

}  // namespace wendleby::assetgen
