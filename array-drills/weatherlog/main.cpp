// Reads pairs of daily minimum and maximum temperatures until a pair of zeros
// and prints the two averages and the share of missing measures.  A missing
// measure is typed as 0.
#include <cstdio>

#include "console.h"

int main() {
  // Every counter is a float: the averages and the percentage are computed
  // in single precision throughout.
  float minimumBuffer = 0;
  float maximumBuffer = 0;
  float entree = 0;
  float lacune = 0;
  float boolean = 1;

  while (boolean == 1) {
    const float minimum = console::askFloat("Entrer température minimum :");
    const float maximum = console::askFloat("Entrer température maximum :");
    // The closing pair adds zeros, so it can be summed with the others.
    maximumBuffer += maximum;
    minimumBuffer += minimum;
    if (minimum == 0 && maximum == 0) {
      boolean = 0;
    } else if (minimum == 0 || maximum == 0) {
      lacune += 1;
      entree += 1;
    } else {
      entree += 1;
    }
  }

  if (entree == 0) {
    std::printf("Vous devez entrer une valeur.\n");
    return 0;
  }
  std::printf("La moyenne des températures maximum est de %.2f.\n",
              static_cast<double>(maximumBuffer / entree));
  std::printf("La moyenne des températures minimum est de %.2f.\n",
              static_cast<double>(minimumBuffer / entree));
  std::printf("Il y a eu %.0f lacune(s).\n", static_cast<double>(lacune));
  std::printf("Il y a eu %.0f entrée(s).\n", static_cast<double>(entree));
  // Each entry holds two measures: the gaps as a share of the values typed.
  const float pourcentage = ((lacune / entree) / 2) * 100;
  std::printf("Le nombre de lacune représente %.2f pourcent du nombre de données.",
              static_cast<double>(pourcentage));
  return 0;
}
