// Numbers the cells of a grid of three lines and five columns, line by line,
// and prints it.
#include <cstdio>

namespace {
constexpr int nbLignes = 3;
constexpr int nbColonnes = 5;
}

int main() {
  // The grid is held column by column: the cell of line l and column c is
  // element l of group c.
  int tab[nbColonnes][nbLignes];
  int modification = 0;
  for (int boucleLigne = 0; boucleLigne < nbLignes; ++boucleLigne)
    for (int boucleColonne = 0; boucleColonne < nbColonnes; ++boucleColonne)
      tab[boucleColonne][boucleLigne] = modification++;

  for (int boucleLigne = 0; boucleLigne < nbLignes; ++boucleLigne) {
    for (int boucleColonne = 0; boucleColonne < nbColonnes; ++boucleColonne)
      std::printf("%d", tab[boucleColonne][boucleLigne]);
    std::printf("\n");
  }
  return 0;
}
