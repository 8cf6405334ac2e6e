#include "platform/controls/control_loader.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>

#include "core/file_lookup.h"
#include "core/profile_file.h"
#include "core/system_directory.h"
#include "core/trusted_path.h"
#include "platform/controls/elf_segments.h"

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
    if (std::filesystem::is_regular_file(FindFileNoCase(dir, kControlLibraries[0].file), ec)) {
      return dir;
    }
  }
  return candidates.empty() ? std::filesystem::path() : candidates.back();
}

ControlLibraries::~ControlLibraries() {
  for (void* handle : handles_) ::dlclose(handle);
}

namespace {

std::string Intro(const ControlLibrarySpec& library, const std::filesystem::path& file) {
  return std::string("The control library ") + library.file + " (" + file.string() + ") ";
}

std::string Damaged(const std::string& intro, const std::string& why) {
  return intro + "is damaged and could not be loaded: " + why + ". Please re-run Setup.";
}

}  // namespace

CheckedControlLibrary OpenControlLibrary(const std::filesystem::path& dir,
                                         const ControlLibrarySpec& library) {
  CheckedControlLibrary checked;
  const std::filesystem::path file = FindFileNoCase(dir, library.file);
  const std::string intro = Intro(library, file);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    checked.error = intro + "is missing. Please re-run Setup.";
    return checked;
  }
  const PathTrust trust = CheckTrustedPath(file);
  if (!trust.trusted()) {
    checked.error = intro + "was not loaded: " + trust.reason() +
                    ", who could have put code in it. Please re-run Setup.";
    return checked;
  }
  // The real path, just checked: a link there now was put in meanwhile.
  FileDescriptor fd(::open(trust.where.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  struct stat st {};
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || !IsTrustedEntry(st)) {
    checked.error = intro + "was not loaded: it changed while it was checked. Please re-run Setup.";
    return checked;
  }
  if (const auto problem = ElfSegmentsProblem(fd.get())) {
    checked.error = Damaged(intro, *problem);
    return checked;
  }
  checked.fd = std::move(fd);
  return checked;
}

bool ControlLibraries::load(const std::filesystem::path& dir) {
  for (const auto& library : kControlLibraries) {
    CheckedControlLibrary checked = OpenControlLibrary(dir, library);
    if (!checked.fd.valid()) {
      error_ = checked.error;
      return false;
    }
    const std::string intro = Intro(library, FindFileNoCase(dir, library.file));
    const std::string opened = "/proc/self/fd/" + std::to_string(checked.fd.get());
    files_.push_back(std::move(checked.fd));
    void* handle = ::dlopen(opened.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* why = ::dlerror();
      error_ = Damaged(intro, why ? why : "unknown error");
      return false;
    }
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
