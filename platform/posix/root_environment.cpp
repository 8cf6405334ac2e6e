/*
 * Holds one fixed list of variable names, which callers can read and which is removed from the
 * environment when the effective user is root.
 */
#include "platform/posix/root_environment.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace pivdor {
namespace {

constexpr std::string_view kVariables[] = {
    "QT_PLUGIN_PATH",     "QT_QPA_PLATFORM_PLUGIN_PATH",
    "QML2_IMPORT_PATH",   "QML_IMPORT_PATH",
    "GTK_PATH",           "GTK_MODULES",
    "GTK3_MODULES",       "GTK_IM_MODULE_FILE",
    "GIO_EXTRA_MODULES",  "GDK_PIXBUF_MODULE_FILE",
    "LIBGL_DRIVERS_PATH", "GCONV_PATH",
    "LD_LIBRARY_PATH",    "LD_PRELOAD",
};

}  // namespace

std::span<const std::string_view> CodeLoadingVariables() { return kVariables; }

void ClearCodeLoadingVariablesForRoot() {
  if (::geteuid() != 0) return;
  // unsetenv needs a terminated string, which a string_view does not promise, hence the copy.
  // Removing an unset name does nothing.
  for (const std::string_view name : kVariables) ::unsetenv(std::string(name).c_str());
}

}  // namespace pivdor
