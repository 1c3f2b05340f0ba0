// The routines of bitmapsqueeze: unpacking a run-length packed 256-colour
// bitmap, and the plain copy of a packed file.
//
// A packed file has the headers and palette of a plain bitmap, then runs of
// two bytes up to the end of the file; each run stands for `repetition` pixels
// of the palette index `valCouleur` (a run of 0 stands for none).  A byte left
// over after the last whole run means nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bitmap.h"

struct rle {
  std::uint8_t repetition;
  std::uint8_t valCouleur;
};
static_assert(sizeof(rle) == 2);
static_assert(offsetof(rle, repetition) == 0);
static_assert(offsetof(rle, valCouleur) == 1);

// Each writes its output in full or not at all: on failure a file of that
// name is left as it was.  A failure is told on standard output by the line
// of the step that failed (or of the file that could not be opened) and on
// standard error, and the result is false.

// Mode "d": writes the plain bitmap of `fichierCompresse` to `fichierGenere`.
bool decompressBMP(const char* fichierCompresse, const char* fichierGenere);

// Mode "c": copies `fichierDecompresse` followed by "RLE.bmp" to `fichierGenere`.
bool compressBMP(const char* fichierDecompresse, const char* fichierGenere);
