// Prints a triangle of consecutive numbers framed by zeros, pointing down,
// followed by a short run of zeros.
#include <climits>
#include <cstdio>

#include "console.h"

namespace {

void zeros(int count) {
  for (int i = 0; i < count; ++i) std::printf("0");
}

}  // namespace

int main() {
  const float cote = console::askFloat("Saisir un entier impaire :");
  float chiffre = 1;

  // Counters are compared with the size in single precision; they stop before
  // leaving the int range whatever size was typed.
  for (int boucleColonne = 1;
       static_cast<float>(boucleColonne) <= cote / 2 + 1 && boucleColonne < INT_MAX;
       ++boucleColonne) {
    zeros(boucleColonne - 1);
    for (int boucleLigne = 0;
         static_cast<float>(boucleLigne) <= cote + 1 - 2 * static_cast<float>(boucleColonne) &&
         boucleLigne < INT_MAX;
         ++boucleLigne) {
      std::printf("%.0f", static_cast<double>(chiffre));
      chiffre += 1;
    }
    zeros(boucleColonne - 1);
    std::printf("\n");
  }

  // The lower part prints 3 - k zeros while k <= 2 and nothing for the rows
  // after, so it needs no more than two turns.
  for (int boucleColonne = 1; static_cast<float>(boucleColonne) <= cote / 2 && boucleColonne <= 2;
       ++boucleColonne) {
    for (int boucleZero = 2; boucleZero >= boucleColonne; --boucleZero) std::printf("0");
  }
  return 0;
}
