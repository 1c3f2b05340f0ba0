// bitmapseek: the width and the height of the class's 256-colour bitmap, then
// its first palette entry taken as one number, each reached by seeking.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

#include "bitmap.h"
#include "flux.h"

namespace {

constexpr const char* programme = "bitmapseek";
constexpr const char* nomBitmap = CLASS_DIR "/imgBMP/image256Couleurs.bmp";

// The width lies in the image header, right after the file header; the height
// follows it, and the palette comes after the rest of the image header.
constexpr long positionLargeur = sizeof(enTeteFichierBMP) + offsetof(enTeteImageBMP, largeur);
constexpr long apresHauteur = positionLargeur + 2 * sizeof(std::int32_t);
constexpr long versPalette = debutPalette - apresHauteur;
static_assert(positionLargeur == 18 && versPalette == 28);

// Four bytes as they lie in the file; what a file too short cannot give stays 0.
int lireEntier(std::FILE* pPicture, std::int32_t& valeur) {
  valeur = 0;
  std::size_t lus = 0;
  return fileio::read(pPicture, &valeur, sizeof valeur, lus);
}

int deplacer(std::FILE* pPicture, long decalage, int depuis) {
  errno = 0;
  return std::fseek(pPicture, decalage, depuis) == 0 ? 0 : (errno != 0 ? errno : EIO);
}

int signalerErreurFichier(int erreur, const char* raison) {
  std::printf("Erreur fichier : erreur n'%d\n", erreur);
  signalerErreur(programme, std::string("lecture de ") + nomBitmap, raison);
  return 1;
}

}  // namespace

int main() {
  fileio::File pPicture;
  if (const int erreur = ouvrirBitmap(nomBitmap, pPicture))
    return signalerErreurFichier(erreur, raisonDeLOuverture(erreur));

  std::int32_t largeur = 0;
  std::int32_t hauteur = 0;
  std::int32_t premiereCouleur = 0;  // the first palette entry, blue the lowest byte
  int erreur = deplacer(pPicture.get(), positionLargeur, SEEK_SET);
  if (erreur == 0) erreur = lireEntier(pPicture.get(), largeur);
  if (erreur == 0) erreur = lireEntier(pPicture.get(), hauteur);
  if (erreur == 0) erreur = deplacer(pPicture.get(), versPalette, SEEK_CUR);
  if (erreur == 0) erreur = lireEntier(pPicture.get(), premiereCouleur);
  if (erreur != 0) return signalerErreurFichier(erreur, raisonDe(erreur));

  std::printf("%d\n", largeur);
  std::printf("%d\n", hauteur);
  std::printf("%d", premiereCouleur);
  return 0;
}
