// A call log with any bytes in it: its lines are the file's lines, whatever
// the line ends, a line too long is held as its start ending in "..." and
// says where the whole of it is in the file, the list stops at its limits
// with the lines before intact,
// every line gives edit fields that read back as they were joined, and a
// file read in two goes (the second taking only what was appended) gives
// the lines of one read.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/read_log_lines.h"
#include "log/log_line_fields.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor;
using pivdor::fuzz::FuzzInput;

namespace {

// The lines as a reader of the file would take them: CR LF, CR or LF ends one.
std::vector<std::string> Lines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string current;
  bool open = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      lines.push_back(std::move(current));
      current.clear();
      open = false;
    } else {
      current += c;
      open = true;
    }
  }
  if (open) lines.push_back(std::move(current));
  return lines;
}

// One scratch directory for the whole run, removed at exit.
const std::filesystem::path& LogFile() {
  static const std::filesystem::path* file = [] {
    std::string dir = (std::filesystem::temp_directory_path() / "pivdor-fuzz-XXXXXX").string();
    if (::mkdtemp(dir.data()) == nullptr) std::abort();
    auto* path = new std::filesystem::path(std::filesystem::path(dir) / "pivdorpr.log");
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(LogFile().parent_path(), ignored);
    });
    return path;
  }();
  return *file;
}

void CheckFields(const std::string& line) {
  const StatusFields status = StatusFieldsOf(line);
  FUZZ_CHECK(status.number.size() + status.recipient.size() <= line.size());
  const EditFields fields = EditFieldsOf(line);
  const std::string joined = JoinEditFields(fields);
  FUZZ_CHECK(joined.size() == kEditedLineLength);
  // An entry edited and saved shows the same fields when opened again.
  const EditFields again = EditFieldsOf(joined);
  for (std::size_t i = 0; i < kEditFieldCount; ++i) {
    std::string expected = fields[i].substr(0, kEditFieldLengths[i]);
    expected.resize(kEditFieldLengths[i], ' ');
    FUZZ_CHECK(again[i] == expected);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  // Small limits, so that the fuzzer reaches every one of them.
  const std::uint8_t choice = in.byte();
  const std::uint8_t cut = in.byte();
  LogReadLimits limits;
  if (choice & 0x80) {
    limits.maxLines = (choice & 7) + 1;
    limits.maxLineBytes = ((choice >> 3) & 7) * 8 + 1;
    limits.maxBytes = limits.maxLineBytes * ((choice & 3) + 1);
  }
  const std::string bytes = in.rest();
  {
    std::ofstream out(LogFile(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  const LogReadResult read = ReadLogLines(LogFile(), limits);
  const std::vector<std::string> expected = Lines(bytes);

  FUZZ_CHECK(read.end == LogReadEnd::Complete || read.end == LogReadEnd::ListFull);
  FUZZ_CHECK(read.lines.size() <= limits.maxLines);
  std::size_t total = 0;
  for (std::size_t i = 0; i < read.lines.size(); ++i) {
    FUZZ_CHECK(i < expected.size());
    if (const std::optional<CutLine> cut = read.lines.cut(i)) {
      FUZZ_CHECK(expected[i].size() > limits.maxLineBytes);
      FUZZ_CHECK(cut->offset + cut->length <= bytes.size());
      FUZZ_CHECK(bytes.substr(cut->offset, cut->length) == expected[i]);
      FUZZ_CHECK(read.lines[i].size() == limits.maxLineBytes);
      const std::size_t mark = std::min<std::size_t>(3, limits.maxLineBytes);
      FUZZ_CHECK(read.lines[i].substr(0, limits.maxLineBytes - mark) ==
                 std::string_view(expected[i]).substr(0, limits.maxLineBytes - mark));
    } else {
      FUZZ_CHECK(read.lines[i] == expected[i]);
    }
    FUZZ_CHECK(read.lines[i].size() <= limits.maxLineBytes);
    total += read.lines[i].size();
    CheckFields(std::string(read.lines[i]));
  }
  FUZZ_CHECK(total <= limits.maxBytes);
  if (read.end == LogReadEnd::Complete) {
    const std::size_t at = bytes.empty() ? 0 : cut % (bytes.size() + 1);
    {
      std::ofstream out(LogFile(), std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(at));
    }
    LogReadResult first = ReadLogLines(LogFile(), limits);
    FUZZ_CHECK(first.end == LogReadEnd::Complete);
    {
      std::ofstream out(LogFile(), std::ios::binary | std::ios::app);
      out.write(bytes.data() + at, static_cast<std::streamsize>(bytes.size() - at));
    }
    const LogReadEnd second = ReadAppendedLogLines(LogFile(), first.lines, first.position, limits);
    FUZZ_CHECK(second == LogReadEnd::Complete);
    FUZZ_CHECK(first.lines.copies() == read.lines.copies());
    FUZZ_CHECK(first.lines.cutLines().size() == read.lines.cutLines().size());
    for (std::size_t i = 0; i < read.lines.cutLines().size(); ++i) {
      FUZZ_CHECK(first.lines.cutLines()[i].offset == read.lines.cutLines()[i].offset);
      FUZZ_CHECK(first.lines.cutLines()[i].length == read.lines.cutLines()[i].length);
    }
  }
  if (read.end == LogReadEnd::Complete) {
    FUZZ_CHECK(read.lines.size() == expected.size());
  } else {
    // The list is full only when the file holds more than the limits allow,
    // a cut line counted at its held length.
    std::size_t all = 0;
    for (const auto& line : expected) all += std::min(line.size(), limits.maxLineBytes);
    FUZZ_CHECK(expected.size() > limits.maxLines || all > limits.maxBytes);
  }
  return 0;
}
