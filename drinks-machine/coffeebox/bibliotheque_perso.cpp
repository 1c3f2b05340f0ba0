#include "bibliotheque_perso.h"

#include <cstdio>

#include "console.h"

namespace {

constexpr int prixCafeLong = 150;
constexpr int prixCafeCourt = 80;

constexpr std::array<const char*, nbSortesPiece> lignesMonnaie = {
    "1 - 20€", "2 - 10€", "3 - 5€", "4 - 2€", "5 - 1€", "6 - 0.5€", "7 - 0.2€", "8 - 0.1€"};

}  // namespace

int demanderBoisson() {
  for (;;) {
    std::printf("Choisissez votre boisson :\n");
    std::printf("1 - Café long [1.5€]\n");
    std::printf("2 - Café cours [0.8€]\n");
    std::printf("Votre choix :");
    int choixBoisson = 0;
    if (console::readIntOrDiscard(choixBoisson)) {
      if (choixBoisson == 1) return prixCafeLong;
      if (choixBoisson == 2) return prixCafeCourt;
    }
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
    std::printf("Piece a entrer :");
    // A number outside the menu, or text, adds nothing: the menu comes back.
    int piece = 0;
    if (console::readIntOrDiscard(piece) && piece >= 1 && piece <= static_cast<int>(nbSortesPiece)) {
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
  for (std::size_t boucle = 0; boucle < nbSortesPiece; ++boucle) {
    while (rendrePrix >= valPiece[boucle] && nbPiece[boucle] > 0) {
      rendrePrix -= valPiece[boucle];
      ++pieceRendu[boucle];
      --nbPiece[boucle];
    }
  }
  return rendrePrix;
}
