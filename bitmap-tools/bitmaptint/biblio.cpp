#include "biblio.h"

#include <bit>
#include <cstdint>
#include <string_view>

#include "text.h"

namespace {

// The 32-bit fields are shown as signed numbers: 2^31 and more print negative.
int signe(std::uint32_t champ) { return std::bit_cast<std::int32_t>(champ); }

}  // namespace

void afficheEnTeteFichierBmp(std::FILE* pImage, std::FILE* sortie) {
  enTeteFichierBMP enTete{};
  // The source holds its headers whole (its length is checked at opening):
  // a read that fails all the same shows zeros, and the copy reports it.
  [[maybe_unused]] const std::size_t lus = std::fread(&enTete, 1, sizeof enTete, pImage);
  const std::string_view signature(reinterpret_cast<const char*>(enTete.signature), 2);
  std::fprintf(sortie, "Signature : %s\nTaille : %d\nRéserve : %d\nAdresse relative : %d\n",
               text::shownSafely(signature).c_str(), signe(enTete.tailleFichier),
               signe(enTete.reserve), signe(enTete.adresseRelative));
}

void afficheEnTeteImageBmp(std::FILE* pImage, std::FILE* sortie) {
  enTeteImageBMP enTete{};
  [[maybe_unused]] const std::size_t lus = std::fread(&enTete, 1, sizeof enTete, pImage);
  std::fprintf(sortie, "Taille en tête : %d\nLargeur : %d\nHauteur : %d\n",
               signe(enTete.tailleEnTete), signe(enTete.largeur), signe(enTete.hauteur));
  std::fprintf(sortie,
               "Nombre de plans : %d\nBits utilisés pp : %d\nCompression : %d\nTaille image : %d\n",
               int{enTete.nbPlan}, int{enTete.bitParPixel}, signe(enTete.typeCompression),
               signe(enTete.tailleImage));
  std::fprintf(
      sortie,
      "Resolution h : %d\nResolution v : %d\nNombre couleurs : %d\nNombre couleurs importantes : "
      "%d\n",
      signe(enTete.resoHorizontale), signe(enTete.resoVerticale), signe(enTete.nbCouleursUtilisees),
      signe(enTete.nbCouleursImportantes));
}
