/*
 * Reads, edits and writes INI text while keeping comments, blank lines and unknown lines in place.
 * Parse() cuts the text into line records that hold offsets into text_, and find() scans those
 * records. apply() never edits old bytes: it appends new text to text_ and points a record at it,
 * so the order of lines_ alone decides what text() writes out. The free functions at the end load
 * the file anew on each call, and a write goes through find-or-insert on the loaded copy before
 * the whole file is replaced.
 */
#include "core/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "core/text_codec.h"
#include "core/trim_spaces.h"

namespace pivdor {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) { return TrimAny(s, kBlanks); }

// Takes off one matching pair only; a lone quote or two different quotes stay part of the value.
std::string_view StripQuotes(std::string_view s) {
  if (s.size() >= 2 && s.front() == s.back() && (s.front() == '"' || s.front() == '\'')) {
    return s.substr(1, s.size() - 2);
  }
  return s;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

std::string_view CutAtLineBreak(std::string_view s) { return s.substr(0, s.find_first_of("\r\n")); }

// Needs a line with "=" and splits at the first one. Blanks are trimmed before the quotes come
// off, so `key = " a "` keeps the blanks inside its quotes.
std::string ValueOf(std::string_view line) {
  const auto eq = line.find('=');
  return std::string(StripQuotes(Trim(line.substr(eq + 1))));
}

// Refuses names that classify() would read back as something else: key "a=b" would return as key
// "a", a leading ";" would make a comment, and "]" would end the section's name early. Both names
// must be trimmed already.
bool Writable(std::string_view section, std::string_view key) {
  return !section.empty() && !key.empty() && !HasLineBreak(section) && !HasLineBreak(key) &&
         section.find(']') == std::string_view::npos && key.find('=') == std::string_view::npos &&
         key.front() != ';' && key.front() != '[';
}

// Section and key folded into one exact-match name; "]" cannot be in a
// section's name.
std::string FoldedKey(std::string_view section, std::string_view key) {
  std::string folded = UpperCase1252(section);
  folded += ']';
  folded += UpperCase1252(key);
  return folded;
}

}  // namespace

// Holds views into the caller's strings, which must outlive the call to apply().
struct ProfileFile::Change {
  std::string_view section;  // trimmed, writable
  std::string_view key;
  std::string_view value;  // cut at its line break
};

ProfileFile::Line ProfileFile::classify(std::uint32_t begin, std::uint32_t size,
                                        bool first_line) const {
  Line line{begin, size, begin, 0, Kind::Other};
  std::string_view body(text_.data() + begin, size);
  // The mark is skipped only for classifying, as it would hide a "[" behind it; the line's text
  // still includes it.
  if (first_line && body.starts_with(kUtf8Bom)) body.remove_prefix(kUtf8Bom.size());
  body = Trim(body);
  if (body.empty() || body.front() == ';') return line;
  std::string_view name;
  if (body.front() == '[') {
    body.remove_prefix(1);
    line.kind = Kind::Section;
    // Without a "]" the rest of the line is the name, so "[Ports" opens section Ports; text after
    // a "]" is ignored.
    name = Trim(body.substr(0, body.find(']')));
  } else {
    const auto eq = body.find('=');
    // A line with no "=" or no name before it stays Other: it is written back but never found as a
    // key.
    if (eq == std::string_view::npos) return line;
    name = Trim(body.substr(0, eq));
    if (name.empty()) return line;
    line.kind = Kind::Key;
  }
  if (!name.empty()) {
    // The name is a view into text_, so the pointer difference is its offset. Offsets stay right
    // when text_ later grows and its bytes move.
    line.nameBegin = static_cast<std::uint32_t>(name.data() - text_.data());
    line.nameSize = static_cast<std::uint32_t>(name.size());
  }
  return line;
}

// Only adds the bytes and describes them; the caller must place the returned record in lines_. The
// text has to begin with the name, or with "[" and the name for a section.
ProfileFile::Line ProfileFile::append(std::string_view text, Kind kind, std::size_t name_size) {
  // A section's name follows its "[".
  const std::size_t name_offset = kind == Kind::Section ? 1 : 0;
  Line line;
  line.begin = static_cast<std::uint32_t>(text_.size());
  line.size = static_cast<std::uint32_t>(text.size());
  line.nameBegin = static_cast<std::uint32_t>(line.begin + name_offset);
  line.nameSize = static_cast<std::uint32_t>(name_size);
  line.kind = kind;
  text_ += text;
  return line;
}

ProfileFile ProfileFile::Parse(std::string_view text) {
  ProfileFile file;
  // Offsets are 32-bit; a file read from disk is far smaller.
  if (text.size() > UINT32_MAX / 2) text = text.substr(0, UINT32_MAX / 2);
  file.text_.assign(text);
  const std::string& all = file.text_;
  file.lines_.reserve(static_cast<std::size_t>(std::count(all.begin(), all.end(), '\n')) + 1);
  std::size_t at = 0;
  while (at < all.size()) {
    // A plain scan: find_first_of tests each byte against the set in turn.
    std::size_t stop = at;
    while (stop < all.size() && all[stop] != '\r' && all[stop] != '\n') ++stop;
    file.lines_.push_back(file.classify(static_cast<std::uint32_t>(at),
                                        static_cast<std::uint32_t>(stop - at),
                                        file.lines_.empty()));
    at = stop + 1;
    // "\r\n" counts as one break and a lone "\r" or "\n" as one each. A break at the very end adds
    // no empty line: "a\r\n" is a single line.
    if (stop < all.size() && all[stop] == '\r' && at < all.size() && all[at] == '\n') ++at;
  }
  return file;
}

std::optional<std::string> ProfileFile::find(std::string_view section, std::string_view key) const {
  section = Trim(section);
  key = Trim(key);
  // Set anew at each header, so a section that appears twice is searched in both places and the
  // first matching key wins. Keys above the first header are never matched.
  bool inside = false;
  for (const Line& line : lines_) {
    if (line.kind == Kind::Section) {
      inside = EqualNoCase1252(nameOf(line), section);
    } else if (inside && line.kind == Kind::Key && EqualNoCase1252(nameOf(line), key)) {
      return ValueOf(textOf(line));
    }
  }
  return std::nullopt;
}

// A missing key and an empty value both read as empty here; find() tells them apart.
std::string ProfileFile::value(std::string_view section, std::string_view key) const {
  std::string value = find(section, key).value_or("");
  if (value.size() > kProfileBufferSize - 1) value.resize(kProfileBufferSize - 1);
  return value;
}

bool ProfileFile::set(std::string_view section, std::string_view key, std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  if (!Writable(section, key)) return false;
  // A value with a line break is cut there rather than refused, since its second half would become
  // a line of its own.
  apply({Change{section, key, CutAtLineBreak(value)}});
  return true;
}

void ProfileFile::setAll(const std::vector<ProfileEntry>& entries) {
  std::vector<Change> changes;
  changes.reserve(entries.size());
  for (const ProfileEntry& e : entries) {
    const std::string_view section = Trim(e.section);
    const std::string_view key = Trim(e.key);
    // An entry with an unusable name is dropped without notice and the others still go in, unlike
    // set(), which reports it.
    if (Writable(section, key)) changes.push_back({section, key, CutAtLineBreak(e.value)});
  }
  apply(changes);
}

// Where each change goes is found in one pass over the lines; then existing
// lines are rewritten in place and new ones are placed where set() one by
// one would have put them.
void ProfileFile::apply(const std::vector<Change>& changes) {
  if (changes.empty()) return;
  struct Section {
    bool seen = false;                 // in the file, or added by an earlier change
    std::size_t insertAt = 0;          // before this old line (lines_.size(): at the end)
    std::optional<std::size_t> added;  // index into addedSections
  };
  std::unordered_map<std::string, Section> sections;
  std::unordered_map<std::string, std::size_t> keys;  // folded key -> old line
  // Only names that occur in the changes are entered, so the pass below can skip all other
  // sections. SIZE_MAX means that no old line holds the key.
  for (const Change& c : changes) {
    sections.try_emplace(UpperCase1252(c.section));
    keys.try_emplace(FoldedKey(c.section, c.key), SIZE_MAX);
  }

  Section* inside = nullptr;
  std::string insideName;
  bool first = false;  // inside the first header of that name
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.kind == Kind::Section) {
      insideName = UpperCase1252(nameOf(line));
      const auto it = sections.find(insideName);
      inside = it == sections.end() ? nullptr : &it->second;
      // Existing keys are looked for under every header of the name, but new keys go under the
      // first one only.
      first = inside && !inside->seen;
      if (first) {
        inside->seen = true;
        inside->insertAt = i + 1;
      }
      continue;
    }
    if (!inside) continue;
    if (line.kind == Kind::Key) {
      std::string folded = insideName;
      folded += ']';
      folded += UpperCase1252(nameOf(line));
      const auto it = keys.find(folded);
      // The first of duplicate keys is the one rewritten, as it is the one find() returns.
      if (it != keys.end() && it->second == SIZE_MAX) it->second = i;
    }
    if (first && !Trim(textOf(line)).empty()) inside->insertAt = i + 1;
  }

  // New lines, by where they go.
  struct Added {
    std::string text;
    std::size_t nameSize;
  };
  std::vector<Added> added;
  std::unordered_map<std::size_t, std::vector<std::size_t>> insertions;  // old line -> added
  struct AddedSection {
    std::string header;
    std::size_t nameSize;
    std::vector<std::size_t> lines;  // added
  };
  std::vector<AddedSection> addedSections;
  std::unordered_map<std::string, std::size_t> addedKeys;  // folded key -> added

  for (const Change& c : changes) {
    std::string text;
    text.reserve(c.key.size() + 1 + c.value.size());
    const std::string folded = FoldedKey(c.section, c.key);
    if (const auto old = keys.find(folded); old->second != SIZE_MAX) {
      Line& line = lines_[old->second];
      // The name is copied out before append() grows text_, which may move the bytes it views. The
      // file's spelling of the key is kept, while blanks around "=" and old quotes are not.
      text.assign(nameOf(line));
      text += '=';
      text += c.value;
      line = append(text, Kind::Key, line.nameSize);
      continue;
    }
    // A later change to a key that is itself new replaces its value, so the key is not added
    // twice; the spelling of the first change stays.
    if (const auto again = addedKeys.find(folded); again != addedKeys.end()) {
      Added& line = added[again->second];
      text.assign(line.text, 0, line.nameSize);
      text += '=';
      text += c.value;
      line.text = std::move(text);
      continue;
    }
    text.assign(c.key);
    text += '=';
    text += c.value;
    addedKeys.emplace(folded, added.size());
    added.push_back({std::move(text), c.key.size()});
    Section& section = sections[UpperCase1252(c.section)];
    // Marked as seen at once, so further changes for this section join the same new header.
    if (!section.seen) {
      section.seen = true;
      section.added = addedSections.size();
      addedSections.push_back({"[" + std::string(c.section) + "]", c.section.size(), {}});
    }
    if (section.added) {
      addedSections[*section.added].lines.push_back(added.size() - 1);
    } else {
      // Keys for the same place keep the order of the changes.
      insertions[section.insertAt].push_back(added.size() - 1);
    }
  }
  // Rewritten lines are already in lines_, so without new ones there is nothing to rebuild.
  if (added.empty()) return;

  std::vector<Line> lines;
  lines.reserve(lines_.size() + added.size() + addedSections.size());
  auto insertBefore = [&](std::size_t at) {
    const auto it = insertions.find(at);
    if (it == insertions.end()) return;
    for (std::size_t a : it->second) {
      lines.push_back(append(added[a].text, Kind::Key, added[a].nameSize));
    }
  };
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    insertBefore(i);
    lines.push_back(lines_[i]);
  }
  // Places keys whose section runs to the end of the file, an index the loop does not reach.
  insertBefore(lines_.size());
  for (const AddedSection& section : addedSections) {
    lines.push_back(append(section.header, Kind::Section, section.nameSize));
    for (std::size_t a : section.lines) {
      lines.push_back(append(added[a].text, Kind::Key, added[a].nameSize));
    }
  }
  lines_ = std::move(lines);
}

// Every line ends in "\r\n" whatever break it was read with, the last one included.
std::string ProfileFile::text() const {
  std::size_t size = 0;
  for (const Line& line : lines_) size += line.size + 2;
  std::string out;
  out.reserve(size);
  for (const Line& line : lines_) {
    out += textOf(line);
    out += "\r\n";
  }
  return out;
}

ProfileRead ReadProfileFile(const std::filesystem::path& path) {
  ProfileRead result;
  // O_NONBLOCK: a pipe in the file's place must fail, not wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result.status =
        errno == ENOENT ? ProfileRead::Status::Missing : ProfileRead::Status::Unreadable;
    return result;
  }
  struct stat st {};
  std::string bytes;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            static_cast<std::uintmax_t>(st.st_size) <= kMaxProfileFileBytes;
  if (ok) bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[8192];
  while (ok) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // An interrupted read is tried again; any other error ends the loop and makes the file
      // unreadable.
      ok = errno == EINTR;
      continue;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
    ok = bytes.size() <= kMaxProfileFileBytes;  // it may grow while read
  }
  ::close(fd);
  if (!ok) {
    result.status = ProfileRead::Status::Unreadable;
    return result;
  }
  result.status = ProfileRead::Status::Read;
  result.file = ProfileFile::Parse(bytes);
  return result;
}

WriteOutcome WriteProfileFile(const std::filesystem::path& path, const ProfileFile& file,
                              FileMode mode) {
  return WriteFileAtomically(path, file.text(), mode);
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view default_value, std::size_t buffer_size,
                                    const std::filesystem::path& file) {
  // Also keeps buffer_size - 1 below from wrapping round.
  if (buffer_size == 0) return {};
  std::string value(default_value);
  const ProfileRead read = ReadProfileFile(file);
  if (read.status == ProfileRead::Status::Read) {
    // The default stands in only for a missing key or file; a key with an empty value gives an
    // empty result.
    if (auto found = read.file.find(section, key)) value = std::move(*found);
  }
  if (value.size() > buffer_size - 1) value.resize(buffer_size - 1);
  return value;
}

WriteOutcome WritePrivateProfileString(std::string_view section, std::string_view key,
                                       std::string_view value, const std::filesystem::path& file,
                                       FileMode mode) {
  ProfileRead read = ReadProfileFile(file);
  // A missing file starts out empty and is created, but an unreadable one stops here, or its
  // contents would be replaced by this one key.
  if (read.status == ProfileRead::Status::Unreadable) return WriteOutcome::Failed;
  if (!read.file.set(section, key, value)) return WriteOutcome::Failed;
  return WriteProfileFile(file, read.file, mode);
}

std::string ReadIniString(std::string_view section, std::string_view key,
                          const std::filesystem::path& file) {
  // The status is not looked at: a file that cannot be read has no lines, so the result is empty.
  return ReadProfileFile(file).file.value(section, key);
}

}  // namespace pivdor
