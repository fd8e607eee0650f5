// Where the save and settings files live, and the file operations their writers go through.
//
// Writers take a SaveFileOps so a test can watch or cut short every step (a full disk, a crash between two
// steps); the game always passes the engine's operations.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/files.hpp"
#include "engine/json_io.hpp"

namespace wendleby {

// The file operations a save is made of. Each gives 0 or an errno value, read_text nullopt on failure.
struct SaveFileOps {
    // Replaces the file's content: open, write, flush, fsync, close.
    std::function<int(const std::string& path, std::string_view text)> write_text = engine::write_text;
    // The whole file, at most the JSON guard's size.
    std::function<std::optional<std::string>(const std::string& path)> read_text =
        [](const std::string& path) { return engine::read_text(path, engine::kDefaultMaxJsonBytes); };
    // Atomically moves from over to.
    std::function<int(const std::string& from, const std::string& to)> rename_file = engine::rename_file;
    // Removes the file; ENOENT when there was none.
    std::function<int(const std::string& path)> remove_file = engine::remove_file;

    // The engine's operations, shared.
    static const SaveFileOps& standard();
};

// A file name resolved in the per-user data directory; an absolute path ("/...") is taken as it is. "" when
// the name cannot be resolved (empty, leaving the directory, or no usable data directory).
std::string save_file_path(std::string_view name);

// Writes text to path + ".tmp" and renames it over path. On any failure the temporary file is removed
// (as far as it can be) and path keeps its old content. 0 or the errno value of the failing step.
int replace_file(const std::string& path, std::string_view text, const SaveFileOps& ops);

}  // namespace wendleby
