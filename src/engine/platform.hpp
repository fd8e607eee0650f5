// What the game asks of the platform beyond the window: build flags, the operating system, user
// arguments, handheld vibration, the screen and opening a web page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"

namespace wendleby::engine {

// Build feature flags: "mobile" (handheld build), "channel_taptap" (the channel plugin build).
bool has_build_feature(std::string_view name);
// "Linux", "Windows", "macOS", "Android", "iOS" …
std::string os_name();
// A handheld: the "mobile" build flag, or the operating system is Android or iOS.
bool is_handheld();

// The command line without the program name.
void set_user_args(int argc, char** argv);
const std::vector<std::string>& user_args();
bool has_user_arg(std::string_view arg);
// The value of "--name=value", or empty.
std::string user_arg_value(std::string_view name);

// Vibrates a handheld for `ms` milliseconds where a vibrator is available; otherwise nothing.
void vibrate_handheld(int ms);
// Opens a web page in the system browser; false when the platform refused.
bool open_url(const std::string& url);
// Writes one warning line to the platform's log (the application category).
void log_warning(const std::string& line);
// The usable screen rectangle in pixels (the whole display when the platform reports no safe area).
Rect2 screen_safe_area();
Vec2 screen_size();

}  // namespace wendleby::engine
