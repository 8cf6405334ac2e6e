/*
 * Turns an installation record into text and back, and names the file for it. Each line holds a
 * kind, a blank and an escaped value. Reading is all or nothing: one bad line refuses the whole
 * text.
 */
#include "installer/app/installation_record.h"

#include <cstdio>
#include <utility>

namespace pivdor::installer {
namespace {

// Line breaks must not appear in a value, as they end the line. Backslashes are doubled so that
// C:\new is written C:\\new and does not come back with a line break in it.
std::string Escaped(const std::string& value) {
  std::string out;
  for (char c : value) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> Unescaped(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      out += value[i];
      continue;
    }
    // Steps on to the escaped character; a backslash at the very end has none.
    if (++i == value.size()) return std::nullopt;
    if (value[i] == '\\') {
      out += '\\';
    } else if (value[i] == 'n') {
      out += '\n';
    } else {
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace

std::string FormatInstallationRecord(const InstallationRecord& record) {
  std::string text = "destination " + Escaped(record.destination) + "\n";
  const std::pair<const char*, const std::vector<std::string>*> kinds[] = {
      {"file", &record.files},
      {"settings", &record.settings},
      {"shared", &record.shared},
      {"group", &record.groups}};
  for (const auto& [kind, values] : kinds) {
    for (const std::string& value : *values)
      text += std::string(kind) + " " + Escaped(value) + "\n";
  }
  return text;
}

std::optional<InstallationRecord> ParseInstallationRecord(std::string_view text) {
  InstallationRecord record;
  bool destination = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // cut short
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    // Only the first blank separates, so values may contain blanks themselves.
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const std::string_view kind = line.substr(0, blank);
    auto value = Unescaped(line.substr(blank + 1));
    // Since empty values are refused, a record written without a destination cannot be read back.
    if (!value || value->empty()) return std::nullopt;
    // A second destination line matches no branch and ends in the refusal below.
    if (kind == "destination" && !destination) {
      record.destination = std::move(*value);
      destination = true;
    } else if (kind == "file") {
      record.files.push_back(std::move(*value));
    } else if (kind == "settings") {
      record.settings.push_back(std::move(*value));
    } else if (kind == "shared") {
      record.shared.push_back(std::move(*value));
    } else if (kind == "group") {
      record.groups.push_back(std::move(*value));
    } else {
      return std::nullopt;
    }
  }
  if (!destination) return std::nullopt;
  return record;
}

std::filesystem::path InstallationRecordFolder(const std::filesystem::path& dataHome) {
  return dataHome / "pivdor" / "installations";
}

std::filesystem::path InstallationRecordFile(const std::filesystem::path& folder,
                                             const std::string& destination) {
  // A 32-bit FNV-1a hash over the bytes, wrapping on overflow. The name depends on the exact
  // spelling, so C:\X and c:\x lead to different files.
  std::uint32_t hash = 2166136261u;
  for (char c : destination) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  char name[24];
  std::snprintf(name, sizeof name, "%08x.lst", hash);
  return folder / name;
}

}  // namespace pivdor::installer
