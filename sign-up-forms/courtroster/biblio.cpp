/*
 * Fills one member record from the console and searches the register by badge. Sign-up reads four
 * answers in a fixed order; the look-up is a linear scan from the first slot.
 */
#include "biblio.h"

#include <cstdio>
#include <cstring>

#include "console.h"

namespace {

void lireMot(const char* invite, char (&champ)[50]) {
  std::printf("%s", invite);
  console::quitAtEnd(console::readWord(champ));
}

}  // namespace

std::unique_ptr<typeAdherent> nouvelAdherent() {
  auto adherent = std::make_unique<typeAdherent>();
  lireMot("Nom: ", adherent->nom);
  lireMot("Prenom: ", adherent->prenom);
  lireMot("Numero de badge: ", adherent->numCarte);
  adherent->numActivite = console::askUnsigned("Numero d'activite: ");
  std::printf("\nVous êtes incrit.\n\n");
  return adherent;
}

void afficherUnAdherent(const tableAdherents& adherent, const char* numCarteAdherent,
                        std::size_t nbAdherent) {
  // Badges are compared as text: 007 is not 7.
  for (std::size_t boucle = 0; boucle < nbAdherent; ++boucle) {
    // The first nbAdherent slots must each hold a record, since they are dereferenced here.
    const typeAdherent& membre = *adherent[boucle];
    // A match does not stop the loop, so members sharing a badge are all shown.
    if (std::strcmp(membre.numCarte, numCarteAdherent) != 0) continue;
    std::printf("Nom: %s\n", membre.nom);
    std::printf("Prenom: %s\n", membre.prenom);
    std::printf("Numero d'activite: %u\n\n", membre.numActivite);
  }
}
