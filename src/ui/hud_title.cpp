// The title screen: the title backdrop under its baked shade, and the column at the top left with the
// game's name, the save summary, the last notice and the buttons that lead everywhere between workdays.
// Each press remembers its button in `title_focus` and emits one command.
#include <algorithm>
#include <cmath>
#include <map>

#include "engine/texture.hpp"
#include "engine/utf8.hpp"
#include "ui/hud.hpp"

namespace wendleby {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::MouseFilter;
using engine::Vec2;

namespace {

// Read for a field the controller left empty.
constexpr std::string_view DEFAULT_TOOL_NAME = "牧场手掌";

// The shade's gradient, baked at the size it is shown: the engine samples every texture nearest, so the
// picture is made pixel for pixel instead of stretched. Bakes are kept by size (a few sizes at most).
engine::TextureRef shade_texture(int w, int h) {
    // Holds at most four sizes: a fifth empties the whole map before it is baked. A shade on
    // screen keeps its own reference in texture_, so it does not look its picture up again to
    // draw.
    static std::map<std::pair<int, int>, engine::TextureRef> cache;
    const auto key = std::make_pair(w, h);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (cache.size() >= 4) cache.clear();
    // Both colours have the same RGB and differ only in alpha, d8 against 00, so the shade thins
    // out without shifting its hue.
    engine::TextureRef t = engine::make_gradient_texture(w, h, Color::hex("142b24d8"), Color::hex("142b2400"),
                                                         {0, 0}, {0.65, 0.34});
    cache.emplace(key, t);
    return t;
}

// Takes its picture from the shared bakes when its size changes and only draws it afterwards. It
// ignores the pointer, since it covers the whole backdrop.
class TitleShade final : public Control {
  public:
    TitleShade() : Control("TitleShade") { set_mouse_filter(MouseFilter::IGNORE); }
    const engine::TextureRef& texture() const { return texture_; }
    // The size is rounded to whole pixels and kept at 1 or more, so a collapsed control never asks
    // for an empty picture. A size of 479.6 by 0 bakes 480 by 1.
    void _resized() override {
        const int w = std::max(1, int(std::lround(size().x))), h = std::max(1, int(std::lround(size().y)));
        texture_ = shade_texture(w, h);
    }
    // There is no texture until the first resize, and drawing is skipped until then.
    void _draw(engine::Canvas& canvas) override {
        if (texture_) canvas.draw_texture_rect(texture_, {{0, 0}, size()});
    }

  private:
    engine::TextureRef texture_;
};

}  // namespace

// The rectangle is left empty because the title's labels sit in containers that place them. An
// outline of 0 sets no override at all, so the label keeps whatever the theme gives it.
engine::Label* Hud::_title_label(Control* parent, std::string_view text, int size, Color color, int outline) {
    engine::Label* l = _label(parent, text, {}, size, color);
    if (outline > 0) {
        l->add_theme_color_override("font_outline_color", FOREST_DARK);
        l->add_theme_constant_override("outline_size", outline);
    }
    return l;
}

// Width 0 keeps the gap from ever widening the column, whose width is taken from its widest item.
Control* Hud::_title_space(Control* parent, double height) {
    auto* s = parent->make_child<engine::Spacer>("Space", Vec2{0, height});
    s->set_size_flags_vertical(engine::SIZE_FILL);
    return s;
}

// The row is a container and sets its children's rectangles itself, so the 12 by 12 size has to be
// stated again as a minimum. The centred shrink flag keeps the icon from being stretched to the
// row's height.
engine::TextureRect* Hud::_title_wheat(Control* parent) {
    engine::TextureRect* t = _icon(parent, WHEAT_ICON, {{0, 0}, {12, 12}});
    t->set_name("Wheat");
    t->set_custom_minimum_size({12, 12});
    t->set_size_flags_vertical(engine::SIZE_SHRINK_CENTER);
    return t;
}

// The size is copied from the parent once, so the parent must already have its final size. Setting
// it is also what gets the gradient baked, through _resized.
Control* Hud::_title_shade(Control* parent) {
    auto* shade = parent->add_child(std::make_unique<TitleShade>());
    shade->set_size(parent->size());
    return shade;
}

engine::HBoxContainer* Hud::_title_row(Control* parent, int index) {
    auto* row = parent->make_child<engine::HBoxContainer>(engine::format("TitleRow_%d", index));
    row->add_theme_constant_override("separation", 6);
    row->set_mouse_filter(MouseFilter::IGNORE);
    return row;
}

// The id serves twice: it is the node's name and the value kept in title_focus, and _focus_title
// compares the two after a rebuild. Giving a button another name afterwards would lose the
// remembered focus. The handler owns copies of id and word, because the views passed in may not
// outlive this call. The minimum width of 0 lets the buttons of a row share its width.
Button* Hud::_title_button(Control* parent, std::string_view id, std::string_view caption,
                           std::string_view word, std::string_view variation, double height) {
    Button* b = _button(
        parent, caption, {},
        [this, id = std::string(id), w = std::string(word)] {
            // Remembered before the command: the controller may rebuild the title while handling it.
            title_focus = id;
            command.emit(w);
        },
        variation);
    b->set_name(std::string(id));
    b->set_custom_minimum_size({0, height});
    b->set_size_flags_horizontal(engine::SIZE_EXPAND_FILL);
    return b;
}

// Links the enabled buttons into one ring for up, down, previous and next, then links left and
// right within the rows, then picks the button to focus. Without a save the disabled ContinueGame
// drops out, so down from StartGame leads to Cultivation and up leads round to QuitGame.
// Candidates may be null, but entries of rows are used unchecked and must not be.
void Hud::_focus_title(const std::vector<Button*>& candidates,
                       const std::vector<std::vector<Button*>>& rows) {
    std::vector<Button*> ring;
    for (Button* b : candidates)
        if (b && !b->disabled()) ring.push_back(b);
    const size_t n = ring.size();
    // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero: with n = 7,
    // button 0 gets 6 as its previous one. A lone button becomes its own neighbour, and with an
    // empty ring the loop never reaches the modulo.
    for (size_t i = 0; i < n; ++i) {
        Button* prev = ring[(i + n - 1) % n];
        Button* next = ring[(i + 1) % n];
        ring[i]->set_focus_neighbor(engine::SIDE_TOP, prev);
        ring[i]->set_focus_neighbor(engine::SIDE_BOTTOM, next);
        ring[i]->set_focus_previous(prev);
        ring[i]->set_focus_next(next);
    }
    // Left and right stay in the row: the enabled neighbour on that side, or the button itself at the
    // row's end (so the focus does not jump to another row).
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            if (row[i]->disabled()) continue;
            Button* left = row[i];
            // The index is unsigned, so it is tested before it is lowered; for i = 0 the body
            // never runs and left stays the button itself. In the row of a disabled ContinueGame
            // and Cultivation, Cultivation likewise keeps itself as its left neighbour.
            for (size_t j = i; j-- > 0;)
                if (!row[j]->disabled()) {
                    left = row[j];
                    break;
                }
            Button* right = row[i];
            for (size_t j = i + 1; j < row.size(); ++j)
                if (!row[j]->disabled()) {
                    right = row[j];
                    break;
                }
            row[i]->set_focus_neighbor(engine::SIDE_LEFT, left);
            row[i]->set_focus_neighbor(engine::SIDE_RIGHT, right);
        }
    }
    // The search covers the ring only, so a remembered button that is now missing or disabled is
    // not focused. If NewGame was pressed last and the new title has no save, no button bears that
    // name and StartGame takes the focus.
    Button* target = nullptr;
    for (Button* b : ring)
        if (b->name() == title_focus) target = b;
    if (!target)
        for (Button* b : ring)
            if (b->name() == "StartGame") target = b;
    if (target) target->grab_focus();
}

// Fades the column in while it drops 12 units into place, with the button rows following one after
// another. It must run after the column has its final position, which it reads as the goal. A
// tween still running is stopped first, even when there is no column, so two never move the title
// at once.
void Hud::_animate_title_intro(Control* column, const std::vector<Control*>& rows) {
    if (ui_anim_tween) ui_anim_tween->kill();
    ui_anim_tween.reset();
    if (!column) return;
    // Read before the column is shifted; read later, the goal would be 12 units too high.
    const Vec2 home = column->position();
    // The starting values are set here by hand because the tweens wait 0.14 seconds or longer.
    // Without this the finished title would show for that moment and then vanish.
    column->set_modulate({1, 1, 1, 0});
    column->set_position({home.x, home.y - 12});
    for (Control* r : rows) r->set_modulate({1, 1, 1, 0});
    auto tw = column->create_tween();
    tw->set_parallel(true);
    // The steps hold node references and look the node up again on each call, so a column or row
    // that is gone by then is simply skipped.
    NodeRef<Control> col(column);
    tw->tween_method<double>(
          [col](double a) {
              if (Control* c = col.get()) c->set_modulate({1, 1, 1, float(a)});
          },
          0.0, 1.0, 0.36)
        .set_delay(0.14)
        .set_trans(engine::Trans::SINE)
        .set_ease(engine::Ease::OUT);
    // The BACK curve eased out runs slightly past its goal and returns, so the column dips a
    // little below home before it settles.
    tw->tween_method<double>(
          [col, x = home.x](double y) {
              if (Control* c = col.get()) c->set_position({x, y});
          },
          home.y - 12, home.y, 0.48)
        .set_delay(0.14)
        .set_trans(engine::Trans::BACK)
        .set_ease(engine::Ease::OUT);
    // Row i starts 0.065 seconds after the row before it. With five rows the last starts at 0.24 +
    // 0.26 = 0.50 and ends at 0.76, a little after the column has settled at 0.62.
    for (size_t i = 0; i < rows.size(); ++i) {
        NodeRef<Control> row(rows[i]);
        tw->tween_method<double>(
              [row](double a) {
                  if (Control* c = row.get()) c->set_modulate({1, 1, 1, float(a)});
              },
              0.0, 1.0, 0.26)
            .set_delay(0.24 + 0.065 * double(i))
            .set_trans(engine::Trans::SINE)
            .set_ease(engine::Ease::OUT);
    }
    // Kept so that the next show_start or intro can stop it before building or moving anything.
    ui_anim_tween = tw;
}

void Hud::show_start(const Plan& plan, bool animate_intro) {
    // 1. The next modal always pops in; the plan's theme becomes the backdrops' theme.
    _active_modal_key.clear();
    // An empty theme in the plan leaves the theme of the previous screen in force.
    if (!plan.selected_theme.empty()) active_theme_id = plan.selected_theme;
    if (ui_anim_tween) ui_anim_tween->kill();
    ui_anim_tween.reset();
    // 2. The overlay build in full; the run display is hidden.
    _open_overlay(false);
    _active_modal_from_title = false;
    if (Control* run = run_hud.get()) run->hide();
    // If either node is missing the title is not built, but the steps above still hold: the modal
    // key is cleared and the run display is hidden.
    Control* bg = overlay_bg.get();
    Control* stage = overlay_stage.get();
    if (!bg || !stage) return;
    // 3. The backdrop; its pokes are not passed on.
    if (backdrop_factory) {
        // The factory may be unset or return nothing, and the title then goes up with its shade
        // and column alone. Everything is set on the backdrop before the move, because b is empty
        // afterwards.
        if (std::unique_ptr<Backdrop> b = backdrop_factory(TITLE_BACKDROP_NAME, active_theme_id, false)) {
            b->set_name(std::string(TITLE_BACKDROP_NAME));
            b->set_z_index(-4);
            b->set_mouse_filter(MouseFilter::IGNORE);
            b->set_size(bg->size());
            bg->add_child(std::move(b));
        }
    }
    // 4. The shade.
    _title_shade(bg);
    // 5. The column.
    auto* column = stage->make_child<engine::VBoxContainer>("TitleColumn");
    column->add_theme_constant_override("separation", 0);
    column->set_mouse_filter(MouseFilter::IGNORE);
    column->set_position(TITLE_COLUMN_ORIGIN);
    title_column = column;
    const bool pilgrimage = plan.pilgrimage_unlocked;
    // a. The name.
    _title_label(column, "Tumblefold", 36, PAPER, 5)->set_name("TitleName");
    // b. The subtitle row.
    auto* sub = column->make_child<engine::HBoxContainer>("TitleSubtitle");
    sub->add_theme_constant_override("separation", 4);
    sub->set_mouse_filter(MouseFilter::IGNORE);
    _title_wheat(sub);
    _title_label(sub, "Quillsong", 12, GOLD_BRIGHT, 3)->set_name("TitleSubtitleText");
    _title_wheat(sub);
    // c.
    _title_space(column, 6);
    // d. The save summary.
    auto* summary = column->make_child<engine::PanelContainer>("SaveSummary");
    summary->add_theme_stylebox_override("panel",
                                         _flat(Color::hex("162d24d8"), Color::hex("4d7661"), 2, 1, 3.5));
    summary->set_mouse_filter(MouseFilter::IGNORE);
    auto* summary_row = summary->make_child<engine::HBoxContainer>("SaveSummaryRow");
    summary_row->add_theme_constant_override("separation", 5);
    summary_row->set_mouse_filter(MouseFilter::IGNORE);
    auto* tool = summary_row->make_child<engine::TextureRect>("SaveSummaryTool");
    const engine::TextureRegion icon = tool_icon(plan.tool_index);
    tool->set_texture(icon.texture, icon.src);
    tool->set_custom_minimum_size({14, 14});
    tool->set_size_flags_vertical(engine::SIZE_SHRINK_CENTER);
    auto* lines = summary_row->make_child<engine::VBoxContainer>("SaveSummaryLines");
    lines->add_theme_constant_override("separation", 0);
    lines->set_mouse_filter(MouseFilter::IGNORE);
    lines->set_size_flags_horizontal(engine::SIZE_EXPAND_FILL);
    // Slots count from 0 in the plan and from 1 on screen. A slot outside the range is shown as
    // the nearest one: -1 reads as 1 and 7 reads as 3.
    const int slot_no = std::clamp(plan.active_slot, 0, 2) + 1;
    std::string progress;
    if (plan.has_save) {
        // The short season name is used only once season_count is above 0; before that the fixed
        // name stands in.
        const std::string season = plan.season_count <= 0 ? std::string("初季") : plan.season_short;
        progress = engine::format("存档 %d · %s · 第 %lld 日", slot_no, season.c_str(), (long long)plan.days);
    } else {
        progress = engine::format("存档 %d · 新牧场", slot_no);
    }
    const std::string tool_name = plan.tool_name.empty() ? std::string(DEFAULT_TOOL_NAME) : plan.tool_name;
    // A festival replaces the number of animal kinds. With no tool name, 60 seconds and 3 kinds
    // the line reads "牧场手掌 · 60 秒 · 3 种动物".
    const std::string tail =
        plan.festival_on ? std::string("庆典") : engine::format("%d 种动物", plan.species_count);
    const std::string activity =
        engine::format("%s · %d 秒 · %s", tool_name.c_str(), plan.seconds, tail.c_str());
    engine::Label* progress_label = _title_label(lines, progress, 10, PAPER);
    progress_label->set_name("SaveSummaryProgress");
    progress_label->set_autowrap(true);
    engine::Label* activity_label = _title_label(lines, activity, 9, GOLD_BRIGHT);
    activity_label->set_name("SaveSummaryActivity");
    activity_label->set_autowrap(true);
    // e. The notice, on one line whatever its length.
    if (!plan.notice.empty()) {
        _title_space(column, 3);
        _title_label(column, plan.notice, 10, GOLD_BRIGHT, 3)->set_name("TitleNotice");
    }
    // f.
    _title_space(column, pilgrimage ? 4 : 6);
    // g. The buttons.
    auto* buttons = column->make_child<engine::VBoxContainer>("TitleButtons");
    buttons->add_theme_constant_override("separation", pilgrimage ? 4 : 6);
    buttons->set_mouse_filter(MouseFilter::IGNORE);
    // The unlocked pilgrimage adds a fifth row, so heights and gaps shrink to make room. Four rows
    // take 26 + 23 + 23 + 22 and three gaps of 6, 112 units; five take 25 + 22 + 22 + 21 + 21 and
    // four gaps of 4, 127 units.
    const double h_start = pilgrimage ? 25 : 26, h_mid = pilgrimage ? 22 : 23, h_pilgrimage = 21,
                 h_last = pilgrimage ? 21 : 22;
    std::vector<Control*> rows;
    std::vector<std::vector<Button*>> row_buttons;
    std::vector<Button*> ring;
    // Opens a row in both lists together, so rows and row_buttons keep the same order and length.
    auto add_row = [&] {
        engine::HBoxContainer* r = _title_row(buttons, int(rows.size()));
        rows.push_back(r);
        row_buttons.emplace_back();
        return r;
    };
    // Files the button under the row opened last, whatever row is passed, so a row's buttons must
    // all be added before the next add_row. The order of the calls is also the order of the focus
    // ring.
    auto add = [&](Control* row, std::string_view id, std::string_view caption, std::string_view word,
                   std::string_view variation, double height) {
        Button* b = _title_button(row, id, caption, word, variation, height);
        row_buttons.back().push_back(b);
        ring.push_back(b);
        return b;
    };
    Control* r1 = add_row();
    // Only the caption follows the plan; the command is "start" in all three cases.
    add(r1, "StartGame",
        !plan.has_save     ? "开始游戏"
        : plan.festival_on ? "继续庆典"
                           : "继续游戏",
        "start", "PrimaryButton", h_start);
    Control* r2 = add_row();
    if (plan.has_save) {
        add(r2, "NewGame", "新游戏", "new_game", "SecondaryButton", h_mid);
    } else {
        // Without a save the button is still shown, but disabled: it fills its place in the row,
        // and _focus_title leaves it out of the ring and steps over it sideways.
        Button* cont = add(r2, "ContinueGame", "继续游戏", "start", "SecondaryButton", h_mid);
        cont->set_disabled(true);
        cont->set_cursor_shape(engine::CursorShape::ARROW);
    }
    Button* cultivation = add(r2, "Cultivation", "牧场科技", "shop", "SecondaryButton", h_mid);
    Control* r3 = add_row();
    add(r3, "Saves", "存档", "saves", "SecondaryButton", h_mid);
    add(r3, "Guide", "图鉴", "guide", "SecondaryButton", h_mid);
    add(r3, "Achievements", "成就", "achievements", "SecondaryButton", h_mid);
    // Stays null while the pilgrimage is locked, which the badge step below relies on.
    Button* pilgrimage_button = nullptr;
    if (pilgrimage) {
        Control* r4 = add_row();
        const std::string caption =
            plan.season_seals > 0 ? engine::format("四季巡礼与星核 (%lld印)", (long long)plan.season_seals)
                                  : std::string("四季巡礼与星核");
        pilgrimage_button = add(r4, "Pilgrimage", caption, "pilgrimage", "SecondaryButton", h_pilgrimage);
    }
    Control* r5 = add_row();
    add(r5, "Settings", "设置", "settings", "SecondaryButton", h_last);
    if (plan.taptap_social) {
        // Three buttons share this row when the review is offered, so this one gets a smaller font
        // and a minimum width of 66 in place of 0.
        Button* review = add(r5, "TapTapReview", "TapTap 评价", "taptap_review", "SecondaryButton", h_last);
        review->add_theme_font_size_override("font_size", 10);
        review->set_custom_minimum_size({66, h_last});
    }
    add(r5, "QuitGame", "退出游戏", "quit", "GhostButton", h_last);
    // The column as wide as its widest item (at least the least width), as high as its content; the
    // summary's lines wrap within that width and the notice widens it.
    const double width = std::max(TITLE_COLUMN_MIN_WIDTH, std::ceil(column->get_combined_minimum_size().x));
    // Done in two steps because the wrapped summary lines can only tell their height once they
    // have a width. Reading the height before the width is set could measure a different number of
    // lines.
    column->set_size({width, 0});
    column->set_size({width, column->get_combined_minimum_size().y});
    // The badges once the buttons have their widths.
    if (plan.seal.ready) _add_seal_badge(cultivation, "可破锁");
    // Both conditions count: the plan may allow a pilgrimage while the button was not built.
    if (pilgrimage_button && plan.can_pilgrimage) _add_seal_badge(pilgrimage_button, "可换季");
    // 6. The focus ring.
    _focus_title(ring, row_buttons);
    // 7. The intro.
    if (animate_intro && !instant_ui_anim) _animate_title_intro(column, rows);
}

}  // namespace wendleby
