#pragma once
// Profile (INI) files as the program keeps its settings in them: section
// headers in brackets, "key=value" lines, ";" comments.
//
// Matching: section and key names without regard to case, blanks trimmed
// around names and values, a line split at its first "=", one pair of outer
// quotes stripped from a value; comment lines are kept and never match. The
// first of duplicate keys wins; a section that appears twice is searched in
// file order. Lines before the first header belong to no section.
//
// Writing: an existing line is rewritten in place (keeping the spelling of its
// key), every other line is kept as it was, a new key goes after the last
// non-blank line of its section, a new section at the end of the file; lines
// end in CR LF and the value is written exactly as given.
//
// Lines end at CR LF, LF or a lone CR: files edited on any system read alike.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/atomic_file.h"

namespace pivdor {

// The buffer the program reads values through: 254 characters of a value
// come back at most.
inline constexpr std::size_t kProfileBufferSize = 255;

// A settings file is a few kilobytes; one far beyond that is not one, and is
// treated as unreadable rather than loaded into memory line by line.
inline constexpr std::size_t kMaxProfileFileBytes = 1024 * 1024;

struct ProfileEntry {
  std::string section;
  std::string key;
  std::string value;
};

class ProfileFile {
 public:
  // Any bytes at all: a truncated or binary file parses into lines like
  // any other.
  static ProfileFile Parse(std::string_view text);

  // The whole value (no length cut), or nothing when the key is absent.
  std::optional<std::string> find(std::string_view section, std::string_view key) const;

  // As ReadIniString reads it: empty text when the key is absent, at most
  // kProfileBufferSize - 1 characters.
  std::string value(std::string_view section, std::string_view key) const;

  // False, and nothing changes, when the names cannot be written (empty, or
  // holding a line break, "=" in a key or "]" in a section). A value is cut at
  // a line break: one value can never become several lines.
  bool set(std::string_view section, std::string_view key, std::string_view value);

  // The lines that set() of each entry in this order would leave, in one
  // pass over the lines; entries set() would refuse are skipped.
  void setAll(const std::vector<ProfileEntry>& entries);

  // The file's bytes, every line ended by CR LF.
  std::string text() const;

 private:
  enum class Kind : std::uint8_t { Other, Section, Key };
  // Offsets into text_, so that a line costs a few bytes more than its
  // text. A rewritten line's new text is appended to text_.
  struct Line {
    std::uint32_t begin = 0;
    std::uint32_t size = 0;
    std::uint32_t nameBegin = 0;  // trimmed section or key name
    std::uint32_t nameSize = 0;
    Kind kind = Kind::Other;
  };
  struct Change;

  std::string_view textOf(const Line& line) const { return {text_.data() + line.begin, line.size}; }
  std::string_view nameOf(const Line& line) const {
    return {text_.data() + line.nameBegin, line.nameSize};
  }
  Line classify(std::uint32_t begin, std::uint32_t size, bool first_line) const;
  Line append(std::string_view text, Kind kind, std::size_t name_size);
  void apply(const std::vector<Change>& changes);

  std::string text_;
  std::vector<Line> lines_;
};

struct ProfileRead {
  enum class Status {
    Read,
    Missing,     // no such file: writing may create it
    Unreadable,  // there, but not readable as a file: never overwrite it
  };
  Status status = Status::Missing;
  ProfileFile file;
};

// A file larger than kMaxProfileFileBytes is Unreadable.
ProfileRead ReadProfileFile(const std::filesystem::path& path);
WriteOutcome WriteProfileFile(const std::filesystem::path& path, const ProfileFile& file,
                              FileMode mode);

// The value, or `default_value` when the key, its section or the file is
// missing; at most buffer_size - 1 characters.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view default_value, std::size_t buffer_size,
                                    const std::filesystem::path& file);

// Creates the file, section or key as needed. Each call reads and replaces
// the whole file; to write many keys at once use ProfileFile directly.
WriteOutcome WritePrivateProfileString(std::string_view section, std::string_view key,
                                       std::string_view value, const std::filesystem::path& file,
                                       FileMode mode = FileMode::Keep);

// The value, or empty text when the key, the section or the file is missing;
// at most 254 characters.
std::string ReadIniString(std::string_view section, std::string_view key,
                          const std::filesystem::path& file);

}  // namespace pivdor
