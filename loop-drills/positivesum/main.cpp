// Accepts values until the first negative one, then reports their count, sum
// and average.
#include <cstdio>

#include "arith.h"
#include "console.h"

int main() {
  int boolean = 0;
  int varPositive = 0;
  int somme = 0;
  while (boolean == 0) {
    const int var = console::askInt("Entrer une valeur :");
    if (var < 0) {
      std::printf("Vous avez entré une valeure néfative.\n");
      boolean = 1;
    } else {
      std::printf("Valeur correcte.\n");
      somme = arith::wrapAdd(somme, var);
      varPositive = arith::wrapAdd(varPositive, 1);
    }
  }
  // With no value accepted there is nothing to average: show 0.
  const double moyenne = varPositive == 0 ? 0.0 : static_cast<double>(somme) / varPositive;
  std::printf("Vous avez saisi %d valeurs positives et leur somme est de %d et la moyenne est de %.2f.\n",
              varPositive, somme, moyenne);
  return 0;
}
