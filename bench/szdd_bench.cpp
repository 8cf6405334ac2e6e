// SZDD expansion: ours against libmspack on the same files, both from
// memory to memory, so that only the decoders are timed. The files are the
// distribution's own kinds: a program (this benchmark's binary, a few MB)
// and text.
#include <benchmark/benchmark.h>
#include <mspack.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "installer/ops/szdd.h"

namespace {

using pivdor::installer::SzddCompress;
using pivdor::installer::SzddExpand;

// libmspack reads and writes through a system of our own: "file names"
// are pointers to these buffers.
struct MemoryFile {
  // Not owned: deleting a MemoryFile leaves the string alone, so the output can be read after the
  // file is closed.
  std::string* bytes;
  std::size_t at = 0;
};

// Turns the "name" back into the string it points to. Opening for write empties that string, and
// each open starts at position 0.
mspack_file* Open(mspack_system*, const char* name, int mode) {
  auto* file = new MemoryFile{reinterpret_cast<std::string*>(const_cast<char*>(name))};
  if (mode == MSPACK_SYS_OPEN_WRITE) file->bytes->clear();
  return reinterpret_cast<mspack_file*>(file);
}
void Close(mspack_file* file) { delete reinterpret_cast<MemoryFile*>(file); }
int Read(mspack_file* handle, void* buffer, int bytes) {
  auto* file = reinterpret_cast<MemoryFile*>(handle);
  // Cut to what is left: at position 10 of 12 bytes, a request for 8 gives 2, and the next gives
  // 0, the end of the file. Seek keeps `at` within the size, so the subtraction can't wrap.
  const std::size_t n = std::min<std::size_t>(bytes, file->bytes->size() - file->at);
  std::memcpy(buffer, file->bytes->data() + file->at, n);
  file->at += n;
  return static_cast<int>(n);
}
int Write(mspack_file* handle, void* buffer, int bytes) {
  reinterpret_cast<MemoryFile*>(handle)->bytes->append(static_cast<const char*>(buffer),
                                                       static_cast<std::size_t>(bytes));
  return bytes;
}
int Seek(mspack_file* handle, off_t offset, int mode) {
  auto* file = reinterpret_cast<MemoryFile*>(handle);
  const off_t base = mode == MSPACK_SYS_SEEK_START ? 0
                     : mode == MSPACK_SYS_SEEK_CUR ? static_cast<off_t>(file->at)
                                                   : static_cast<off_t>(file->bytes->size());
  // The position just past the last byte is allowed; anything beyond it, or below 0, fails and
  // leaves `at` as it was.
  if (base + offset < 0 || base + offset > static_cast<off_t>(file->bytes->size())) return -1;
  file->at = static_cast<std::size_t>(base + offset);
  return 0;
}
off_t Tell(mspack_file* handle) {
  return static_cast<off_t>(reinterpret_cast<MemoryFile*>(handle)->at);
}
void Message(mspack_file*, const char*, ...) {}
void* Alloc(mspack_system*, std::size_t bytes) { return std::malloc(bytes); }
void Free(void* p) { std::free(p); }
// libmspack passes the source first, memcpy takes the destination first, hence the swap.
void Copy(void* from, void* to, std::size_t bytes) { std::memcpy(to, from, bytes); }

// Filled by position, so the order must stay that of mspack_system's members; the library requires
// the last one to be null.
mspack_system kMemorySystem{Open,    Close, Read, Write, Seek,   Tell,
                            Message, Alloc, Free, Copy,  nullptr};

// The first 4 MB of a large real program: the toolkit's widgets library,
// which every build machine has, else this benchmark itself.
std::string Program() {
  // A file that can't be opened reads as empty, so the loop goes on to the next path.
  for (const char* path : {"/usr/lib/x86_64-linux-gnu/libQt6Widgets.so.6", "/proc/self/exe"}) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!bytes.empty()) return bytes.substr(0, 4 << 20);
  }
  return std::string(4 << 20, 'x');
}

std::string Text() {
  std::string out;
  // Bounded by size, not by lines: the last line may run past 2,000,000 bytes. The number grows by
  // 7 a line (5550000, 5550007), so neighbouring lines are alike but not identical.
  for (int i = 0; out.size() < 2'000'000; ++i) {
    out += "Pivdor Pro dials " + std::to_string(5550000 + i * 7) + " by the calling rules.\r\n";
  }
  return out;
}

// Both samples are built at the first call and then kept, so the two decoders get the very same
// bytes and building them stays outside the timed loops.
const std::string& Sample(int which) {
  static const std::string program = Program();
  static const std::string text = Text();
  return which == 0 ? program : text;
}

void Ours(benchmark::State& state) {
  const std::string& original = Sample(static_cast<int>(state.range(0)));
  const std::string packed = SzddCompress(original, 'E');
  for (auto _ : state) {
    auto result = SzddExpand(packed);
    benchmark::DoNotOptimize(result.bytes.data());
    // Only the length is compared here, since comparing the contents would be timed too.
    if (result.bytes.size() != original.size()) state.SkipWithError("wrong length");
  }
  // Counts expanded bytes, not packed ones, as Libmspack does, so the two rates compare directly.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * original.size()));
}

void Libmspack(benchmark::State& state) {
  const std::string& original = Sample(static_cast<int>(state.range(0)));
  std::string packed = SzddCompress(original, 'E');
  std::string out;
  msszdd_decompressor* szdd = mspack_create_szdd_decompressor(&kMemorySystem);
  for (auto _ : state) {
    // clear() keeps the capacity in practice, so the reserve allocates on the first pass and later
    // passes reuse the memory.
    out.clear();
    out.reserve(original.size());
    if (szdd->decompress(szdd, reinterpret_cast<const char*>(&packed),
                         reinterpret_cast<const char*>(&out)) != MSPACK_ERR_OK) {
      state.SkipWithError("libmspack failed");
    }
    benchmark::DoNotOptimize(out.data());
  }
  // Compared once, after timing; `out` holds the last pass's result.
  if (out != original) state.SkipWithError("libmspack expanded other bytes");
  mspack_destroy_szdd_decompressor(szdd);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * original.size()));
}

BENCHMARK(Ours)->Arg(0)->Arg(1)->ArgName("program0_text1")->Unit(benchmark::kMillisecond);
BENCHMARK(Libmspack)->Arg(0)->Arg(1)->ArgName("program0_text1")->Unit(benchmark::kMillisecond);

}  // namespace
