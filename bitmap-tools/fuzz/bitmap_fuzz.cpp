// The bitmap readers on arbitrary bytes: the header printout, the unpacking
// of runs and the plain copy of a packed file.  Whatever the file holds, each
// ends; an unpacked picture holds no more pixels than the runs stand for; a
// failure leaves no output file; the plain copy is the file byte for byte.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bitmap.h"
#include "bitmapsqueeze/biblio.h"
#include "bitmaptint/biblio.h"
#include "scratch.h"

namespace {

void printHeaders(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  std::FILE* image = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  if (image == nullptr) return;
  afficheEnTeteFichierBmp(image);
  afficheEnTeteImageBmp(image);
  std::fclose(image);
}

void unpack(std::size_t size) {
  unlink("plain.bmp");
  if (!decompressBMP("packedRLE.bmp", "plain.bmp")) {
    if (scratch::exists("plain.bmp")) std::abort();
    return;
  }
  // Headers and palette, then at most 255 pixels a run of two bytes.
  const std::size_t runs = size > static_cast<std::size_t>(debutPixels)
                               ? (size - static_cast<std::size_t>(debutPixels)) / 2
                               : 0;
  if (scratch::readFile("plain.bmp").size() > static_cast<std::size_t>(debutPixels) + 255 * runs)
    std::abort();
}

void copyPacked(const std::uint8_t* data, std::size_t size) {
  unlink("copy.bmp");
  if (!compressBMP("packed", "copy.bmp")) {
    if (scratch::exists("copy.bmp")) std::abort();
    return;
  }
  if (scratch::readFile("copy.bmp") != std::string(reinterpret_cast<const char*>(data), size))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  scratch::enterDirectory("bitmap-fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  printHeaders(data, size);
  scratch::writeFile("packedRLE.bmp", data, size);
  unpack(size);
  copyPacked(data, size);
  return 0;
}
