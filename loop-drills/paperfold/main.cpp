// How many times a sheet of paper must be folded to be thicker than the
// Eiffel tower is high.
#include <cstdio>

int main() {
  const double hauteurEiffel = 320.755 * 1000;  // millimetres
  double epaisseurPapier = 0.076474;
  int compteur = 0;
  while (hauteurEiffel > epaisseurPapier) {
    epaisseurPapier += epaisseurPapier;
    ++compteur;
  }
  std::printf("%d", compteur);
  return 0;
}
