#include "biblio.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "flux.h"

namespace {

// Reads and writes one block and checks the number of items it moved.
void lireBloc(void* bloc, std::size_t taille, std::size_t nombre, std::FILE* flux,
              const char* messageErreur) {
  testErreur(static_cast<int>(std::fread(bloc, taille, nombre, flux)), static_cast<int>(nombre),
             messageErreur);
}

void ecrireBloc(const void* bloc, std::size_t taille, std::size_t nombre, std::FILE* flux,
                const char* messageErreur) {
  testErreur(static_cast<int>(std::fwrite(bloc, taille, nombre, flux)), static_cast<int>(nombre),
             messageErreur);
}

// The runs are read by blocks; a block that ends inside a run carries its
// first byte over to the next one.  The pixels gather in a block of their own,
// written each time it cannot take the next run.
void deplierLesPlages(std::FILE* imageCompress, std::FILE* imageGenere) {
  std::vector<unsigned char> plages(tailleBloc);
  std::vector<unsigned char> pixels(tailleBloc);
  std::size_t reporte = 0;
  std::size_t prets = 0;
  std::size_t lus = 0;
  while ((lus = std::fread(plages.data() + reporte, 1, plages.size() - reporte, imageCompress)) >
         0) {
    const std::size_t disponibles = reporte + lus;
    const std::size_t entiers = disponibles - disponibles % sizeof(rle);
    for (std::size_t k = 0; k < entiers; k += sizeof(rle)) {
      rle couple;
      std::memcpy(&couple, &plages[k], sizeof couple);
      if (prets + couple.repetition > pixels.size()) {
        ecrireBloc(pixels.data(), 1, prets, imageGenere, "ecriture valCouleur");
        prets = 0;
      }
      std::memset(pixels.data() + prets, couple.valCouleur, couple.repetition);
      prets += couple.repetition;
    }
    reporte = disponibles - entiers;
    if (reporte > 0) plages[0] = plages[entiers];
  }
  if (prets > 0) ecrireBloc(pixels.data(), 1, prets, imageGenere, "ecriture valCouleur");
}

}  // namespace

void testErreur(int retour, int valeurCorrecte, const char* messageErreur) {
  if (retour != valeurCorrecte) {
    std::printf("Erreur lors de : %s.%d\n", messageErreur, errno);
    std::exit(0);
  }
}

void decompressBMP(const char* fichierCompresse, const char* fichierGenere) {
  SourceEtCopie fichiers = ouvrirSourceEtCopie(fichierCompresse, fichierGenere);
  if (!signalerOuverture(fichiers.etat)) return;
  std::FILE* imageCompress = fichiers.source.get();
  std::FILE* imageGenere = fichiers.copie.get();
  // The error number shown is that of the step that failed, not a leftover of
  // the opening.
  errno = 0;

  enTeteFichierBMP enTeteFichier{};
  lireBloc(&enTeteFichier, sizeof enTeteFichier, 1, imageCompress, "copie enTeteFichier");
  ecrireBloc(&enTeteFichier, sizeof enTeteFichier, 1, imageGenere, "ecriture enTeteFichier");

  // The output holds plain pixels; every other field keeps the packed file's value.
  enTeteImageBMP enTeteImage{};
  lireBloc(&enTeteImage, sizeof enTeteImage, 1, imageCompress, "copie enTeteImage");
  enTeteImage.typeCompression = 0;
  ecrireBloc(&enTeteImage, sizeof enTeteImage, 1, imageGenere, "ecriture enTeteImage");

  couleur palette[nbCouleursPalette]{};
  lireBloc(palette, sizeof(couleur), nbCouleursPalette, imageCompress, "copie palette");
  ecrireBloc(palette, sizeof(couleur), nbCouleursPalette, imageGenere, "ecriture palette");

  deplierLesPlages(imageCompress, imageGenere);
}

void compressBMP(const char* fichierDecompresse, const char* fichierGenere) {
  const char* nomfichier = "RLE.bmp";
  const std::string source = std::string(fichierDecompresse) + nomfichier;
  SourceEtCopie fichiers = ouvrirSourceEtCopie(source.c_str(), fichierGenere);
  if (fichiers.etat == Ouverture::premierInvalide) {
    std::printf("%s %s\n", messagePremierInvalide, source.c_str());
    return;
  }
  if (!signalerOuverture(fichiers.etat)) return;
  errno = 0;

  const Ecriture derniere = copierLaSuite(fichiers.source.get(), fichiers.copie.get());
  testErreur(static_cast<int>(derniere.faits), static_cast<int>(derniere.demandes),
             "ecriture compteur");
}
