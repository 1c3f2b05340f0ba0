// Text where a number is asked, at every number prompt of the game: the one
// message, the rest of the line dropped (never taken as the next answers),
// the same question again.
#include <string>

#include "golf_files.h"
#include "transcript.h"

namespace {

using namespace golf;

// Both names are present in each map, so an empty string stands for an empty file and not for a
// missing one. The same helper builds the files before a run and the files expected after it.
transcript::Files fichiers(const std::string& courses, const std::string& scores) {
  return {{"parcoursGolf.bin", courses}, {"scores.bin", scores}};
}

// The prompts end without a newline and input is not echoed, so this message follows the question
// on the same line. Its own line end makes the repeated question start a new one.
const std::string nombre = "Saisie incorrecte : un nombre est attendu.\n";
// A line whose every word would answer a later question if it were kept.
const std::string texte = "trois 4 5 Q\n";

// The fields follow the order of the questions: 10 metres, par 3, at most 4 strokes. The four
// creation cases must all end with exactly this record, so a word kept from the dropped line would
// show in the file as well as in the dialogue.
const std::string un = parcours("Un", {{10, 3, 4}});
// Name and hole count are asked one after the other with no line end between them. After a wrong
// hole count only "nombre de trous " comes again, since the name was already accepted.
const std::string creerUn = "\nnom du parcours nombre de trous ";
// The three questions of a hole are spelled out one by one so that a case can put the error
// message between any two of them; questionsTrou() gives them in one piece.
const std::string distance = "distance (en metre) : ";
const std::string par = "valeur du par : ";
const std::string maximum = "nombre maximum de coups pour ce trou : ";
const std::string difficulte = "difficulte [0-infernale .. 5-tres facile]";
// In a round for two the question names the player, so the repeated question also proves that the
// same player is asked again.
const std::string difficulte1 = "difficulte player 1 [0-infernale .. 5-tres facile]";
const std::string difficulte2 = "difficulte player 2 [0-infernale .. 5-tres facile]";
const std::string parcoursClassement = "Numero du parcours sur lequel vous voulez le classement :";

// The first hole takes one stroke and the second takes two, hence the three "x" in the inputs that
// play this round.
const std::string tourDuo = "parcour Duo\n" + lignesDuo1 + trou1 + lignesDuo2 + trou2;
const std::string carteAnne = carte("Anne", "Duo", "infernale\n", {3, 4}, {1, 2});
// Anne and Bob on Duo at difficulty 0, each stroke a letter naming no club.
const std::string coupsADeux = "x\nx\nx\nx\nx\nx\nQ\n";
// Both players finish a hole before the next one starts, which takes 2 x (1 + 2) = 6 strokes. The
// closing menu still offers no ranking, because a round for two saves no score.
const std::string tourADeux = "parcour Duo\n" + lignesDuo1 + "Anne" + trou1 + "Bob" + trou1 +
                              lignesDuo2 + "Anne" + trou2 + "Bob" + trou2 + carteAnne +
                              carte("Bob", "Duo", "infernale\n", {3, 4}, {1, 2}) +
                              menu(true, false);

}  // namespace

// Each case but the last puts `texte` just before a valid answer. In hole_count, "trois" is
// refused and "4 5 Q" goes with it, so the next line, "1", is the hole count; had the rest been
// kept, 4 would have been taken instead.
TRANSCRIPT_TABLE(NumberPrompts, "fairway-test", {
    {.name = "hole_count",
     .input = "C\nUn\n" + texte + "1\n10\n3\n4\nQ\n",
     .out = menu(false, false) + creerUn + nombre + "nombre de trous " + questionsTrou(1) +
            menu(true, false),
     .files = fichiers("", ""), .expectFiles = fichiers(un, "")},
    {.name = "distance",
     .input = "C\nUn\n1\n" + texte + "10\n3\n4\nQ\n",
     .out = menu(false, false) + creerUn + "numero du trou : 1\n" + distance + nombre + distance +
            par + maximum + menu(true, false),
     .files = fichiers("", ""), .expectFiles = fichiers(un, "")},
    {.name = "par",
     .input = "C\nUn\n1\n10\n" + texte + "3\n4\nQ\n",
     .out = menu(false, false) + creerUn + "numero du trou : 1\n" + distance + par + nombre + par +
            maximum + menu(true, false),
     .files = fichiers("", ""), .expectFiles = fichiers(un, "")},
    {.name = "stroke_limit",
     .input = "C\nUn\n1\n10\n3\n" + texte + "4\nQ\n",
     .out = menu(false, false) + creerUn + "numero du trou : 1\n" + distance + par + maximum +
            nombre + maximum + menu(true, false),
     .files = fichiers("", ""), .expectFiles = fichiers(un, "")},
    {.name = "course_to_show",
     .input = "V\n" + texte + "0\nQ\n",
     .out = menu(true, false) + "0 - Duo\n" + afficherQuestion + nombre + afficherQuestion +
            "\nnom du parcours Duo\nnombre de trous 2\n" + lignesDuo1 + lignesDuo2 +
            menu(true, false),
     .files = fichiers(duo, "")},
    {.name = "course_to_play",
     .input = "J\n" + texte + "0\nAnne\n0\nx\nx\nx\nQ\n",
     .out = menu(true, false) + "0 - Duo\n" + jouerQuestion + nombre + jouerQuestion +
            "votre nom :" + difficulte + tourDuo + carteAnne + menu(true, true),
     .files = fichiers(duo, ""), .expectFiles = fichiers(duo, scoreDuo("Anne", 0))},
    {.name = "difficulty",
     .input = "J\n0\nAnne\n" + texte + "0\nx\nx\nx\nQ\n",
     .out = menu(true, false) + "0 - Duo\n" + jouerQuestion + "votre nom :" + difficulte +
            nombre + difficulte + tourDuo + carteAnne + menu(true, true),
     .files = fichiers(duo, ""), .expectFiles = fichiers(duo, scoreDuo("Anne", 0))},
    {.name = "course_for_two",
     .input = "D\n" + texte + "0\nAnne\n0\nBob\n0\n" + coupsADeux,
     .out = menu(true, false) + "0 - Duo\n" + jouerQuestion + nombre + jouerQuestion +
            "Nom player 1 :" + difficulte1 + "Nom player 2 :" + difficulte2 + tourADeux,
     .files = fichiers(duo, ""), .expectFiles = fichiers(duo, "")},
    {.name = "first_player_difficulty",
     .input = "D\n0\nAnne\n" + texte + "0\nBob\n0\n" + coupsADeux,
     .out = menu(true, false) + "0 - Duo\n" + jouerQuestion + "Nom player 1 :" + difficulte1 +
            nombre + difficulte1 + "Nom player 2 :" + difficulte2 + tourADeux,
     .files = fichiers(duo, ""), .expectFiles = fichiers(duo, "")},
    {.name = "second_player_difficulty",
     .input = "D\n0\nAnne\n0\nBob\n" + texte + "0\n" + coupsADeux,
     .out = menu(true, false) + "0 - Duo\n" + jouerQuestion + "Nom player 1 :" + difficulte1 +
            "Nom player 2 :" + difficulte2 + nombre + difficulte2 + tourADeux,
     .files = fichiers(duo, ""), .expectFiles = fichiers(duo, "")},
    {.name = "course_of_the_ranking",
     .input = "Z\nP\n" + texte + "0\nQ\n",
     .out = menu(true, true) + classementQuestion + "0 - Duo\n" + parcoursClassement + nombre +
            parcoursClassement + carteAnne + menu(true, true),
     .files = fichiers(duo, scoreDuo("Anne", 0))},
    // Text again and again, then the end of input: the run ends, nothing saved.
    {.name = "text_until_the_end_of_input",
     .input = "C\nUn\n1\nx\ny\n",
     .out = menu(false, false) + creerUn + "numero du trou : 1\n" + distance + nombre + distance +
            nombre + distance,
     .files = fichiers("", ""), .expectFiles = fichiers("", "")},
});
