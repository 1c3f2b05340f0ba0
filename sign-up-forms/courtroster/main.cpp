// The tennis club's register, held in memory for the run: members sign up and
// are looked up by badge number.
#include <cstdio>

#include "biblio.h"
#include "console.h"

int main() {
  tableAdherents adherent;
  std::size_t indiceAdherent = 0;
  char numCarteAdherent[50];
  int choix = 0;
  std::printf("Bienvenue au club de tennis du Mans.\n\n");
  do {
    std::printf("Que voulez-vous faire ?\n");
    std::printf("1- M'inscrire\n");
    std::printf("2- Afficher un adhérent en particulier\n");
    std::printf("3- Quitter\n");
    choix = console::askInt("Votre choix : ");
    if (choix == 1) {
      if (indiceAdherent < maxAdherents) {
        adherent[indiceAdherent] = nouvelAdherent();
        ++indiceAdherent;
      } else {
        std::printf("\nInscription impossible : le club est complet (%zu adhérents).\n",
                    maxAdherents);
      }
    } else if (choix == 2) {
      std::printf("\nQuel adhérent voulez-vous afficher ?");
      console::quitAtEnd(console::readWord(numCarteAdherent));
      afficherUnAdherent(adherent, numCarteAdherent, indiceAdherent);
    } else if (choix == 3) {
      std::printf("\nAu revoir.\n");
    } else {
      std::printf("\nChoix inccorecte.\n");
    }
  } while (choix < 3);
  // Any choice above 3 ends the run as well, without the farewell.
  return 0;
}
