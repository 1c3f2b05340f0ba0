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
    // Text is no guess: it is told and the prompt comes again.
    const int userEnter = console::askInt("Entrer une valeur :");
    essai = arith::wrapAdd(essai, 1);
    if (userEnter < aTrouver) {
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
