/*
 * Compares the size of an open file with the furthest byte its ELF headers refer to. The fixed
 * header is checked first, since the table positions and counts come from it; the program headers
 * are then read and each segment's end raises the same running maximum. A file smaller than that
 * maximum is reported as cut short, while offsets that overflow count as damage.
 */
#include "platform/controls/elf_segments.h"

#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pivdor {
namespace {

// pread may return fewer bytes than asked, so the loop goes on from where it stopped. Reaching the
// end of the file early counts as failure.
bool ReadAt(int fd, void* into, std::size_t size, std::uint64_t offset) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, static_cast<char*>(into) + done, size - done,
                              static_cast<off_t>(offset + done));
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// `offset` + `length` within `size`, without overflowing.
bool Within(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
  return offset <= size && length <= size - offset;
}

std::string CutShort(std::uint64_t size, std::uint64_t needed) {
  return "it is cut short (" + std::to_string(size) + " of the " + std::to_string(needed) +
         " bytes its header names)";
}

}  // namespace

std::optional<std::string> ElfSegmentsProblem(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return "it is not a regular file";
  const auto size = static_cast<std::uint64_t>(st.st_size);
  ElfW(Ehdr) header{};
  if (size < sizeof header || !ReadAt(fd, &header, sizeof header, 0) ||
      std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
    return "it is not a shared library";
  }
  if (header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) ||
      header.e_type != ET_DYN || header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phnum == 0) {
    return "it is not a shared library of this system";
  }
  std::uint64_t needed = 0;
  const auto need = [&needed](std::uint64_t offset, std::uint64_t length) {
    if (offset + length < offset) return false;
    needed = std::max(needed, offset + length);
    return true;
  };
  // Both factors are small, the count having only 16 bits, so the product cannot overflow.
  const std::uint64_t table = std::uint64_t{header.e_phnum} * sizeof(ElfW(Phdr));
  if (!need(header.e_phoff, table)) return "its header is damaged";
  // An offset of 0 means there is no section table. It often lies at the very end of a library,
  // where it reveals even one lost byte.
  if (header.e_shoff != 0 &&
      !need(header.e_shoff, std::uint64_t{header.e_shnum} * header.e_shentsize)) {
    return "its header is damaged";
  }
  // The table must be inside the file before it is read. Segments are not known yet, so the size
  // reported here covers the two tables only.
  if (!Within(header.e_phoff, table, size)) return CutShort(size, needed);
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  if (!ReadAt(fd, segments.data(), table, header.e_phoff)) return "it could not be read";
  for (const auto& segment : segments) {
    // A segment with no bytes in the file, such as one of zeroed data, needs nothing from it, so
    // its offset is ignored.
    if (segment.p_filesz != 0 && !need(segment.p_offset, segment.p_filesz))
      return "its header is damaged";
  }
  if (needed > size) return CutShort(size, needed);
  return std::nullopt;
}

}  // namespace pivdor
