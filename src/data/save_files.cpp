// Save file names and the one write-then-rename step shared by the profile and the settings files.
#include "data/save_files.hpp"

#include <cerrno>

namespace wendleby {

const SaveFileOps& SaveFileOps::standard() {
    static const SaveFileOps ops;
    return ops;
}

std::string save_file_path(std::string_view name) {
    if (!name.empty() && name.front() == '/') return std::string(name);
    return engine::user_path(name);
}

int replace_file(const std::string& path, std::string_view text, const SaveFileOps& ops) {
    if (path.empty()) return EINVAL;
    const std::string tmp = path + ".tmp";
    int error = ops.write_text(tmp, text);
    if (error == 0) error = ops.rename_file(tmp, path);
    if (error != 0) (void)ops.remove_file(tmp);
    return error;
}

}  // namespace wendleby
