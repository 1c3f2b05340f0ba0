// One pass through the function drills: greeting, menu line, sum, squares,
// discriminant and roots, a drawn square.
#include <cstdio>

#include "biblioPerso.h"
#include "console.h"

namespace {

// The drills go on with the next prompt whatever is typed: text where a
// number is expected counts as 0 and the rest of its line is thrown away, so
// that the next prompt gets the next line.  End of input ends the program.
int lireEntier() {
  int valeur = 0;
  if (!console::readIntOrDiscard(valeur)) valeur = 0;
  return valeur;
}

float lireReel() {
  float valeur = 0;
  if (!console::readFloatOrDiscard(valeur)) valeur = 0;
  return valeur;
}

}  // namespace

int main() {
  std::printf("Bonjour.\n");

  std::printf("Votre sexe :");
  char sexe = 0;
  console::quitAtEnd(console::readChar(sexe));  // the very first byte, blanks included
  afficherMenu(sexe);

  std::printf("\nSaisissez une valeur :");
  const float valeurAddition1 = lireReel();
  std::printf("Saisissez une seconde valeur :");
  const float valeurAddition2 = lireReel();
  std::printf("Votre somme est égale à %.2f.\n",
              static_cast<double>(additionReel(valeurAddition1, valeurAddition2)));

  std::printf("\nSaisissez une valeur pour afficher un carré :");
  int valeurCarrer = lireEntier();
  afficherCarrer(valeurCarrer);
  std::printf("\n\nSaisissez une valeur pour calculer un carré :");
  valeurCarrer = lireEntier();
  std::printf("Votre valeur calculée au carré donne %d.", calculerCarrer(valeurCarrer));

  std::printf("\n\nNous voulons calculer un discriminant.\n");
  std::printf("Saisissez a :");
  const float a = lireReel();
  std::printf("Saisissez b :");
  const float b = lireReel();
  std::printf("Saisissez c :");
  const float c = lireReel();
  std::printf("Votre discriminant est %.2f.\n", static_cast<double>(calculerDiscriminant(a, b, c)));
  afficherRacines(a, b, c);

  std::printf("\nNous voulons dessiner un carré.\n");
  std::printf("Saisissez la taille du côté :");
  const int cote = lireEntier();
  afficherCarre(cote);
  return 0;
}
