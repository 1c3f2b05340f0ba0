// imagegen <file>: draws the class's sample 256-colour bitmap, a 640 by 480
// chart of its whole palette in 16 by 16 tiles, so that a fresh machine has a
// genuine bitmap to read.  A build tool, not installed.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bitmap.h"
#include "fileio.h"

namespace {

constexpr std::uint32_t largeur = 640;
constexpr std::uint32_t hauteur = 480;
constexpr std::uint32_t tuiles = 16;  // tiles a side: 16 x 16 colours
// Rows are stored bottom-up, each padded to a multiple of four bytes.
constexpr std::uint32_t octetsParLigne = (largeur + 3) / 4 * 4;
constexpr std::uint32_t tailleImage = octetsParLigne * hauteur;

// Entry 0 is black; the others run through reds, greens and blues at
// different paces so that neighbouring tiles differ.
couleur teinte(int i) {
  return {static_cast<std::uint8_t>(4 * i % 256), static_cast<std::uint8_t>(2 * i % 256),
          static_cast<std::uint8_t>(i), 0};
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage : imagegen <fichier>\n");
    return 2;
  }
  fileio::File image;
  if (const int erreur = fileio::open(argv[1], "wb", image)) {
    std::fprintf(stderr, "imagegen : %s : %s\n", argv[1], std::strerror(erreur));
    return 1;
  }

  enTeteFichierBMP enTeteFichier{{'B', 'M'}, debutPixels + tailleImage, 0, debutPixels};
  enTeteImageBMP enTeteImage{};
  enTeteImage.tailleEnTete = sizeof enTeteImage;
  enTeteImage.largeur = largeur;
  enTeteImage.hauteur = hauteur;
  enTeteImage.nbPlan = 1;
  enTeteImage.bitParPixel = 8;
  enTeteImage.typeCompression = 0;
  enTeteImage.tailleImage = tailleImage;
  enTeteImage.resoHorizontale = 2835;  // 72 dots per inch, in dots per metre
  enTeteImage.resoVerticale = 2835;
  enTeteImage.nbCouleursUtilisees = nbCouleursPalette;
  enTeteImage.nbCouleursImportantes = 0;
  couleur palette[nbCouleursPalette];
  for (int i = 0; i < nbCouleursPalette; ++i) palette[i] = teinte(i);

  int erreur = fileio::write(image.get(), &enTeteFichier, sizeof enTeteFichier);
  if (erreur == 0) erreur = fileio::write(image.get(), &enTeteImage, sizeof enTeteImage);
  if (erreur == 0) erreur = fileio::write(image.get(), palette, sizeof palette);
  std::vector<unsigned char> ligne(octetsParLigne, 0);
  for (std::uint32_t y = 0; erreur == 0 && y < hauteur; ++y) {
    for (std::uint32_t x = 0; x < largeur; ++x)
      ligne[x] = static_cast<unsigned char>(y * tuiles / hauteur * tuiles + x * tuiles / largeur);
    erreur = fileio::write(image.get(), ligne.data(), ligne.size());
  }
  if (erreur == 0) erreur = image.close();
  if (erreur != 0) {
    std::fprintf(stderr, "imagegen : %s : %s\n", argv[1], std::strerror(erreur));
    return 1;
  }
  return 0;
}
