// Reads five integers between 0 and 4096 and prints the average of the three
// left once one smallest and one largest are removed.
#include <cstdint>
#include <cstdio>

#include "console.h"

namespace {

constexpr int nbPoints = 5;
constexpr std::int32_t valeurMaximale = 4096;

// Asks again, silently, until the value lies between 0 and 4096.
std::uint32_t lireValeur() {
  std::int32_t testUnsigned;
  do {
    testUnsigned = console::askInt("Valeur à entrer :");
  } while (testUnsigned < 0 || testUnsigned > valeurMaximale);
  return static_cast<std::uint32_t>(testUnsigned);
}

}  // namespace

int main() {
  std::uint32_t nuagePoints[nbPoints];
  for (int boucle = 0; boucle < nbPoints; ++boucle) nuagePoints[boucle] = lireValeur();

  std::uint32_t valMin = nuagePoints[0];
  std::uint32_t valMax = nuagePoints[0];
  for (const std::uint32_t valeur : nuagePoints) {
    if (valeur > valMax) valMax = valeur;
    if (valeur < valMin) valMin = valeur;
  }

  // One smallest and one largest go, even when they occur several times.
  float moyenne = 0;
  for (const std::uint32_t valeur : nuagePoints) moyenne += static_cast<float>(valeur);
  moyenne = (moyenne - static_cast<float>(valMin + valMax)) / 3;

  std::printf("Moyenne :%.2f\n", static_cast<double>(moyenne));
  return 0;
}
