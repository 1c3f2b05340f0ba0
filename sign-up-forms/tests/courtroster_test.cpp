/*
 * Runs the courtroster program with scripted input and compares what it prints with text assembled
 * from the constants below. Each table row gives a name, arguments, the typed input and the
 * expected output; the separate test at the end builds input and output side by side to fill the
 * register.
 */
#include <string>

#include "transcript.h"

namespace {

const std::string bienvenue = "Bienvenue au club de tennis du Mans.\n\n";
const std::string choix = "Votre choix : ";
// Built from choix, which must be defined above it because these strings are initialized in order
// of definition. choix also stands alone: text typed at the menu repeats only that question, not
// the whole menu.
const std::string menu =
    "Que voulez-vous faire ?\n1- M'inscrire\n2- Afficher un adhérent en particulier\n"
    "3- Quitter\n" +
    choix;
const std::string auRevoir = "\nAu revoir.\n";
const std::string incorrect = "\nChoix inccorecte.\n";
// The four prompts share one line because the newline after each answer belongs to the input,
// which does not appear in the output.
const std::string inscription =
    "Nom: Prenom: Numero de badge: Numero d'activite: \nVous êtes incrit.\n\n";
const std::string question = "\nQuel adhérent voulez-vous afficher ?";
const std::string pasUnNombre = "Saisie incorrecte : un nombre est attendu.\n";
// Holds the limit as a literal: another maxAdherents needs a new number here and in the loop that
// fills the register.
const std::string complet = "\nInscription impossible : le club est complet (5000 adhérents).\n";

std::string fiche(const std::string& nom, const std::string& prenom, const std::string& activite) {
  return "Nom: " + nom + "\nPrenom: " + prenom + "\nNumero d'activite: " + activite + "\n\n";
}

const std::string fin = menu + auRevoir;

}  // namespace

// A look-up that finds nobody adds nothing after question, so the next menu follows at once. With
// badges 12, 99 and 12 signed up, asking for 12 shows the first and third member. Activity -1 is
// expected back as 4294967295, its unsigned 32-bit value. Where the input runs out, the expected
// text stops at the last prompt.
TRANSCRIPT_TABLE(Courtroster, "courtroster", {
    {"quit_with_no_member", {}, "3\n", bienvenue + fin},
    {"sign_up_and_look_up", {}, "1\nNadal\nRafa\n42\n3\n2\n42\n3\n",
     bienvenue + menu + inscription + menu + question + fiche("Nadal", "Rafa", "3") + fin},
    {"unknown_badge_prints_nothing", {}, "1\nNadal\nRafa\n42\n3\n2\n43\n3\n",
     bienvenue + menu + inscription + menu + question + fin},
    // Badges are text: 007 is not 7, and case counts.
    {"badges_compared_as_text", {}, "1\nBond\nJames\n7\n1\n2\n007\n2\n7\n1\nX\nY\nab\n2\n2\nAB\n3\n",
     bienvenue + menu + inscription + menu + question + menu + question + fiche("Bond", "James", "1") +
         menu + inscription + menu + question + fin},
    {"same_badge_shown_in_sign_up_order", {},
     "1 Durand Paul 12 1\n1 Petit Anne 99 2\n1 Moreau Luc 12 3\n2 12\n3\n",
     bienvenue + menu + inscription + menu + inscription + menu + inscription + menu + question +
         fiche("Durand", "Paul", "1") + fiche("Moreau", "Luc", "3") + fin},
    // Only the whole badge finds a member: neither a proper start of it nor
    // a longer badge that starts with it.
    {"proper_prefix_finds_nothing", {}, "1\nNadal\nRafa\n123\n3\n2\n12\n2\n1\n2\n1234\n3\n",
     bienvenue + menu + inscription + menu + question + menu + question + menu + question + fin},
    {"longer_badge_not_found_by_its_start", {}, "1\nNadal\nRafa\n12\n3\n2\n123\n2\n12\n3\n",
     bienvenue + menu + inscription + menu + question + menu + question + fiche("Nadal", "Rafa", "3") +
         fin},
    {"activity_minus_one", {}, "1\nMartin\nLea\nB1\n-1\n2\nB1\n3\n",
     bienvenue + menu + inscription + menu + question + fiche("Martin", "Lea", "4294967295") + fin},
    {"accents_kept", {}, "1\nLefèvre\nAmélie\nNº5\n0\n2\nNº5\n3\n",
     bienvenue + menu + inscription + menu + question + fiche("Lefèvre", "Amélie", "0") + fin},
    // A word longer than its field keeps its first 49 bytes, at sign-up and
    // at look-up alike.
    {"long_words_keep_49_bytes", {},
     "1\n" + std::string(60, 'n') + "\n" + std::string(55, 'p') + "\n" + std::string(70, '9') +
         "\n5\n2\n" + std::string(49, '9') + "\n3\n",
     bienvenue + menu + inscription + menu + question +
         fiche(std::string(49, 'n'), std::string(49, 'p'), "5") + fin},
    {"choice_4_ends_without_farewell", {}, "4\n1\n", bienvenue + menu + incorrect},
    {"choice_above_3_ends", {}, "1000\n", bienvenue + menu + incorrect},
    {"choice_0_and_negative_ask_again", {}, "0\n-5\n3\n",
     bienvenue + menu + incorrect + menu + incorrect + fin},
    // Text is no choice: its line goes and the question comes again.
    {"text_at_choice_asks_again", {}, "un adherent 1\n3\n",
     bienvenue + menu + pasUnNombre + choix + auRevoir},
    {"text_at_activity_asks_again", {}, "1\nNadal\nRafa\n42\ntrois\n3\n2\n42\n3\n",
     bienvenue + menu + "Nom: Prenom: Numero de badge: Numero d'activite: " + pasUnNombre +
         "Numero d'activite: \nVous êtes incrit.\n\n" + menu + question + fiche("Nadal", "Rafa", "3") +
         fin},
    {"end_of_input_at_menu", {}, "", bienvenue + menu},
    {"end_of_input_after_text", {}, "trois\n", bienvenue + menu + pasUnNombre + choix},
    {"end_of_input_in_sign_up", {}, "1\nNadal\n", bienvenue + menu + "Nom: Prenom: "},
    {"end_of_input_at_look_up", {}, "2\n", bienvenue + menu + question},
});

// A full register refuses the next sign-up and keeps every member it has.
TEST(CourtrosterFull, RefusesThe5001stSignUp) {
  std::string input;
  std::string out = bienvenue;
  // Member i is typed on one line, "1 N0 P B0 0" for the first, and its menu and prompts join the
  // expected text in the same pass.
  for (int i = 0; i < 5000; ++i) {
    input += "1 N" + std::to_string(i) + " P B" + std::to_string(i) + " " + std::to_string(i) + "\n";
    out += menu + inscription;
  }
  // The refused 1 asks for no details, so the 2 after it is already the next menu choice. B0 and
  // B4999 sit in the first and last slots.
  input += "1\n2 B0\n2 B4999\n3\n";
  out += menu + complet + menu + question + fiche("N0", "P", "0") + menu + question +
         fiche("N4999", "P", "4999") + fin;
  const auto r = transcript::run({"courtroster", {}, input});
  EXPECT_EQ(r.status, 0) << transcript::describe(r);
  // EXPECT_TRUE keeps a failure from printing both long texts; only the last 600 bytes are shown.
  // The size check stops the unsigned subtraction from wrapping: an output of 200 bytes is shown
  // from 0.
  EXPECT_TRUE(r.out == out) << "output differs; it ends with:\n"
                            << r.out.substr(r.out.size() > 600 ? r.out.size() - 600 : 0);
}
