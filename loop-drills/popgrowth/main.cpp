// Counts the years until a second population, growing at its own yearly rate,
// overtakes a first one.
#include <cmath>
#include <cstdio>

#include "console.h"

int main() {
  float taillePopulation1 = console::askFloat("Entrer la taille de la population 1 :");
  float taillePopulation2 = console::askFloat("Entrer la taille de la population 2 :");
  const float tauxPopulation1 =
      console::askFloat("Entrer le taux de croissance de la population 1 par an en pourcent:");
  const float tauxPopulation2 =
      console::askFloat("Entrer le taux de croissance de la population 2 par an en pourcent:");

  float annee = 0;
  while (taillePopulation1 >= taillePopulation2) {
    const float facteur1 = tauxPopulation1 / 100 + 1;
    const float facteur2 = tauxPopulation2 / 100 + 1;
    const float avant1 = taillePopulation1;
    const float avant2 = taillePopulation2;
    annee += 1;
    taillePopulation1 *= facteur1;
    taillePopulation2 *= facteur2;
    // Population 2 can no longer pass: population 1 has become infinite and
    // stays so (a negative factor would turn it to minus infinity next year),
    // the sizes have stopped changing, or the year count itself can grow no more.
    const bool infini = std::isinf(taillePopulation1) && taillePopulation1 > 0 && facteur1 > 0;
    const bool fige = taillePopulation1 == avant1 && taillePopulation2 == avant2;
    if ((infini || fige || annee + 1 == annee) && taillePopulation1 >= taillePopulation2) {
      std::printf("La population 2 ne dépassera jamais la population 1.\n");
      return 0;
    }
  }
  std::printf("La population 2 aura dépassé la population 1 au bout de %.0f année(s).",
              static_cast<double>(annee));
  return 0;
}
