// The header printers of bitmaptint, over the bitmap records.
#pragma once

#include <cstdio>

#include "bitmap.h"

// Each reads its record from the stream's current position, leaves the stream
// just past it and prints it; the fields that could not be read print as 0.
void afficheEnTeteFichierBmp(std::FILE* pImage);
void afficheEnTeteImageBmp(std::FILE* pImage);
