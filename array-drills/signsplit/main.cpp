// Reads ten reals, sorts them by sign into two tables and reports both tables,
// the sum of the negatives, the unused slots and the extremes of the positives.
#include <cstdio>

#include "console.h"

namespace {

constexpr int tailleTabVal = 255;
constexpr int nbVal = 10;

// Largest and smallest positive value; both stay 0 when none was typed.
struct Extremes {
  float maxiPos = 0;
  float miniPos = 0;
};

Extremes chercherExtremesPositifs(const float (&tabVal)[tailleTabVal]) {
  Extremes e;
  bool trouve = false;
  for (int i = 0; i < nbVal; ++i) {
    if (!(tabVal[i] > 0)) continue;
    if (!trouve || tabVal[i] > e.maxiPos) e.maxiPos = tabVal[i];
    if (!trouve || tabVal[i] < e.miniPos) e.miniPos = tabVal[i];
    trouve = true;
  }
  return e;
}

}  // namespace

int main() {
  float tabVal[tailleTabVal] = {};
  // Every entry of both tables is shown: those that receive no value show 0.
  float tabValNeg[nbVal] = {};
  float tabValPos[nbVal] = {};
  float sommeTabValNeg = 0;

  for (int i = 0; i < nbVal; ++i) {
    tabVal[i] = console::askFloat("Entrer une valeur : ");
    if (tabVal[i] < 0) {
      tabValNeg[i] = tabVal[i];
      sommeTabValNeg += tabVal[i];
    } else if (tabVal[i] > 0) {
      tabValPos[i] = tabVal[i];
    }
  }
  const Extremes extremes = chercherExtremesPositifs(tabVal);

  for (int i = 0; i < nbVal; ++i) {
    std::printf("%.0f est la valeur %d du tableau tabValNeg.\n", static_cast<double>(tabValNeg[i]), i);
    std::printf("%.0f est la valeur %d du tableau tabValPos.\n", static_cast<double>(tabValPos[i]), i);
  }
  std::printf("La somme des valeurs négatives est égal à %.0f.\n", static_cast<double>(sommeTabValNeg));
  std::printf("Il y a %d valeurs nulles dans tabVal.\n", tailleTabVal - nbVal);
  std::printf("La plus grosse valeur de tabValPos est %.0f.\n", static_cast<double>(extremes.maxiPos));
  std::printf("La plus petite valeur de tabValPos est %.0f.\n", static_cast<double>(extremes.miniPos));
  return 0;
}
