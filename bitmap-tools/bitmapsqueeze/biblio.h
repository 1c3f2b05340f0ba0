// The routines of bitmapsqueeze: unpacking a run-length packed 256-colour
// bitmap, and the plain copy of a packed file.
//
// A packed file has the headers and palette of a plain bitmap, then runs of
// two bytes up to the end of the file; each run stands for `repetition` pixels
// of the palette index `valCouleur` (a run of 0 stands for none).  A byte left
// over after the last whole run means nothing.
#pragma once

#include <cstdint>

#include "bitmap.h"

struct rle {
  std::uint8_t repetition;
  std::uint8_t valCouleur;
};
static_assert(sizeof(rle) == 2);
static_assert(offsetof(rle, repetition) == 0);
static_assert(offsetof(rle, valCouleur) == 1);

// Ends the program with status 0 after the line "Erreur lors de : <step>.<errno>"
// when a read or write moved `retour` items instead of `valeurCorrecte`.
void testErreur(int retour, int valeurCorrecte, const char* messageErreur);

// Mode "d": writes the plain bitmap of `fichierCompresse` to `fichierGenere`.
void decompressBMP(const char* fichierCompresse, const char* fichierGenere);

// Mode "c": copies `fichierDecompresse` followed by "RLE.bmp" to `fichierGenere`.
void compressBMP(const char* fichierDecompresse, const char* fichierGenere);
