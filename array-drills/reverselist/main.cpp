// Reads ten integers, prints them, reverses the table through a second one and
// prints it again.
#include <cstdio>

#include "console.h"

namespace {

constexpr int nbValeurs = 10;

// Every value, the last included, is followed by a comma and a space.
void afficherTableau(const char* titre, const int (&tab)[nbValeurs]) {
  std::printf("%s{", titre);
  for (int i = 0; i < nbValeurs; ++i) std::printf("%d, ", tab[i]);
  std::printf("}");
}

}  // namespace

int main() {
  int tabEntier[nbValeurs];
  for (int i = 0; i < nbValeurs; ++i) tabEntier[i] = console::askInt("Entrer une valeur: ");

  afficherTableau("Le tableau est dans l'ordre: ", tabEntier);
  std::printf("\n");

  int tabInver[nbValeurs];
  for (int i = 0; i < nbValeurs; ++i) tabInver[nbValeurs - 1 - i] = tabEntier[i];
  for (int i = 0; i < nbValeurs; ++i) tabEntier[i] = tabInver[i];

  afficherTableau("Le tableau est dans l'ordre inverse: ", tabEntier);
  return 0;
}
