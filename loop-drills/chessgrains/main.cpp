// The grains of wheat doubled on each square of a chessboard.
#include <cstdint>
#include <cstdio>

int main() {
  std::printf("Lorsque l'inventeur du jeu d'échec présenta son invention au roi des Perses, celui-ci fut émerveillé et informa le créateur qu'il était prêt à satisfaire n'importe quelle demande venant de sa part.\n");
  std::printf("Après un court instant de réflexion, l'inventeur demande qu'on lui mette 1 grain de blé dans la première case, 2 dans la deuxième, 4 dans la troisième et ainsi de suite en doublant à chaque fois le nombre de grain.\n");
  std::printf("Bien que surpris par la modestie de la demande, le roi ordonna à son garde grenier de préparer le présent.\n");
  // Square n holds 2^(n-1) grains, so square 64 gets 9223372036854775808, which needs the top bit
  // of an unsigned 64-bit integer.
  std::uint64_t grain = 1;
  // After square n the total is 2^n - 1, for instance 1 + 2 + 4 = 7 after three. Square 64 brings
  // it to 18446744073709551615, the largest value this type holds.
  std::uint64_t totGrain = 0;
  for (std::uint64_t caseEchec = 1; caseEchec <= 64; ++caseEchec) {
    std::printf("Le garde posa %lu grains dans la %lu case.\n", grain, caseEchec);
    // Added before the doubling, so that the total takes the amount just announced.
    totGrain += grain;
    grain *= 2;  // after square 64 this wraps to 0, never printed
  }
  std::printf("Le garde grenier posa au total %lu grains, étant devenu fou, il se suicida.", totGrain);
  return 0;
}
