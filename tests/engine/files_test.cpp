/*
 * Exercises the file helpers against a real file system: reads and writes with errno results,
 * renames, copies, removal, folder creation, and the lookup of the data and resource folders.
 * Tests work in a scratch folder named after themselves and emptied at the start, so they do not
 * depend on earlier runs. The data folder override, the resource root, the environment and the
 * current directory are shared by the whole process, so a test that changes one puts it back or
 * clears it.
 */
#include "engine/files.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wendleby::engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A fresh, empty folder for the running test, inside the build tree's scratch output.
std::string scratch_dir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string dir =
        std::string(WENDLEBY_TEST_OUTPUT) + "/files/" + info->test_suite_name() + "." + info->name();
    // With an error code remove_all does not throw; what matters is that the folder can be made
    // afterwards.
    std::error_code ec;
    fs::remove_all(dir, ec);
    EXPECT_TRUE(make_dirs(dir));
    // Ends in a slash so that tests can append file names directly.
    return dir + "/";
}

// Sets or unsets an environment variable for one scope and restores the old value afterwards.
class ScopedEnv {
  public:
    // Only the pointer to the name is kept, so it must outlive the object; string literals do. The
    // old value is copied, since a later setenv may invalidate what getenv returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        // Null means unset, while "" sets the variable to an empty value; the tests rely on the
        // difference.
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Locals are destroyed in reverse order, so two guards on the same variable unwind to the
    // original value.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, at the wrong moment.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Files, WriteThenReadBackIsByteExact) {
    const std::string dir = scratch_dir();
    const std::string path = dir + "slot_1.sav";
    // The s suffix builds the string with its full length; a plain literal would end at the first
    // NUL. The stray bytes and the CR LF pair catch any text conversion.
    const std::string binary = "head\0\xff\xfe\r\n金币=1234\n\0tail"s;

    ASSERT_EQ(write_text(path, binary), 0);
    EXPECT_TRUE(file_exists(path));
    EXPECT_EQ(read_text(path), binary);

    // Writing again replaces the whole content, including when the new text is shorter or empty.
    ASSERT_EQ(write_text(path, "short"), 0);
    EXPECT_EQ(read_text(path), "short");
    ASSERT_EQ(write_text(path, ""), 0);
    EXPECT_EQ(read_text(path), "");
}

TEST(Files, ReadTextRejectsWhatItCannotReadWhole) {
    const std::string dir = scratch_dir();
    ASSERT_EQ(write_text(dir + "ten.txt", "0123456789"), 0);

    // The size limit is inclusive: ten bytes pass a limit of 10, and a limit of 9 gives no value
    // instead of the first nine bytes.
    EXPECT_EQ(read_text(dir + "ten.txt", 10), "0123456789");
    EXPECT_EQ(read_text(dir + "ten.txt", 9), std::nullopt);
    EXPECT_EQ(read_text(dir + "missing.txt"), std::nullopt);
    EXPECT_EQ(read_text(dir), std::nullopt);  // A directory.
    EXPECT_FALSE(file_exists(dir));
    EXPECT_FALSE(file_exists(dir + "missing.txt"));
}

TEST(Files, FailedWriteReportsErrnoAndLeavesTheOldFileAlone) {
    const std::string dir = scratch_dir();
    const std::string old_path = dir + "save.json";
    const std::string old_text = "{\"coins\":1234}";
    ASSERT_EQ(write_text(old_path, old_text), 0);
    ASSERT_TRUE(make_dirs(dir + "save.json.tmp"));  // The temporary name is taken by a directory.

    struct Case {
        std::string path;
        int error;
    };
    // The parent being a regular file fails for every user, root included.
    const std::vector<Case> cases = {
        {old_path + "/inner.json", ENOTDIR},
        {dir + "save.json.tmp", EISDIR},
        {dir + "no_such_dir/save.json", ENOENT},
    };
    // The old save is read again after each failure, so a write that damaged a neighbour would be
    // tied to its case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(write_text(c.path, "{\"coins\":0}"), c.error);
        EXPECT_EQ(read_text(old_path), old_text);
    }
    EXPECT_NE(rename_file(dir + "save.json.tmp", old_path), 0);  // A directory cannot replace the file.
    EXPECT_EQ(read_text(old_path), old_text);
}

TEST(Files, WriteToAFullDeviceReportsNoSpace) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    // Each write to /dev/full fails with ENOSPC. A single byte may sit in a buffer until the flush
    // or close, so the error must be picked up there as well; the 1 MiB text is meant to overflow
    // such a buffer earlier.
    EXPECT_EQ(write_text("/dev/full", "x"), ENOSPC);
    EXPECT_EQ(write_text("/dev/full", std::string(1 << 20, 'x')), ENOSPC);
}

TEST(Files, RenameReplacesAnExistingTarget) {
    const std::string dir = scratch_dir();
    const std::string target = dir + "save.json";
    ASSERT_EQ(write_text(target, "old"), 0);
    ASSERT_EQ(write_text(target + ".tmp", "new"), 0);

    EXPECT_EQ(rename_file(target + ".tmp", target), 0);
    EXPECT_EQ(read_text(target), "new");
    EXPECT_FALSE(file_exists(target + ".tmp"));

    // The first rename used up the source, so the second has nothing to move and must leave the
    // target as it is.
    EXPECT_EQ(rename_file(target + ".tmp", target), ENOENT);
    EXPECT_EQ(read_text(target), "new");
}

TEST(Files, CopyDuplicatesAndAMissingSourceTouchesNothing) {
    const std::string dir = scratch_dir();
    const std::string content = "存档\0data"s;
    ASSERT_EQ(write_text(dir + "a.sav", content), 0);
    ASSERT_EQ(write_text(dir + "b.sav", "keep me"), 0);

    EXPECT_EQ(copy_file(dir + "a.sav", dir + "backup.sav"), 0);
    EXPECT_EQ(read_text(dir + "backup.sav"), content);
    EXPECT_EQ(read_text(dir + "a.sav"), content);

    EXPECT_EQ(copy_file(dir + "missing.sav", dir + "b.sav"), ENOENT);
    EXPECT_EQ(read_text(dir + "b.sav"), "keep me");
    // Here b.sav is a regular file used as a folder in the path, so the destination cannot be
    // opened.
    EXPECT_EQ(copy_file(dir + "a.sav", dir + "b.sav/x"), ENOTDIR);
}

TEST(Files, RemoveReportsAMissingFile) {
    const std::string dir = scratch_dir();
    ASSERT_EQ(write_text(dir + "old.sav", "x"), 0);
    EXPECT_EQ(remove_file(dir + "old.sav"), 0);
    EXPECT_FALSE(file_exists(dir + "old.sav"));
    EXPECT_EQ(remove_file(dir + "old.sav"), ENOENT);
}

TEST(Files, MakeDirsCreatesParentsAndFailsUnderAFile) {
    const std::string dir = scratch_dir();
    EXPECT_TRUE(make_dirs(dir + "a/b/c/"));
    EXPECT_TRUE(fs::is_directory(dir + "a/b/c"));
    EXPECT_TRUE(make_dirs(dir + "a/b/c"));  // Already there.

    ASSERT_EQ(write_text(dir + "plain", "x"), 0);
    // An existing path counts as success only when it is a folder.
    EXPECT_FALSE(make_dirs(dir + "plain"));
    EXPECT_FALSE(make_dirs(dir + "plain/sub"));
    EXPECT_FALSE(make_dirs(""));
}

TEST(Files, UserDataDirPrefersOverrideThenEnvironmentThenSdl) {
    const std::string dir = scratch_dir();
    // Keeps SDL's own choice of folder inside the scratch directory too, so the fallback below
    // does not write to the real home.
    ScopedEnv xdg("XDG_DATA_HOME", (dir + "xdg").c_str());
    ScopedEnv env("WENDLEBY_DATA_DIR", (dir + "env/nested").c_str());

    set_user_data_dir(dir + "override");
    EXPECT_EQ(user_data_dir(), dir + "override/");
    EXPECT_TRUE(fs::is_directory(dir + "override"));

    // An empty override means none, which lets the environment variable take over.
    set_user_data_dir("");
    EXPECT_EQ(user_data_dir(), dir + "env/nested/");
    EXPECT_TRUE(fs::is_directory(dir + "env/nested"));

    // An empty variable counts as not set, so the lookup moves on to SDL. This guard hides the
    // outer one until the end of the test.
    ScopedEnv empty_env("WENDLEBY_DATA_DIR", "");
    const std::string from_sdl = user_data_dir();
    EXPECT_EQ(from_sdl.rfind(dir + "xdg/", 0), 0u) << from_sdl;
    EXPECT_TRUE(from_sdl.ends_with("Wendleby/wendleby/")) << from_sdl;
    EXPECT_TRUE(fs::is_directory(from_sdl));

    // A configured directory that cannot be created gives "", never some other folder.
    ASSERT_EQ(write_text(dir + "plain", "x"), 0);
    // The parent is a regular file, so the folder cannot be made, and user_path has to pass the
    // failure on instead of returning a bare relative name.
    set_user_data_dir(dir + "plain/saves");
    EXPECT_EQ(user_data_dir(), "");
    EXPECT_EQ(user_path("slot_1.json"), "");
    // The override outlives the test, so it is cleared for whichever test runs next.
    set_user_data_dir("");
}

TEST(Files, UserPathStaysInsideTheDataDirectory) {
    const std::string dir = scratch_dir();
    set_user_data_dir(dir + "data");

    // Names must be a single plain component. Any ".." is refused, even inside "x..y", and so is
    // an embedded NUL, which would cut the path short in a C call.
    const std::vector<std::string> rejected = {
        "", ".", "..", "../x", "a/b", "/etc/passwd", "a\\b", "x..y", "a\0b"s,
    };
    for (const std::string& name : rejected) {
        SCOPED_TRACE(name);
        EXPECT_EQ(user_path(name), "");
    }
    EXPECT_EQ(user_path("slot_1.json"), dir + "data/slot_1.json");
    EXPECT_EQ(user_path("设置.cfg"), dir + "data/设置.cfg");
    // A leading dot alone is fine; only "." and names containing ".." are refused.
    EXPECT_EQ(user_path(".settings"), dir + "data/.settings");
    set_user_data_dir("");
}

TEST(Files, ResourcePathsResolveAgainstTheRoot) {
    const std::string dir = scratch_dir();
    ASSERT_TRUE(make_dirs(dir + "game/assets/ui"));
    ASSERT_EQ(write_text(dir + "game/assets/ui/cursor_pixel.png", "png"), 0);

    set_resource_root(dir + "game");
    EXPECT_EQ(resource_root(), dir + "game/");
    EXPECT_EQ(resource_path("assets/ui/cursor_pixel.png"), dir + "game/assets/ui/cursor_pixel.png");
    EXPECT_EQ(resource_path("res://assets/ui/cursor_pixel.png"), dir + "game/assets/ui/cursor_pixel.png");
    EXPECT_TRUE(resource_exists("res://assets/ui/cursor_pixel.png"));
    EXPECT_FALSE(resource_exists("assets/ui/missing.png"));
    EXPECT_FALSE(resource_exists("assets/ui"));  // A folder is not a resource file.

    // With the explicit root cleared the variable decides, and its folder is returned although it
    // was not created.
    set_resource_root("");
    ScopedEnv env("WENDLEBY_RESOURCES", (dir + "elsewhere").c_str());
    EXPECT_EQ(resource_root(), dir + "elsewhere/");
}

TEST(Files, ResourceRootFallsBackToTheCurrentDirectory) {
    const std::string dir = scratch_dir();
    ASSERT_TRUE(make_dirs(dir + "assets"));
    set_resource_root("");
    ScopedEnv env("WENDLEBY_RESOURCES", nullptr);

    // The current directory belongs to the whole process. It is restored before any check, because
    // a failed ASSERT would return early and leave later tests in the scratch folder.
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    const std::string root = resource_root();
    fs::current_path(before);

    std::string base;
    // SDL may return null here, and a returned string belongs to the caller.
    if (char* path = SDL_GetBasePath()) {
        base = path;
        SDL_free(path);
    }
    // The executable's folder wins only when it holds assets/ itself.
    if (!base.empty() && fs::is_directory(base + "assets")) {
        EXPECT_EQ(root, base);
    } else {
        ASSERT_FALSE(root.empty());
        EXPECT_EQ(root.back(), '/');
        // Compares the folders themselves, so a relative path or a symbolic link to the same place
        // also passes.
        EXPECT_TRUE(fs::equivalent(root, dir)) << root;
    }
}

}  // namespace
}  // namespace wendleby::engine
