// Plain POSIX file handling for settings and saves; SDL is only asked for the per-user and executable paths.
#include "engine/files.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>

namespace wendleby::engine {

namespace {

std::mutex g_paths_mutex;
std::string g_user_dir_override;
std::string g_resource_root_override;

// errno, or EIO when a failing call left it unset, so a failure is never reported as 0.
int last_error() {
    return errno != 0 ? errno : EIO;
}

std::string with_trailing_slash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

bool is_directory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string env_value(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// SDL's per-user preference path (SDL creates it). Asked every time so a changed environment is honoured.
std::string sdl_pref_path() {
    char* path = SDL_GetPrefPath("Wendleby", "wendleby");
    if (path == nullptr) return {};
    std::string result = with_trailing_slash(path);
    SDL_free(path);
    return result;
}

// The executable's directory, asked once.
const std::string& sdl_base_path() {
    static const std::string base = [] {
        std::string result;
        if (char* path = SDL_GetBasePath()) {
            result = with_trailing_slash(path);
            SDL_free(path);
        }
        return result;
    }();
    return base;
}

std::string current_dir() {
    std::string buffer(4096, '\0');
    if (::getcwd(buffer.data(), buffer.size()) == nullptr) return "./";
    buffer.resize(std::char_traits<char>::length(buffer.c_str()));
    return with_trailing_slash(buffer);
}

// Makes reads and writes on an open descriptor wait again.
bool clear_nonblock(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// Reads a whole regular file. On failure returns nullopt and stores an errno value in *error.
std::optional<std::string> read_all(const std::string& path, size_t max_bytes, int* error) {
    *error = 0;
    // Opened without blocking, so a FIFO or a device that waits for a peer is refused below instead of
    // holding the game up; the flag is cleared again once the file is known to be a regular one.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        *error = last_error();
        return std::nullopt;
    }
    std::optional<std::string> result;
    try {
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            *error = last_error();
        } else if (!S_ISREG(st.st_mode)) {
            *error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        } else if (!clear_nonblock(fd)) {
            *error = last_error();
        } else if (static_cast<unsigned long long>(st.st_size) > max_bytes) {
            *error = EFBIG;
        } else {
            // The size from fstat is only a hint: the file can grow while it is read.
            std::string data;
            data.reserve(static_cast<size_t>(st.st_size));
            char chunk[65536];
            for (;;) {
                ssize_t got = ::read(fd, chunk, sizeof(chunk));
                if (got < 0) {
                    if (errno == EINTR) continue;
                    *error = last_error();
                    break;
                }
                if (got == 0) break;
                if (data.size() + static_cast<size_t>(got) > max_bytes) {
                    *error = EFBIG;
                    break;
                }
                data.append(chunk, static_cast<size_t>(got));
            }
            if (*error == 0) result = std::move(data);
        }
    } catch (const std::bad_alloc&) {
        *error = ENOMEM;
        result.reset();
    }
    ::close(fd);
    return result;
}

}  // namespace

void set_user_data_dir(std::string dir) {
    std::lock_guard<std::mutex> lock(g_paths_mutex);
    g_user_dir_override = std::move(dir);
}

std::string user_data_dir() {
    std::string dir;
    {
        std::lock_guard<std::mutex> lock(g_paths_mutex);
        dir = g_user_dir_override;
        if (dir.empty()) dir = env_value("WENDLEBY_DATA_DIR");
        if (dir.empty()) dir = sdl_pref_path();
    }
    if (dir.empty() || !make_dirs(dir)) return {};
    return with_trailing_slash(std::move(dir));
}

std::string user_path(std::string_view file_name) {
    if (file_name.empty() || file_name == "." ||
        file_name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos ||
        file_name.find("..") != std::string_view::npos) {
        return {};
    }
    std::string dir = user_data_dir();
    if (dir.empty()) return {};
    return dir.append(file_name);
}

bool file_exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> read_text(const std::string& path, size_t max_bytes) {
    int error = 0;
    return read_all(path, max_bytes, &error);
}

int write_text(const std::string& path, std::string_view text) {
    errno = 0;
    // Opened without blocking and without truncating: a FIFO (with or without a reader) or a socket is
    // refused before anything waits on it; a regular file is emptied only once it is known to be one.
    // Character devices are written as before (their errors are reported).
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) {
        const int open_error = last_error();
        return open_error == ENXIO ? EINVAL : open_error;  // ENXIO: a FIFO nobody reads
    }
    {
        struct stat st {};
        int setup_error = 0;
        if (::fstat(fd, &st) != 0) {
            setup_error = last_error();
        } else if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
            setup_error = EINVAL;
        } else if (S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0) {
            setup_error = last_error();
        } else if (!clear_nonblock(fd)) {
            setup_error = last_error();
        }
        if (setup_error != 0) {
            ::close(fd);
            return setup_error;
        }
    }
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        const int fdopen_error = last_error();
        ::close(fd);
        return fdopen_error;
    }

    int error = 0;
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file) != text.size()) error = last_error();
    if (error == 0 && std::fflush(file) != 0) error = last_error();
    if (error == 0) {
        int fd = ::fileno(file);
        if (::fsync(fd) != 0) {
            // Pipes and character devices cannot be synced; only a regular file's fsync failure is a fault.
            int sync_error = last_error();
            struct stat st {};
            bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
            if (sync_error != EINVAL || regular) error = sync_error;
        }
    }
    errno = 0;
    if (std::fclose(file) != 0 && error == 0) error = last_error();
    return error;
}

int rename_file(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return last_error();

    // Make the new directory entry durable too; a failure here does not undo the rename.
    size_t slash = to.rfind('/');
    std::string dir = slash == std::string::npos ? std::string(".") : to.substr(0, slash == 0 ? 1 : slash);
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
    return 0;
}

int copy_file(const std::string& from, const std::string& to) {
    int error = 0;
    std::optional<std::string> data = read_all(from, std::string().max_size(), &error);
    if (!data) return error != 0 ? error : EIO;
    return write_text(to, *data);
}

int remove_file(const std::string& path) {
    return ::unlink(path.c_str()) == 0 ? 0 : last_error();
}

bool make_dirs(const std::string& dir) {
    if (dir.empty()) return false;
    if (is_directory(dir)) return true;
    // Create each missing component from the top down, like `mkdir -p`.
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = dir.find('/', pos + 1);
        std::string prefix = dir.substr(0, pos);
        if (prefix.empty() || prefix.back() == '/' || is_directory(prefix)) continue;
        if (::mkdir(prefix.c_str(), 0777) != 0 && !(errno == EEXIST && is_directory(prefix))) return false;
    }
    return is_directory(dir);
}

void set_resource_root(std::string dir) {
    std::lock_guard<std::mutex> lock(g_paths_mutex);
    g_resource_root_override = std::move(dir);
}

std::string resource_root() {
    {
        std::lock_guard<std::mutex> lock(g_paths_mutex);
        if (!g_resource_root_override.empty()) return with_trailing_slash(g_resource_root_override);
    }
    std::string from_env = env_value("WENDLEBY_RESOURCES");
    if (!from_env.empty()) return with_trailing_slash(std::move(from_env));
    const std::string& base = sdl_base_path();
    if (!base.empty() && is_directory(base + "assets")) return base;
    return current_dir();
}

std::string resource_path(std::string_view rel) {
    constexpr std::string_view kScheme = "res://";
    if (rel.substr(0, kScheme.size()) == kScheme) rel.remove_prefix(kScheme.size());
    return resource_root().append(rel);
}

bool resource_exists(std::string_view rel) {
    return file_exists(resource_path(rel));
}

}  // namespace wendleby::engine
