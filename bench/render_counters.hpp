// Counting stand-ins for the two calls that make new pixels: a glyph's rasterising and a texture. A
// benchmark that includes this (once, in its one source file) can tell whether a build drew anything new.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include "sdl_replay.hpp"

namespace {

long long g_glyphs_rendered = 0;
long long g_textures_created = 0;

}  // namespace

extern "C" {

SDL_Surface* TTF_RenderGlyph32_Solid(TTF_Font* font, Uint32 ch, SDL_Color fg) {
    using Fn = SDL_Surface* (*)(TTF_Font*, Uint32, SDL_Color);
    static const Fn real = real_sdl<Fn>("TTF_RenderGlyph32_Solid");
    ++g_glyphs_rendered;
    return real(font, ch, fg);
}

SDL_Texture* SDL_CreateTexture(SDL_Renderer* r, Uint32 format, int access, int w, int h) {
    using Fn = SDL_Texture* (*)(SDL_Renderer*, Uint32, int, int, int);
    static const Fn real = real_sdl<Fn>("SDL_CreateTexture");
    ++g_textures_created;
    return real(r, format, access, w, h);
}

}  // extern "C"
