// The cuckoo calls as many times as asked.
#include <cstdio>

#include "console.h"

int main() {
  std::printf("Dans la forêt lointaine, on entend le coucou.\n");
  int coucou = console::askInt("Combien de fois entend-on le coucou dans la forêt lointaine ?");
  while (coucou > 0) {
    std::printf("Coucou !\n");
    --coucou;
  }
  std::printf("Fait le coucou.\n");
  return 0;
}
