#include "core/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "core/text_codec.h"
#include "core/trim_spaces.h"

namespace pivdor {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) { return TrimAny(s, kBlanks); }

std::string_view StripQuotes(std::string_view s) {
  if (s.size() >= 2 && s.front() == s.back() && (s.front() == '"' || s.front() == '\'')) {
    return s.substr(1, s.size() - 2);
  }
  return s;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

std::string_view CutAtLineBreak(std::string_view s) { return s.substr(0, s.find_first_of("\r\n")); }

std::string ValueOf(std::string_view line) {
  const auto eq = line.find('=');
  return std::string(StripQuotes(Trim(line.substr(eq + 1))));
}

}  // namespace

ProfileFile::Line ProfileFile::Classify(std::string text, bool first_line) {
  Line line{std::move(text), Kind::Other, {}};
  std::string_view body = line.text;
  if (first_line && body.starts_with(kUtf8Bom)) body.remove_prefix(kUtf8Bom.size());
  body = Trim(body);
  if (body.empty() || body.front() == ';') return line;
  if (body.front() == '[') {
    body.remove_prefix(1);
    line.kind = Kind::Section;
    line.name = Trim(body.substr(0, body.find(']')));
    return line;
  }
  const auto eq = body.find('=');
  if (eq == std::string_view::npos) return line;
  const std::string_view key = Trim(body.substr(0, eq));
  if (key.empty()) return line;
  line.kind = Kind::Key;
  line.name = key;
  return line;
}

ProfileFile ProfileFile::Parse(std::string_view text) {
  ProfileFile file;
  while (!text.empty()) {
    const auto lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    text = lf == std::string_view::npos ? std::string_view{} : text.substr(lf + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    file.lines_.push_back(Classify(std::string(line), file.lines_.empty()));
  }
  return file;
}

std::optional<std::string> ProfileFile::find(std::string_view section, std::string_view key) const {
  section = Trim(section);
  key = Trim(key);
  bool inside = false;
  for (const Line& line : lines_) {
    if (line.kind == Kind::Section) {
      inside = EqualNoCase1252(line.name, section);
    } else if (inside && line.kind == Kind::Key && EqualNoCase1252(line.name, key)) {
      return ValueOf(line.text);
    }
  }
  return std::nullopt;
}

std::string ProfileFile::value(std::string_view section, std::string_view key) const {
  std::string value = find(section, key).value_or("");
  if (value.size() > kProfileBufferSize - 1) value.resize(kProfileBufferSize - 1);
  return value;
}

bool ProfileFile::set(std::string_view section, std::string_view key, std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  if (section.empty() || key.empty() || HasLineBreak(section) || HasLineBreak(key) ||
      section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos ||
      key.front() == ';' || key.front() == '[') {
    return false;
  }
  value = CutAtLineBreak(value);

  bool inside = false;
  int matches = 0;  // only the first of duplicate sections takes new keys
  std::optional<std::size_t> insert_at;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    Line& line = lines_[i];
    if (line.kind == Kind::Section) {
      inside = EqualNoCase1252(line.name, section);
      if (inside && ++matches == 1) insert_at = i + 1;
      continue;
    }
    if (!inside) continue;
    if (line.kind == Kind::Key && EqualNoCase1252(line.name, key)) {
      line.text = line.name + "=" + std::string(value);
      return true;
    }
    if (matches == 1 && !Trim(line.text).empty()) insert_at = i + 1;
  }

  Line entry{std::string(key) + "=" + std::string(value), Kind::Key, std::string(key)};
  if (insert_at) {
    lines_.insert(lines_.begin() + static_cast<long>(*insert_at), std::move(entry));
  } else {
    lines_.push_back(Line{"[" + std::string(section) + "]", Kind::Section, std::string(section)});
    lines_.push_back(std::move(entry));
  }
  return true;
}

std::string ProfileFile::text() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.text;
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
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  char buffer[8192];
  while (ok) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      ok = errno == EINTR;
      continue;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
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
  if (buffer_size == 0) return {};
  std::string value(default_value);
  const ProfileRead read = ReadProfileFile(file);
  if (read.status == ProfileRead::Status::Read) {
    if (auto found = read.file.find(section, key)) value = std::move(*found);
  }
  if (value.size() > buffer_size - 1) value.resize(buffer_size - 1);
  return value;
}

WriteOutcome WritePrivateProfileString(std::string_view section, std::string_view key,
                                       std::string_view value, const std::filesystem::path& file,
                                       FileMode mode) {
  ProfileRead read = ReadProfileFile(file);
  if (read.status == ProfileRead::Status::Unreadable) return WriteOutcome::Failed;
  if (!read.file.set(section, key, value)) return WriteOutcome::Failed;
  return WriteProfileFile(file, read.file, mode);
}

std::string ReadIniString(std::string_view section, std::string_view key,
                          const std::filesystem::path& file) {
  return ReadProfileFile(file).file.value(section, key);
}

}  // namespace pivdor
