// Vertical scrolling: the scroll bar, the scroll area (one content child, clipped) and a plain multi-line
// text body with a bar of its own. There is no horizontal scrolling.
#pragma once

#include <string>
#include <vector>

#include "engine/controls.hpp"

namespace wendleby::engine {

// A vertical bar over a range: `max_value` is the content's length, `page` the visible part, `value` the
// offset (0 to max − page). Styles (type "VScrollBar"): scroll (the track), grabber, grabber_highlight
// (under the pointer), grabber_pressed (being dragged). Dragging the grabber or the wheel moves it.
class VScrollBar : public Control {
  public:
    static constexpr double WIDTH = 6;

    explicit VScrollBar(std::string name = "VScrollBar");
    Signal<double> value_changed;

    double max_value() const { return max_; }
    void set_max_value(double m);
    double page() const { return page_; }
    void set_page(double p);
    double value() const { return value_; }
    // Clamped to 0 to max − page; emits value_changed when it moves.
    void set_value(double v);
    Rect2 grabber_rect() const;

    std::string_view theme_class() const override { return "VScrollBar"; }
    void _draw(Canvas& canvas) override;
    void _gui_input(InputEvent& ev) override;
    void _mouse_exit() override;
    void _capture_lost() override { dragging_ = false; }

  private:
    double max_ = 0, page_ = 0, value_ = 0;
    bool dragging_ = false;
    bool grabber_hover_ = false;
    double drag_from_y_ = 0, drag_from_value_ = 0;
};

// Shows its first content child at its width and at least its own height, clipped, scrolled by whole
// units; the bar appears when the content is taller than the area. The wheel scrolls it.
class ScrollArea : public Container {
  public:
    static constexpr double WHEEL_STEP = 20;

    explicit ScrollArea(std::string name = "ScrollArea");
    VScrollBar* v_scroll_bar() const { return bar_; }
    double scroll_vertical() const { return scroll_; }
    // Clamped to the bar's range and rounded to a whole unit.
    void set_scroll_vertical(double v);
    Control* content() const;

    Vec2 get_minimum_size() const override { return {}; }
    std::string_view theme_class() const override { return "ScrollArea"; }
    void _gui_input(InputEvent& ev) override;

  protected:
    void _sort_children() override;

  private:
    VScrollBar* bar_ = nullptr;
    double scroll_ = 0;
};

// Wrapped lines of plain text scrolled by a bar of its own (unrounded offsets). Items (type "TextBody"):
// default_color, normal_font_size. With `fit_content` its minimum height is its text's.
class TextBody : public Control {
  public:
    explicit TextBody(std::string name = "TextBody", std::string text = {});
    const std::string& text() const { return text_; }
    void set_text(std::string_view t);
    void set_fit_content(bool on);
    VScrollBar* v_scroll_bar() const { return bar_; }
    double content_height() const;
    const std::vector<std::string>& lines() const;
    int font_size() const { return get_theme_font_size("normal_font_size", 12); }

    Vec2 get_minimum_size() const override;
    std::string_view theme_class() const override { return "TextBody"; }
    void _draw(Canvas& canvas) override;
    void _gui_input(InputEvent& ev) override;
    void _resized() override { relayout(); }
    void _enter_tree() override {
        Control::_enter_tree();
        relayout();
    }

  private:
    void relayout();
    double text_width() const;
    std::string text_;
    bool fit_content_ = false;
    VScrollBar* bar_ = nullptr;
    mutable std::vector<std::string> lines_;
    mutable double lines_width_ = -1;
    mutable int lines_size_ = -1;
    mutable bool dirty_ = true;
};

}  // namespace wendleby::engine
