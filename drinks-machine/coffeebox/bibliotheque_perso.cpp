#include "bibliotheque_perso.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "console.h"

namespace {

constexpr int prixCafeLong = 150;
constexpr int prixCafeCourt = 80;

constexpr std::array<const char*, nbSortesPiece> lignesMonnaie = {
    "1 - 20€", "2 - 10€", "3 - 5€", "4 - 2€", "5 - 1€", "6 - 0.5€", "7 - 0.2€", "8 - 0.1€"};

// A point of the search for change: the kinds from `sorte` on are still to be
// chosen and `reste` cents are still to be given with them.
struct EtatRecherche {
  std::size_t sorte;
  int reste;
  auto operator<=>(const EtatRecherche&) const = default;
};

// The search for change over the stock, largest coin first: as many coins of
// a kind as fit, then, when the smaller kinds cannot make up the rest, one
// fewer, and so on.  The first way found is thus the one largest-first gives
// whenever that one works.  A point already found hopeless is not tried
// again, which keeps the search short however large the stock.
class RechercheMonnaie {
 public:
  RechercheMonnaie(const TablePieces& valPiece, const TablePieces& nbPiece)
      : valPiece_(valPiece), nbPiece_(nbPiece) {}

  // Fills `choisies` with a way of giving `montant` and returns true, or
  // returns false when the stock holds none.
  bool trouver(int montant, TablePieces& choisies) {
    choisies = {};
    return essayer({0, montant}, choisies);
  }

 private:
  bool essayer(EtatRecherche etat, TablePieces& choisies) {
    if (etat.reste == 0) return true;
    if (etat.sorte == nbSortesPiece || sansIssue_.contains(etat)) return false;
    const int valeur = valPiece_[etat.sorte];
    const int maximum = valeur > 0 ? std::min(nbPiece_[etat.sorte], etat.reste / valeur) : 0;
    for (int nombre = maximum; nombre >= 0; --nombre) {
      choisies[etat.sorte] = nombre;
      if (essayer({etat.sorte + 1, etat.reste - nombre * valeur}, choisies)) return true;
    }
    choisies[etat.sorte] = 0;
    sansIssue_.insert(etat);
    return false;
  }

  const TablePieces& valPiece_;
  const TablePieces& nbPiece_;
  std::set<EtatRecherche> sansIssue_;
};

}  // namespace

int demanderBoisson() {
  for (;;) {
    std::printf("Choisissez votre boisson :\n");
    std::printf("1 - Café long [1.5€]\n");
    std::printf("2 - Café cours [0.8€]\n");
    const int choixBoisson = console::askInt("Votre choix :");
    if (choixBoisson == 1) return prixCafeLong;
    if (choixBoisson == 2) return prixCafeCourt;
    // No drink has that number: the menu comes back.
    std::printf("Saisie incorrecte\n");
  }
}

int attendrePiece(int prixBoisson, TablePieces& pieceUser) {
  int somme = 0;
  do {
    std::printf("Le prix est de %.1f€\n", enEuros(prixBoisson));
    std::printf("Monnaie :\n");
    for (const char* ligne : lignesMonnaie) std::printf("%s\n", ligne);
    // A number outside the menu adds nothing: the menu comes back.
    const int piece = console::askInt("Piece a entrer :");
    if (piece >= 1 && piece <= static_cast<int>(nbSortesPiece)) {
      const auto sorte = static_cast<std::size_t>(piece - 1);
      somme += valeursPieces[sorte];
      ++pieceUser[sorte];
    }
    std::printf("La somme que vous avez entree est de %.1f€\n", enEuros(somme));
  } while (prixBoisson > somme);
  return somme - prixBoisson;
}

int rendrePiece(int rendrePrix, const TablePieces& valPiece, TablePieces& nbPiece,
                TablePieces& pieceRendu) {
  if (rendrePrix <= 0) return rendrePrix;
  TablePieces choisies{};
  if (!RechercheMonnaie(valPiece, nbPiece).trouver(rendrePrix, choisies)) return rendrePrix;
  for (std::size_t boucle = 0; boucle < nbSortesPiece; ++boucle) {
    pieceRendu[boucle] += choisies[boucle];
    nbPiece[boucle] -= choisies[boucle];
  }
  return 0;
}
