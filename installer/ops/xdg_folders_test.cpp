/*
 * Checks which folder UserFolder picks as the environment and the folders' permissions change. The
 * one test starts with folders that are accepted, then loosens them step by step, so each
 * expectation relies on the changes before it. The later steps need root and are left out for
 * other users.
 */
#include "installer/ops/xdg_folders.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/temp_dir_fixture.h"

namespace pivdor::installer {
namespace {

namespace fs = std::filesystem;
using pivdor::testing::TempDir;

// Sets an environment variable for one scope, then restores its old value, or unsets it when there
// was none. Nested objects for the same variable undo each other in reverse order.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // Copied into a string, because the setenv that follows may invalidate the pointer getenv
    // gave.
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

// sudo -E leaves root with a user's XDG_* folders: root's menu files then
// go to root's own defaults, never into another user's menus.
TEST(UserFolder, RootPassesOverFoldersAnotherUserCanChange) {
  TempDir temp;
  const fs::path home = temp / "home";
  const fs::path shared = temp / "shared";
  fs::create_directories(home);
  fs::create_directories(shared);
  const ScopedEnv homeVar("HOME", home.string());
  const ScopedEnv data("XDG_DATA_HOME", shared.string());
  EXPECT_EQ(UserFolder("XDG_DATA_HOME", ".local/share"), shared);
  {
    const ScopedEnv relative("XDG_DATA_HOME", "relative/share");
    EXPECT_EQ(UserFolder("XDG_DATA_HOME", ".local/share"), home / ".local/share");
  }
  ::chmod(shared.c_str(), 0777);
  if (::geteuid() != 0) {
    EXPECT_EQ(UserFolder("XDG_DATA_HOME", ".local/share"), shared) << "the user's own choice";
    return;
  }
  EXPECT_EQ(UserFolder("XDG_DATA_HOME", ".local/share"), home / ".local/share");
  // With HOME failing the check as well, only the user database is left to name root's home.
  ASSERT_EQ(::chown(home.c_str(), 65534, 65534), 0);  // the home of that user, too
  const passwd* root = ::getpwuid(0);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(UserFolder("XDG_DATA_HOME", ".local/share"), fs::path(root->pw_dir) / ".local/share");
}

}  // namespace
}  // namespace pivdor::installer
