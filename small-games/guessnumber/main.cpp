// Guess the hidden number from 0 to 99: after each guess the game tells
// whether the number to find is larger or smaller, until it is found.
#include <cstdio>
#include <cstdlib>

#include "arith.h"
#include "clock.h"
#include "console.h"

int main() {
  std::srand(static_cast<unsigned>(wallclock::now().seconds));
  const int aTrouver = std::rand() % 100;

  int trouve = 0;
  int essai = 0;
  while (trouve == 0) {
    std::printf("Entrer une valeur :");
    int userEnter = 0;
    const bool estUnNombre = console::readIntOrDiscard(userEnter);
    essai = arith::wrapAdd(essai, 1);
    // Text instead of a number is a wasted guess.
    if (!estUnNombre) {
      std::printf("%s", console::notANumberMessage);
    } else if (userEnter < aTrouver) {
      std::printf("La valeur à trouver est plus grande.\n");
    } else if (userEnter > aTrouver) {
      std::printf("La valeur à trouver est plus petite.\n");
    } else {
      std::printf("Vous avez trouvé en %d essai(s).", essai);
      trouve = 1;
    }
  }
  return 0;
}
