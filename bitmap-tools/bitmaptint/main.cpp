// bitmaptint <source> <copie>: prints the two headers of a 256-colour bitmap
// and writes a copy whose palette keeps only the red of every colour, so that
// the copy shows the picture in shades of red.
#include <cstdio>

#include "biblio.h"
#include "flux.h"

int main(int argc, char* argv[]) {
  SourceEtCopie fichiers =
      ouvrirSourceEtCopie(argc > 1 ? argv[1] : nullptr, argc > 2 ? argv[2] : nullptr);
  if (!signalerOuverture(fichiers.etat)) return 0;
  std::FILE* pImage = fichiers.source.get();
  std::FILE* pImageModif = fichiers.copie.get();

  afficheEnTeteFichierBmp(pImage);
  std::printf("\n\n");
  afficheEnTeteImageBmp(pImage);

  // Every block is written with the number of bytes its read delivered, so
  // that a source cut short gives a copy cut at the same place.
  std::rewind(pImage);
  enTeteFichierBMP enTeteFichier{};
  std::size_t lus = std::fread(&enTeteFichier, 1, sizeof enTeteFichier, pImage);
  std::fwrite(&enTeteFichier, 1, lus, pImageModif);
  enTeteImageBMP enTeteImage{};
  lus = std::fread(&enTeteImage, 1, sizeof enTeteImage, pImage);
  std::fwrite(&enTeteImage, 1, lus, pImageModif);

  couleur palette[nbCouleursPalette]{};
  lus = std::fread(palette, 1, sizeof palette, pImage);
  for (int i = 0; i < nbCouleursPalette; ++i) {
    palette[i].bleu = 0;
    palette[i].vert = 0;
  }
  std::fwrite(palette, 1, lus, pImageModif);

  copierLaSuite(pImage, pImageModif);
  return 0;
}
