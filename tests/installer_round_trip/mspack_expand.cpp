// Expands one SZDD file with libmspack, an expander independent of ours
// (as fast as ours, where msexpand makes a system call per byte).
// Usage: mspack_expand IN OUT
#include <mspack.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: mspack_expand IN OUT\n", stderr);
    return 2;
  }
  msszdd_decompressor* szdd = mspack_create_szdd_decompressor(nullptr);
  if (szdd == nullptr) return 1;
  const int error = szdd->decompress(szdd, argv[1], argv[2]);
  mspack_destroy_szdd_decompressor(szdd);
  if (error != MSPACK_ERR_OK) std::fprintf(stderr, "mspack_expand: %s: error %d\n", argv[1], error);
  return error == MSPACK_ERR_OK ? 0 : 1;
}
