/*
 * Finds the directory of the control libraries, loads them and hands out the description each one
 * returns. ControlLibraryDirectory picks the directory; load() then takes the libraries in table
 * order and stops at the first failure, leaving its message in error_. The handles stay open for
 * the life of the object, and info() searches the descriptions that passed the checks.
 */
#include "platform/controls/control_loader.h"

#include <dlfcn.h>

#include <cstring>

#include "core/file_lookup.h"
#include "core/profile_file.h"
#include "core/system_directory.h"

namespace pivdor {

std::filesystem::path ControlLibraryDirectory(
    const std::filesystem::path& settingsFile,
    const std::vector<std::filesystem::path>& candidates) {
  const ProfileRead read = ReadProfileFile(settingsFile);
  if (read.status == ProfileRead::Status::Read) {
    if (const auto dir = read.file.find(kSetupSection, kSystemDirectoryKey); dir && !dir->empty()) {
      return *dir;
    }
  }
  for (const auto& dir : candidates) {
    std::error_code ec;
    // Only the first library of the table is looked for; a directory lacking one of the others is
    // still chosen, and load() reports it.
    if (std::filesystem::is_regular_file(FindFileNoCase(dir, kControlLibraries[0].file), ec)) {
      return dir;
    }
  }
  return candidates.empty() ? std::filesystem::path() : candidates.back();
}

ControlLibraries::~ControlLibraries() {
  for (void* handle : handles_) ::dlclose(handle);
}

bool ControlLibraries::load(const std::filesystem::path& dir) {
  for (const auto& library : kControlLibraries) {
    const std::filesystem::path file = FindFileNoCase(dir, library.file);
    const std::string intro =
        std::string("The control library ") + library.file + " (" + file.string() + ") ";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      error_ = intro + "is missing. Please re-run Setup.";
      return false;
    }
    // RTLD_NOW resolves the functions at once, so an unresolved one fails here with a message and
    // not at its first call.
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* why = ::dlerror();
      error_ = intro + "is damaged and could not be loaded: " + (why ? why : "unknown error") +
               ". Please re-run Setup.";
      return false;
    }
    // Kept before the checks below, so the destructor closes a rejected library too.
    handles_.push_back(handle);
    auto entry =
        reinterpret_cast<ControlLibraryEntryFunction>(::dlsym(handle, kControlLibraryEntry));
    const ControlLibraryInfo* info = entry != nullptr ? entry() : nullptr;
    if (info == nullptr || info->abi != kControlLibraryAbi || info->kind != library.kind ||
        info->name == nullptr || std::strcmp(info->name, library.file) != 0) {
      error_ = intro + "is not a Pivdor Pro control library of this version. Please re-run Setup.";
      return false;
    }
    infos_.push_back(info);
  }
  return true;
}

const ControlLibraryInfo* ControlLibraries::info(ControlKind kind) const {
  for (const auto* info : infos_) {
    if (info->kind == kind) return info;
  }
  return nullptr;
}

}  // namespace pivdor
