// Reads the minimum and maximum temperature of each of the 31 days of a month
// and reports the day and value of the highest maximum and of the lowest
// minimum.
#include <cstdio>

#include "console.h"

namespace {
constexpr int nbJours = 31;  // day d is at index d - 1
}

int main() {
  float tempMin[nbJours];
  float tempMax[nbJours];
  for (int i = 0; i < nbJours; ++i) {
    tempMin[i] = console::askFloat("Entrer température minimale : ");
    tempMax[i] = console::askFloat("Entrer température maximale : ");
  }

  // A later day replaces a candidate only when strictly beyond it: the
  // earliest day wins a tie.
  float testTempMax = tempMax[0];
  float testTempMin = tempMin[0];
  int jourTempMax = 1;
  int jourTempMin = 1;
  for (int i = 1; i < nbJours; ++i) {
    if (tempMax[i] > testTempMax) {
      testTempMax = tempMax[i];
      jourTempMax = i + 1;
    }
    if (tempMin[i] < testTempMin) {
      testTempMin = tempMin[i];
      jourTempMin = i + 1;
    }
  }

  std::printf("La température maximale a été relevée le %d de ce mois-ci et elle était de %.1f.",
              jourTempMax, static_cast<double>(testTempMax));
  std::printf("La température minimale a été relevée le %d de ce mois-ci et elle était de %.1f.",
              jourTempMin, static_cast<double>(testTempMin));
  return 0;
}
