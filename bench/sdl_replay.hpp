// Records the SDL calls the engine makes for a frame and replays them as a bare SDL loop. The engine is
// linked statically, so its calls to SDL_RenderCopyF, SDL_RenderCopyExF, SDL_RenderGeometry and
// SDL_RenderFillRect bind to the stand-ins below, which log each call with its texture, colour and clip
// state and hand it on to SDL. Include in exactly one file of a benchmark executable.
#pragma once

#include <SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/app.hpp"
#include "engine/math.hpp"

namespace {

struct SdlCall {
    enum Kind : uint8_t { COPY, COPY_EX, GEOMETRY, FILL };
    Kind kind = COPY;
    SDL_Texture* texture = nullptr;
    bool has_src = false;
    SDL_Rect src{};  // also the rectangle of a fill
    SDL_FRect dst{};
    double angle = 0.0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    // Texture colour, alpha and blend mode at the call (draw colour and blend mode for untextured geometry
    // and fills).
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    bool clip_on = false;
    SDL_Rect clip{};
    int first_vertex = 0, vertex_count = 0, first_index = 0, index_count = 0;
};

struct CallLog {
    bool recording = false;
    std::vector<SdlCall> calls;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

CallLog g_log;

template <class Fn>
Fn real_sdl(const char* name) {
    void* sym = dlsym(RTLD_NEXT, name);
    Fn fn = nullptr;
    static_assert(sizeof(fn) == sizeof(sym));
    std::memcpy(&fn, &sym, sizeof(fn));
    return fn;
}

using CopyFFn = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*);
using CopyExFFn = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double,
                          const SDL_FPoint*, SDL_RendererFlip);
using GeometryFn = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
using FillRectFn = int (*)(SDL_Renderer*, const SDL_Rect*);

SdlCall call_with_state(SDL_Renderer* r, SDL_Texture* tex, SdlCall::Kind kind) {
    SdlCall c;
    c.kind = kind;
    c.texture = tex;
    if (tex) {
        SDL_GetTextureColorMod(tex, &c.r, &c.g, &c.b);
        SDL_GetTextureAlphaMod(tex, &c.a);
        SDL_GetTextureBlendMode(tex, &c.blend);
    } else {
        SDL_GetRenderDrawBlendMode(r, &c.blend);
        SDL_GetRenderDrawColor(r, &c.r, &c.g, &c.b, &c.a);
    }
    c.clip_on = SDL_RenderIsClipEnabled(r) == SDL_TRUE;
    if (c.clip_on) SDL_RenderGetClipRect(r, &c.clip);
    return c;
}

}  // namespace

extern "C" {

int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect* dst) {
    static const CopyFFn real = real_sdl<CopyFFn>("SDL_RenderCopyF");
    if (g_log.recording && dst) {
        SdlCall c = call_with_state(r, tex, SdlCall::COPY);
        c.has_src = src != nullptr;
        if (src) c.src = *src;
        c.dst = *dst;
        g_log.calls.push_back(c);
    }
    return real(r, tex, src, dst);
}

int SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect* dst,
                      double angle, const SDL_FPoint* center, SDL_RendererFlip flip) {
    static const CopyExFFn real = real_sdl<CopyExFFn>("SDL_RenderCopyExF");
    if (g_log.recording && dst && !center) {
        SdlCall c = call_with_state(r, tex, SdlCall::COPY_EX);
        c.has_src = src != nullptr;
        if (src) c.src = *src;
        c.dst = *dst;
        c.angle = angle;
        c.flip = flip;
        g_log.calls.push_back(c);
    }
    return real(r, tex, src, dst, angle, center, flip);
}

int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* tex, const SDL_Vertex* vertices, int num_vertices,
                       const int* indices, int num_indices) {
    static const GeometryFn real = real_sdl<GeometryFn>("SDL_RenderGeometry");
    if (g_log.recording && vertices && num_vertices > 0) {
        SdlCall c = call_with_state(r, tex, SdlCall::GEOMETRY);
        c.first_vertex = int(g_log.vertices.size());
        c.vertex_count = num_vertices;
        g_log.vertices.insert(g_log.vertices.end(), vertices, vertices + num_vertices);
        c.first_index = int(g_log.indices.size());
        c.index_count = indices ? num_indices : 0;
        if (indices) g_log.indices.insert(g_log.indices.end(), indices, indices + num_indices);
        g_log.calls.push_back(c);
    }
    return real(r, tex, vertices, num_vertices, indices, num_indices);
}

int SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
    static const FillRectFn real = real_sdl<FillRectFn>("SDL_RenderFillRect");
    if (g_log.recording && rect) {
        SdlCall c = call_with_state(r, nullptr, SdlCall::FILL);
        c.src = *rect;
        g_log.calls.push_back(c);
    }
    return real(r, rect);
}

}  // extern "C"

namespace {

// Clears like the engine's renderer and issues the recorded calls, each with the texture state it needs.
void replay(SDL_Renderer* r, const CallLog& log, wendleby::engine::Color clear) {
    SDL_SetRenderDrawColor(r, Uint8(std::lround(clear.r * 255)), Uint8(std::lround(clear.g * 255)),
                           Uint8(std::lround(clear.b * 255)), 255);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderClear(r);
    bool clip_on = false;
    SDL_Rect clip{};
    for (const SdlCall& c : log.calls) {
        if (c.clip_on != clip_on || (c.clip_on && std::memcmp(&c.clip, &clip, sizeof clip) != 0)) {
            clip_on = c.clip_on;
            clip = c.clip;
            SDL_RenderSetClipRect(r, clip_on ? &clip : nullptr);
        }
        if (c.texture) {
            SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(c.texture, c.a);
            SDL_SetTextureBlendMode(c.texture, c.blend);
        } else {
            SDL_SetRenderDrawBlendMode(r, c.blend);
            if (c.kind == SdlCall::FILL) SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        }
        const SDL_Rect* src = c.has_src ? &c.src : nullptr;
        switch (c.kind) {
            case SdlCall::COPY:
                SDL_RenderCopyF(r, c.texture, src, &c.dst);
                break;
            case SdlCall::COPY_EX:
                SDL_RenderCopyExF(r, c.texture, src, &c.dst, c.angle, nullptr, c.flip);
                break;
            case SdlCall::GEOMETRY:
                SDL_RenderGeometry(r, c.texture, log.vertices.data() + c.first_vertex, c.vertex_count,
                                   c.index_count ? log.indices.data() + c.first_index : nullptr,
                                   c.index_count);
                break;
            case SdlCall::FILL:
                SDL_RenderFillRect(r, &c.src);
                break;
        }
    }
    SDL_RenderSetClipRect(r, nullptr);
}


// Records one engine frame of `app` into g_log, then checks that replaying it draws the same pixels.
bool record_frame(wendleby::engine::App& app) {
    g_log = CallLog{};
    g_log.recording = true;
    app.render_now();
    g_log.recording = false;
    const std::vector<uint8_t> engine_px = app.read_stage_rgba();
    replay(app.sdl_renderer(), g_log, app.renderer()->clear_color);
    const std::vector<uint8_t> bare_px = app.read_stage_rgba();
    if (engine_px.size() != bare_px.size()) return false;
    for (size_t i = 0; i + 3 < engine_px.size(); i += 4)
        if (std::memcmp(&engine_px[i], &bare_px[i], 4) != 0) return false;
    return true;
}

// The body of a "bare" benchmark: records the frame `app` draws now and times replaying it, each
// iteration's milliseconds appended to `out`.
template <class State>
void time_bare_replay(State& state, wendleby::engine::App& app, std::vector<double>& out) {
    if (!record_frame(app)) {
        state.SkipWithError("the replay does not match the engine's frame");
        return;
    }
    const wendleby::engine::Color clear = app.renderer()->clear_color;
    SDL_Renderer* sdl = app.sdl_renderer();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        replay(sdl, g_log, clear);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(ms / 1000.0);
        out.push_back(ms);
    }
    state.counters["draw_calls"] = double(g_log.calls.size());
}

}  // namespace
