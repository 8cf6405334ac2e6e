// The settings file as read from disk: any bytes in the file read as they
// parse, a value comes back through the buffer as found, and a key written
// to the file reads back while the other keys stay.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/profile_file.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor;
using pivdor::fuzz::FuzzInput;

namespace {

// One directory for the whole run, removed at its end.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pivdor-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path file() const { return dir_ / "pivdorpr.ini"; }

 private:
  std::filesystem::path dir_;
};

void WriteRaw(const std::filesystem::path& file, const std::string& bytes) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) std::abort();
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Scratch scratch;
  FuzzInput in(data, size);
  const std::string section = in.text();
  const std::string key = in.text();
  const std::string value = in.text();
  const std::size_t buffer = 1 + in.byte();
  const std::string bytes = in.rest();
  const std::filesystem::path file = scratch.file();
  WriteRaw(file, bytes);

  const ProfileRead read = ReadProfileFile(file);
  FUZZ_CHECK(read.status == ProfileRead::Status::Read);
  FUZZ_CHECK(read.file.text() == ProfileFile::Parse(bytes).text());

  const std::string got = GetPrivateProfileString(section, key, "dflt", buffer, file);
  std::string expected = read.file.find(section, key).value_or("dflt");
  if (expected.size() > buffer - 1) expected.resize(buffer - 1);
  FUZZ_CHECK(got == expected);
  FUZZ_CHECK(ReadIniString(section, key, file) == read.file.value(section, key));

  ProfileFile written = read.file;
  const bool writable = written.set(section, key, value);
  const WriteOutcome outcome = WritePrivateProfileString(section, key, value, file);
  FUZZ_CHECK((outcome == WriteOutcome::Written) == writable);
  if (writable) {
    FUZZ_CHECK(ReadProfileFile(file).file.text() == written.text());
  }
  ::unlink(file.c_str());
  return 0;
}
