// Prints the multiplication table of a number, from 0 to 10.
#include <cstdio>

#include "arith.h"
#include "console.h"

int main() {
  const int var = console::askInt("Le chiffre que vous voulez mutliplier est :");
  for (int loop = 0; loop <= 10; ++loop)
    std::printf("%d x %d = %d\n", loop, var, arith::wrapMul(var, loop));
  return 0;
}
