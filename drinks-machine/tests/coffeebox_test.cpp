#include <array>
#include <string>

#include "transcript.h"

namespace {

const std::string bonjour = "Bonjour.\n";
const std::string menu =
    "Que voulez-vous faire ?\n1 - Commander une boisson\n2 - Quitter\nVotre choix :";
const std::string auRevoir = "Au revoir\n";
const std::string incorrect = "Saisie incorrecte\n";
// Text where a number is asked: this line, then the same question again.
const std::string pasUnNombre = "Saisie incorrecte : un nombre est attendu.\n";
const std::string choix = "Votre choix :";
const std::string pieceAEntrer = "Piece a entrer :";
const std::string boissons =
    "Choisissez votre boisson :\n1 - Café long [1.5€]\n2 - Café cours [0.8€]\nVotre choix :";

std::string monnaie(const std::string& prix) {
  return "Le prix est de " + prix +
         "€\nMonnaie :\n1 - 20€\n2 - 10€\n3 - 5€\n4 - 2€\n5 - 1€\n6 - 0.5€\n7 - 0.2€\n"
         "8 - 0.1€\nPiece a entrer :";
}

std::string somme(const std::string& total) {
  return "La somme que vous avez entree est de " + total + "€\n";
}

// One coin prompt per running total, the price shown before each.
std::string pieces(const std::string& prix, std::initializer_list<const char*> totaux) {
  std::string out;
  for (const char* total : totaux) out += monnaie(prix) + somme(total);
  return out;
}

// The change lines: counts of 20, 10, 5, 2, 1, 0.5, 0.2 and 0.1 given back.
std::string rendues(const std::string& aRendre, const std::array<int, 8>& nombres) {
  static const char* const valeurs[] = {"20.0", "10.0", "5.0", "2.0",
                                        "1.0",  "0.5",  "0.2", "0.1"};
  std::string out = "Somme à rendre : " + aRendre + "\nPieces rendues :\n";
  for (int k = 0; k < 8; ++k) {
    out += std::to_string(nombres[static_cast<std::size_t>(k)]) + " piece de " + valeurs[k] + "€\n";
  }
  return out;
}

const std::string venteAnnulee = "Monnaie insuffisante : vente annulée.\n";

// Choosing to order, up to the drink prompt.
const std::string commande = menu + boissons;
const std::string fin = menu + auRevoir;

// Two orders that leave the machine with one 20€ note, one 5€ note and no
// coin: the 20€ note for a long coffee (18.5 as five 2€, five 1€, seven 0.5),
// then a 5€ note for another (3.5 as the last 0.5, nine 0.2 and twelve 0.1).
const std::string videStockInput = "1\n1\n1\n1\n1\n3\n";

std::string videStock() {
  return commande + pieces("1.5", {"20.0"}) + rendues("18.5", {0, 0, 0, 5, 5, 7, 0, 0}) +
         commande + pieces("1.5", {"5.0"}) + rendues("3.5", {0, 0, 0, 0, 0, 1, 9, 12});
}

}  // namespace

TRANSCRIPT_TABLE(Coffeebox, "coffeebox", {
    {"quit_at_once", {}, "2\n", bonjour + fin},
    {"long_coffee_with_2_euros", {}, "1\n1\n4\n2\n",
     bonjour + commande + pieces("1.5", {"2.0"}) + rendues("0.5", {0, 0, 0, 0, 0, 1, 0, 0}) + fin},
    {"three_halves_pay_exactly", {}, "1\n1\n6\n6\n6\n2\n",
     bonjour + commande + pieces("1.5", {"0.5", "1.0", "1.5"}) +
         rendues("0.0", {0, 0, 0, 0, 0, 0, 0, 0}) + fin},
    {"one_euro_for_short_coffee", {}, "1\n2\n5\n2\n",
     bonjour + commande + pieces("0.8", {"1.0"}) + rendues("0.2", {0, 0, 0, 0, 0, 0, 1, 0}) + fin},
    {"two_euros_for_short_coffee", {}, "1\n2\n4\n2\n",
     bonjour + commande + pieces("0.8", {"2.0"}) + rendues("1.2", {0, 0, 0, 0, 1, 0, 1, 0}) + fin},
    {"half_fifth_tenth_pay_exactly", {}, "1\n2\n6\n7\n8\n2\n",
     bonjour + commande + pieces("0.8", {"0.5", "0.7", "0.8"}) +
         rendues("0.0", {0, 0, 0, 0, 0, 0, 0, 0}) + fin},
    {"four_fifths_pay_exactly", {}, "1\n2\n7\n7\n7\n7\n2\n",
     bonjour + commande + pieces("0.8", {"0.2", "0.4", "0.6", "0.8"}) +
         rendues("0.0", {0, 0, 0, 0, 0, 0, 0, 0}) + fin},
    // No 10 or 5 in stock: the change is made of 2, 1 and 0.5 coins.
    {"note_of_20", {}, "1\n1\n1\n2\n",
     bonjour + commande + pieces("1.5", {"20.0"}) + rendues("18.5", {0, 0, 0, 5, 5, 7, 0, 0}) + fin},
    // The 2€ coin paid first is in the stock for the second order: 18.5 is
    // then given as six 2€, five 1€ and three 0.5€.
    {"stock_carried_to_next_order", {}, "1\n1\n4\n1\n1\n1\n2\n",
     bonjour + commande + pieces("1.5", {"2.0"}) + rendues("0.5", {0, 0, 0, 0, 0, 1, 0, 0}) +
         commande + pieces("1.5", {"20.0"}) + rendues("18.5", {0, 0, 0, 6, 5, 3, 0, 0}) + fin},
    // The note empties the 2€ and 1€ stock; the next 1.2 is made of smaller
    // coins (the 2€ coin just paid is worth more than 1.2); the third order
    // finds the stock (one 2€, six 0.2, eleven 0.1: 4.3 in all) short of 18.5:
    // the sale is called off and the note comes back.  The fourth order finds
    // the six 0.2 coins still there.
    {"stock_runs_out", {}, "1\n1\n1\n1\n2\n4\n1\n1\n1\n1\n2\n4\n2\n",
     bonjour + commande + pieces("1.5", {"20.0"}) + rendues("18.5", {0, 0, 0, 5, 5, 7, 0, 0}) +
         commande + pieces("0.8", {"2.0"}) + rendues("1.2", {0, 0, 0, 0, 0, 1, 3, 1}) +
         commande + pieces("1.5", {"20.0"}) + rendues("18.5", {1, 0, 0, 0, 0, 0, 0, 0}) +
         venteAnnulee + commande + pieces("0.8", {"2.0"}) +
         rendues("1.2", {0, 0, 0, 0, 0, 0, 6, 0}) + fin},
    // With no coin left, three 0.2, a 0.5 and a 1€ pay 2.1 for 1.5: largest
    // first would give the 0.5 and find no 0.1 for the rest; the three 0.2
    // make the 0.6.
    {"change_found_beyond_largest_first", {}, videStockInput + "1\n1\n7\n7\n7\n6\n5\n2\n",
     bonjour + videStock() + commande + pieces("1.5", {"0.2", "0.4", "0.6", "1.1", "2.1"}) +
         rendues("0.6", {0, 0, 0, 0, 0, 0, 3, 0}) + fin},
    // 0.5, 0.2 and 0.2 pay 0.9 for 0.8, and no coin can make 0.1: the three
    // coins come back.  The next order cannot have that 0.5 coin as change:
    // the stock is as before the cancelled sale, so it is called off too.
    {"cancelled_sale_gives_the_coins_back", {}, videStockInput + "1\n2\n6\n7\n7\n1\n1\n4\n2\n",
     bonjour + videStock() + commande + pieces("0.8", {"0.5", "0.7", "0.9"}) +
         rendues("0.1", {0, 0, 0, 0, 0, 1, 2, 0}) + venteAnnulee + commande + pieces("1.5", {"2.0"}) +
         rendues("0.5", {0, 0, 0, 1, 0, 0, 0, 0}) + venteAnnulee + fin},
    // After the note the machine holds one 0.5 coin and no 1€: the two 0.5
    // coins just paid make up the 1.5 owed at once.
    {"coins_paid_come_back_in_same_order", {}, "1\n1\n1\n1\n1\n6\n6\n4\n2\n",
     bonjour + commande + pieces("1.5", {"20.0"}) + rendues("18.5", {0, 0, 0, 5, 5, 7, 0, 0}) +
         commande + pieces("1.5", {"0.5", "1.0", "3.0"}) + rendues("1.5", {0, 0, 0, 0, 0, 3, 0, 0}) +
         fin},
    {"wrong_menu_numbers", {}, "0\n3\n-1\n2\n",
     bonjour + menu + incorrect + menu + incorrect + menu + incorrect + fin},
    // Text is no choice: its line goes and the question comes again.
    {"text_at_menu", {}, "oui merci 1\n2\n", bonjour + menu + pasUnNombre + choix + auRevoir},
    {"wrong_drink_asks_again", {}, "1\n3\n0\ncafé 1\n2\n7\n7\n7\n7\n2\n",
     bonjour + menu + boissons + incorrect + boissons + incorrect + boissons + pasUnNombre + choix +
         pieces("0.8", {"0.2", "0.4", "0.6", "0.8"}) + rendues("0.0", {0, 0, 0, 0, 0, 0, 0, 0}) +
         fin},
    {"wrong_coins_add_nothing", {}, "1\n2\n0\n9\npiece 4\n5\n2\n",
     bonjour + commande + pieces("0.8", {"0.0", "0.0"}) + monnaie("0.8") + pasUnNombre +
         pieceAEntrer + somme("1.0") + rendues("0.2", {0, 0, 0, 0, 0, 0, 1, 0}) + fin},
    {"end_of_input_at_menu", {}, "1\n1\n4\n",
     bonjour + commande + pieces("1.5", {"2.0"}) + rendues("0.5", {0, 0, 0, 0, 0, 1, 0, 0}) + menu},
    {"end_of_input_at_drink", {}, "1\n", bonjour + commande},
    {"end_of_input_at_coin", {}, "1\n1\n6\n", bonjour + commande + pieces("1.5", {"0.5"}) + monnaie("1.5")},
    {"end_of_input_after_text", {}, "1\n1\ndeux\n",
     bonjour + commande + monnaie("1.5") + pasUnNombre + pieceAEntrer},
});
