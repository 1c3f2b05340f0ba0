// Prints the multiplication table of 7, from 0 to 10.
#include <cstdio>

int main() {
  for (int loop = 0; loop <= 10; ++loop) std::printf("%d x 7 = %d\n", loop, loop * 7);
  return 0;
}
