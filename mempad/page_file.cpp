#include "mempad/page_file.h"

#include "core/file_lookup.h"
#include "core/read_log_lines.h"

namespace pivdor {
namespace {

// Far above any entry (13 + 60 characters), low enough that a stray huge
// file cannot exhaust memory.
constexpr std::size_t kMaxLineBytes = 64u << 10;

}  // namespace

std::string PageFileName(int page) { return "pivdorp" + std::to_string(page) + ".PBK"; }

std::filesystem::path PageFilePath(const std::filesystem::path& dir, int page) {
  return FindFileNoCase(dir, PageFileName(page));
}

PageRead ReadPageFile(const std::filesystem::path& file) {
  LogReadLimits limits;
  limits.maxLines = kPageFileLines;
  limits.maxLineBytes = kMaxLineBytes;
  limits.maxBytes = kMaxLineBytes * kPageFileLines;
  const LogReadResult read = ReadLogLines(file, limits);

  PageRead page;
  switch (read.end) {
    case LogReadEnd::NotFound:
      page.status = PageRead::Status::Missing;
      return page;
    case LogReadEnd::Failed:
    case LogReadEnd::Replaced:  // only for appends
      page.status = PageRead::Status::Unreadable;
      return page;
    case LogReadEnd::ListFull:
      // More than 41 lines is fine; more bytes than 41 lines of the limit
      // before the 41st is not a page this program wrote, and saving over
      // it would lose it.
      if (read.lines.size() < static_cast<std::size_t>(kPageFileLines)) {
        page.status = PageRead::Status::Unreadable;
        return page;
      }
      break;
    case LogReadEnd::Complete:
      break;
  }
  if (!read.lines.cutLines().empty()) {
    // A line over the limit (the reader keeps only its start) is not a page
    // this program wrote either.
    page.status = PageRead::Status::Unreadable;
    return page;
  }
  page.status = PageRead::Status::Read;
  if (read.lines.empty()) return page;
  page.minimizeOnDial = read.lines[0] != "0";
  for (std::size_t i = 1; i < read.lines.size() && i <= static_cast<std::size_t>(kPadCells); ++i) {
    page.entries[i - 1] = std::string(read.lines[i]);
  }
  return page;
}

std::string PageFileText(bool minimizeOnDial, const PadEntries& entries) {
  std::string text = minimizeOnDial ? "1\r\n" : "0\r\n";
  for (const std::string& entry : entries) {
    text += entry;
    text += "\r\n";
  }
  return text;
}

WriteOutcome WritePageFile(const std::filesystem::path& file, bool minimizeOnDial,
                           const PadEntries& entries) {
  return WriteFileAtomically(file, PageFileText(minimizeOnDial, entries), FileMode::Keep);
}

}  // namespace pivdor
