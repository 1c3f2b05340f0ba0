#include "biblio.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "file_failures.h"
#include "flux.h"
#include "report.h"

namespace {

// Blocks of this size carry the runs and the pixels: the memory used does not
// grow with the size of the picture.
constexpr std::size_t tailleBloc = 1024 * 1024;
constexpr std::size_t plusLongueRepetition = std::numeric_limits<decltype(rle::repetition)>::max();
static_assert(tailleBloc > debutPixels);

// The error test after each step: a step whose call failed (`erreur`), or
// whose read came short of the count asked for (the file ended first, the
// error number 0), prints its line on standard output, "Erreur lors de :
// <messageErreur>.<numéro>", and the cause on standard error; a failure of
// no step of the class's (a null `messageErreur`: the read of the runs, the
// copy put in place) has the cause alone.  True when the step went through.
bool testErreur(int erreur, bool tropCourt, const char* messageErreur, const std::string& quoi) {
  if (erreur == 0 && !tropCourt) return true;
  report::tell(motsDesOutils(),
               {.error = erreur,
                .what = quoi,
                .step = messageErreur != nullptr ? etapeDeLaCopie : report::anyStep,
                .stepWords = messageErreur != nullptr ? messageErreur : ""});
  return false;
}

bool lireBloc(std::FILE* flux, const char* nom, void* bloc, std::size_t taille, const char* etape) {
  std::size_t lus = 0;
  const int erreur = fileio::read(flux, bloc, taille, lus);
  return testErreur(erreur, lus < taille, etape, std::string("lecture de ") + nom);
}

bool ecrireBloc(std::FILE* flux, const char* nom, const void* bloc, std::size_t taille,
                const char* etape) {
  return testErreur(fileio::write(flux, bloc, taille), false, etape,
                    std::string("écriture de ") + nom);
}

// The runs are read by blocks, no further than where the file ended once the
// palette was read: the unpacking ends even on a file that grows meanwhile.
// A block that ends inside a run carries its first byte over to the next one.
//
// The pixels gather in a block of their own, written each time it is full, so
// that every write but the last ends on a block boundary of the output (the
// file system then takes whole pages); the pixels of a run that passes the
// end of the block, for which it has room, go on to the next one.
bool deplierLesPlages(std::FILE* imageCompress, const char* nomCompresse, std::FILE* imageGenere,
                      const char* nomGenere) {
  std::uint64_t reste = 0;
  const std::string lecture = std::string("lecture de ") + nomCompresse;
  if (!testErreur(fileio::bytesLeft(imageCompress, reste), false, nullptr, lecture)) return false;
  std::vector<unsigned char> plages(tailleBloc);
  std::vector<unsigned char> pixels(tailleBloc + plusLongueRepetition);
  // What the block takes before it is written: the first write ends where
  // the output's second block begins.
  std::size_t capacite = tailleBloc - debutPixels;
  std::size_t reporte = 0;
  std::size_t prets = 0;
  while (reste > 0) {
    const std::size_t voulus =
        static_cast<std::size_t>(std::min<std::uint64_t>(plages.size() - reporte, reste));
    std::size_t lus = 0;
    if (!testErreur(fileio::read(imageCompress, plages.data() + reporte, voulus, lus), false,
                    nullptr, lecture))
      return false;
    if (lus == 0) break;  // the file was shortened meanwhile
    reste -= lus;
    const std::size_t disponibles = reporte + lus;
    const std::size_t entiers = disponibles - disponibles % sizeof(rle);
    for (std::size_t k = 0; k < entiers; k += sizeof(rle)) {
      rle couple;
      std::memcpy(&couple, &plages[k], sizeof couple);
      std::memset(pixels.data() + prets, couple.valCouleur, couple.repetition);
      prets += couple.repetition;
      if (prets >= capacite) {
        if (!ecrireBloc(imageGenere, nomGenere, pixels.data(), capacite, "ecriture valCouleur"))
          return false;
        std::memmove(pixels.data(), pixels.data() + capacite, prets - capacite);
        prets -= capacite;
        capacite = tailleBloc;
      }
    }
    reporte = disponibles - entiers;
    if (reporte > 0) plages[0] = plages[entiers];
  }
  return prets == 0 ||
         ecrireBloc(imageGenere, nomGenere, pixels.data(), prets, "ecriture valCouleur");
}

// The copy takes the place of a file of its name only once it is whole.
bool mettreLaCopieEnPlace(fileio::Replacement& copie, const char* nom) {
  if (const int erreur = copie.commit()) {
    report::tell(motsDesOutils(), {.error = erreur,
                                            .reason = fileio::reasonOfSaving(erreur),
                                            .what = std::string("écriture de ") + nom});
    return false;
  }
  return true;
}

}  // namespace

bool decompressBMP(const char* fichierCompresse, const char* fichierGenere) {
  SourceEtCopie fichiers;
  if (!ouvrirSourceEtCopie(fichierCompresse, fichierGenere, fichiers)) return false;
  std::FILE* imageCompress = fichiers.source.get();
  std::FILE* imageGenere = fichiers.copie.stream();

  enTeteFichierBMP enTeteFichier{};
  if (!lireBloc(imageCompress, fichierCompresse, &enTeteFichier, sizeof enTeteFichier,
                "copie enTeteFichier") ||
      !ecrireBloc(imageGenere, fichierGenere, &enTeteFichier, sizeof enTeteFichier,
                  "ecriture enTeteFichier"))
    return false;

  // The output holds plain pixels; every other field keeps the packed file's value.
  enTeteImageBMP enTeteImage{};
  if (!lireBloc(imageCompress, fichierCompresse, &enTeteImage, sizeof enTeteImage,
                "copie enTeteImage"))
    return false;
  enTeteImage.typeCompression = 0;
  if (!ecrireBloc(imageGenere, fichierGenere, &enTeteImage, sizeof enTeteImage,
                  "ecriture enTeteImage"))
    return false;

  couleur palette[nbCouleursPalette]{};
  if (!lireBloc(imageCompress, fichierCompresse, palette, sizeof palette, "copie palette") ||
      !ecrireBloc(imageGenere, fichierGenere, palette, sizeof palette, "ecriture palette"))
    return false;

  return deplierLesPlages(imageCompress, fichierCompresse, imageGenere, fichierGenere) &&
         mettreLaCopieEnPlace(fichiers.copie, fichierGenere);
}

bool compressBMP(const char* fichierDecompresse, const char* fichierGenere) {
  const char* nomfichier = "RLE.bmp";
  const std::string source = std::string(fichierDecompresse) + nomfichier;
  SourceEtCopie fichiers;
  if (!ouvrirSourceEtCopie(source.c_str(), fichierGenere, fichiers,
                           {.nommerLaSource = true}))
    return false;

  return testErreur(fileio::copyRest(fichiers.source.get(), fichiers.copie.stream()), false,
                    "ecriture compteur", "copie de " + source + " vers " + fichierGenere) &&
         mettreLaCopieEnPlace(fichiers.copie, fichierGenere);
}
