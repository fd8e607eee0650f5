// The credits screen: who made the game and what it ships and links, with the licences as the packages'
// copyright files name them. Our pictures and sounds come from our own generators, so no line credits
// outside art or sound.
#include "ui/hud_screens.hpp"

namespace wendleby {

using engine::Color;

const std::array<std::string_view, 12>& Hud::credit_lines() {
    static constexpr std::array<std::string_view, 12> LINES{
        "策划与程序：本作开发组",
        "美术、音效与音乐：本作自制生成器绘制与合成",
        "点阵字体：文泉驿点阵宋体 · GPL-2（含字体嵌入例外）",
        "矢量字体：文泉驿正黑 · GPL-2（含字体嵌入例外）与 M+ 字体许可",
        "补缺字形：GNU Unifont · GPL-2+",
        "窗口、输入与音频：SDL2 · zlib/libpng 许可",
        "图片读写：SDL2_image · zlib/libpng 许可",
        "PNG 编解码：libpng · libpng 许可",
        "文字渲染：SDL2_ttf · zlib/libpng 许可；FreeType · FTL",
        "音频解码：libsndfile · LGPL-2.1+",
        "数据格式：nlohmann/json · Expat（MIT）许可",
        "各组件许可全文见其软件包的版权文件",
    };
    return LINES;
}

void Hud::show_credits(bool from_title) {
    engine::Control* p = _modal({{28, 12}, {424, 246}}, "制作与致谢", from_title, "credits");
    engine::Panel* box = _panel(p, {{16, 20}, {392, 178}}, screens::dark_box());
    auto* area = box->make_child<engine::ScrollArea>("CreditsScroll");
    area->set_rect({{8, 6}, {376, 166}});
    auto* column = area->make_child<engine::VBoxContainer>("CreditsLines");
    column->add_theme_constant_override("separation", 2);
    const auto& lines = credit_lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        engine::Label* l = screens::cut(_label(column, lines[i], {{0, 0}, {360, 16}}, 9, i < 2 ? GOLD_BRIGHT : PAPER));
        l->set_name("CreditLine_" + std::to_string(i));
        l->set_custom_minimum_size({360, 16});
    }
    _bind_touch_scroll(area, {}, box);
    engine::Button* back = _button(p, "返回设置", {{152, 206}, {120, 26}}, [this] { command.emit("credits_back"); },
                                   "SecondaryButton");
    back->set_name("CreditsBackBtn");
    back->grab_focus();
}

}  // namespace wendleby
