// The per-user data directory, resource paths and plain file operations the save system builds on.
//
// Every function reports failure through its return value (an empty string, std::nullopt, false or an errno
// value) and never throws.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace wendleby::engine {

// Largest file read_text accepts by default.
inline constexpr size_t kDefaultMaxReadBytes = 16u * 1024u * 1024u;

// Replaces where user_data_dir() points. An empty string clears the override.
void set_user_data_dir(std::string dir);

// The directory holding settings and saves, always ending with '/', created (with its parents) if missing.
// The first configured source wins: the set_user_data_dir() override, else $WENDLEBY_DATA_DIR (when set and
// non-empty), else SDL's per-user preference path for Wendleby. Returns "" when the chosen directory cannot
// be created; it never falls back to a later source, so a failing override cannot scatter saves elsewhere.
std::string user_data_dir();

// user_data_dir() + file_name, or "" when the name is empty, ".", contains '/', '\\', "..", or a NUL byte, or
// when there is no usable data directory.
std::string user_path(std::string_view file_name);

// True for an existing regular file (symbolic links are followed).
bool file_exists(const std::string& path);

// The whole content of a regular file, byte for byte. nullopt when it is missing, unreadable, not a regular
// file, or larger than max_bytes. A FIFO or a device is refused without waiting on it.
std::optional<std::string> read_text(const std::string& path, size_t max_bytes = kDefaultMaxReadBytes);

// Replaces the file's content in place: open, write, fflush, fsync, close, each step checked. Returns 0 on
// success, else the errno value of the first failing step. When opening fails the old file is untouched; a
// failure after that can leave it truncated, so callers needing atomicity write "<name>.tmp" and rename it.
// A FIFO or a socket at the path is refused with EINVAL without waiting on it.
int write_text(const std::string& path, std::string_view text);

// Moves `from` to `to`, atomically replacing an existing `to`, then syncs the containing directory
// (best-effort). Returns 0 or the errno value.
int rename_file(const std::string& from, const std::string& to);

// Reads all of `from` and writes it to `to` with write_text. Returns 0 or an errno value.
int copy_file(const std::string& from, const std::string& to);

// Deletes a file. Returns 0 or the errno value (ENOENT when it does not exist).
int remove_file(const std::string& path);

// Creates the directory and any missing parents. True when it exists as a directory afterwards.
bool make_dirs(const std::string& dir);

// Replaces the directory resource paths are resolved against. An empty string clears the override.
void set_resource_root(std::string dir);

// The directory that holds the game's `assets/` folder, ending with '/'. Without an override:
// $WENDLEBY_RESOURCES when set and non-empty, else the executable's directory when it contains `assets/`,
// else the current directory.
std::string resource_root();

// resource_root() + rel, with a leading "res://" removed: resource_path("assets/ui/cursor_pixel.png").
std::string resource_path(std::string_view rel);

// True when resource_path(rel) names an existing regular file.
bool resource_exists(std::string_view rel);

}  // namespace wendleby::engine
