// A coin-operated coffee machine: the customer chooses a coffee, pays coin by
// coin and gets change from the machine's stock, which lasts for the run.
#include <cstdio>
#include <limits>

#include "bibliotheque_perso.h"
#include "console.h"

namespace {

// The machine's coins when it is switched on: no notes, a few of each coin.
constexpr TablePieces stockDeDepart = {0, 0, 0, 5, 5, 8, 9, 12};

// The coins paid in go to the stock and can come back as change at once.  A
// count that would pass the int range stays at its largest value.
void encaisser(const TablePieces& pieceUser, TablePieces& nbPiece) {
  for (std::size_t boucle = 0; boucle < nbSortesPiece; ++boucle) {
    const int place = std::numeric_limits<int>::max() - nbPiece[boucle];
    nbPiece[boucle] += pieceUser[boucle] < place ? pieceUser[boucle] : place;
  }
}

void afficherPiecesRendues(const TablePieces& pieceRendu, const TablePieces& valPiece) {
  std::printf("Pieces rendues :\n");
  for (std::size_t boucle = 0; boucle < nbSortesPiece; ++boucle) {
    std::printf("%d piece de %.1f€\n", pieceRendu[boucle], enEuros(valPiece[boucle]));
  }
}

// When the stock cannot make the change, the machine keeps nothing: the sale
// is called off, the customer gets back the very coins paid for it, and the
// stock is as it was before the order.
void servirCommande(const TablePieces& valPiece, TablePieces& nbPiece) {
  TablePieces pieceUser{};
  TablePieces pieceRendu{};
  const int prixBoisson = demanderBoisson();
  int valeurARendre = attendrePiece(prixBoisson, pieceUser);
  std::printf("Somme à rendre : %.1f\n", enEuros(valeurARendre));
  const TablePieces stockAvantCommande = nbPiece;
  encaisser(pieceUser, nbPiece);
  valeurARendre = rendrePiece(valeurARendre, valPiece, nbPiece, pieceRendu);
  if (valeurARendre > 0) {
    nbPiece = stockAvantCommande;
    afficherPiecesRendues(pieceUser, valPiece);
    std::printf("Monnaie insuffisante : vente annulée.\n");
    return;
  }
  afficherPiecesRendues(pieceRendu, valPiece);
}

}  // namespace

int main() {
  const TablePieces valPiece = valeursPieces;
  TablePieces nbPiece = stockDeDepart;
  std::printf("Bonjour.\n");
  int choix = 0;
  do {
    std::printf("Que voulez-vous faire ?\n");
    std::printf("1 - Commander une boisson\n");
    std::printf("2 - Quitter\n");
    choix = console::askInt("Votre choix :");
    if (choix == 1) {
      servirCommande(valPiece, nbPiece);
    } else if (choix == 2) {
      std::printf("Au revoir\n");
    } else {
      std::printf("Saisie incorrecte\n");
    }
  } while (choix != 2);
  return 0;
}
