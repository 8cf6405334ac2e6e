/*
 * Checks SzddCompress and SzddExpand against each other and against Debian's mscompress and
 * msexpand, then checks that the streamed form gives the same answers as the one in memory. Sample
 * makes repeatable input from a seed, and Streamed feeds a byte string through the read and write
 * callbacks. WithLength changes the header's length while leaving the data alone, which gives the
 * cases that must be refused. The tests that run Debian's tools fail when those are not installed.
 */
#include "installer/ops/szdd.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "tests/support/temp_dir_fixture.h"

namespace pivdor::installer {
namespace {

namespace fs = std::filesystem;
using pivdor::testing::ReadBytes;
using pivdor::testing::TempDir;
using pivdor::testing::WriteBytes;

// Text with repeats, runs and noise: every kind of item the format has.
std::string Sample(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  const std::string words[] = {"PIVDOR ", "dial ", "\r\n", "    ", "ATDT", "\0\0\0\0"};
  std::string out;
  while (out.size() < size) {
    const unsigned pick = random() % 8;
    if (pick < 6) {
      out += words[pick];
    } else {
      out += static_cast<char>(random());
    }
  }
  // Cuts the last word short where needed, so that the size is exact; the cases one byte either
  // side of the window depend on it.
  out.resize(size);
  return out;
}

// A real binary of a few megabytes: this test program and the libraries it
// was linked from are close to hand.
std::string SomeBinary() {
  // The running program's own file, so the bytes differ from build to build, unlike those of
  // Sample.
  std::string bytes = ReadBytes("/proc/self/exe");
  while (bytes.size() < 3'000'000) bytes += ReadBytes("/proc/self/exe");
  return bytes;
}

void RequireDebianTools() {
  if (std::system("command -v mscompress >/dev/null && command -v msexpand >/dev/null") != 0) {
    FAIL() << "mscompress and msexpand are needed (Debian's mscompress package: "
              "bash scripts/deps.sh --test)";
  }
}

std::string DebianExpand(const TempDir& temp, std::string_view compressed) {
  WriteBytes(temp / "in.szdd", compressed);
  const std::string command =
      "msexpand < '" + (temp / "in.szdd").string() + "' > '" + (temp / "out").string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  return ReadBytes(temp / "out");
}

std::string DebianCompress(const TempDir& temp, std::string_view bytes) {
  // Without this, a run that wrote nothing could pass off the previous file's output as its own.
  fs::remove(temp / "file.bin_");
  WriteBytes(temp / "file.bin", bytes);
  const std::string command = "mscompress '" + (temp / "file.bin").string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  return ReadBytes(temp / "file.bin_");
}

TEST(Szdd, RoundTripsBothWaysAgainstDebiansTools) {
  RequireDebianTools();
  TempDir temp;
  // 4095 to 4097 bytes lie around the window's size of 4096, and 16 is the smallest size at which
  // mscompress's output must expand to the input.
  const std::pair<std::string, std::string> files[] = {
      {"empty", ""},
      {"one byte", "x"},
      {"4095 bytes", Sample(4095, 1)},
      {"4096 bytes", Sample(4096, 2)},
      {"4097 bytes", Sample(4097, 3)},
      {"16 bytes", Sample(16, 7)},
      {"one run", std::string(70000, 'A')},
      {"blanks", std::string(9000, ' ')},
      {"a binary", SomeBinary()},
  };
  for (const auto& [name, bytes] : files) {
    const std::string ours = SzddCompress(bytes, 'E');
    const SzddResult back = SzddExpand(ours);
    ASSERT_EQ(back.status, SzddStatus::Expanded) << name;
    EXPECT_TRUE(back.bytes == bytes) << name;
    EXPECT_EQ(back.missingChar, 'E');
    EXPECT_TRUE(DebianExpand(temp, ours) == bytes) << name << ": msexpand reads ours";

    // mscompress writes wrong data for files under 16 bytes (an empty file
    // gets a stray literal, which is a padded file to us); there our reading
    // must still agree with msexpand's wherever we accept the file.
    const std::string theirs = DebianCompress(temp, bytes);
    const SzddResult read = SzddExpand(theirs);
    if (bytes.size() >= 16) {
      ASSERT_EQ(read.status, SzddStatus::Expanded) << name << ": ours reads mscompress";
      EXPECT_TRUE(read.bytes == bytes) << name;
    } else if (read.status == SzddStatus::Expanded) {
      EXPECT_EQ(read.bytes, DebianExpand(temp, theirs)) << name;
    }
  }
}

TEST(Szdd, CompressesWhatRepeats) {
  const std::string text = Sample(200000, 4);
  EXPECT_LT(SzddCompress(text, 'T').size(), text.size() * 3 / 4);
  // A full group of matches turns 17 bytes into 8 * 18 = 144, so 100000 bytes need about 11800 at
  // best; the limit of 12500 leaves little room for matches shorter than 18.
  EXPECT_LT(SzddCompress(std::string(100000, 'A'), 'T').size(), 100000u / 8);
}

TEST(Szdd, TheWindowStartsAsBlanks) {
  RequireDebianTools();
  TempDir temp;
  // One match of 5 at position 0: before the first byte, so five blanks;
  // then a literal and a match of the last 3 bytes (position 4080 + 3).
  std::string file(kSzddMagic);
  // The size is given because the bytes contain zeros, at which a plain C string would end. The
  // length field reads 9: five blanks, one literal and three copied bytes.
  file += std::string("A\0\x09\0\0\0", 6);
  // Control byte 02 reads, lowest bit first, match, literal, match. The bytes 00 02 are position 0
  // and length 2 + 3 = 5. F3 F0 is position 0xFF3 = 4083 and length 3; with 6 bytes written, the
  // distance is 6 + 4080 - 4083 = 3, so it copies two blanks and the x.
  file += std::string(
      "\x02\x00\x02"
      "x"
      "\xF3\xF0",
      6);
  const SzddResult result = SzddExpand(file);
  ASSERT_EQ(result.status, SzddStatus::Expanded);
  EXPECT_EQ(result.bytes, "     x  x");
  EXPECT_EQ(DebianExpand(temp, file), "     x  x");
}

// Needs a file of at least 14 bytes. The lowest byte goes first: 10001 is 0x2711 and is stored as
// 11 27 00 00.
std::string WithLength(std::string file, std::uint32_t length) {
  for (int i = 0; i < 4; ++i) file[10 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  return file;
}

struct StreamedOut {
  SzddStatus status;
  std::string bytes;
  char missingChar;
};

// Expanded through the streamed form, the source handing out `piece` bytes
// at a time.
StreamedOut Streamed(std::string_view file, std::size_t piece) {
  std::string out;
  const auto read = [&](char* buffer, std::size_t size) -> std::optional<std::size_t> {
    // Once `file` is used up this gives 0, which the expander takes as the end of the source.
    const std::size_t n = std::min({size, piece, file.size()});
    std::memcpy(buffer, file.data(), n);
    file.remove_prefix(n);
    return n;
  };
  const auto write = [&](std::string_view bytes) {
    out += bytes;
    return true;
  };
  const SzddStreamResult result = SzddExpandStream(read, write);
  // The bytes are returned whatever the status, so they mean something only after Expanded.
  return {result.status, out, result.missingChar};
}

TEST(Szdd, StreamedExpansionAgreesWhateverThePieces) {
  const std::string files[] = {SomeBinary(), Sample(300000, 8), std::string(200000, ' ')};
  for (const std::string& bytes : files) {
    const std::string packed = SzddCompress(bytes, 'L');
    // With pieces of 1 or 13 bytes the 14-byte header takes several reads, and so does gathering
    // the 17 bytes of a whole group. 65536 is the size of the expander's input buffer.
    for (const std::size_t piece :
         {std::size_t{1}, std::size_t{13}, std::size_t{65536}, packed.size()}) {
      const StreamedOut out = Streamed(packed, piece);
      ASSERT_EQ(out.status, SzddStatus::Expanded) << bytes.size() << " in pieces of " << piece;
      EXPECT_TRUE(out.bytes == bytes) << bytes.size() << " in pieces of " << piece;
      EXPECT_EQ(out.missingChar, 'L');
    }
  }
}

TEST(Szdd, StreamedExpansionStopsAtAFailedReadOrWrite) {
  const std::string packed = SzddCompress(Sample(300000, 9), 'X');
  std::size_t reads = 0;
  const auto failingRead = [&](char* buffer, std::size_t size) -> std::optional<std::size_t> {
    // The first call fills the header and the second brings at most 100 bytes of data. The third
    // comes when fewer than 17 of those are left, and fails.
    if (++reads > 2) return std::nullopt;
    const std::size_t n = std::min<std::size_t>(size, 100);
    std::memcpy(buffer, packed.data() + (reads - 1) * 100, n);
    return n;
  };
  EXPECT_EQ(SzddExpandStream(failingRead, [](std::string_view) { return true; }).status,
            SzddStatus::Unreadable);

  std::string_view rest = packed;
  const auto read = [&](char* buffer, std::size_t size) -> std::optional<std::size_t> {
    const std::size_t n = std::min(size, rest.size());
    std::memcpy(buffer, rest.data(), n);
    rest.remove_prefix(n);
    return n;
  };
  std::size_t writes = 0;
  // Accepts the first piece and refuses the second. The 300000 bytes are handed on in pieces of
  // little more than 64 KiB, so a second one does come before the end.
  EXPECT_EQ(SzddExpandStream(read, [&](std::string_view) { return ++writes < 2; }).status,
            SzddStatus::Unwritten);
  EXPECT_EQ(writes, 2u) << "nothing more is written once the destination refused";
}

TEST(Szdd, RefusesWhatDoesNotExpandToItsLength) {
  const std::string bytes = Sample(10000, 5);
  const std::string good = SzddCompress(bytes, 'X');
  std::mt19937 random(6);
  std::string noise(5000, '\0');
  for (auto& c : noise) c = static_cast<char>(random());
  std::string modeB = good;
  // The magic is still right, so IsSzdd accepts this file; it is the expanders that turn down the
  // mode.
  modeB[8] = 'B';

  // The header alone, 14 bytes, is a valid start with no data, hence Truncated, while 13 bytes are
  // no header at all. For 0xFFFFFFFF, a ninth of the length is far more than the data, so
  // SzddExpand refuses before it sizes its output; the streamed form finds the shortage only when
  // the data ends.
  const std::pair<std::string, SzddStatus> cases[] = {
      {"", SzddStatus::NotSzdd},
      {noise, SzddStatus::NotSzdd},
      {good.substr(0, 13), SzddStatus::NotSzdd},
      {modeB, SzddStatus::NotSzdd},
      {good.substr(0, kSzddHeaderSize), SzddStatus::Truncated},
      {good.substr(0, good.size() - 1), SzddStatus::Truncated},
      {good.substr(0, good.size() / 2), SzddStatus::Truncated},
      {WithLength(good, 10001), SzddStatus::Truncated},
      {WithLength(good, 0xFFFFFFFF), SzddStatus::Truncated},
      {WithLength(good, 9999), SzddStatus::Padded},
      {good + "\xFF"
              "abc",
       SzddStatus::Padded},
      {WithLength(std::string(kSzddMagic) + "A" + noise, 10), SzddStatus::Padded},
  };
  for (const auto& [file, status] : cases) {
    const SzddResult result = SzddExpand(file);
    EXPECT_EQ(result.status, status) << file.size();
    EXPECT_TRUE(result.bytes.empty());
    EXPECT_EQ(Streamed(file, 1).status, status) << file.size() << ", a byte at a time";
  }
  // With length 0 the header alone is a complete file: no data is due and none follows.
  const SzddResult empty = SzddExpand(WithLength(good.substr(0, kSzddHeaderSize), 0));
  EXPECT_EQ(empty.status, SzddStatus::Expanded);
}

}  // namespace
}  // namespace pivdor::installer
