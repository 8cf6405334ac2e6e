/*
 * Finds the directory of the control libraries, checks each file through an open descriptor and
 * later loads it from that same descriptor. check() has to come before use(): it fills libraries_,
 * which use() and info() search by kind. Nothing in a library runs during the checks; its code
 * first runs at dlopen in use(). A library that fails to load keeps its message, and later uses
 * repeat it without another try.
 */
#include "platform/controls/control_loader.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <cstring>

#include "core/file_lookup.h"
#include "core/profile_file.h"
#include "core/system_directory.h"
#include "core/trusted_path.h"
#include "core/version_block.h"
#include "platform/controls/elf_segments.h"

namespace pivdor {

std::filesystem::path ControlLibraryDirectory(
    const std::filesystem::path& settingsFile,
    const std::vector<std::filesystem::path>& candidates) {
  const ProfileRead read = ReadProfileFile(settingsFile);
  if (read.status == ProfileRead::Status::Read) {
    // A recorded directory is returned without looking inside, so a library missing there is
    // reported under that path.
    if (const auto dir = read.file.find(kSetupSection, kSystemDirectoryKey); dir && !dir->empty()) {
      return *dir;
    }
  }
  for (const auto& dir : candidates) {
    std::error_code ec;
    // Looks for the first library, PIVDOR3D.VBX, alone; if another is missing, check() finds out.
    // With the error code, a directory that cannot be read counts as not holding it instead of
    // throwing.
    if (std::filesystem::is_regular_file(FindFileNoCase(dir, kControlLibraries[0].file), ec)) {
      return dir;
    }
  }
  return candidates.empty() ? std::filesystem::path() : candidates.back();
}

// Runs before the members are destroyed, so each descriptor is still open when its library is
// closed.
ControlLibraries::~ControlLibraries() {
  for (auto& library : libraries_) {
    if (library.handle != nullptr) ::dlclose(library.handle);
  }
}

namespace {

std::string Intro(const KnownControlLibrary& library, const std::filesystem::path& file) {
  return std::string("The control library ") + library.file + " (" + file.string() + ") ";
}

std::string Damaged(const std::string& intro, const std::string& why) {
  return intro + "is damaged and could not be loaded: " + why + ". Please re-run Setup.";
}

std::string Foreign(const std::string& intro) {
  return intro + "is not a Pivdor Pro control library of this version. Please re-run Setup.";
}

// The version block our build gives every library: its name and this
// version, read from the open file without running any of it.
bool NamesItselfAndThisVersion(int fd, const KnownControlLibrary& library) {
  struct stat st {};
  // mmap refuses a length of zero, so an empty file ends here.
  if (::fstat(fd, &st) != 0 || st.st_size <= 0) return false;
  const auto size = static_cast<std::size_t>(st.st_size);
  void* bytes = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (bytes == MAP_FAILED) return false;
  bool named = false;
  if (const auto found = FindVersionBlock({static_cast<const char*>(bytes), size})) {
    if (const auto block = ParseVersionBlock(*found)) {
      for (const auto& table : block->tables) {
        // Other language tables are passed over; a file without the U.S. English one fails.
        if (table.key != kUsEnglishTableKey) continue;
        const auto value = [&table](std::string_view name) -> std::string_view {
          for (const auto& [key, text] : table.entries) {
            if (key == name) return text;
          }
          return {};
        };
        // Both values must match exactly, including case, although the file itself is found
        // without regard to case. A missing value reads as empty and does not match.
        named = value("OriginalFilename") == library.file && value("FileVersion") == PIVDOR_VERSION;
      }
    }
  }
  ::munmap(bytes, size);
  return named;
}

}  // namespace

CheckedControlLibrary OpenControlLibrary(const std::filesystem::path& dir,
                                         const KnownControlLibrary& library) {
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
  // Type and owner are asked of the descriptor, so the answer is about the file that was opened,
  // whatever its name points to now. O_NONBLOCK keeps the open from waiting on a pipe, which
  // S_ISREG then turns away.
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || !IsTrustedEntry(st)) {
    checked.error = intro + "was not loaded: it changed while it was checked. Please re-run Setup.";
    return checked;
  }
  // Comes before any loading: touching a mapped page past the end of a shortened file kills the
  // process with SIGBUS instead of giving an error.
  if (const auto problem = ElfSegmentsProblem(fd.get())) {
    checked.error = Damaged(intro, *problem);
    return checked;
  }
  if (!NamesItselfAndThisVersion(fd.get(), library)) {
    checked.error = Foreign(intro);
    return checked;
  }
  // Set on this path alone, so a valid descriptor is what tells the caller that all checks passed.
  checked.fd = std::move(fd);
  return checked;
}

bool ControlLibraries::check(const std::filesystem::path& dir) {
  for (const auto& known : kControlLibraries) {
    CheckedControlLibrary checked = OpenControlLibrary(dir, known);
    if (!checked.fd.valid()) {
      error_ = checked.error;
      return false;
    }
    Library library;
    // Points into the constant table, which outlives this object.
    library.known = &known;
    library.file = FindFileNoCase(dir, known.file);
    library.fd = std::move(checked.fd);
    libraries_.push_back(std::move(library));
  }
  return true;
}

// The pointer is into libraries_ and holds only until check() appends to it.
ControlLibraries::Library* ControlLibraries::find(ControlKind kind) {
  for (auto& library : libraries_) {
    if (library.known->kind == kind) return &library;
  }
  return nullptr;
}

const ControlLibraryInfo* ControlLibraries::use(ControlKind kind) {
  Library* library = find(kind);
  // error_ is left as it was here.
  if (library == nullptr) return nullptr;  // not checked
  if (library->info != nullptr) return library->info;
  if (!library->error.empty()) {
    error_ = library->error;
    return nullptr;
  }
  const std::string intro = Intro(*library->known, library->file);
  // With descriptor 7 this is "/proc/self/fd/7", which leads to the open file and not to whatever
  // now has its name.
  const std::string opened = "/proc/self/fd/" + std::to_string(library->fd.get());
  // RTLD_NOW makes an unresolved function fail here, with a message, and not at its first call.
  // RTLD_LOCAL keeps the libraries' symbols apart, as all export the same entry name.
  library->handle = ::dlopen(opened.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library->handle == nullptr) {
    const char* why = ::dlerror();
    error_ = library->error = Damaged(intro, why ? why : "unknown error");
    return nullptr;
  }
  auto entry =
      reinterpret_cast<ControlLibraryEntryFunction>(::dlsym(library->handle, kControlLibraryEntry));
  const ControlLibraryInfo* info = entry != nullptr ? entry() : nullptr;
  // The abi is compared first because the fields after it have this layout only when it matches,
  // and the null test has to precede strcmp.
  if (info == nullptr || info->abi != kControlLibraryAbi || info->kind != library->known->kind ||
      info->name == nullptr || std::strcmp(info->name, library->known->file) != 0) {
    // The handle stays set, so the destructor closes the rejected library.
    error_ = library->error = Foreign(intro);
    return nullptr;
  }
  library->info = info;
  return info;
}

bool ControlLibraries::load(const std::filesystem::path& dir) {
  if (!check(dir)) return false;
  for (const auto& known : kControlLibraries) {
    if (use(known.kind) == nullptr) return false;
  }
  return true;
}

const ControlLibraryInfo* ControlLibraries::info(ControlKind kind) const {
  for (const auto& library : libraries_) {
    if (library.known->kind == kind) return library.info;
  }
  return nullptr;
}

}  // namespace pivdor
