// The set of card numbers that the register keeps to refuse a number held
// already: after any run of additions and removals it holds exactly the
// numbers a plain ordered set holds.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "memberdesk/biblio.h"

namespace {

// Numbers from a narrow range meet each other often, so that removals move
// the numbers that follow them in the table; 0 and the ends of the range are
// numbers like the others.
std::int32_t numeroAuHasard(std::mt19937& hasard) {
  static const std::vector<std::int32_t> bords = {0, 1, -1, INT_MIN, INT_MAX, INT_MIN + 1};
  const auto tirage = hasard() % 100;
  if (tirage < 5) return bords[hasard() % bords.size()];
  if (tirage < 80) return static_cast<std::int32_t>(hasard() % 300);
  return static_cast<std::int32_t>(hasard());
}

TEST(EnsembleDeCartes, HoldsWhatAnOrderedSetHolds) {
  for (const unsigned graine : {1u, 2u, 3u}) {
    SCOPED_TRACE("graine " + std::to_string(graine));
    std::mt19937 hasard(graine);
    ensembleDeCartes cartes;
    std::set<std::int32_t> attendu;
    for (int pas = 0; pas < 200000; ++pas) {
      const std::int32_t numero = numeroAuHasard(hasard);
      switch (hasard() % 3) {
        case 0:
          cartes.inserer(numero);
          attendu.insert(numero);
          break;
        case 1:
          cartes.retirer(numero);
          attendu.erase(numero);
          break;
        default:
          ASSERT_EQ(cartes.contient(numero), attendu.count(numero) == 1) << numero;
      }
    }
    for (const std::int32_t numero : attendu) ASSERT_TRUE(cartes.contient(numero)) << numero;
    cartes.vider();
    for (const std::int32_t numero : attendu) ASSERT_FALSE(cartes.contient(numero)) << numero;
  }
}

TEST(EnsembleDeCartes, ManyNumbersInTurnAddedThenRemoved) {
  ensembleDeCartes cartes;
  constexpr std::int32_t nombre = 100000;
  for (std::int32_t numero = 0; numero < nombre; ++numero) cartes.inserer(numero);
  for (std::int32_t numero = 0; numero < nombre; numero += 2) cartes.retirer(numero);
  for (std::int32_t numero = -1; numero <= nombre; ++numero)
    ASSERT_EQ(cartes.contient(numero), numero >= 0 && numero < nombre && numero % 2 == 1) << numero;
}

std::unique_ptr<typeAdherent> ficheDeCarte(std::int32_t carte) {
  auto fiche = std::make_unique<typeAdherent>();
  fiche->numCarte = carte;
  return fiche;
}

// What an import that does not go through gives back.
TEST(TableAdherents, KeepingTheFirstFreesTheCardsOfTheOthers) {
  tableAdherents table;
  for (const std::int32_t carte : {5, 0, 9, 12, -3}) table.ajouter(ficheDeCarte(carte));
  table.garderLesPremiers(2);
  ASSERT_EQ(table.taille(), 2);
  EXPECT_EQ(table[0].numCarte, 5);
  EXPECT_EQ(table[1].numCarte, 0);
  EXPECT_TRUE(table.carteDejaPrise(5));
  EXPECT_TRUE(table.carteDejaPrise(0));
  for (const std::int32_t carte : {9, 12, -3}) EXPECT_FALSE(table.carteDejaPrise(carte)) << carte;
  table.garderLesPremiers(2);
  EXPECT_EQ(table.taille(), 2);
}

}  // namespace
