// The 48 medals: names and descriptions by medal index, and the one-time reward of each. The conditions
// live with the profile's rules (progression_medals.cpp). A constant module: all static.
#pragma once

#include <array>
#include <string_view>

namespace wendleby {

// Paid once, when a medal is first won. Seals go to both the held and the lifetime seal count.
struct MedalReward {
    int stars = 0;
    int plumes = 0;
    int seals = 0;
    constexpr bool operator==(const MedalReward&) const = default;
};

class Medals {
  public:
    Medals() = delete;

    static constexpr int COUNT = 48;

    static constexpr std::array<std::string_view, 48> MEDALS{
        "初次收获", "初见兔群",     "初见牛群",     "进账千金",        // 0-3
        "进账万金", "点亮三十节点", "一网打尽",     "牧场大师",        // 4-7
        "套索群收", "狂热不息",     "收满五十只",   "豪华群收",        // 8-11
        "鸡蛋五百", "金色牧群",     "击破领主",     "领主十连",        // 12-15
        "采到猪排", "采到鹅羽",     "集齐四把工具", "一日十星",        // 16-19
        "一日三羽", "黄金牧场主",   "五十日通关",   "七十五分钟通关",  // 20-23
        "十万金庄", "百万收成",     "千万丰收",     "百日长青",        // 24-27
        "星盘半壁", "星盘全通",     "三友同行",     "双刃奇侠",        // 28-31
        "福箱巡礼", "百箱奇缘",     "羊毛剪连跳",   "金穗极速",        // 32-35
        "图鉴初阶", "全物种大师",   "牛奶二十桶",   "领主五十战",      // 36-39
        "庄园初兴", "四季画廊",     "满园春色",     "初启巡礼",        // 40-43
        "炽夏凯歌", "鎏秋丰登",     "霜冬破冰",     "四季圆满",        // 44-47
    };
    static constexpr std::array<std::string_view, 48> MEDAL_DESCS{
        "单局结算获得金币",               // 0
        "科技树解锁兔子",                 // 1
        "科技树解锁奶牛",                 // 2
        "单局结算 ≥ 1000 金",             // 3
        "单局结算 ≥ 10000 金",            // 4
        "累计点亮 30 个科技节点",         // 5
        "单拍同时收完 ≥ 6 只",            // 6
        "单拍收完 ≥ 8 只 (+1星)",         // 7
        "套索单局群收 ≥ 15 次",           // 8
        "单局狂热 ≥ 3 次 (+1星)",         // 9
        "单局累计采完 ≥ 50 只",           // 10
        "单局触发群收 ≥ 20 次",           // 11
        "累计收获 ≥ 500 枚鸡蛋",          // 12
        "单局采完 ≥ 5 只金色动物",        // 13
        "首次击破牧群领主",               // 14
        "累计击破 10 位领主 (+1星)",      // 15
        "首次收获猪排",                   // 16
        "首次收获鹅毛",                   // 17
        "解锁全部 4 种工具",              // 18
        "单局获得 ≥ 10 枚金星",           // 19
        "单局获得 ≥ 3 枚冠羽",            // 20
        "首次通关大丰收庆典",             // 21
        "单季 50 日内通关庆典",           // 22
        "75 分钟内通关庆典",              // 23
        "单局结算 ≥ 10 万金",             // 24
        "单局结算 ≥ 100 万金",            // 25
        "单局≥1000万金 (+2星)",           // 26
        "累计游玩满 100 日",              // 27
        "累计点亮 70 个科技节点",         // 28
        "点亮 115 个节点 (+1羽)",         // 29
        "解锁狗、猫与小鸟三位伙伴",       // 30
        "单局开≥2双刃彩蛋",               // 31
        "累计开 ≥ 15 个幸运礼盒",         // 32
        "累计开≥80礼盒 (+2星)",           // 33
        "羊毛剪单局采≥40只",              // 34
        "金穗双掌单局狂热 ≥ 2 次",        // 35
        "累计 4 种动物图鉴达 Ⅱ 阶",       // 36
        "全 8 种动物图鉴达 Ⅳ 阶 (+1羽)",  // 37
        "累计收获 ≥ 20 桶牛奶",           // 38
        "累计击破 50 位领主 (+1羽)",      // 39
        "庄园建成 ≥3 处 (+1星)",          // 40
        "解锁全部 4 风貌 (+2星)",         // 41
        "建成 6 处庄园 (+1羽)",           // 42
        "首启换季巡礼 (+2印)",            // 43
        "夏季庆典通关 (+2印)",            // 44
        "秋季庆典通关 (+2印)",            // 45
        "冬季庆典通关 (+2印)",            // 46
        "四季庆典全通 (+5印)",            // 47
    };

    // The reward of a medal; nothing for most of them and for an index outside the table.
    static constexpr MedalReward reward_for(int index) {
        switch (index) {
            case 7:   // eight in one beat
            case 9:   // three fevers in a day
            case 15:  // ten leaders in all
            case 40:  // three manor facilities
                return {.stars = 1};
            case 26:  // ten million in a day
            case 33:  // eighty gift boxes in all
            case 41:  // every theme
                return {.stars = 2};
            case 29:  // 115 nodes
            case 37:  // every codex at tier four
            case 39:  // fifty leaders in all
            case 42:  // every manor facility
                return {.plumes = 1};
            case 43:  // the first pilgrimage
            case 44:  // summer cleared
            case 45:  // autumn cleared
            case 46:  // winter cleared
                return {.seals = 2};
            case 47:  // all four seasons cleared
                return {.seals = 5};
            default:
                return {};
        }
    }
};

}  // namespace wendleby
