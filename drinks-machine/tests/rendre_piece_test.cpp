// Change giving over the machine's stock, largest coin first.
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

TEST(RendrePiece, NotesTooLargeForTheAmountStay) {
  TablePieces stock = {3, 3, 3, 0, 0, 0, 0, 0};
  TablePieces rendu{};
  EXPECT_EQ(rendrePiece(1850, valeursPieces, stock, rendu), 350);
  EXPECT_EQ(rendu, (TablePieces{0, 1, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(stock, (TablePieces{3, 2, 2, 0, 0, 0, 0, 0}));
}

TEST(RendrePiece, WhatTheStockCannotCoverIsReturned) {
  TablePieces stock = {0, 0, 0, 1, 0, 0, 6, 11};
  TablePieces rendu{};
  EXPECT_EQ(rendrePiece(1850, valeursPieces, stock, rendu), 1420);
  EXPECT_EQ(rendu, (TablePieces{0, 0, 0, 1, 0, 0, 6, 11}));
  EXPECT_EQ(stock, TablePieces{});

  // An empty stock gives nothing at all.
  TablePieces vide{};
  TablePieces rien{};
  EXPECT_EQ(rendrePiece(30, valeursPieces, vide, rien), 30);
  EXPECT_EQ(rien, TablePieces{});
}

TEST(RendrePiece, CountsAddToThoseAlreadyGiven) {
  TablePieces stock = depart;
  TablePieces rendu = {0, 0, 0, 0, 0, 0, 2, 0};
  EXPECT_EQ(rendrePiece(20, valeursPieces, stock, rendu), 0);
  EXPECT_EQ(rendu, (TablePieces{0, 0, 0, 0, 0, 0, 3, 0}));
}

}  // namespace
