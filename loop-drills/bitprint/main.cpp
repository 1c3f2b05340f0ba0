// Prints the 32 bits of an integer, most significant first, in groups of four.
#include <cstdint>
#include <cstdio>

#include "console.h"

int main() {
  // A negative number is kept as its two's complement pattern.
  std::uint32_t valeur = static_cast<std::uint32_t>(console::askInt("Entrer une valeur entière :"));
  std::uint64_t binaire = std::uint64_t{1} << 31;
  for (int traitement = 1; traitement <= 32; ++traitement) {
    if (valeur >= binaire) {
      std::printf("1");
      valeur -= static_cast<std::uint32_t>(binaire);
    } else {
      std::printf("0");
    }
    binaire /= 2;
    if (traitement % 4 == 0) std::printf(" ");
  }
  return 0;
}
