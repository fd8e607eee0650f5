/*
 * Draws a scene through an SDL_Renderer. render clears the target and hands the tree's draw list
 * to render_items, which composes each command's transform, tracks nested clips and calls
 * draw_command; that turns shapes into triangles and sends pictures and text to their own methods.
 * Several member vectors are scratch space reused from draw to draw, so their contents mean
 * nothing once a command is done. clip_on_ and clip_rect_ remember the clip last applied, which
 * spares SDL calls while it stays the same.
 */
#include "engine/renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/text.hpp"
#include "engine/texture.hpp"

namespace wendleby::engine {

namespace {

SDL_Color to_sdl(Color c) {
    // Clamping comes first, so 0.5 gives 128 while 1.0 and 1.5 both give 255. Brightness above 1
    // is lost here and has to be split off beforehand with excess.
    auto b = [](float v) { return static_cast<Uint8>(std::lround(clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

SDL_BlendMode to_sdl(BlendMode b) { return b == BlendMode::ADD ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

// An opaque colour mixed over anything is the colour itself: drawn without blending, the same pixels, and
// the software renderer then writes them directly instead of blending a copy of the shape.
SDL_BlendMode fill_mode(BlendMode b, SDL_Color c) {
    return b == BlendMode::MIX && c.a == 255 ? SDL_BLENDMODE_NONE : to_sdl(b);
}

// An excess under half a colour step changes no pixel: no second pass for it (a tint times its inverse
// comes out a hair above 1).
bool over_bright(Color m) {
    constexpr float limit = 1.0f + 0.5f / 255.0f;
    return m.r > limit || m.g > limit || m.b > limit;
}

// Together with excess this splits a modulation: a red of 1.6 becomes 1.0 here and 0.6 there. Both
// parts carry the same alpha, so a normal pass followed by an additive one sums to the full 1.6.
Color clamped(Color m) {
    return {std::min(m.r, 1.0f), std::min(m.g, 1.0f), std::min(m.b, 1.0f), clamp(m.a, 0.0f, 1.0f)};
}

// The part of the modulation above 1, drawn as a second additive pass.
Color excess(Color m) {
    return {std::max(m.r - 1.0f, 0.0f), std::max(m.g - 1.0f, 0.0f), std::max(m.b - 1.0f, 0.0f),
            clamp(m.a, 0.0f, 1.0f)};
}


// Ear clipping for simple polygons (convex ones fall out as a fan).
void triangulate(const std::vector<Vec2>& pts, std::vector<int>& out, std::vector<int>& idx) {
    const int n = static_cast<int>(pts.size());
    // Triangles are appended to out, three indices into pts each, so the caller empties it first.
    // Fewer than three points add nothing.
    if (n < 3) return;
    double area = 0;
    for (int i = 0; i < n; ++i) area += pts[i].cross(pts[(i + 1) % n]);
    idx.resize(size_t(n));
    // area is twice the signed area, and its sign tells the winding. A negative one fills idx
    // backwards, so the corner and inside tests below can count on one direction.
    for (int i = 0; i < n; ++i) idx[i] = area >= 0 ? i : n - 1 - i;
    // A point on an edge counts as inside, so a vertex that merely touches a candidate triangle
    // also stops it from being clipped.
    auto inside = [](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
        const double d1 = (b - a).cross(p - a), d2 = (c - b).cross(p - b), d3 = (a - c).cross(p - c);
        return d1 >= 0 && d2 >= 0 && d3 >= 0;
    };
    int guard = 0;
    // Each round removes one corner or leaves the loop, so n - 3 rounds are enough; guard is only
    // a backstop.
    while (idx.size() > 3 && guard++ < 4 * n * n) {
        bool clipped = false;
        const int m = static_cast<int>(idx.size());
        for (int i = 0; i < m; ++i) {
            const int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
            const Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
            // A corner on a straight line gives zero and is passed over too, as its triangle would
            // have no area.
            if ((b - a).cross(c - b) <= 0) continue;  // reflex
            bool ear = true;
            for (int j = 0; j < m && ear; ++j) {
                const int k = idx[j];
                if (k == ia || k == ib || k == ic) continue;
                if (inside(pts[k], a, b, c)) ear = false;
            }
            if (!ear) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate: fan the rest
    }
    // In the normal case three indices are left and this emits the one last triangle.
    for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
}

// Walks a shaped text's glyph quads, binding each atlas page once with the text's colour, alpha and blend,
// and hands `draw` every quad with its page (quads of a page that has no texture are skipped).
template <class Draw>
void for_each_glyph(SDL_Renderer* sdl, TextEngine& te, const std::vector<GlyphQuad>& quads, SDL_Color col,
                    SDL_BlendMode blend, Draw&& draw) {
    int bound_page = -1;
    SDL_Texture* tex = nullptr;
    for (const GlyphQuad& q : quads) {
        if (q.page != bound_page) {
            bound_page = q.page;
            tex = te.page_texture(sdl, q.page);
            if (tex) {
                // Colour, alpha and blend are state kept on the texture itself, which other texts
                // share, so they are set again at each bind instead of being relied on from an
                // earlier draw.
                SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
                SDL_SetTextureAlphaMod(tex, col.a);
                SDL_SetTextureBlendMode(tex, blend);
            }
        }
        if (tex) draw(q, tex);
    }
}

}  // namespace

// The SDL renderer is borrowed: the destructor does not destroy it, so it has to outlive the
// drawing done here.
Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl) {}
Renderer::~Renderer() = default;

void Renderer::render(SceneTree& tree, int density) {
    const SDL_Color cc = to_sdl(clear_color);
    // The clear colour's own alpha is ignored and the target is cleared opaque.
    SDL_SetRenderDrawColor(sdl_, cc.r, cc.g, cc.b, 255);
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_RenderClear(sdl_);
    render_items(tree.build_draw_list(), density);
}

void Renderer::render_items(const std::vector<DrawItem>& items, int density) {
    calls_ = 0;
    // The flag and SDL's clip are reset together. If the flag kept an old value, apply_clip could
    // take a clip for already applied and skip the call that sets it.
    clip_on_ = false;
    SDL_RenderSetClipRect(sdl_, nullptr);
    // From stage units to device pixels: at density 2, stage point (10, 5) lands on pixel (20,
    // 10).
    const Transform2D dev = Transform2D::scaling({double(density), double(density)});
    std::vector<Clip>& stack = clip_stack_;
    for (const DrawItem& d : items) {
        const auto& cmds = d.item->drawing().commands();
        if (cmds.empty()) continue;
        const Transform2D base = dev * d.xform;
        const BlendMode item_blend = d.item->blend_mode();
        // Clips nest within one item only. Starting with an empty stack keeps a push without its
        // pop from reaching the next item.
        stack.clear();
        Clip clip;
        // The item's inherited clip goes through dev alone, without the item's own transform,
        // whereas the rectangles pushed by its commands go through the full one.
        if (d.clipped) clip = {true, dev.xform_aabb(d.clip)};
        for (const DrawCommand& c : cmds) {
            if (c.kind == DrawKind::CLIP_PUSH) {
                // The clip in force is saved before it is narrowed, so the pop brings it back
                // exactly. Intersecting means that a nested clip can only shrink the area: x from
                // 0 to 100 with a push from 50 to 150 leaves 50 to 100.
                stack.push_back(clip);
                const Rect2 r = (base * c.xform).xform_aabb(c.rect);
                clip = {true, clip.on ? clip.rect.intersection(r) : r};
                continue;
            }
            if (c.kind == DrawKind::CLIP_POP) {
                // A pop without a matching push is ignored and the current clip stays.
                if (!stack.empty()) {
                    clip = stack.back();
                    stack.pop_back();
                }
                continue;
            }
            // An additive item makes all its commands additive; otherwise each command keeps its
            // own blend.
            const BlendMode blend = item_blend == BlendMode::ADD ? BlendMode::ADD : c.blend;
            draw_command(c, base * c.xform, d.modulate, blend, clip);
        }
    }
    // Later drawing on the same SDL renderer starts unclipped. clip_on_ is not updated here,
    // because the next render_items resets it before using it.
    SDL_RenderSetClipRect(sdl_, nullptr);
}

void Renderer::apply_clip(const Clip& clip) {
    // With both clips off, the rectangles are not compared, since they have no effect then.
    if (clip.on == clip_on_ && (!clip.on || clip.rect == clip_rect_)) return;
    clip_on_ = clip.on;
    clip_rect_ = clip.rect;
    if (!clip.on) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    // The edges are rounded, not the position and size, so two clips that share an edge meet on
    // the same pixel: 10.4 to 20.6 becomes 10 to 21, a width of 11.
    const int x0 = static_cast<int>(std::floor(clip.rect.position.x + 0.5));
    const int y0 = static_cast<int>(std::floor(clip.rect.position.y + 0.5));
    const int x1 = static_cast<int>(std::floor(clip.rect.end().x + 0.5));
    const int y1 = static_cast<int>(std::floor(clip.rect.end().y + 0.5));
    // An intersection whose edges have crossed would give a negative size; it becomes zero and is
    // handled as an empty clip.
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0) r = {-10, -10, 1, 1};  // nothing visible
    SDL_RenderSetClipRect(sdl_, &r);
}

void Renderer::add_segment(std::vector<Vec2>& tris, Vec2 a, Vec2 b, double half_width) const {
    const Vec2 dir = (b - a).normalized();
    // Without a direction there is no side to offset to, so such a segment adds no triangles.
    if (dir == Vec2{}) return;
    // n is perpendicular to the segment and half the line's width long. From (0, 0) to (10, 0)
    // with a half width of 2 it is (0, 2), and the quad runs from y -2 to 2.
    const Vec2 n{-dir.y * half_width, dir.x * half_width};
    tris.insert(tris.end(), {a + n, b + n, b - n, a + n, b - n, a - n});
}

void Renderer::draw_geometry(const std::vector<Vec2>& tri_points, Color color, BlendMode blend) {
    if (tri_points.empty() || color.a <= 0.0f) return;
    // The points are already device pixels, three to a triangle, which is why no index list is
    // passed.
    std::vector<SDL_Vertex>& verts = geometry_verts_;
    verts.clear();
    const SDL_Color col = to_sdl(color);
    for (const Vec2& p : tri_points)
        verts.push_back({{static_cast<float>(p.x), static_cast<float>(p.y)}, col, {0, 0}});
    SDL_SetRenderDrawBlendMode(sdl_, fill_mode(blend, col));
    SDL_RenderGeometry(sdl_, nullptr, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
    ++calls_;
}

// The result says whether the rectangle has been dealt with, not whether anything was drawn. It is
// true for a transparent or empty one as well, and false only when a corner lies off the pixel
// grid and the caller must draw triangles.
bool Renderer::fill_whole_pixel_rect(Vec2 a, Vec2 b, Color color, BlendMode blend) {
    // Only corners on whole device pixels: there the rectangle covers exactly the pixels its two triangles
    // would, and the software renderer fills it row by row instead of testing every pixel's edges.
    const auto whole = [](double v) { return std::fabs(v - std::round(v)) < 1e-6; };
    // The tolerance absorbs the rounding error of the transforms: 12.0000001 counts as whole, 12.5
    // does not.
    if (!whole(a.x) || !whole(a.y) || !whole(b.x) || !whole(b.y)) return false;
    if (color.a <= 0.0f) return true;
    // A mirroring transform can hand the corners over in reverse. With a.x 30 and b.x 10 the fill
    // still starts at 10 and is 20 wide.
    const int x0 = int(std::round(std::min(a.x, b.x))), x1 = int(std::round(std::max(a.x, b.x)));
    const int y0 = int(std::round(std::min(a.y, b.y))), y1 = int(std::round(std::max(a.y, b.y)));
    if (x1 <= x0 || y1 <= y0) return true;
    const SDL_Color col = to_sdl(color);
    SDL_SetRenderDrawColor(sdl_, col.r, col.g, col.b, col.a);
    SDL_SetRenderDrawBlendMode(sdl_, fill_mode(blend, col));
    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderFillRect(sdl_, &r);
    ++calls_;
    return true;
}

void Renderer::draw_command(const DrawCommand& c, const Transform2D& t, Color modulate, BlendMode blend,
                            const Clip& clip) {
    apply_clip(clip);
    const Vec2 sc = t.scale();
    // Line thickness uses the average of both axis scales, so scales of 2 and 4 thicken a line by
    // 3 whatever its direction. The absolute values keep a mirrored axis from cancelling the
    // other.
    const double width_scale = (std::fabs(sc.x) + std::fabs(sc.y)) * 0.5;
    // The shape cases below only append, so triangles of the previous command would be drawn again
    // without this.
    tris_.clear();
    switch (c.kind) {
        case DrawKind::LINE:
            // The minimum applies before scaling: a width of 0 counts as 1 and shows 2 pixels
            // thick at a scale of 2.
            add_segment(tris_, t.xform(c.points[0]), t.xform(c.points[1]), std::max(c.width, 1.0) * 0.5 * width_scale);
            draw_geometry(tris_, c.color * modulate, blend);
            break;
        case DrawKind::POLYLINE: {
            const double hw = std::max(c.width, 1.0) * 0.5 * width_scale;
            for (size_t i = 0; i + 1 < c.points.size(); ++i)
                add_segment(tris_, t.xform(c.points[i]), t.xform(c.points[i + 1]), hw);
            // Two points are already joined by the loop, and closing them would draw the same
            // segment a second time.
            if (c.closed && c.points.size() > 2)
                add_segment(tris_, t.xform(c.points.back()), t.xform(c.points.front()), hw);
            draw_geometry(tris_, c.color * modulate, blend);
            break;
        }
        case DrawKind::RECT: {
            const Rect2& r = c.rect;
            const Vec2 p0 = t.xform(r.position), p1 = t.xform({r.end().x, r.position.y}), p2 = t.xform(r.end()),
                       p3 = t.xform({r.position.x, r.end().y});
            // Two opposite corners describe the rectangle only while its sides stay parallel to
            // the axes, hence the test before the fast fill. If that declines, the branch below
            // draws the same area as triangles.
            if (c.filled && t.axis_aligned() && fill_whole_pixel_rect(p0, p2, c.color * modulate, blend)) {
                break;
            } else if (c.filled) {
                tris_.insert(tris_.end(), {p0, p1, p2, p0, p2, p3});
            } else {
                // The outline lies inside the rectangle, `width` thick.
                const double w = std::max(c.width, 1.0);
                const Rect2 in(r.position.x + w, r.position.y + w, std::max(0.0, r.size.x - 2 * w),
                               std::max(0.0, r.size.y - 2 * w));
                auto quad = [&](Rect2 q) {
                    const Vec2 a = t.xform(q.position), b = t.xform({q.end().x, q.position.y}), cc = t.xform(q.end()),
                               d = t.xform({q.position.x, q.end().y});
                    tris_.insert(tris_.end(), {a, b, cc, a, cc, d});
                };
                // Top and bottom span the full width and the sides only the height between them,
                // so a translucent outline does not blend its corners twice. A 20 by 10 rectangle
                // with width 2 gets two 20 by 2 strips and two 2 by 6 ones. The std::min calls
                // keep each strip within a rectangle thinner than the outline.
                quad({r.position.x, r.position.y, r.size.x, std::min(w, r.size.y)});
                quad({r.position.x, r.end().y - std::min(w, r.size.y), r.size.x, std::min(w, r.size.y)});
                quad({r.position.x, in.position.y, std::min(w, r.size.x), in.size.y});
                quad({r.end().x - std::min(w, r.size.x), in.position.y, std::min(w, r.size.x), in.size.y});
            }
            draw_geometry(tris_, c.color * modulate, blend);
            break;
        }
        case DrawKind::CIRCLE: {
            // The number of segments grows with the radius on screen: radius 20 at scale 2 gives
            // 60. Small circles keep 12, and from 64 pixels on it stays at 96.
            const int seg = clamp(static_cast<int>(c.radius * width_scale * 1.5), 12, 96);
            const Vec2 ctr = t.xform(c.position);
            // Rim points are computed in local units and then transformed, so an uneven scale
            // gives a proper ellipse.
            Vec2 prev = t.xform(c.position + Vec2{c.radius, 0});
            for (int i = 1; i <= seg; ++i) {
                const Vec2 p = t.xform(c.position + Vec2::from_angle(TAU * i / seg) * c.radius);
                tris_.insert(tris_.end(), {ctr, prev, p});
                prev = p;
            }
            draw_geometry(tris_, c.color * modulate, blend);
            break;
        }
        case DrawKind::POLYGON: {
            std::vector<int>& idx = poly_idx_;
            idx.clear();
            // Triangulation runs on the untransformed points, and both branches below transform
            // the corners that idx names.
            triangulate(c.points, idx, poly_work_);
            // Corner colours count only when there is one for each point; otherwise the whole
            // polygon takes c.color.
            if (c.colors.size() == c.points.size() && c.colors.size() > 1) {
                std::vector<SDL_Vertex>& verts = poly_verts_;
                verts.clear();
                for (int i : idx) {
                    const Vec2 p = t.xform(c.points[i]);
                    verts.push_back({{float(p.x), float(p.y)}, to_sdl(c.colors[i] * modulate), {0, 0}});
                }
                // fill_mode judges a single colour, but here each corner has its own alpha, so
                // blending stays on.
                SDL_SetRenderDrawBlendMode(sdl_, to_sdl(blend));
                SDL_RenderGeometry(sdl_, nullptr, verts.data(), int(verts.size()), nullptr, 0);
                ++calls_;
            } else {
                for (int i : idx) tris_.push_back(t.xform(c.points[i]));
                draw_geometry(tris_, c.color * modulate, blend);
            }
            break;
        }
        case DrawKind::TEXTURE: draw_texture(c, t, c.color * modulate, blend); break;
        case DrawKind::TEXT: draw_text(c, t, c.color * modulate, blend); break;
        // render_items handles these itself and does not pass them on.
        case DrawKind::CLIP_PUSH:
        case DrawKind::CLIP_POP: break;
    }
}

void Renderer::draw_texture(const DrawCommand& c, const Transform2D& t, Color m, BlendMode blend) {
    if (m.a <= 0.0f || !c.texture) return;
    // Over bright, a texture that keeps tinted copies draws its copy with the whole colour folded in, in
    // one plain pass (the rotated draw keeps its two).
    TextureRef tinted;
    if (over_bright(m) && t.axis_aligned() && c.texture->keeps_tinted_copies()) {
        // A red of 1.4 is handed over as 255 to multiply by and 102 to add.
        const SDL_Color k = to_sdl(clamped(m)), e = to_sdl(excess(m));
        const uint8_t mod[3] = {k.r, k.g, k.b}, add[3] = {e.r, e.g, e.b};
        tinted = c.texture->tinted(mod, add);
    }
    // The tinted copy already contains the colour, so only the alpha is left to apply. Passing m
    // again would tint it twice.
    const Color white_mod(1.0f, 1.0f, 1.0f, m.a);
    const TextureRef& picture = tinted ? tinted : c.texture;
    SDL_Texture* tex = picture->gpu(sdl_);
    if (!tex) return;
    auto pass = [&](Color mod, BlendMode bm) {
        const SDL_Color col = to_sdl(mod);
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        SDL_SetTextureBlendMode(tex, to_sdl(bm));
        if (t.axis_aligned()) {
            // Scale and mirror only: a plain copy with exact integer source pixels.
            Vec2 p0 = t.xform(c.rect.position), p1 = t.xform(c.rect.end());
            int flip = (c.flip_h ? SDL_FLIP_HORIZONTAL : 0) | (c.flip_v ? SDL_FLIP_VERTICAL : 0);
            // Putting the corners back in order would lose the mirroring, so the flip bit is
            // toggled instead. A flip_h picture under a mirrored transform therefore comes out
            // unflipped.
            if (p1.x < p0.x) std::swap(p0.x, p1.x), flip ^= SDL_FLIP_HORIZONTAL;
            if (p1.y < p0.y) std::swap(p0.y, p1.y), flip ^= SDL_FLIP_VERTICAL;
            const SDL_Rect src{c.src.x, c.src.y, c.src.w, c.src.h};
            // Both edges on whole pixels, so pictures laid edge to edge (tiles, fence rails) meet without
            // a seam however the camera scales them.
            SDL_FRect dst{float(p0.x), float(p0.y), float(p1.x - p0.x), float(p1.y - p0.y)};
            const double x0 = std::round(p0.x), x1 = std::round(p1.x), y0 = std::round(p0.y), y1 = std::round(p1.y);
            // Rounding is dropped when it would leave no width or height: a picture from 3.1 to
            // 3.4 would round to nothing, so it keeps its fractional place.
            if (x1 > x0 && y1 > y0) dst = {float(x0), float(y0), float(x1 - x0), float(y1 - y0)};
            if (flip == 0)
                SDL_RenderCopyF(sdl_, tex, &src, &dst);
            else
                SDL_RenderCopyExF(sdl_, tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        } else {
            float uv[4];
            region_uvs(TextureRegion{picture, c.src}, uv);
            float u0 = uv[0], v0 = uv[1], u1 = uv[2], v1 = uv[3];
            if (c.flip_h) std::swap(u0, u1);
            if (c.flip_v) std::swap(v0, v1);
            const Rect2& r = c.rect;
            const Vec2 p[4] = {t.xform(r.position), t.xform({r.end().x, r.position.y}), t.xform(r.end()),
                               t.xform({r.position.x, r.end().y})};
            const SDL_Color white{255, 255, 255, 255};
            SDL_Vertex v[4] = {{{float(p[0].x), float(p[0].y)}, white, {u0, v0}},
                               {{float(p[1].x), float(p[1].y)}, white, {u1, v0}},
                               {{float(p[2].x), float(p[2].y)}, white, {u1, v1}},
                               {{float(p[3].x), float(p[3].y)}, white, {u0, v1}}};
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(sdl_, tex, v, 4, idx, 6);
        }
        ++calls_;
    };
    pass(tinted ? clamped(white_mod) : clamped(m), blend);
    // The tinted copy holds the excess already, so the additive pass is for the untinted texture
    // only.
    if (over_bright(m) && !tinted) pass(excess(m), BlendMode::ADD);
}

void Renderer::draw_text(const DrawCommand& c, const Transform2D& t, Color m, BlendMode blend) {
    // Text gets a single pass, so a modulation above 1 is cut to full brightness by to_sdl.
    if (m.a <= 0.0f) return;
    TextEngine& te = text_engine();
    // A text under a uniform scale without rotation (a zoomed camera) is rasterised at the size it shows
    // on the stage and placed unscaled, so no glyph row or column is dropped by nearest sampling.
    const Vec2 scale = t.scale();
    const bool screen_size = t.axis_aligned() && scale.x > 0.0 && std::abs(scale.x - scale.y) < 1e-9 &&
                             std::abs(scale.x - 1.0) > 1e-9;
    if (screen_size) {
        // A size 16 font at scale 1.5 is shaped at 24. The lower bound keeps a far zoomed-out text
        // from asking for size 0.
        const int size = std::max(1, static_cast<int>(std::lround(c.font_size * scale.x)));
        // The outline scales with the text (at least 1 px when there is one).
        const int outline = c.outline > 0 ? std::clamp(static_cast<int>(std::lround(c.outline * scale.x)), 1,
                                                       TextEngine::kMaxOutline)
                                          : 0;
        const auto& quads = te.shape(c.text, size, outline).quads;
        const Vec2 pen = t.xform(c.position);
        // The pen is rounded once for the whole text, not per glyph, so the spacing between glyphs
        // stays as shaped. The quads are already in device pixels here and are only shifted by it.
        const Vec2 origin{std::round(pen.x), std::round(pen.y)};
        for_each_glyph(sdl_, te, quads, to_sdl(m), to_sdl(blend), [&](const GlyphQuad& q, SDL_Texture* tex) {
            const SDL_Rect src{q.src.x, q.src.y, q.src.w, q.src.h};
            const SDL_FRect dst{float(origin.x + q.x), float(origin.y + q.y), float(q.src.w), float(q.src.h)};
            SDL_RenderCopyF(sdl_, tex, &src, &dst);
            ++calls_;
        });
        return;
    }
    // Texts at scale 1 arrive here, as do rotated, mirrored or unevenly scaled ones. They are
    // shaped at their nominal size and the transform is applied to each quad.
    const auto& quads = te.shape(c.text, c.font_size, c.outline).quads;
    for_each_glyph(sdl_, te, quads, to_sdl(m), to_sdl(blend), [&](const GlyphQuad& q, SDL_Texture* tex) {
        const Vec2 o = c.position + Vec2{q.x, q.y};
        Vec2 p0 = t.xform(o), p1 = t.xform(o + Vec2{double(q.src.w), double(q.src.h)});
        if (t.axis_aligned()) {
            if (p1.x < p0.x) std::swap(p0.x, p1.x);
            if (p1.y < p0.y) std::swap(p0.y, p1.y);
            const SDL_Rect src{q.src.x, q.src.y, q.src.w, q.src.h};
            const SDL_FRect dst{float(p0.x), float(p0.y), float(p1.x - p0.x), float(p1.y - p0.y)};
            SDL_RenderCopyF(sdl_, tex, &src, &dst);
        } else {
            // Rotated text: a textured quad.
            int tw = 0, th = 0;
            SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
            // Texture coordinates are fractions of the atlas page, so pixel 64 on a page 256 wide
            // becomes 0.25.
            const float u0 = float(q.src.x) / tw, v0 = float(q.src.y) / th;
            const float u1 = float(q.src.x + q.src.w) / tw, v1 = float(q.src.y + q.src.h) / th;
            const Vec2 a = t.xform(o), b = t.xform(o + Vec2{double(q.src.w), 0}),
                       cc = t.xform(o + Vec2{double(q.src.w), double(q.src.h)}),
                       d = t.xform(o + Vec2{0, double(q.src.h)});
            const SDL_Color white{255, 255, 255, 255};
            SDL_Vertex v[4] = {{{float(a.x), float(a.y)}, white, {u0, v0}},
                               {{float(b.x), float(b.y)}, white, {u1, v0}},
                               {{float(cc.x), float(cc.y)}, white, {u1, v1}},
                               {{float(d.x), float(d.y)}, white, {u0, v1}}};
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(sdl_, tex, v, 4, idx, 6);
        }
        ++calls_;
    });
}

}  // namespace wendleby::engine
