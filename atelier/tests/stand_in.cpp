// Stands in for a program under atelier's tests: prints what it was started
// with (every argument, argv[0] included, then its standard input) and ends
// with the status its first argument gives, 0 without one.
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
  for (int i = 0; i < argc; ++i) std::printf("argv[%d] = %s\n", i, argv[i]);
  std::printf("entrée :");
  int c;
  while ((c = std::getchar()) != EOF) std::putchar(c);
  return argc > 1 ? std::atoi(argv[1]) : 0;
}
