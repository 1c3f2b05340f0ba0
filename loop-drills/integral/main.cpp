// Integral of 3x + x^2 - 5 between 1 and 5 as a sum of thin left rectangles.
#include <cstdio>

int main() {
  const int limiteA = 1;
  const int limiteB = 5;
  const double epsilon = 1e-8;
  double x = limiteA;
  double integrale = 0;
  // Summed in order, in double precision: 400 million rectangles.
  do {
    integrale += (3 * x + x * x - 5) * epsilon;
    x += epsilon;
  } while (x < limiteB);
  std::printf("L'intégrale est égale à %f.", integrale);
  return 0;
}
