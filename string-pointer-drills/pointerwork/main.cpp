// Five drills on pointers, one run per choice.
#include <cstdio>

#include "biblio.h"
#include "console.h"

int main() {
  std::printf("Quel exercice voulez-vous essayer ?\n");
  std::printf("1- Adresse des mois\n");
  std::printf("2- Enlever le caractere e\n");
  std::printf("3- Nom et chaine de caractere\n");
  std::printf("4- Inversion de float\n");
  std::printf("5- Discriminant\n");
  const int choixExercice = console::askInt("Votre choix : ");

  switch (choixExercice) {
    case 1: exercice1(); break;
    case 2: exercice2(); break;
    case 3: exercice3(); break;
    case 4: exercice4(); break;
    case 5: exercice5(); break;
    default: break;  // no drill under that number
  }
  return 0;
}
