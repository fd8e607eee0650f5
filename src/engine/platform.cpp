/*
 * Answers questions about the host through SDL and keeps two pieces of process-wide state, the
 * argument list and one haptic device. The argument queries read whatever set_user_args stored
 * last, so they find nothing until it has run. The screen queries fall back to 480 by 270 when
 * SDL's video subsystem is not up or its call fails.
 */
#include "engine/platform.hpp"

#include <SDL.h>

namespace wendleby::engine {

namespace {
std::vector<std::string>& args_storage() {
    static std::vector<std::string> args;
    return args;
}
SDL_Haptic* g_haptic = nullptr;
bool g_haptic_tried = false;
}  // namespace

bool has_build_feature(std::string_view name) {
#ifdef WENDLEBY_MOBILE
    if (name == "mobile") return true;
#endif
#ifdef WENDLEBY_CHANNEL_TAPTAP
    if (name == "channel_taptap") return true;
#endif
    (void)name;
    return false;
}

std::string os_name() {
    const std::string p = SDL_GetPlatform();
    if (p == "Mac OS X") return "macOS";
    return p;
}

bool is_handheld() {
    if (has_build_feature("mobile")) return true;
    const std::string os = os_name();
    return os == "Android" || os == "iOS";
}

void set_user_args(int argc, char** argv) {
    auto& a = args_storage();
    a.clear();
    for (int i = 1; i < argc; ++i) a.emplace_back(argv[i]);
}

const std::vector<std::string>& user_args() { return args_storage(); }

bool has_user_arg(std::string_view arg) {
    for (const auto& a : args_storage())
        if (a == arg) return true;
    return false;
}

std::string user_arg_value(std::string_view name) {
    for (const auto& a : args_storage()) {
        // The name includes its dashes: "--seed" finds "7" in "--seed=7". The size test keeps the
        // index in range and wants at least one character after the '=', so "--seed=" is passed
        // over like an absent argument.
        if (a.size() > name.size() + 1 && a.compare(0, name.size(), name) == 0 && a[name.size()] == '=')
            return a.substr(name.size() + 1);
    }
    return {};
}

void vibrate_handheld(int ms) {
    if (ms <= 0) return;
    // The device is opened on the first call with a positive duration. A failed attempt is not
    // repeated: g_haptic stays null and later calls do nothing.
    if (!g_haptic_tried) {
        g_haptic_tried = true;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
            g_haptic = SDL_HapticOpen(0);
            if (g_haptic && SDL_HapticRumbleInit(g_haptic) != 0) {
                SDL_HapticClose(g_haptic);
                g_haptic = nullptr;
            }
        }
    }
    if (g_haptic) SDL_HapticRumblePlay(g_haptic, 0.6f, static_cast<Uint32>(ms));
}

bool open_url(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

void log_warning(const std::string& line) { SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str()); }

Rect2 screen_safe_area() {
    SDL_Rect r;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayUsableBounds(0, &r) == 0) return {double(r.x), double(r.y), double(r.w), double(r.h)};
    return {0, 0, 480, 270};
}

Vec2 screen_size() {
    SDL_DisplayMode m;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetCurrentDisplayMode(0, &m) == 0) return {double(m.w), double(m.h)};
    return {480, 270};
}

}  // namespace wendleby::engine
