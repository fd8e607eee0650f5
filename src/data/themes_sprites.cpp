// The texture side of the themes: manor prop sprites and baked foliage recolours. The only file of the
// data layer that touches the engine's textures.
#include <map>
#include <string>

#include "data/themes.hpp"
#include "engine/texture.hpp"

namespace wendleby {

namespace {

using engine::TextureRef;

// Key -> the prop texture, or nullptr for a key already found missing. Kept for the run.
std::map<std::string, TextureRef, std::less<>>& sprite_cache() {
    static std::map<std::string, TextureRef, std::less<>> cache;
    return cache;
}

}  // namespace

TextureRef Themes::load_sprite(std::string_view slot_key) {
    auto& cache = sprite_cache();
    if (const auto it = cache.find(slot_key); it != cache.end()) return it->second;
    TextureRef texture;
    for (const auto& [key, path] : SPRITE_PATHS) {
        if (key == slot_key) {
            if (engine::texture_exists(path)) texture = engine::load_texture(path);
            break;
        }
    }
    cache.emplace(std::string(slot_key), texture);
    return texture;
}

void Themes::clear_sprite_cache() {
    sprite_cache().clear();
}

TextureRef Themes::bake_foliage(const TextureRef& texture, const std::optional<FoliageMaterial>& material) {
    if (!texture || !material) return texture;
    const FoliageMaterial m = *material;
    return texture->baked(m.bake_key(), [m](engine::Color c, int, int) { return m.apply(c); });
}

TextureRef Themes::themed_texture(const TextureRef& texture, std::string_view theme_id) {
    return bake_foliage(texture, make_theme_ground_material(theme_id));
}

}  // namespace wendleby
