// bitmaptint <source> <copie>: prints the two headers of a 256-colour bitmap
// and writes a copy whose palette keeps only the red of every colour, so that
// the copy shows the picture in shades of red.
#include <cstdio>
#include <string>

#include "biblio.h"
#include "file_failures.h"
#include "flux.h"
#include "report.h"

namespace {

// Too few arguments: the line of the file that is missing (or cannot be
// read), then how the command is made.
[[noreturn]] void refuserLaCommande(const char* nomSource) {
  fileio::File pImage;
  const bool sourceLisible =
      nomSource != nullptr && fileio::openForReading(nomSource, pImage) == 0;
  report::tell(motsDesOutils(), {.step = sourceLisible ? secondFichier : premierFichier});
  report::usage("Usage : bitmaptint <image source> <copie en rouge>");
}

// Each block is written with the number of bytes its read delivered, so that
// a source cut short gives a copy cut at the same place.
int copierBloc(std::FILE* pImage, std::FILE* pImageModif, void* bloc, std::size_t taille,
               std::size_t& lus) {
  if (const int erreur = fileio::read(pImage, bloc, taille, lus)) return erreur;
  return fileio::write(pImageModif, bloc, lus);
}

// The headers as they are, the palette with blue and green at 0, then the
// pixels as they are, up to the end of the source.
int copierEnRouge(std::FILE* pImage, std::FILE* pImageModif) {
  std::rewind(pImage);
  std::size_t lus = 0;
  enTeteFichierBMP enTeteFichier{};
  if (const int erreur = copierBloc(pImage, pImageModif, &enTeteFichier, sizeof enTeteFichier, lus))
    return erreur;
  enTeteImageBMP enTeteImage{};
  if (const int erreur = copierBloc(pImage, pImageModif, &enTeteImage, sizeof enTeteImage, lus))
    return erreur;

  couleur palette[nbCouleursPalette]{};
  if (const int erreur = fileio::read(pImage, palette, sizeof palette, lus)) return erreur;
  for (int i = 0; i < nbCouleursPalette; ++i) {
    palette[i].bleu = 0;
    palette[i].vert = 0;
  }
  if (const int erreur = fileio::write(pImageModif, palette, lus)) return erreur;

  return fileio::copyRest(pImage, pImageModif);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) refuserLaCommande(argc > 1 ? argv[1] : nullptr);
  // A source without its whole headers and palette is no bitmap to copy.
  SourceEtCopie fichiers;
  if (!ouvrirSourceEtCopie(argv[1], argv[2], fichiers, {.tailleMinimale = debutPixels}))
    return report::fileFailure;
  std::FILE* pImage = fichiers.source.get();

  // A copy that goes where standard output goes leaves it to the copy alone:
  // the printout goes to standard error.
  std::FILE* sortie = sortieDuTexte();
  afficheEnTeteFichierBmp(pImage, sortie);
  std::fprintf(sortie, "\n\n");
  afficheEnTeteImageBmp(pImage, sortie);
  // The printout comes before the copy where both reach one file (a copy
  // to a descriptor of the same file, opened apart).
  std::fflush(sortie);

  int erreur = copierEnRouge(pImage, fichiers.copie.stream());
  if (erreur == 0) erreur = fichiers.copie.commit();
  if (erreur != 0) {
    const std::string quoi = std::string("copie de ") + argv[1] + " vers " + argv[2];
    report::tell(motsDesOutils(),
                 {.error = erreur, .reason = fileio::reasonOfSaving(erreur), .what = quoi});
    return report::fileFailure;
  }
  return 0;
}
