/*
 * Checks that dots, doubled slashes and trailing slashes vanish from a path.
 */
#include "core/full_path.h"

#include <gtest/gtest.h>

namespace pivdor {
namespace {

namespace fs = std::filesystem;

TEST(FullPath, OneSpellingPerPlace) {
  // The root keeps its slash, having no relative part to shorten.
  const std::pair<fs::path, fs::path> cases[] = {
      {"/a/./b/", "/a/b"},
      {"/a/b/../c", "/a/c"},
      {"/a//b", "/a/b"},
      {"/", "/"},
      {"x/y/", fs::current_path() / "x/y"},
  };
  for (const auto& [path, full] : cases) EXPECT_EQ(FullPath(path), full) << path;
}

}  // namespace
}  // namespace pivdor
