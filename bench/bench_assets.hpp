// Where the benchmarks find the game's pictures and sounds when run from the build tree: the assets sit
// beside the game, one level above the benchmarks (build/<preset>/assets).
#pragma once

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/files.hpp"

namespace bench_assets {

// Leaves $WENDLEBY_RESOURCES alone when set; otherwise, when the executable's folder has no assets/ but
// its parent has, reads them from the parent.
inline void find_beside_executable() {
    if (const char* env = std::getenv("WENDLEBY_RESOURCES"); env && *env) return;
    char* base = SDL_GetBasePath();
    if (!base) return;
    const std::filesystem::path here(base);
    SDL_free(base);
    if (!std::filesystem::is_directory(here / "assets") &&
        std::filesystem::is_directory(here / ".." / "assets"))
        wendleby::engine::set_resource_root((here / "..").lexically_normal().string());
}

// When the resource root does not hold `probe`, moves it one level up if an assets/ folder stands there.
inline void use_built_assets(std::string_view probe) {
    if (!wendleby::engine::resource_exists(probe)) {
        const std::string up = wendleby::engine::resource_root() + "../";
        if (std::filesystem::is_directory(up + "assets")) wendleby::engine::set_resource_root(up);
    }
}

}  // namespace bench_assets
