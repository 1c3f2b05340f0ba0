// Prints three words kept in a table of fixed-width text rows.
#include <cstdio>

int main() {
  // Each row is padded with zero bytes up to its width.
  const char tabChaine[3][10] = {"coucou", "salut", "hello"};
  for (int boucle = 0; boucle < 3; ++boucle) std::printf("%s\n", tabChaine[boucle]);
  return 0;
}
