// bitmapseek: the width and the height of the class's 256-colour bitmap, then
// its first palette entry taken as one number, each reached by seeking.
#include <cstdint>
#include <cstdio>
#include <string>

#include "bitmap.h"
#include "file_failures.h"
#include "fileio.h"
#include "report.h"

namespace {

constexpr const char* nomBitmap = CLASS_DIR "/imgBMP/image256Couleurs.bmp";

// The width lies in the image header, right after the file header; the height
// follows it, and the palette comes after the rest of the image header.
constexpr long positionLargeur = sizeof(enTeteFichierBMP) + offsetof(enTeteImageBMP, largeur);
constexpr long apresHauteur = positionLargeur + 2 * sizeof(std::int32_t);
constexpr long versPalette = debutPalette - apresHauteur;
static_assert(positionLargeur == 18 && versPalette == 28);

// The line that the class knows on standard output, then the cause on
// standard error.
constexpr report::Line lignesDeBitmapseek[] = {{"Erreur fichier : erreur n'{error}"}};
constexpr report::Words motsDeBitmapseek{.lines = lignesDeBitmapseek};

struct Valeurs {
  std::int32_t largeur = 0;
  std::int32_t hauteur = 0;
  std::int32_t nbCouleur = 0;
};

// Four bytes as they lie in the file; what a file too short cannot give stays 0.
int lireEntier(std::FILE* pPicture, std::int32_t& valeur) {
  std::size_t lus = 0;
  return fileio::read(pPicture, &valeur, sizeof valeur, lus);
}

// The three values, each reached by seeking; 0 or the error number of the
// first seek or read that failed.
int lireValeurs(std::FILE* pPicture, Valeurs& valeurs) {
  if (const int erreur = fileio::seek(pPicture, positionLargeur, SEEK_SET)) return erreur;
  if (const int erreur = lireEntier(pPicture, valeurs.largeur)) return erreur;
  if (const int erreur = lireEntier(pPicture, valeurs.hauteur)) return erreur;
  if (const int erreur = fileio::seek(pPicture, versPalette, SEEK_CUR)) return erreur;
  // The first palette entry taken as one number, blue the lowest byte.
  return lireEntier(pPicture, valeurs.nbCouleur);
}

}  // namespace

int main() {
  // The test after the open and after the reads; a failure ends the program.
  const std::string lecture = std::string("lecture de ") + nomBitmap;
  fileio::File pPicture;
  if (const int erreur = fileio::openForReading(nomBitmap, pPicture))
    report::fail(motsDeBitmapseek, {.error = erreur,
                                    .reason = fileio::reasonOfOpeningToRead(erreur),
                                    .what = lecture});
  Valeurs valeurs;
  if (const int erreur = lireValeurs(pPicture.get(), valeurs))
    report::fail(motsDeBitmapseek, {.error = erreur, .what = lecture});

  std::printf("%d\n", valeurs.largeur);
  std::printf("%d\n", valeurs.hauteur);
  std::printf("%d", valeurs.nbCouleur);
  return 0;
}
