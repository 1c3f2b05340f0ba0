// Sorts a fixed table of five integers by selection and prints it.
#include <cstdio>

namespace {

constexpr int taille = 5;
constexpr int sentinelle = 10000000;  // larger than any element of the table

// Each pass finds the first of the smallest remaining values and exchanges it
// with the element at the start of the pass.
void trierParSelection(int (&tab)[taille]) {
  for (int i = 0; i < taille; ++i) {
    int compare = sentinelle;
    int caz = i;
    for (int j = 0; i + j < taille; ++j) {
      if (tab[i + j] < compare) {
        compare = tab[i + j];
        caz = i + j;
      }
    }
    const int temp = tab[i];
    tab[i] = compare;
    tab[caz] = temp;
  }
}

}  // namespace

int main() {
  int tab[taille] = {5, 7, 2, 1, 4};
  trierParSelection(tab);
  for (int a = 0; a < taille; ++a) std::printf("%d,", tab[a]);
  return 0;
}
