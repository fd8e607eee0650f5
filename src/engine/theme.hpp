// Themes of the interface controls: box styles (nine-patch and flat) and a theme of named items by type.
//
// A control finds an item (a style, a colour, a font size or a constant) by its name: first among its own
// overrides, then in the theme of the nearest ancestor that has one (the control itself included), trying
// the control's type variation, that variation's base, and so on down to the control's own class type
// ("Button", "Label"); an ancestor theme that has none of them passes the search on to the next ancestor
// with a theme, and last to the engine's default theme. So a variation set in a theme takes from its base
// type, item by item, whatever it does not set itself.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/canvas.hpp"
#include "engine/math.hpp"

namespace wendleby::engine {

// A box drawn behind a control's content, with inner margins between its edges and the content.
class StyleBox {
  public:
    virtual ~StyleBox() = default;
    virtual void draw(Canvas& canvas, const Rect2& rect) const = 0;
    // Inner margins left, top, right, bottom. Without margins of its own a box uses its kind's default
    // (a nine-patch its cut margins, a flat box its border width).
    void set_content_margins(double left, double top, double right, double bottom) {
        margins_ = std::array<double, 4>{left, top, right, bottom};
    }
    void clear_content_margins() { margins_.reset(); }
    bool has_own_margins() const { return margins_.has_value(); }
    double margin(int side) const { return margins_ ? (*margins_)[side & 3] : default_margin(side & 3); }
    double margin_left() const { return margin(0); }
    double margin_top() const { return margin(1); }
    double margin_right() const { return margin(2); }
    double margin_bottom() const { return margin(3); }
    Vec2 minimum_size() const { return {margin(0) + margin(2), margin(1) + margin(3)}; }
    Rect2 content_rect(const Rect2& r) const {
        return {{r.position.x + margin(0), r.position.y + margin(1)},
                {std::max(0.0, r.size.x - margin(0) - margin(2)), std::max(0.0, r.size.y - margin(1) - margin(3))}};
    }

  protected:
    virtual double default_margin(int side) const = 0;

  private:
    std::optional<std::array<double, 4>> margins_;
};
using StyleBoxRef = std::shared_ptr<const StyleBox>;

// A picture cut into nine parts by four margins; the edges and the middle are stretched, never tiled, and
// every part is multiplied by the tint. A missing picture draws nothing (and still lays out).
class StyleBoxTexture final : public StyleBox {
  public:
    std::shared_ptr<Texture> texture;
    std::array<int, 4> cut{0, 0, 0, 0};  // left, top, right, bottom, in texels
    Color tint = Color::white();

    void draw(Canvas& canvas, const Rect2& rect) const override;

  protected:
    double default_margin(int side) const override { return cut[side]; }
};

// A filled rectangle with one border width and one corner radius, drawn as hard pixels (no smoothing):
// corners are cut row by row, and the border is drawn only where the fill is not, so a translucent fill
// never shows the border through it.
class StyleBoxFlat final : public StyleBox {
  public:
    Color fill = Color::white();
    Color border = Color::white();
    int border_width = 0;
    int corner_radius = 0;

    void draw(Canvas& canvas, const Rect2& rect) const override;

  protected:
    double default_margin(int) const override { return border_width; }
};

// Named items by type. Item names follow the controls ("normal", "hover", "pressed", "disabled", "focus",
// "font_color", "font_size", "separation", ...).
class Theme {
  public:
    void set_stylebox(std::string_view name, std::string_view type, StyleBoxRef box);
    void set_color(std::string_view name, std::string_view type, Color c);
    void set_font_size(std::string_view name, std::string_view type, int size);
    void set_constant(std::string_view name, std::string_view type, int value);
    // `variation` falls back to `base` for every item it does not set.
    void set_type_variation(std::string_view variation, std::string_view base);
    std::string_view variation_base(std::string_view type) const;

    const StyleBoxRef* find_stylebox(std::string_view name, std::string_view type) const;
    const Color* find_color(std::string_view name, std::string_view type) const;
    const int* find_font_size(std::string_view name, std::string_view type) const;
    const int* find_constant(std::string_view name, std::string_view type) const;

    // The engine's plain look, used when no ancestor's theme has an item.
    static const Theme& default_theme();

  private:
    template <class T>
    using Table = std::map<std::string, std::map<std::string, T, std::less<>>, std::less<>>;
    Table<StyleBoxRef> styleboxes_;
    Table<Color> colors_;
    Table<int> font_sizes_;
    Table<int> constants_;
    std::map<std::string, std::string, std::less<>> bases_;
};
using ThemeRef = std::shared_ptr<Theme>;

// A control's own items, searched before any theme.
struct ThemeOverrides {
    std::map<std::string, StyleBoxRef, std::less<>> styleboxes;
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, int, std::less<>> font_sizes;
    std::map<std::string, int, std::less<>> constants;
};

}  // namespace wendleby::engine
