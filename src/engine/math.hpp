// Plain 2D maths shared by the whole game: vectors, rectangles, colours and affine transforms.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace wendleby::engine {

constexpr double PI = 3.14159265358979323846;
constexpr double TAU = 2.0 * PI;
constexpr double INF = std::numeric_limits<double>::infinity();

struct Vec2 {
    double x = 0.0;
    double y = 0.0;

    constexpr Vec2() = default;
    constexpr Vec2(double x_, double y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(double s) const { return {x * s, y * s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2 operator/(double s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(double s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    double length() const { return std::hypot(x, y); }
    constexpr double length_squared() const { return x * x + y * y; }
    double distance_to(Vec2 o) const { return (o - *this).length(); }
    constexpr double dot(Vec2 o) const { return x * o.x + y * o.y; }
    constexpr double cross(Vec2 o) const { return x * o.y - y * o.x; }
    double angle() const { return std::atan2(y, x); }
    // The unit vector, or (0, 0) for a zero-length vector (never NaN).
    Vec2 normalized() const {
        const double l = length();
        return l > 0.0 ? Vec2{x / l, y / l} : Vec2{};
    }
    Vec2 rotated(double a) const {
        const double c = std::cos(a), s = std::sin(a);
        return {x * c - y * s, x * s + y * c};
    }
    bool is_finite() const { return std::isfinite(x) && std::isfinite(y); }
    static Vec2 from_angle(double a) { return {std::cos(a), std::sin(a)}; }
    static constexpr Vec2 inf() { return {INF, INF}; }
};

constexpr Vec2 operator*(double s, Vec2 v) { return v * s; }

inline Vec2 lerp(Vec2 a, Vec2 b, double w) { return a + (b - a) * w; }
inline double lerp(double a, double b, double w) { return a + (b - a) * w; }

struct Rect2 {
    Vec2 position;
    Vec2 size;

    constexpr Rect2() = default;
    constexpr Rect2(double x, double y, double w, double h) : position(x, y), size(w, h) {}
    constexpr Rect2(Vec2 p, Vec2 s) : position(p), size(s) {}

    constexpr Vec2 end() const { return position + size; }
    constexpr Vec2 center() const { return position + size * 0.5; }
    // Half-open containment: the start edges are inside, the end edges are not.
    constexpr bool has_point(Vec2 p) const {
        return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x &&
               p.y < position.y + size.y;
    }
    constexpr Rect2 grow(double by) const {
        return {position.x - by, position.y - by, size.x + 2 * by, size.y + 2 * by};
    }
    Rect2 intersection(const Rect2& o) const {
        const double x0 = std::max(position.x, o.position.x), y0 = std::max(position.y, o.position.y);
        const double x1 = std::min(end().x, o.end().x), y1 = std::min(end().y, o.end().y);
        if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const Rect2&) const = default;
};

// Integer rectangle (pixel regions of textures).
struct Rect2i {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const Rect2i&) const = default;
    constexpr bool empty() const { return w <= 0 || h <= 0; }
};

// Colour with float channels; channels may exceed 1 for over-bright modulation.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color with_alpha(float alpha) const { return {r, g, b, alpha}; }

    // "ffda7e", "#ffda7e" or with two more digits of alpha ("ffda7e80"). An unreadable text gives white.
    static Color hex(std::string_view text, float alpha = 1.0f);
    static constexpr Color rgba8(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color transparent() { return {0, 0, 0, 0}; }
    // Packs to 8-bit channels, clamped.
    uint32_t to_rgba8888() const;
    std::string to_hex() const;  // six digits, no '#'
};

inline Color lerp(const Color& a, const Color& b, float w) {
    return {a.r + (b.r - a.r) * w, a.g + (b.g - a.g) * w, a.b + (b.b - a.b) * w, a.a + (b.a - a.a) * w};
}

// Affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty (columns x-axis (a,b), y-axis (c,d), origin).
struct Transform2D {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Transform2D translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Transform2D scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Transform2D rotation(double r) {
        const double cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Position, rotation and scale as a node composes them: T * R * S.
    static Transform2D from_prs(Vec2 p, double rot, Vec2 s) {
        const double cs = std::cos(rot), sn = std::sin(rot);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
    }

    constexpr Vec2 xform(Vec2 v) const { return {a * v.x + c * v.y + tx, b * v.x + d * v.y + ty}; }
    constexpr Vec2 basis_xform(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // (*this * o): apply o first, then this.
    constexpr Transform2D operator*(const Transform2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Transform2D inverse() const {
        const double det = a * d - b * c;
        if (det == 0.0) return {};
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // The axis-aligned bounding box of a transformed rectangle.
    Rect2 xform_aabb(const Rect2& r) const {
        const Vec2 p[4] = {xform(r.position), xform({r.end().x, r.position.y}), xform(r.end()),
                           xform({r.position.x, r.end().y})};
        double x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
        for (const Vec2& q : p) {
            x0 = std::min(x0, q.x), y0 = std::min(y0, q.y);
            x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr Vec2 origin() const { return {tx, ty}; }
    Vec2 scale() const { return {std::hypot(a, b), (a * d - b * c < 0 ? -1.0 : 1.0) * std::hypot(c, d)}; }
    // True when the transform only scales (possibly mirrored) and translates.
    constexpr bool axis_aligned() const { return b == 0.0 && c == 0.0; }
    constexpr bool operator==(const Transform2D&) const = default;
};

// Rounds half away from zero, as the game's rules round.
inline double round_half_away(double v) { return std::round(v); }
inline Vec2 round_half_away(Vec2 v) { return {std::round(v.x), std::round(v.y)}; }

template <class T>
constexpr T clamp(T v, T lo, T hi) {
    return v < lo ? lo : (hi < v ? hi : v);
}

}  // namespace wendleby::engine
