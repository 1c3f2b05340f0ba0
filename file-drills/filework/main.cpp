// One file exercise per run, chosen from a menu.
#include <cstdio>

#include "biblio.h"
#include "console.h"

int main() {
  std::printf("Quel exercice voulez-vous essayer ?\n");
  std::printf("1 - Print fichierTexte.txt et contage caracteres\n");
  std::printf("2 - Création d'adherents bas niveau\n");
  std::printf("3 - Création d'adherents haut niveau\n");
  std::printf("4 - Lecture txt voisin\n");
  const int choix = console::askInt("Votre choix : ");
  switch (choix) {
    case 1: exercice1Et2(); break;
    case 2: exercice3(); break;
    case 3: exercice3HautNiveau(); break;
    case 4: exercice9(); break;
    default: break;  // no such exercise: nothing to run
  }
  return 0;
}
