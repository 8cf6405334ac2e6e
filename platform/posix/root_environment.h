#pragma once
// Running as root, the environment may still be a user's (`sudo -E`): the
// variables that make Qt, GTK, Mesa or iconv load code from a folder they
// name are removed before any of them starts.
#include <span>
#include <string_view>

namespace pivdor {

// The variables that name folders code is loaded from.
std::span<const std::string_view> CodeLoadingVariables();

// Removes them when the effective user is root; nothing otherwise. Before
// any thread starts (it changes the environment).
void ClearCodeLoadingVariablesForRoot();

}  // namespace pivdor
