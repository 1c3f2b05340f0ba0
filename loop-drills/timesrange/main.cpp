// Prints the products of a number by every integer of a range.
#include <cstdio>

#include "arith.h"
#include "console.h"

int main() {
  int base = console::askInt("Le début de la multiplication se fait à :");
  const int fin = console::askInt("La fin de la multiplication se fait à :");
  const int var = console::askInt("Le chiffre à mutliplier est :");
  while (base <= fin) {
    std::printf("%d x %d = %d\n", base, var, arith::wrapMul(base, var));
    if (base == fin) break;  // the end bound may be the largest int: never step past it
    ++base;
  }
  return 0;
}
