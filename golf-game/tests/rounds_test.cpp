// Rounds for one and two players, score cards, the score file and the ranking.
#include <string>
#include <vector>

#include "golf_files.h"
#include "transcript.h"

namespace {

using namespace golf;

// Both names are present in the map even when a string is empty, so a row spells out "no course"
// or "no score" as an empty file. The same call builds the files a run starts from and those
// expected after it.
transcript::Files fichiers(const std::string& courses, const std::string& scores) {
  return {{"parcoursGolf.bin", courses}, {"scores.bin", scores}};
}

// --- Cards -------------------------------------------------------------------

const std::string trio = parcours("Trio", {{320, 4, 8}, {150, 3, 6}, {480, 5, 9}});
// Strokes 5, 3, 4 against pars 4, 3, 5 show the three cases of a cell: over par is red, equal to
// par has no colour of its own, under par is yellow. The white sequence follows every cell,
// coloured or not. Both totals come to 12. A dashed line is 30 wide: 15 for the label and its bar,
// 4 for each of the three holes, 3 for TOT.
const std::string carteTrio =
    "score de\033[1;36m Rita:\033[1;37m\n"
    "parcours : Trio     difficulte : normale\n"
    "------------------------------\n"
    "nro Trou      | 1 | 2 | 3 |TOT\n"
    "------------------------------\n"
    "valeur du par | 4 | 3 | 5 | 12\n"
    "------------------------------\n"
    "score         | \033[1;31m5 \033[1;37m| 3 \033[1;37m| \033[1;33m4 \033[1;37m| 12\n"
    "------------------------------\n";

// With no hole, the label is followed directly by the total, both totals print as 00, and the
// dashed line shrinks to 15 + 3 = 18.
const std::string carteVide =
    "score de\033[1;36m Nul:\033[1;37m\n"
    "parcours : Vide     difficulte : facile\n"
    "------------------\n"
    "nro Trou      |TOT\n"
    "------------------\n"
    "valeur du par | 00\n"
    "------------------\n"
    "score         | 00\n"
    "------------------\n";

// The pars 3, 4, 5 taken four times sum to 48, the total on the par line of carteDouze.
const std::vector<int> parsDouze = {3, 4, 5, 3, 4, 5, 3, 4, 5, 3, 4, 5};
// Five holes differ from par: 2, 4 and 6 are one over, 3 and 7 one under. The total is therefore
// 48 + 3 - 2 = 49. Changing a value here means changing its colour and the total in carteDouze
// too.
const std::vector<int> pointsDouze = {3, 5, 4, 4, 4, 6, 2, 4, 5, 3, 4, 5};
// Each distance is derived from the par, so par 3 gives 300 and par 5 gives 500. The distances go
// into the course record but do not appear on the card.
std::string douze() {
  std::vector<Trou> trous;
  for (int par : parsDouze) trous.push_back({100.0f * static_cast<float>(par), par, 9});
  return parcours("Douze", trous);
}
// The width is 15 for the label and its bar, 12 cells of 4, and 3 for TOT: 15 + 48 + 3 = 66.
const std::string tirets66 = std::string(66, '-') + "\n";
// From hole 10 on, the second digit of the number takes the place of the blank before the bar, so
// " 9 |" and " 10|" are equally wide and the columns stay aligned with the dashes.
const std::string carteDouze =
    "score de" + cyan + " Max:" + blanc + "\n" + "parcours : Douze     difficulte : tres facile\n" +
    tirets66 + "nro Trou      | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9 | 10| 11| 12|TOT\n" + tirets66 +
    "valeur du par | 3 | 4 | 5 | 3 | 4 | 5 | 3 | 4 | 5 | 3 | 4 | 5 | 48\n" + tirets66 +
    "score         | 3 " + blanc + "| " + rouge + "5 " + blanc + "| " + jaune + "4 " + blanc +
    "| " + rouge + "4 " + blanc + "| 4 " + blanc + "| " + rouge + "6 " + blanc + "| " + jaune +
    "2 " + blanc + "| 4 " + blanc + "| 5 " + blanc + "| 3 " + blanc + "| 4 " + blanc + "| 5 " +
    blanc + "| 49\n" + tirets66;

// A single hole of par 3: 2 strokes on it give a yellow cell and 3 strokes a plain one, as in the
// two cards of unknown difficulty.
const std::string un = parcours("Un", {{50, 3, 4}});

}  // namespace

// The course file is empty in these rows, hence menu(false, true): the first flag stands for
// courses, the second for scores. The cards can still be printed because each score record carries
// a copy of its course. In the last row the total 2 of Sept ranks ahead of the 3 of Moins, which
// is also their order in the file.
TRANSCRIPT_TABLE(ScoreCards, "fairway-test", {
    {.name = "three_holes_with_colours", .input = "Z\nG\nQ\n",
     .out = menu(false, true) + classementQuestion + carteTrio + menu(false, true),
     .files = fichiers("", score("Rita", 3, trio, {5, 3, 4}))},
    {.name = "no_hole", .input = "Z\nG\nQ\n",
     .out = menu(false, true) + classementQuestion + carteVide + menu(false, true),
     .files = fichiers("", score("Nul", 4, parcoursNbTrou("Vide", 0), {}))},
    {.name = "twelve_holes_keep_four_character_cells", .input = "Z\nG\nQ\n",
     .out = menu(false, true) + classementQuestion + carteDouze + menu(false, true),
     .files = fichiers("", score("Max", 5, douze(), pointsDouze))},
    // An unknown difficulty has no label and no line end.
    {.name = "unknown_difficulties_print_no_label", .input = "Z\nG\nQ\n",
     .out = menu(false, true) + classementQuestion +
            carte("Sept", "Un", "", {3}, {2}) + carte("Moins", "Un", "", {3}, {3}) +
            menu(false, true),
     .files = fichiers("", score("Sept", 7, un, {2}) + score("Moins", -1, un, {3}))},
});

namespace {

// --- Rounds -------------------------------------------------------------------

const std::string plein =
    "Le tableau des scores est plein (50 scores) : ce score n'est pas enregistre.\n"
    "L'enseignant peut liberer des places avec fairway-admin.\n";
// Despite the name, nb sets the number of records: 50 fills the table exactly, 51 is one more than
// it loads. The players are J0, J1 and so on, all with the total 1 + 2 = 3.
std::string cinquanteScores(int nb) {
  std::string bytes;
  for (int i = 0; i < nb; ++i) bytes += score("J" + std::to_string(i), 0, duo, {1, 2});
  return bytes;
}

}  // namespace

// The last argument of tourSeul tells whether scores were loaded before the round: false for a
// first score, true afterwards. A score record takes 472 bytes, which explains the sizes. A
// fragment of 471 is one byte short of a record. A limit of 600 holds the old record but not a
// second one (944), and a limit of 100 not even the first, so the file must return to 472 bytes or
// to none. Status 27 is EFBIG, the error whose text ends the output.
TRANSCRIPT_TABLE(OnePlayerRounds, "fairway-test", {
    {.name = "round_saves_its_score_and_brings_the_ranking",
     .input = entreeSeul("Anne", 0) + "Q\n",
     .out = tourSeul("Anne", "infernale\n", false) + menu(true, true),
     .files = fichiers(duo, ""), .expectFiles = fichiers(duo, scoreDuo("Anne", 0))},
    {.name = "two_rounds_in_one_run_oldest_first",
     .input = entreeSeul("Anne", 0) + entreeSeul("Bob", 5) + "Q\n",
     .out = tourSeul("Anne", "infernale\n", false) + tourSeul("Bob", "tres facile\n", true) +
            menu(true, true),
     .files = fichiers(duo, ""),
     .expectFiles = fichiers(duo, scoreDuo("Anne", 0) + scoreDuo("Bob", 5))},
    // A later run adds its round after the loaded ones, which it ranks with it.
    {.name = "later_run_appends_to_the_loaded_scores",
     .input = entreeSeul("Carl", 2) + "Z\nG\nQ\n",
     .out = tourSeul("Carl", "difficile\n", true) + menu(true, true) + classementQuestion +
            carte("Anne", "Duo", "infernale\n", {3, 4}, {1, 2}) +
            carte("Bob", "Duo", "tres facile\n", {3, 4}, {1, 2}) +
            carte("Carl", "Duo", "difficile\n", {3, 4}, {1, 2}) + menu(true, true),
     .files = fichiers(duo, scoreDuo("Anne", 0) + scoreDuo("Bob", 5)),
     .expectFiles = fichiers(duo, scoreDuo("Anne", 0) + scoreDuo("Bob", 5) + scoreDuo("Carl", 2))},
    {.name = "end_of_input_during_a_round_saves_nothing",
     .input = "J\n0\nAnne\n0\nx\nx\n",
     .out = menu(true, false) + "0 - Duo\n" + jouerQuestion +
            "votre nom :difficulte [0-infernale .. 5-tres facile]parcour Duo\n" + lignesDuo1 +
            trou1 + lignesDuo2 + coup(1) + reste("100.0") + coup(2),
     .files = fichiers(duo, ""), .expectFiles = fichiers(duo, "")},
    {.name = "full_score_table_plays_but_keeps_nothing",
     .input = entreeSeul("Zoe", 0) + "Q\n",
     .out = tourSeul("Zoe", "infernale\n", true) + plein + menu(true, true),
     .files = fichiers(duo, cinquanteScores(50)),
     .expectFiles = fichiers(duo, cinquanteScores(50))},
    {.name = "more_than_fifty_scores_load_fifty", .input = "Q\n",
     .out = "Le fichier des scores contient plus de 50 scores : seuls les 50 premiers sont "
            "charges.\n" +
            menu(true, true),
     .files = fichiers(duo, cinquanteScores(51)),
     .expectFiles = fichiers(duo, cinquanteScores(51))},
    // Stray bytes after the last whole record would shift the new one: it goes
    // where the last whole record ends, and the next start loads it.
    {.name = "score_after_a_trailing_fragment_stays_whole",
     .input = entreeSeul("Anne", 0) + "Q\n",
     .out = fragmentScores(100) + tourSeul("Anne", "infernale\n", true) + menu(true, true),
     .files = fichiers(duo, scoreDuo("Old", 1) + std::string(100, 'y')),
     .expectFiles = fichiers(duo, scoreDuo("Old", 1) + scoreDuo("Anne", 0))},
    {.name = "fragment_alone_gives_way_to_the_first_score",
     .input = entreeSeul("Anne", 0) + "Q\n",
     .out = fragmentScores(471) + tourSeul("Anne", "infernale\n", false) + menu(true, true),
     .files = fichiers(duo, std::string(471, 'y')),
     .expectFiles = fichiers(duo, scoreDuo("Anne", 0))},
    // A failed save must not leave part of a record that would shift later ones.
    {.name = "failed_score_save_keeps_the_file_as_it_was",
     .input = entreeSeul("Anne", 0) + "Q\n",
     .out = tourSeul("Anne", "infernale\n", true) +
            "Probleme fermeture sauvegarde scoresFile too large\n",
     .status = 27, .files = fichiers(duo, scoreDuo("Old", 1)),
     .expectFiles = fichiers(duo, scoreDuo("Old", 1)), .fileSizeLimit = 600},
    {.name = "failed_first_score_save_leaves_an_empty_file",
     .input = entreeSeul("Anne", 0) + "Q\n",
     .out = tourSeul("Anne", "infernale\n", false) +
            "Probleme fermeture sauvegarde scoresFile too large\n",
     .status = 27, .files = fichiers(duo, ""), .expectFiles = fichiers(duo, ""),
     .fileSizeLimit = 100},
});

// Anne holes the first in one stroke. Bob still has 0.5 left after strokes 1 to 3, and his fourth
// ends in an abandon that counts as 4 strokes: one over par 3, hence BOGEY +1. Both then take two
// strokes on the second hole, giving cards {1, 2} and {4, 2}. Bob's difficulty of -1 has no label,
// so his card gets an empty one. The second flag of the last menu stays false because no score was
// kept.
TRANSCRIPT_TABLE(TwoPlayerRounds, "fairway-test", {
    // Each name comes right before that player's first stroke header of a hole;
    // the scores are neither saved nor ranked.
    {.name = "players_take_turns_on_each_hole",
     .input = "D\n0\nAnne\n0\nBob\n-1\nx\nx x x x\nx x\nx x\nQ\n",
     .out = menu(true, false) + "0 - Duo\n" + jouerQuestion + "Nom player 1 :" +
            "difficulte player 1 [0-infernale .. 5-tres facile]" + "Nom player 2 :" +
            "difficulte player 2 [0-infernale .. 5-tres facile]" + "parcour Duo\n" + lignesDuo1 +
            "Anne" + trou1 + "Bob" + coup(1) + reste("0.5") + coup(2) + reste("0.5") + coup(3) +
            reste("0.5") + coup(4) + abandon + finTrou(rouge + "BOGEY +1" + blanc + "\n") +
            lignesDuo2 + "Anne" + trou2 + "Bob" + trou2 +
            carte("Anne", "Duo", "infernale\n", {3, 4}, {1, 2}) +
            carte("Bob", "Duo", "", {3, 4}, {4, 2}) + menu(true, false),
     .files = fichiers(duo, ""), .expectFiles = fichiers(duo, "")},
});

namespace {

// --- Ranking ------------------------------------------------------------------

const std::string r = parcours("R", {{50, 3, 9}});
// Course R has a single hole, so the strokes on it are the total that the ranking compares.
std::string scoreR(const std::string& joueur, int total) { return score(joueur, 0, r, {total}); }
// The label, the par and the course name must match what scoreR stores: difficulty 0 is
// "infernale" and the hole of R is par 3.
std::string carteR(const std::string& joueur, int total) {
  return carte(joueur, "R", "infernale\n", {3}, {total});
}

// Two different courses bear the name A; B is another.
const std::string a = parcours("A", {{50, 3, 9}});
// This course is never put in the course file, which holds a + b. It reaches the game only as the
// copy inside the score of Sx3.
const std::string autreA = parcours("A", {{80, 4, 9}, {90, 4, 9}});
// Written second in the course file, B gets number 1, the answer typed at V in the rows below.
const std::string b = parcours("B", {{60, 2, 9}});
// Each name ends with its total. The file order 4, 2, 3, 1 is unsorted, so a correct ranking has
// to move records: 1, 2, 3, 4 over all courses, and 1, 3, 4 for the name A.
const std::string scoresAB = score("Sa4", 0, a, {4}) + score("Sb2", 0, b, {2}) +
                             score("Sx3", 0, autreA, {1, 2}) + score("Sa1", 0, a, {1});
// Courses are numbered from 0 in the order of the file.
const std::string listeAB = "0 - A\n1 - B\n";
// The question has no line end and the typed answer is not echoed, so the first card follows on
// the same line.
const std::string questionP = "Numero du parcours sur lequel vous voulez le classement :";

}  // namespace

// Ranking leaves the file in its own order, as the first row checks. The expected orders are those
// of exchanges made only for a strictly smaller total. From 4, 2, 2, 2, Four changes places with
// One, then Two, then Three, and those three keep their order. From 5, 5, 3, First changes places
// with Third and so lands behind Second. A q at the question still prints the ranking, but no menu
// follows it.
TRANSCRIPT_TABLE(Ranking, "fairway-test", {
    {.name = "global_ranking_lowest_total_first", .input = "Z\nG\nQ\n",
     .out = menu(false, true) + classementQuestion + carteR("B", 1) + carteR("C", 3) +
            carteR("A", 5) + menu(false, true),
     .files = fichiers("", scoreR("A", 5) + scoreR("B", 1) + scoreR("C", 3)),
     .expectFiles = fichiers("", scoreR("A", 5) + scoreR("B", 1) + scoreR("C", 3))},
    // Equal totals are never exchanged with each other, yet the exchange with
    // the smaller total carries the first behind the second.
    {.name = "equal_totals_5_5_3", .input = "z\ng\nQ\n",
     .out = menu(false, true) + classementQuestion + carteR("Third", 3) + carteR("Second", 5) +
            carteR("First", 5) + menu(false, true),
     .files = fichiers("", scoreR("First", 5) + scoreR("Second", 5) + scoreR("Third", 3))},
    {.name = "equal_totals_keep_their_order", .input = "Z\nG\nQ\n",
     .out = menu(false, true) + classementQuestion + carteR("One", 2) + carteR("Two", 2) +
            carteR("Three", 2) + carteR("Four", 4) + menu(false, true),
     .files = fichiers("", scoreR("Four", 4) + scoreR("One", 2) + scoreR("Two", 2) +
                               scoreR("Three", 2))},
    // The courses are mixed, whatever their length.
    {.name = "global_ranking_mixes_the_courses", .input = "Z\nG\nQ\n",
     .out = menu(true, true) + classementQuestion +
            carte("Sa1", "A", "infernale\n", {3}, {1}) + carte("Sb2", "B", "infernale\n", {2}, {2}) +
            carte("Sx3", "A", "infernale\n", {4, 4}, {1, 2}) +
            carte("Sa4", "A", "infernale\n", {3}, {4}) + menu(true, true),
     .files = fichiers(a + b, scoresAB)},
    // Every score whose course bears the chosen name, also of another course.
    {.name = "per_course_ranking_goes_by_the_name", .input = "Z\nP\n0\nQ\n",
     .out = menu(true, true) + classementQuestion + listeAB + questionP +
            carte("Sa1", "A", "infernale\n", {3}, {1}) +
            carte("Sx3", "A", "infernale\n", {4, 4}, {1, 2}) +
            carte("Sa4", "A", "infernale\n", {3}, {4}) + menu(true, true),
     .files = fichiers(a + b, scoresAB)},
    // An answer other than G or P ranks the course typed last.
    {.name = "other_answer_ranks_the_course_typed_last", .input = "V\n1\nZ\nX\nQ\n",
     .out = menu(true, true) + listeAB + "Numero du parcours a afficher :" +
            "\nnom du parcours B\nnombre de trous 1\n" + ligneTrou(1, "60.00", 2, 9) +
            menu(true, true) + classementQuestion + carte("Sb2", "B", "infernale\n", {2}, {2}) +
            menu(true, true),
     .files = fichiers(a + b, scoresAB)},
    {.name = "q_at_the_question_ranks_then_ends", .input = "V\n1\nZ\nq\n",
     .out = menu(true, true) + listeAB + "Numero du parcours a afficher :" +
            "\nnom du parcours B\nnombre de trous 1\n" + ligneTrou(1, "60.00", 2, 9) +
            menu(true, true) + classementQuestion + carte("Sb2", "B", "infernale\n", {2}, {2}),
     .files = fichiers(a + b, scoresAB)},
});

// Reading alone leaves a trailing fragment in the file; it is a save that removes it. Damaged
// records are reported by their place counted from 1, so Bad between A and C is number 2. The
// player name fills the first 50 bytes of a score, and the course name the first 50 of a course:
// replacing them all with letters leaves no terminating zero. A count of -1 is refused like one
// above 18. In the last row the path scores.bin/x makes scores.bin a directory, and the run ends
// with EISDIR (21) before any menu.
TRANSCRIPT_TABLE(ScoreFileDamage, "fairway-test", {
    {.name = "trailing_fragment_is_ignored", .input = "Z\nG\nQ\n",
     .out = fragmentScores(100) + menu(false, true) + classementQuestion + carteR("A", 5) + menu(false, true),
     .files = fichiers("", scoreR("A", 5) + std::string(100, 'y')),
     .expectFiles = fichiers("", scoreR("A", 5) + std::string(100, 'y'))},
    // A damaged record is skipped: the records after it are loaded.
    {.name = "hole_count_above_18_is_skipped", .input = "Z\nG\nQ\n",
     .out = scoreEndommage(2) + menu(false, true) + classementQuestion + carteR("C", 3) +
            carteR("A", 5) + menu(false, true),
     .files = fichiers("", scoreR("A", 5) + score("Bad", 0, parcoursNbTrou("X", 1000), {}) +
                               scoreR("C", 3))},
    {.name = "player_name_without_its_end_is_skipped", .input = "Z\nG\nQ\n",
     .out = scoreEndommage(1) + scoreEndommage(3) + menu(false, true) + classementQuestion +
            carteR("A", 5) + menu(false, true),
     .files = fichiers("", std::string(50, 'B') + scoreR("", 2).substr(50) + scoreR("A", 5) +
                               score("Neg", 0, parcoursNbTrou("Y", -1), {}))},
    // The course copied into the score is checked like a course of the file.
    {.name = "course_name_without_its_end_is_skipped", .input = "Q\n",
     .out = scoreEndommage(1) + menu(false, false),
     .files = fichiers("", score("Sans", 0, std::string(50, 'C') + r.substr(50), {3}))},
    {.name = "directory_in_place_of_the_score_file", .input = "Q\n",
     .out = "Is a directory\n", .status = 21,
     .files = {{"parcoursGolf.bin", ""}, {"scores.bin/x", ""}}},
});
