// Prints a triangle of hash signs, its longest row first.
#include <cstdio>

#include "console.h"

int main() {
  const int cote = console::askInt("Le côté du triangle est de :");
  for (int loopColonne = 0; loopColonne < cote; ++loopColonne) {
    for (int loopLigne = 0; loopLigne < cote - loopColonne; ++loopLigne) std::printf("#");
    std::printf("\n");
  }
  return 0;
}
