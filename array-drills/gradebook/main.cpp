// Reads the grades of 24 pupils and lists them back by pupil number.
#include <cstdio>

#include "console.h"

namespace {
constexpr int nbEleves = 24;
}

int main() {
  int note[nbEleves];
  for (int bouclage = 0; bouclage < nbEleves; ++bouclage)
    note[bouclage] = console::askInt("Entrer une note : ");
  // Pupils are numbered from 1.
  for (int bouclage = 0; bouclage < nbEleves; ++bouclage)
    std::printf("L'élève %d a eu %d.\n", bouclage + 1, note[bouclage]);
  return 0;
}
