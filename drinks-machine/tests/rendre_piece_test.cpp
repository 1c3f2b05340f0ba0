// Change giving over the machine's stock: largest coin first, and a search of
// the stock where that fails.
#include <gtest/gtest.h>

#include "coffeebox/bibliotheque_perso.h"

namespace {

constexpr TablePieces depart = {0, 0, 0, 5, 5, 8, 9, 12};

TEST(RendrePiece, LargestCoinsFirst) {
  TablePieces stock = depart;
  TablePieces rendu{};
  EXPECT_EQ(rendrePiece(380, valeursPieces, stock, rendu), 0);
  EXPECT_EQ(rendu, (TablePieces{0, 0, 0, 1, 1, 1, 1, 1}));
  EXPECT_EQ(stock, (TablePieces{0, 0, 0, 4, 4, 7, 8, 11}));
}

TEST(RendrePiece, NothingOwedGivesNothing) {
  TablePieces stock = depart;
  TablePieces rendu{};
  EXPECT_EQ(rendrePiece(0, valeursPieces, stock, rendu), 0);
  EXPECT_EQ(rendu, TablePieces{});
  EXPECT_EQ(stock, depart);
}

TEST(RendrePiece, ExactSmallAmounts) {
  // 0.2 is one 0.2 coin, not two of 0.1; 1.2 is 1 + 0.2.
  for (const auto& [montant, attendu] :
       {std::pair{20, TablePieces{0, 0, 0, 0, 0, 0, 1, 0}},
        std::pair{120, TablePieces{0, 0, 0, 0, 1, 0, 1, 0}},
        std::pair{10, TablePieces{0, 0, 0, 0, 0, 0, 0, 1}},
        std::pair{70, TablePieces{0, 0, 0, 0, 0, 1, 1, 0}}}) {
    TablePieces stock = depart;
    TablePieces rendu{};
    EXPECT_EQ(rendrePiece(montant, valeursPieces, stock, rendu), 0) << montant;
    EXPECT_EQ(rendu, attendu) << montant;
  }
}

TEST(RendrePiece, EmptyKindFallsToSmallerCoins) {
  TablePieces stock = {0, 0, 0, 0, 0, 1, 9, 12};
  TablePieces rendu{};
  EXPECT_EQ(rendrePiece(120, valeursPieces, stock, rendu), 0);
  EXPECT_EQ(rendu, (TablePieces{0, 0, 0, 0, 0, 1, 3, 1}));
  EXPECT_EQ(stock, (TablePieces{0, 0, 0, 0, 0, 0, 6, 11}));
}

// Notes only, and 18.5 owed: no sum of 20, 10 and 5 makes it, so nothing is
// given, not even the 10 and the 5 that fit.
TEST(RendrePiece, NotesTooLargeForTheAmountStay) {
  TablePieces stock = {3, 3, 3, 0, 0, 0, 0, 0};
  TablePieces rendu{};
  EXPECT_EQ(rendrePiece(1850, valeursPieces, stock, rendu), 1850);
  EXPECT_EQ(rendu, TablePieces{});
  EXPECT_EQ(stock, (TablePieces{3, 3, 3, 0, 0, 0, 0, 0}));
}

TEST(RendrePiece, WhatTheStockCannotCoverIsReturned) {
  // 4.3 in all, 18.5 owed.
  TablePieces stock = {0, 0, 0, 1, 0, 0, 6, 11};
  TablePieces rendu{};
  EXPECT_EQ(rendrePiece(1850, valeursPieces, stock, rendu), 1850);
  EXPECT_EQ(rendu, TablePieces{});
  EXPECT_EQ(stock, (TablePieces{0, 0, 0, 1, 0, 0, 6, 11}));

  // An empty stock gives nothing at all.
  TablePieces vide{};
  TablePieces rien{};
  EXPECT_EQ(rendrePiece(30, valeursPieces, vide, rien), 30);
  EXPECT_EQ(rien, TablePieces{});
}

struct CasRecherche {
  const char* nom;
  int montant;
  TablePieces stock;
  TablePieces attendu;  // the coins given
};

// Amounts that largest-first cannot give from these stocks but the stock can.
TEST(RendrePiece, SearchesWhereLargestFirstFails) {
  for (const CasRecherche& cas : {
           // 0.5 first leaves 0.1 and there is no 0.1: three 0.2.
           CasRecherche{"0.6", 60, {0, 0, 0, 0, 0, 1, 3, 0}, {0, 0, 0, 0, 0, 0, 3, 0}},
           // 0.5 then 0.2 leaves 0.1: four 0.2.
           CasRecherche{"0.8", 80, {0, 0, 0, 0, 0, 1, 4, 0}, {0, 0, 0, 0, 0, 0, 4, 0}},
           // Two 0.5 leave 0.1: one 0.5 and three 0.2.
           CasRecherche{"1.1", 110, {0, 0, 0, 0, 0, 2, 3, 0}, {0, 0, 0, 0, 0, 1, 3, 0}},
           // The 5€ note leaves 1 and there is no 1€: three 2€.
           CasRecherche{"6", 600, {0, 0, 1, 3, 0, 0, 0, 0}, {0, 0, 0, 3, 0, 0, 0, 0}},
           // The 10€ and the 5€ notes leave 1 and there is no 1€: the 10€
           // note and three 2€ (the larger coins are kept where they can be).
           CasRecherche{"16", 1600, {0, 1, 1, 5, 0, 0, 0, 0}, {0, 1, 0, 3, 0, 0, 0, 0}},
       }) {
    TablePieces stock = cas.stock;
    TablePieces rendu{};
    EXPECT_EQ(rendrePiece(cas.montant, valeursPieces, stock, rendu), 0) << cas.nom;
    EXPECT_EQ(rendu, cas.attendu) << cas.nom;
    for (std::size_t k = 0; k < nbSortesPiece; ++k)
      EXPECT_EQ(stock[k], cas.stock[k] - cas.attendu[k]) << cas.nom << " kind " << k;
  }
}

// Stocks that hold no way of making the amount: nothing moves.
TEST(RendrePiece, NoChangeLeavesStockAndCounts) {
  for (const auto& [montant, stockDuCas] : {
           std::pair{10, TablePieces{0, 0, 0, 0, 0, 1, 2, 0}},
           std::pair{30, TablePieces{0, 0, 0, 0, 0, 1, 1, 0}},
           std::pair{110, TablePieces{0, 0, 0, 1, 0, 2, 0, 0}},
           std::pair{15, TablePieces{0, 0, 0, 5, 5, 8, 9, 12}},
       }) {
    TablePieces stock = stockDuCas;
    TablePieces rendu = {0, 0, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(rendrePiece(montant, valeursPieces, stock, rendu), montant) << montant;
    EXPECT_EQ(rendu, (TablePieces{0, 0, 0, 0, 0, 0, 1, 0})) << montant;
    EXPECT_EQ(stock, stockDuCas) << montant;
  }
}

// Largest first, as a customer would count, for the comparison below.
bool rendreLePlusGrandDAbord(int montant, TablePieces stock, TablePieces& rendu) {
  rendu = {};
  for (std::size_t k = 0; k < nbSortesPiece; ++k) {
    while (montant >= valeursPieces[k] && stock[k] > 0) {
      montant -= valeursPieces[k];
      --stock[k];
      ++rendu[k];
    }
  }
  return montant == 0;
}

// Whether some choice of coins from the stock makes the amount, trying every
// count of every kind.
bool existeUneMonnaie(int montant, const TablePieces& stock, std::size_t sorte = 0) {
  if (montant == 0) return true;
  if (sorte == nbSortesPiece) return false;
  for (int nombre = 0; nombre <= stock[sorte] && nombre * valeursPieces[sorte] <= montant; ++nombre)
    if (existeUneMonnaie(montant - nombre * valeursPieces[sorte], stock, sorte + 1)) return true;
  return false;
}

// Over every amount a customer can be owed (below the 20€ note) and stocks
// lean in different coins: the change is largest-first's wherever that one
// works, some other exact change wherever the stock holds one, and nothing
// at all otherwise.
TEST(RendrePiece, AgreesWithLargestFirstAndFindsEveryPossibleChange) {
  const TablePieces stocks[] = {
      {0, 0, 0, 5, 5, 8, 9, 12}, {0, 0, 0, 0, 0, 1, 3, 0}, {0, 1, 1, 3, 0, 1, 4, 0},
      {1, 0, 1, 2, 1, 0, 7, 1},  {0, 0, 2, 0, 0, 3, 2, 0}, {0, 0, 0, 1, 0, 0, 6, 11},
  };
  int trouvesAilleurs = 0;
  for (const TablePieces& stockDuCas : stocks) {
    for (int montant = 0; montant < 2000; montant += 10) {
      TablePieces stock = stockDuCas;
      TablePieces rendu{};
      const int reste = rendrePiece(montant, valeursPieces, stock, rendu);
      TablePieces attendu{};
      if (rendreLePlusGrandDAbord(montant, stockDuCas, attendu)) {
        EXPECT_EQ(reste, 0) << montant;
        EXPECT_EQ(rendu, attendu) << montant;
      } else if (existeUneMonnaie(montant, stockDuCas)) {
        ++trouvesAilleurs;
        EXPECT_EQ(reste, 0) << montant;
        int donne = 0;
        for (std::size_t k = 0; k < nbSortesPiece; ++k) {
          EXPECT_LE(rendu[k], stockDuCas[k]) << montant;
          donne += rendu[k] * valeursPieces[k];
        }
        EXPECT_EQ(donne, montant) << montant;
      } else {
        EXPECT_EQ(reste, montant) << montant;
        EXPECT_EQ(rendu, TablePieces{}) << montant;
        EXPECT_EQ(stock, stockDuCas) << montant;
        continue;
      }
      for (std::size_t k = 0; k < nbSortesPiece; ++k)
        EXPECT_EQ(stock[k], stockDuCas[k] - rendu[k]) << montant;
    }
  }
  EXPECT_GT(trouvesAilleurs, 0) << "no stock here makes largest-first fail where change exists";
}

TEST(RendrePiece, CountsAddToThoseAlreadyGiven) {
  TablePieces stock = depart;
  TablePieces rendu = {0, 0, 0, 0, 0, 0, 2, 0};
  EXPECT_EQ(rendrePiece(20, valeursPieces, stock, rendu), 0);
  EXPECT_EQ(rendu, (TablePieces{0, 0, 0, 0, 0, 0, 3, 0}));
}

}  // namespace
