// bitmapseek: the width and the height of the class's 256-colour bitmap, then
// its first palette entry taken as one number, each reached by seeking.
#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "bitmap.h"
#include "flux.h"

namespace {

// The width lies in the image header, right after the file header; the height
// follows it, and the palette comes after the rest of the image header.
constexpr long positionLargeur = sizeof(enTeteFichierBMP) + offsetof(enTeteImageBMP, largeur);
constexpr long apresHauteur = positionLargeur + 2 * sizeof(std::int32_t);
constexpr long versPalette = debutPalette - apresHauteur;
static_assert(positionLargeur == 18 && versPalette == 28);

// Four bytes as they lie in the file; what a file too short cannot give stays 0.
std::int32_t lireEntier(std::FILE* pPicture) {
  std::int32_t valeur = 0;
  std::fread(&valeur, 1, sizeof valeur, pPicture);
  return valeur;
}

}  // namespace

int main() {
  const Fichier pPicture(std::fopen(CLASS_DIR "/imgBMP/image256Couleurs.bmp", "r"));
  if (!pPicture) {
    std::printf("Erreur fichier : erreur n'%d\n", errno);
    return 0;
  }

  std::fseek(pPicture.get(), positionLargeur, SEEK_SET);
  const std::int32_t largeur = lireEntier(pPicture.get());
  const std::int32_t hauteur = lireEntier(pPicture.get());
  std::fseek(pPicture.get(), versPalette, SEEK_CUR);
  const std::int32_t nbCouleur = lireEntier(pPicture.get());

  std::printf("%d\n", largeur);
  std::printf("%d\n", hauteur);
  std::printf("%d", nbCouleur);
  return 0;
}
