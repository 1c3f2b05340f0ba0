// The header printers of bitmaptint, over the bitmap records.
#pragma once

#include <cstdio>

#include "bitmap.h"

// Each reads its record from the stream's current position, leaves the stream
// just past it and prints it on `sortie`; the fields that could not be read
// print as 0.
void afficheEnTeteFichierBmp(std::FILE* pImage, std::FILE* sortie = stdout);
void afficheEnTeteImageBmp(std::FILE* pImage, std::FILE* sortie = stdout);
