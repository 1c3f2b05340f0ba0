// bitmapseek: the width and the height of the class's 256-colour bitmap, then
// its first palette entry taken as one number, each reached by seeking.
#include <cstdint>
#include <cstdio>
#include <string>

#include "bitmap.h"
#include "fileio.h"
#include "report.h"

namespace {

constexpr const char* programme = "bitmapseek";
constexpr const char* nomBitmap = CLASS_DIR "/imgBMP/image256Couleurs.bmp";

// The width lies in the image header, right after the file header; the height
// follows it, and the palette comes after the rest of the image header.
constexpr long positionLargeur = sizeof(enTeteFichierBMP) + offsetof(enTeteImageBMP, largeur);
constexpr long apresHauteur = positionLargeur + 2 * sizeof(std::int32_t);
constexpr long versPalette = debutPalette - apresHauteur;
static_assert(positionLargeur == 18 && versPalette == 28);

// The line that the class knows on standard output, then the cause on
// standard error; the program then ends.
constexpr report::Words motsDeBitmapseek{.program = programme,
                                         .lines = report::errorNumberLines};

void direLEchec(int erreur, const char* raison) {
  report::tell(motsDeBitmapseek,
               {.error = erreur, .reason = raison, .what = std::string("lecture de ") + nomBitmap});
}

const report::FailFast siEchec(direLEchec);

// Four bytes as they lie in the file; what a file too short cannot give stays 0.
std::int32_t lireEntier(std::FILE* pPicture) {
  std::int32_t valeur = 0;
  siEchec.read(pPicture, &valeur, sizeof valeur);
  return valeur;
}

}  // namespace

int main() {
  fileio::File pPicture;
  siEchec.openForReading(nomBitmap, pPicture);

  siEchec.seek(pPicture.get(), positionLargeur, SEEK_SET);
  const std::int32_t largeur = lireEntier(pPicture.get());
  const std::int32_t hauteur = lireEntier(pPicture.get());
  siEchec.seek(pPicture.get(), versPalette, SEEK_CUR);
  // The first palette entry taken as one number, blue the lowest byte.
  const std::int32_t nbCouleur = lireEntier(pPicture.get());

  std::printf("%d\n", largeur);
  std::printf("%d\n", hauteur);
  std::printf("%d", nbCouleur);
  return 0;
}
