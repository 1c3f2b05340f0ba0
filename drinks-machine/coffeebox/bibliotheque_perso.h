// The drinks machine's routines: drink choice, coin intake and change.
//
// Money is counted in whole cents: sums of coins are then exact, so a customer
// who has paid the price is never asked for one more coin, and the change owed
// is exactly what the coins make.  Amounts are shown in euros with one decimal.
#pragma once

#include <array>
#include <cstddef>

inline constexpr std::size_t nbSortesPiece = 8;

// One count (or value) per kind of coin or note, largest first.
using TablePieces = std::array<int, nbSortesPiece>;

// Value of each kind, in cents: 20€, 10€, 5€, 2€, 1€, 0.5€, 0.2€, 0.1€.
inline constexpr TablePieces valeursPieces = {2000, 1000, 500, 200, 100, 50, 20, 10};

inline double enEuros(int centimes) { return static_cast<double>(centimes) / 100.0; }

// Asks for a drink until one of the menu is chosen; returns its price in cents.
int demanderBoisson();

// Takes coins until they cover `prixBoisson`, counting them in `pieceUser`;
// returns the change owed, in cents.
int attendrePiece(int prixBoisson, TablePieces& pieceUser);

// Gives `rendrePrix` cents back from the stock `nbPiece`, counting the coins
// given in `pieceRendu`, and returns 0.  The coins are those largest-first
// gives when that works; otherwise the stock is searched for another way.
// When the stock cannot make the amount at all, nothing is given, the stock
// and `pieceRendu` are left as they were, and the amount is returned.
// Negative or zero amounts give nothing and are returned as they are.
int rendrePiece(int rendrePrix, const TablePieces& valPiece, TablePieces& nbPiece,
                TablePieces& pieceRendu);
