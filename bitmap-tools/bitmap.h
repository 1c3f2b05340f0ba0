// The layout of a 256-colour bitmap, shared by the three bitmap tools.
//
//   offset    0  file header   enTeteFichierBMP   14 bytes
//   offset   14  image header  enTeteImageBMP     40 bytes
//   offset   54  palette       256 couleur      1024 bytes
//   offset 1078  pixel data, one palette index a byte, up to the end of the file
//
// The records are read and written as raw blocks: on disk every field is
// little-endian, which the records match only on a little-endian machine.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "the bitmap records are read and written as little-endian blocks");

// Packed: on disk the size follows the two signature letters with no gap.
struct [[gnu::packed]] enTeteFichierBMP {
  unsigned char signature[2];     // the letters B and M
  std::uint32_t tailleFichier;    // size of the whole file in bytes
  std::uint32_t reserve;          // the two reserved words, taken as one
  std::uint32_t adresseRelative;  // offset of the pixel data
};
static_assert(sizeof(enTeteFichierBMP) == 14);
static_assert(offsetof(enTeteFichierBMP, signature) == 0);
static_assert(offsetof(enTeteFichierBMP, tailleFichier) == 2);
static_assert(offsetof(enTeteFichierBMP, reserve) == 6);
static_assert(offsetof(enTeteFichierBMP, adresseRelative) == 10);

struct enTeteImageBMP {
  std::uint32_t tailleEnTete;  // 40
  std::uint32_t largeur;
  std::uint32_t hauteur;
  std::uint16_t nbPlan;
  std::uint16_t bitParPixel;
  std::uint32_t typeCompression;  // 0 for plain pixel data
  std::uint32_t tailleImage;
  std::uint32_t resoHorizontale;
  std::uint32_t resoVerticale;
  std::uint32_t nbCouleursUtilisees;
  std::uint32_t nbCouleursImportantes;
};
static_assert(sizeof(enTeteImageBMP) == 40);
static_assert(offsetof(enTeteImageBMP, tailleEnTete) == 0);
static_assert(offsetof(enTeteImageBMP, largeur) == 4);
static_assert(offsetof(enTeteImageBMP, hauteur) == 8);
static_assert(offsetof(enTeteImageBMP, nbPlan) == 12);
static_assert(offsetof(enTeteImageBMP, bitParPixel) == 14);
static_assert(offsetof(enTeteImageBMP, typeCompression) == 16);
static_assert(offsetof(enTeteImageBMP, tailleImage) == 20);
static_assert(offsetof(enTeteImageBMP, resoHorizontale) == 24);
static_assert(offsetof(enTeteImageBMP, resoVerticale) == 28);
static_assert(offsetof(enTeteImageBMP, nbCouleursUtilisees) == 32);
static_assert(offsetof(enTeteImageBMP, nbCouleursImportantes) == 36);

// One palette entry.
struct couleur {
  std::uint8_t bleu;
  std::uint8_t vert;
  std::uint8_t rouge;
  std::uint8_t alpha;  // the reserved fourth byte
};
static_assert(sizeof(couleur) == 4);
static_assert(offsetof(couleur, bleu) == 0);
static_assert(offsetof(couleur, vert) == 1);
static_assert(offsetof(couleur, rouge) == 2);
static_assert(offsetof(couleur, alpha) == 3);

// The palette always has 256 entries, whatever the image header says.
inline constexpr int nbCouleursPalette = 256;
inline constexpr long debutPalette = sizeof(enTeteFichierBMP) + sizeof(enTeteImageBMP);
inline constexpr long debutPixels = debutPalette + nbCouleursPalette * sizeof(couleur);
static_assert(debutPalette == 54);
static_assert(debutPixels == 1078);
