// The data files across sessions: runs that read what earlier runs wrote,
// sessions that change the files at the same time, failed saves, links and a
// read-only course file.
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "golf_files.h"
#include "golf_sessions.h"

namespace {

using namespace golf;

const std::string un = parcours("Un", {{90, 3, 5}});
// The length has a fraction, which keeps the record from holding only whole numbers. It stands
// behind a damaged record in one suite, to show that loading goes on after it.
const std::string deux = parcours("Deux", {{410.25f, 4, 7}, {120, 3, 4}});
// 19 is one more than the 18 holes a course may have. The record still has its full length, so
// those after it are read at the right place.
const std::string abime = parcoursNbTrou("Abime", 19);

// With no hole the menu comes right after the count. Most cases create courses like this one,
// because they need no hole questions.
std::string montrerSansTrou(const std::string& nom) {
  return "\nnom du parcours " + nom + "\nnombre de trous 0\n";
}

// Scores of course Duo with the strokes given, and their cards.
std::string scoreCoups(const std::string& joueur, const std::vector<int>& points) {
  // Duo has two holes, so two stroke counts are expected. The difficulty is fixed at 0, which
  // carteDuo() relies on for its label.
  return score(joueur, 0, duo, points);
}
// The pars 3 and 4 are those of Duo. They are repeated here because a card is built from plain
// values and not from the record.
std::string carteDuo(const std::string& joueur, const std::vector<int>& points) {
  return carte(joueur, "Duo", "infernale\n", {3, 4}, points);
}
// All these scores total 1 + 2 = 3. Equal totals are not exchanged with each other, so the cards
// come in the order of the file and can be written J0, J1, J2 without sorting.
std::string cartesJ(int nb) {
  std::string text;
  for (int i = 0; i < nb; ++i) text += carteDuo("J" + std::to_string(i), {1, 2});
  return text;
}
// These are the records behind cartesJ(): the same names, in the same order, with the same
// strokes. The two must change together.
std::string scoresJ(int nb) {
  std::string bytes;
  for (int i = 0; i < nb; ++i) bytes += scoreDuo("J" + std::to_string(i), 0);
  return bytes;
}

// Course Grand: 18 holes of half a metre, each holed by the first stroke.
std::vector<Trou> dixHuitTrous() { return std::vector<Trou>(18, Trou{0.5f, 3, 4}); }
// It has the greatest number of holes a course may have, so it checks the last hole of a record
// when the course is saved and loaded.
const std::string grand = parcours("Grand", dixHuitTrous());
// After the name and the count come three answers for each hole, 54 in all. The caller adds the
// "Q" that ends the run.
std::string creerGrand() {
  std::string in = "C\nGrand\n18\n";
  for (int k = 0; k < 18; ++k) in += "0.5\n3\n4\n";
  return in;
}
// The holes are numbered from 1 for the player, unlike the courses in a list, which start at 0.
std::string questionsGrand() {
  std::string text = creation;
  for (int k = 1; k <= 18; ++k) text += questionsTrou(k);
  return text;
}
// Lengths are printed with two decimals, so the 0.5 typed at creation comes back as 0.50.
std::string montrerGrand() {
  std::string text = "\nnom du parcours Grand\nnombre de trous 18\n";
  for (int k = 1; k <= 18; ++k) text += ligneTrou(k, "0.50", 3, 4);
  return text;
}
// Each hole ends with its first stroke, so its line is followed by trou1 each time, whatever its
// number. The card then shows 18 ones against 18 pars of 3.
std::string tourGrand() {
  std::string text = "votre nom :difficulte [0-infernale .. 5-tres facile]parcour Grand\n";
  for (int k = 1; k <= 18; ++k) text += ligneTrou(k, "0.50", 3, 4) + trou1;
  return text + carte("Anne", "Grand", "infernale\n", std::vector<int>(18, 3),
                      std::vector<int>(18, 1));
}

// This is the system's text for EFBIG. The game prints it right after its own message, with no
// space or line end between them.
const std::string tropGrand = "File too large\n";

// The test framework accepts only letters, digits and underscores in these names and wants each
// name once per suite, so the `nom` of a case must keep to that. Cases whose parameter has no such
// field use a function of their own.
template <typename Cas>
std::string nomDuCas(const testing::TestParamInfo<Cas>& cas) {
  return cas.param.nom;
}

// --- Runs one after the other in one directory --------------------------------

struct Etape {
  std::string entree;
  std::string sortie;
  // Zero is a normal end. A failed save ends the run with the system's error number, 27 for EFBIG.
  int statut = 0;
  // The greatest size in bytes that a file may reach during this run; left empty, the run has no
  // such limit. It stands in for a full disk.
  std::optional<long long> limiteTaille = {};
};

struct Suite {
  std::string nom;
  std::string parcoursAvant;
  std::string scoresAvant;
  // The runs share one directory and go in this order, so each expected output depends on what the
  // earlier runs saved.
  std::vector<Etape> etapes;
  // The files are compared byte for byte once, after the last run. What a run in the middle left
  // is checked through the output of the next.
  std::string parcoursApres;
  std::string scoresApres;
};

// The framework finds this function through the type of its argument, so it must stay in the
// namespace of Suite. A failure then shows the name of the case and not its raw bytes.
void PrintTo(const Suite& suite, std::ostream* os) { *os << suite.nom; }

// The list is in alphabetical order and is compared as a whole, so an extra file fails the test as
// much as a missing one. The lock files are expected too: they stay after the run that made them.
const std::vector<std::string> fichiersEtVerrous = {"parcoursGolf.bin", "parcoursGolf.bin.lock",
                                                    "scores.bin", "scores.bin.lock"};

class RunsOnTheSameFiles : public testing::TestWithParam<Suite> {};

// Each run starts on the files the run before it left; no file but the two
// data files and their locks is ever left in the directory.
TEST_P(RunsOnTheSameFiles, EachRunReadsWhatTheLastOneLeft) {
  const Suite& suite = GetParam();
  // One directory serves all the runs of the case. Making it inside the loop would hide what the
  // test is about.
  Dossier dossier;
  dossier.ecrire("parcoursGolf.bin", suite.parcoursAvant);
  dossier.ecrire("scores.bin", suite.scoresAvant);
  for (std::size_t i = 0; i < suite.etapes.size(); ++i) {
    const Etape& etape = suite.etapes[i];
    const Fin fin = jouer(dossier, {etape.entree, etape.limiteTaille});
    // These checks do not stop the test, so a wrong first run still lets the later ones report.
    // The run number, counted from 1, tells which step failed.
    EXPECT_EQ(fin.sortie, etape.sortie) << "run " << i + 1 << ": " << decrire(fin);
    EXPECT_TRUE(finitAvec(fin, etape.statut)) << "run " << i + 1 << ": " << decrire(fin);
    EXPECT_EQ(dossier.noms(), fichiersEtVerrous) << "run " << i + 1;
  }
  EXPECT_EQ(dossier.lire("parcoursGolf.bin"), suite.parcoursApres);
  EXPECT_EQ(dossier.lire("scores.bin"), suite.scoresApres);
}

std::vector<Suite> suites() {
  const std::string anne = scoreDuo("Anne", 0);
  const std::string scoreA = scoreCoups("A", {2, 3});
  const std::string scoreC = scoreCoups("C", {1, 1});
  const std::string scoreAbime = score("Bad", 0, parcoursNbTrou("X", 1000), {});
  const std::string old = scoreDuo("Old", 0);
  const std::string quatre = parcoursNbTrou("Quatre", 0);
  const std::string fermetureScores = "Probleme fermeture sauvegarde scores" + tropGrand;
  return {
      // The score saved after a damaged one is seen by the next start.
      {"score_saved_after_a_damaged_one", duo, scoreA + scoreAbime + scoreC,
       {{entreeSeul("Anne", 0) + "Q\n",
         scoreEndommage(2) + tourSeul("Anne", "infernale\n", true) + menu(true, true)},
        {"Z\nG\nQ\n", scoreEndommage(2) + menu(true, true) + classementQuestion +
                          carteDuo("C", {1, 1}) + carteDuo("Anne", {1, 2}) +
                          carteDuo("A", {2, 3}) + menu(true, true)}},
       duo, scoreA + scoreAbime + scoreC + anne},
      // A save leaves the damaged course where it is and adds the new one after it.
      {"damaged_course_left_as_it_is_by_a_save", un + abime + deux, "",
       {{"C\nQuatre\n0\nQ\n",
         parcoursEndommage(2) + menu(true, false) + creation + menu(true, false)},
        {"V\n2\nQ\n", parcoursEndommage(2) + menu(true, false) +
                          "0 - Un\n1 - Deux\n2 - Quatre\n" + afficherQuestion +
                          montrerSansTrou("Quatre") + menu(true, false)}},
       un + abime + deux + quatre, ""},
      {"score_saved_after_a_trailing_fragment", duo, scoreA + std::string(100, 'y'),
       {{entreeSeul("Anne", 0) + "Q\n",
         fragmentScores(100) + tourSeul("Anne", "infernale\n", true) + menu(true, true)},
        {"Z\nG\nQ\n", menu(true, true) + classementQuestion + carteDuo("Anne", {1, 2}) +
                          carteDuo("A", {2, 3}) + menu(true, true)}},
       duo, scoreA + anne},
      {"course_saved_after_a_trailing_fragment", un + std::string(50, 'x'), "",
       {{"C\nQuatre\n0\nQ\n",
         fragmentParcours(50) + menu(true, false) + creation + menu(true, false)},
        {"V\n1\nQ\n", menu(true, false) + "0 - Un\n1 - Quatre\n" + afficherQuestion +
                          montrerSansTrou("Quatre") + menu(true, false)}},
       un + quatre, ""},
      // Failed saves, as on a full disk: the files stay as they were, and the
      // next start finds every course and score saved before.
      // The fragment is gone, the whole courses stay.
      {"course_append_after_a_fragment_fails", parcoursNumerotes(12) + std::string(50, 'z'), "",
       {{"C\nNouveau\n0\nQ\n",
         fragmentParcours(50) + menu(true, false) + creation + " pb fermeture sauvegarde parcours" +
             tropGrand,
         27, 1000},
        {"V\n11\nQ\n", menu(true, false) + listeNumerotee(12) + afficherQuestion +
                           "\nnom du parcours P11\nnombre de trous 1\n" +
                           ligneTrou(1, "50.00", 3, 4) + menu(true, false)}},
       parcoursNumerotes(12), ""},
      {"course_file_fails_when_closed", parcoursNumerotes(2), "",
       {{"C\nNouveau\n0\nQ\n",
         menu(true, false) + creation + " pb fermeture sauvegarde parcours" + tropGrand, 27, 700},
        {"V\n1\nQ\n", menu(true, false) + listeNumerotee(2) + afficherQuestion +
                          "\nnom du parcours P1\nnombre de trous 1\n" +
                          ligneTrou(1, "50.00", 3, 4) + menu(true, false)}},
       parcoursNumerotes(2), ""},
      {"score_append_fails", duo, old,
       {{entreeSeul("Anne", 0) + "Q\n",
         tourSeul("Anne", "infernale\n", true) + fermetureScores, 27, 600},
        {"Z\nG\nQ\n",
         menu(true, true) + classementQuestion + carteDuo("Old", {1, 2}) + menu(true, true)}},
       duo, old},
      // The fragment is gone, the whole records stay.
      {"score_append_after_a_fragment_fails", duo, old + std::string(100, 'y'),
       {{entreeSeul("Anne", 0) + "Q\n",
         fragmentScores(100) + tourSeul("Anne", "infernale\n", true) + fermetureScores, 27,
         600},
        {"Z\nG\nQ\n",
         menu(true, true) + classementQuestion + carteDuo("Old", {1, 2}) + menu(true, true)}},
       duo, old},
      // Records at their bounds, written by one run and read by the next.
      {"eighteen_hole_course_and_score", "", "",
       {{creerGrand() + "Q\n", menu(false, false) + questionsGrand() + menu(true, false)},
        {"V\n0\nC\nPetit\n0\nQ\n", menu(true, false) + "0 - Grand\n" + afficherQuestion +
                                       montrerGrand() + menu(true, false) + creation +
                                       menu(true, false)},
        {"J\n0\nAnne\n0\n" + std::string(18, 'x') + "\nQ\n",
         menu(true, false) + "0 - Grand\n1 - Petit\n" + jouerQuestion + tourGrand() +
             menu(true, true)},
        {"V\n0\nZ\nG\nQ\n",
         menu(true, true) + "0 - Grand\n1 - Petit\n" + afficherQuestion + montrerGrand() +
             menu(true, true) + classementQuestion +
             carte("Anne", "Grand", "infernale\n", std::vector<int>(18, 3),
                   std::vector<int>(18, 1)) +
             menu(true, true)}},
       grand + parcoursNbTrou("Petit", 0), score("Anne", 0, grand, std::vector<int>(18, 1))},
      {"twenty_courses", parcoursNumerotes(18), "",
       {{"C\nP18\n0\nC\nP19\n0\nQ\n",
         menu(true, false) + creation + menu(true, false) + creation + menu(true, false)},
        {"V\n19\nC\nQ\n",
         menu(true, false) + listeNumerotee(20) + afficherQuestion + montrerSansTrou("P19") +
             menu(true, false) +
             "Impossible de creer un parcours : le maximum de 20 parcours est atteint.\n" +
             menu(true, false)},
        {"V\n0\nQ\n", menu(true, false) + listeNumerotee(20) + afficherQuestion +
                          "\nnom du parcours P0\nnombre de trous 1\n" +
                          ligneTrou(1, "50.00", 3, 4) + menu(true, false)}},
       parcoursNumerotes(18) + parcoursNbTrou("P18", 0) + parcoursNbTrou("P19", 0), ""},
      {"fifty_scores", duo, scoresJ(48),
       {{entreeSeul("J48", 0) + entreeSeul("J49", 0) + "Q\n",
         tourSeul("J48", "infernale\n", true) + tourSeul("J49", "infernale\n", true) +
             menu(true, true)},
        {"Z\nG\n" + entreeSeul("Zoe", 0) + "Q\n",
         menu(true, true) + classementQuestion + cartesJ(50) +
             tourSeul("Zoe", "infernale\n", true) +
             "Le tableau des scores est plein (50 scores) : ce score n'est pas enregistre.\n"
             "L'enseignant peut liberer des places avec fairway-admin.\n" +
             menu(true, true)},
        {"Z\nG\nQ\n", menu(true, true) + classementQuestion + cartesJ(50) + menu(true, true)}},
       duo, scoresJ(50)},
  };
}

// The suites are turned into one test each, named after the case, so that a single one can be
// selected by name.
INSTANTIATE_TEST_SUITE_P(Files, RunsOnTheSameFiles, testing::ValuesIn(suites()),
                         nomDuCas<Suite>);

// --- Damaged records and the capacity of a file -----------------------------------

struct Capacite {
  std::string nom;
  std::string avant;      // the file, damaged records among the sound ones
  bool scores;            // the score file, or the course file
  // It holds whole records, which the waiting session has not loaded. Only a save that looks at
  // the file again can count them.
  std::string ajoutAuChargement;  // added by another session while this one waits at its menu
  std::string entree;
  std::string sortie;
  // Empty when the session's record is refused.
  std::string ajoutes;    // what the session adds after them
  // Left empty, the second run is skipped. The refused cases do so, as the comparison of bytes
  // already says all.
  std::string relecture = {};  // a later run's input and what it shows
  std::string relu = {};
};

void PrintTo(const Capacite& cas, std::ostream* os) { *os << cas.nom; }

// The session of `cas` in `dossier`, another session's records added to its
// file (or, for "vide", the file emptied) while it waits at its menu.
Fin jouerPendantUnAjout(const Dossier& dossier, const Capacite& cas) {
  const std::string fichier = cas.scores ? "scores.bin" : "parcoursGolf.bin";
  dossier.ecrire("parcoursGolf.bin", cas.scores ? duo : cas.avant);
  dossier.ecrire("scores.bin", cas.scores ? cas.avant : "");
  return jouer(dossier, {cas.entree}, [&] {
    if (cas.ajoutAuChargement == "vide") {
      std::ofstream(dossier.chemin(fichier), std::ios::binary | std::ios::trunc);
    } else {
      std::ofstream(dossier.chemin(fichier), std::ios::binary | std::ios::app)
          << cas.ajoutAuChargement;
    }
  });
}

class DamagedRecordsAndCapacity : public testing::TestWithParam<Capacite> {};

// Damaged records stay in the file and count toward no capacity: a file
// takes new records up to its capacity of sound ones, and not one more.
TEST_P(DamagedRecordsAndCapacity, TakeRecordsUpToTheSoundOnes) {
  const Capacite& cas = GetParam();
  Dossier dossier;
  const std::string fichier = cas.scores ? "scores.bin" : "parcoursGolf.bin";
  const Fin fin = jouerPendantUnAjout(dossier, cas);
  EXPECT_EQ(fin.sortie, cas.sortie) << decrire(fin);
  EXPECT_TRUE(finitAvec(fin, 0)) << decrire(fin);
  EXPECT_EQ(dossier.lire(fichier), cas.avant + cas.ajoutAuChargement + cas.ajoutes);
  if (cas.relecture.empty()) return;
  const Fin relecture = jouer(dossier, {cas.relecture});
  EXPECT_EQ(relecture.sortie, cas.relu) << decrire(relecture);
  EXPECT_TRUE(finitAvec(relecture, 0)) << decrire(relecture);
}

std::vector<Capacite> capacites() {
  const std::string scoreAbime = score("Bad", 0, parcoursNbTrou("X", 1000), {});
  const std::string tard = parcours("Tard", {{50, 3, 4}});
  return {
      {"courses_up_to_twenty_sound_ones", abime + parcoursNumerotes(18) + abime, false, "",
       "C\nS18\n0\nC\nS19\n0\nQ\n",
       parcoursEndommage(1) + parcoursEndommage(20) + menu(true, false) + creation +
           menu(true, false) + creation + menu(true, false),
       parcoursNbTrou("S18", 0) + parcoursNbTrou("S19", 0), "V\n19\nQ\n",
       parcoursEndommage(1) + parcoursEndommage(20) + menu(true, false) + listeNumerotee(18) +
           "18 - S18\n19 - S19\n" + afficherQuestion + montrerSansTrou("S19") +
           menu(true, false)},
      {"courses_none_past_twenty_sound_ones", abime + parcoursNumerotes(19) + abime, false, tard,
       "C\nNouveau\n0\nQ\n",
       parcoursEndommage(1) + parcoursEndommage(21) + menu(true, false) + creation +
           "Le fichier des parcours contient deja 20 parcours : le parcours Nouveau n'est pas "
           "enregistre.\n" +
           menu(true, false),
       ""},
      {"scores_up_to_fifty_sound_ones", scoreAbime + scoresJ(48) + scoreAbime, true, "",
       entreeSeul("S48", 0) + entreeSeul("S49", 0) + "Q\n",
       scoreEndommage(1) + scoreEndommage(50) + tourSeul("S48", "infernale\n", true) +
           tourSeul("S49", "infernale\n", true) + menu(true, true),
       scoreDuo("S48", 0) + scoreDuo("S49", 0), "Z\nG\nQ\n",
       scoreEndommage(1) + scoreEndommage(50) + menu(true, true) + classementQuestion +
           cartesJ(48) + carteDuo("S48", {1, 2}) + carteDuo("S49", {1, 2}) + menu(true, true)},
      {"scores_none_past_fifty_sound_ones", scoreAbime + scoresJ(49) + scoreAbime, true,
       scoreDuo("Tard", 0), entreeSeul("Zoe", 0) + "Q\n",
       // The score another session saved meanwhile is read before the round:
       // the table is full.
       scoreEndommage(1) + scoreEndommage(51) + menu(true, true) + scoreEndommage(1) +
           scoreEndommage(51) + partieSeul("Zoe", "infernale\n") +
           "Le tableau des scores est plein (50 scores) : ce score n'est pas enregistre.\n"
           "L'enseignant peut liberer des places avec fairway-admin.\n" +
           menu(true, true),
       ""},
  };
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedRecordsAndCapacity, testing::ValuesIn(capacites()),
                         nomDuCas<Capacite>);

// What another session saved, or fairway-admin changed, while this one
// waited at its menu: the next look at the courses (V, J, D) or at the
// ranking (Z) reads the changed file again, with what its load says; the
// session's own saves alone read nothing again.
class WhatOthersSaved : public testing::TestWithParam<Capacite> {};

TEST_P(WhatOthersSaved, IsShownAtTheNextLook) {
  const Capacite& cas = GetParam();
  Dossier dossier;
  const Fin fin = jouerPendantUnAjout(dossier, cas);
  EXPECT_EQ(fin.sortie, cas.sortie) << decrire(fin);
  EXPECT_TRUE(finitAvec(fin, 0)) << decrire(fin);
}

std::vector<Capacite> changementsDesAutres() {
  const std::string autre = parcours("Deux", {});
  return {
      {"course_added_is_listed_by_v", duo, false, autre, "V\n1\nQ\n",
       menu(true, false) + "0 - Duo\n1 - Deux\n" + afficherQuestion + montrerSansTrou("Deux") +
           menu(true, false),
       ""},
      {"course_added_is_listed_by_j", duo, false, autre, "J\n5\nQ\n",
       menu(true, false) + "0 - Duo\n1 - Deux\n" + jouerQuestion +
           "Il n'y a pas de parcours numero 5.\n" + menu(true, false),
       ""},
      {"course_added_is_listed_by_d", duo, false, autre, "D\n5\nQ\n",
       menu(true, false) + "0 - Duo\n1 - Deux\n" + jouerQuestion +
           "Il n'y a pas de parcours numero 5.\n" + menu(true, false),
       ""},
      {"damaged_course_added_is_told", duo, false, std::string(344, '\0'), "V\n0\nQ\n",
       menu(true, false) + parcoursEndommage(2) + "0 - Duo\n" + afficherQuestion +
           "\nnom du parcours Duo\nnombre de trous 2\n" + lignesDuo1 + lignesDuo2 +
           menu(true, false),
       ""},
      {"score_added_is_ranked", scoreDuo("Anne", 0), true, scoreCoups("Bob", {1, 1}),
       "Z\nG\nQ\n",
       menu(true, true) + classementQuestion + carteDuo("Bob", {1, 1}) +
           carteDuo("Anne", {1, 2}) + menu(true, true),
       ""},
      // A round of this session's own after another's score: both ranked.
      {"own_round_after_another_score", "", true, scoreCoups("Bob", {1, 1}),
       entreeSeul("Anne", 0) + "Z\nG\nQ\n",
       tourSeul("Anne", "infernale\n", false) + menu(true, true) + classementQuestion +
           carteDuo("Bob", {1, 1}) + carteDuo("Anne", {1, 2}) + menu(true, true),
       ""},
      {"scores_emptied_are_gone", scoreDuo("Anne", 0), true, "vide", "Z\nG\nQ\n",
       menu(true, true) + classementQuestion + menu(true, false), ""},
  };
}

INSTANTIATE_TEST_SUITE_P(Files, WhatOthersSaved, testing::ValuesIn(changementsDesAutres()),
                         nomDuCas<Capacite>);

// --- Sessions at the same time --------------------------------------------------

// The lines of the course list printed after the first menu of `sortie`.
std::vector<std::string> listeAffichee(const std::string& sortie, const std::string& menuAvant) {
  // The result stays empty when the output does not start with the expected menu, so the caller's
  // check of the size fails and prints the output.
  std::vector<std::string> lignes;
  if (sortie.rfind(menuAvant, 0) != 0) return lignes;
  // The search starts after the menu, and the question that follows the list marks its end. If the
  // question is missing, the end lies beyond the text and the loop stops after the last full line.
  const std::size_t fin = sortie.find(afficherQuestion, menuAvant.size());
  std::size_t debut = menuAvant.size();
  while (debut < fin) {
    const std::size_t finLigne = sortie.find('\n', debut);
    // A line must be closed by its own newline before the question starts; anything else is not
    // part of the list.
    if (finLigne == std::string::npos || finLigne > fin) break;
    lignes.push_back(sortie.substr(debut, finLigne - debut));
    debut = finLigne + 1;
  }
  return lignes;
}

struct Creations {
  std::string nom;
  int nbAvant;     // courses in the file before
  int nbSessions;  // each creates one course
  int nbRefuses;   // told the file is full
};

void PrintTo(const Creations& cas, std::ostream* os) { *os << cas.nom; }

class CourseCreationsAtOnce : public testing::TestWithParam<Creations> {};

// Every session loaded the file before the others saved: each save adds its
// course to the file as it is then, so none is lost, up to the 20 a table holds.
TEST_P(CourseCreationsAtOnce, KeepEveryCourseTheFileHasRoomFor) {
  const Creations& cas = GetParam();
  Dossier dossier;
  dossier.ecrire("parcoursGolf.bin", parcoursNumerotes(cas.nbAvant));
  dossier.ecrire("scores.bin", "");
  std::vector<Session> sessions;
  for (int i = 1; i <= cas.nbSessions; ++i)
    sessions.push_back({"C\nS" + std::to_string(i) + "\n0\nQ\n"});
  // The results come in the order of the sessions, whatever the order in which they saved, so
  // session i is found at i - 1.
  const std::vector<Fin> fins = jouerEnsemble(dossier, sessions);

  // Which sessions find room depends on who saves first. The test therefore fixes only how many
  // are refused and collects the names of the others from their output.
  std::set<std::string> gardes;
  int nbRefuses = 0;
  for (int i = 1; i <= cas.nbSessions; ++i) {
    const Fin& fin = fins[static_cast<std::size_t>(i - 1)];
    const std::string nom = "S" + std::to_string(i);
    EXPECT_TRUE(finitAvec(fin, 0)) << decrire(fin);
    const std::string refus = "Le fichier des parcours contient deja 20 parcours : le parcours " +
                              nom + " n'est pas enregistre.\n";
    const std::string dialogue = menu(true, false) + creation;
    // A refused session also ends normally with status 0. Only the message between the dialogue
    // and the last menu tells it from one whose course was kept.
    if (fin.sortie == dialogue + refus + menu(true, false)) {
      ++nbRefuses;
    } else {
      EXPECT_EQ(fin.sortie, dialogue + menu(true, false)) << decrire(fin);
      gardes.insert(nom);
    }
  }
  EXPECT_EQ(nbRefuses, cas.nbRefuses);

  // The sessions' own outputs say what they were told. This further run shows what the file really
  // holds.
  const Fin relecture = jouer(dossier, {"V\n0\nQ\n"});
  ASSERT_TRUE(finitAvec(relecture, 0)) << decrire(relecture);
  const std::vector<std::string> liste = listeAffichee(relecture.sortie, menu(true, false));
  const int nbAttendus = cas.nbAvant + cas.nbSessions - cas.nbRefuses;
  // The loop below reads the list by index up to this number, so a wrong size has to stop the test
  // here.
  ASSERT_EQ(liste.size(), static_cast<std::size_t>(nbAttendus)) << relecture.sortie;
  std::set<std::string> ajoutes;
  for (int i = 0; i < nbAttendus; ++i) {
    const std::string numero = std::to_string(i) + " - ";
    const std::string& ligne = liste[static_cast<std::size_t>(i)];
    // The numbers must run from 0 without a gap. Stopping on a wrong one avoids cutting a name out
    // of the wrong place in the line.
    ASSERT_EQ(ligne.rfind(numero, 0), 0u) << ligne;
    const std::string nom = ligne.substr(numero.size());
    // Courses that were there before keep their places and their order. Those added come after
    // them in an order that may differ from run to run.
    if (i < cas.nbAvant) {
      EXPECT_EQ(nom, "P" + std::to_string(i));
    } else {
      ajoutes.insert(nom);
    }
  }
  // A course told as kept but lost, or written twice in place of another, makes the two sets
  // differ, since the number of lines is already fixed.
  EXPECT_EQ(ajoutes, gardes);
  // 344 is the length of one course record, so the file has neither a fragment nor an unlisted
  // record; a full file is 20 x 344 = 6880 bytes.
  EXPECT_EQ(dossier.lire("parcoursGolf.bin")->size(), static_cast<std::size_t>(nbAttendus) * 344);
  EXPECT_EQ(dossier.noms(), fichiersEtVerrous);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CourseCreationsAtOnce,
    testing::Values(Creations{"twelve_sessions_keep_every_course", 1, 12, 0},
                    Creations{"twelve_sessions_fill_the_file_to_twenty", 15, 12, 7}),
    nomDuCas<Creations>);

struct Rounds {
  std::string nom;
  int nbAvant;     // scores in the file before
  int nbSessions;  // each plays one round
  int nbRefuses;   // told the file is full
};

void PrintTo(const Rounds& cas, std::ostream* os) { *os << cas.nom; }

class RoundsAtOnce : public testing::TestWithParam<Rounds> {};

TEST_P(RoundsAtOnce, KeepEveryScoreTheFileHasRoomFor) {
  const Rounds& cas = GetParam();
  Dossier dossier;
  dossier.ecrire("parcoursGolf.bin", duo);
  dossier.ecrire("scores.bin", scoresJ(cas.nbAvant));
  std::vector<Session> sessions;
  for (int i = 1; i <= cas.nbSessions; ++i)
    sessions.push_back({entreeSeul("S" + std::to_string(i), 0) + "Q\n"});
  const std::vector<Fin> fins = jouerEnsemble(dossier, sessions);

  std::vector<std::string> gardes;
  int nbRefuses = 0;
  for (int i = 1; i <= cas.nbSessions; ++i) {
    const Fin& fin = fins[static_cast<std::size_t>(i - 1)];
    const std::string nom = "S" + std::to_string(i);
    EXPECT_TRUE(finitAvec(fin, 0)) << decrire(fin);
    const std::string tour = tourSeul(nom, "infernale\n", cas.nbAvant > 0);
    // Refused by the file at the save, or by the table that the round read
    // again before it started, full of the other sessions' scores.
    const std::string refus =
        "Le fichier des scores contient deja 50 scores : ce score n'est pas enregistre.\n"
        "L'enseignant peut liberer des places avec fairway-admin.\n";
    const std::string tablePleine =
        "Le tableau des scores est plein (50 scores) : ce score n'est pas enregistre.\n"
        "L'enseignant peut liberer des places avec fairway-admin.\n";
    if (fin.sortie == tour + refus + menu(true, true) ||
        fin.sortie == tour + tablePleine + menu(true, true)) {
      ++nbRefuses;
    } else {
      EXPECT_EQ(fin.sortie, tour + menu(true, true)) << decrire(fin);
      gardes.push_back(nom);
    }
  }
  EXPECT_EQ(nbRefuses, cas.nbRefuses);

  // Equal totals keep the order of the file: the scores saved before come
  // first, then every score a session kept, once each.
  const Fin relecture = jouer(dossier, {"Z\nG\nQ\n"});
  ASSERT_TRUE(finitAvec(relecture, 0)) << decrire(relecture);
  const std::string debut = menu(true, true) + classementQuestion + cartesJ(cas.nbAvant);
  ASSERT_EQ(relecture.sortie.rfind(debut, 0), 0u) << relecture.sortie;
  std::string reste = relecture.sortie.substr(debut.size());
  for (const std::string& nom : gardes) {
    const std::string c = carteDuo(nom, {1, 2});
    const std::size_t ou = reste.find(c);
    ASSERT_NE(ou, std::string::npos) << nom << " missing:\n" << relecture.sortie;
    reste.erase(ou, c.size());
  }
  EXPECT_EQ(reste, menu(true, true));
  EXPECT_EQ(dossier.lire("scores.bin")->size(),
            static_cast<std::size_t>(cas.nbAvant + cas.nbSessions - cas.nbRefuses) * 472);
  EXPECT_EQ(dossier.noms(), fichiersEtVerrous);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RoundsAtOnce,
    testing::Values(Rounds{"twelve_sessions_keep_every_score", 1, 12, 0},
                    Rounds{"twelve_sessions_fill_the_file_to_fifty", 45, 12, 7}),
    nomDuCas<Rounds>);

// --- Links and modes ------------------------------------------------------------

const std::string victime = "ailleurs/victime";
// The text has nothing in common with a course record, so a save that went through the link would
// show in the comparison.
const std::string contenuVictime = "nothing of the game\n";
// With no hole the creation asks only for a name and a count, and the save follows at once.
const std::string creerNouveau = "C\nNouveau\n0\nQ\n";
const std::string nouveau = parcoursNbTrou("Nouveau", 0);

struct LienPlante {
  std::string nom;     // where the link is planted
  bool cibleExiste;    // false: the link names a file that does not exist
  // The test takes an empty text as the sign that the course is created, and then also checks the
  // file and a second run.
  std::string sortie;  // empty: a normal creation
  int statut = 0;
};

void PrintTo(const LienPlante& cas, std::ostream* os) { *os << cas.nom; }

class PlantedLink : public testing::TestWithParam<LienPlante> {};

// A link planted beside the data files never leads a save to another file.
TEST_P(PlantedLink, LeavesItsTargetUntouched) {
  const LienPlante& cas = GetParam();
  Dossier dossier;
  dossier.ecrire("parcoursGolf.bin", un);
  dossier.ecrire("scores.bin", "");
  if (cas.cibleExiste) {
    dossier.ecrire(victime, contenuVictime);
  } else {
    // The directory of the target is made even when the target is not. Opening the dangling link
    // for writing could then create the file, and the test would see it.
    dossier.ecrire("ailleurs/autre", "");
  }
  dossier.lier(cas.nom, victime);
  const Fin fin = jouer(dossier, {creerNouveau});
  const bool cree = cas.sortie.empty();
  EXPECT_EQ(fin.sortie, cree ? menu(true, false) + creation + menu(true, false) : cas.sortie)
      << decrire(fin);
  EXPECT_TRUE(finitAvec(fin, cas.statut)) << decrire(fin);
  // For a dangling link the target must still be absent; an empty file in its place would count as
  // a failure too.
  EXPECT_EQ(dossier.lire(victime), cas.cibleExiste ? std::optional(contenuVictime) : std::nullopt);
  // The link must neither be replaced by a real file nor turned to another target.
  EXPECT_TRUE(dossier.estUnLien(cas.nom));
  EXPECT_EQ(dossier.cibleDuLien(cas.nom), victime);
  EXPECT_EQ(dossier.lire("parcoursGolf.bin"), cree ? un + nouveau : un);
  // After a refusal the link still stands in place of the lock, so a further run would be refused
  // in the same way.
  if (!cree) return;
  const Fin relecture = jouer(dossier, {"V\n1\nQ\n"});
  EXPECT_EQ(relecture.sortie, menu(true, false) + "0 - Un\n1 - Nouveau\n" + afficherQuestion +
                                  montrerSansTrou("Nouveau") + menu(true, false))
      << decrire(relecture);
}

// This is the system's text for ELOOP, which is 40 on Linux. It is the whole expected output: not
// even the first menu is printed.
const std::string boucle = "Too many levels of symbolic links\n";

// The `nom` of these cases is a file name with dots, which a test name may not contain:
// "parcoursGolf.bin~" becomes "parcoursGolf_bin_". The prefix keeps apart the two cases that plant
// a link of the same name.
std::string nomDuLien(const testing::TestParamInfo<LienPlante>& cas) {
  std::string nom = (cas.param.cibleExiste ? "" : "dangling_") + cas.param.nom;
  for (char& c : nom) {
    // The cast is needed because isalnum() is undefined for a negative char.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return nom;
}

INSTANTIATE_TEST_SUITE_P(
    Files, PlantedLink,
    testing::Values(
        // The name the game once wrote its new course file under.
        LienPlante{"parcoursGolf.bin.nouveau", true, ""},
        LienPlante{"parcoursGolf.bin.nouveau", false, ""},
        LienPlante{"parcoursGolf.bin.tmp", true, ""},
        LienPlante{".parcoursGolf.bin.tmp", true, ""},
        LienPlante{"parcoursGolf.bin.new", true, ""}, LienPlante{"parcoursGolf.bin~", true, ""},
        // A link in place of a lock is refused before anything is read.
        LienPlante{"parcoursGolf.bin.lock", true, boucle, 40},
        LienPlante{"scores.bin.lock", true, boucle, 40}),
    nomDuLien);

struct FichiersLies {
  std::string nom;
  bool absolu;      // the links name their targets by absolute paths
  bool enCascade;   // each link names another link, which names the file
};

void PrintTo(const FichiersLies& cas, std::ostream* os) { *os << cas.nom; }

class DataFilesAreLinks : public testing::TestWithParam<FichiersLies> {};

// The data files may be links to files elsewhere: the saves reach the files
// they name, and the links stay links.
TEST_P(DataFilesAreLinks, SavesReachTheirTargets) {
  const FichiersLies& cas = GetParam();
  Dossier dossier;
  // The real files live in a directory of their own, outside the one the game runs in, so a file
  // made in the wrong place is easy to tell.
  Dossier ailleurs;
  ailleurs.ecrire("vrais/parcours.bin", un);
  ailleurs.ecrire("vrais/scores.bin", "");
  const std::string base = cas.absolu ? ailleurs.racine().string() + "/" : "";
  // The relative targets start with "ailleurs/", so this link to the other directory must exist
  // for them to lead anywhere. The saves then also pass through a linked directory.
  if (!cas.absolu) dossier.lier("ailleurs", ailleurs.racine().string());
  std::vector<std::pair<std::string, std::string>> liens;
  for (const std::string fichier : {"parcours.bin", "scores.bin"}) {
    // The course file bears another name at its target than in the game's directory. The name of
    // its lock therefore tells whether it was made beside the link or beside the file.
    const std::string nom = fichier == "parcours.bin" ? "parcoursGolf.bin" : "scores.bin";
    const std::string cible = (cas.absolu ? base : std::string("ailleurs/")) + "vrais/" + fichier;
    // In a cascade parcoursGolf.bin names relais-parcours.bin, which names the real file. A save
    // that followed one link only would stop at the relay.
    if (cas.enCascade) {
      dossier.lier("relais-" + fichier, cible);
      liens.emplace_back(nom, "relais-" + fichier);
    } else {
      liens.emplace_back(nom, cible);
    }
    dossier.lier(nom, liens.back().second);
  }
  // Half a metre is holed by the first stroke, so one "x" plays the whole round.
  const std::string mini = parcours("Mini", {{0.5f, 3, 4}});
  const std::string carteMini = carte("Anne", "Mini", "infernale\n", {3}, {1});
  // One run writes both files: it creates Mini, plays it as course 1 behind Un, then quits. The
  // score saved holds a copy of the course just created.
  const Fin fin = jouer(dossier, {"C\nMini\n1\n0.5\n3\n4\nJ\n1\nAnne\n0\nx\nQ\n"});
  EXPECT_EQ(fin.sortie, menu(true, false) + creation + questionsTrou(1) + menu(true, false) +
                            "0 - Un\n1 - Mini\n" + jouerQuestion +
                            "votre nom :difficulte [0-infernale .. 5-tres facile]parcour Mini\n" +
                            ligneTrou(1, "0.50", 3, 4) + trou1 + carteMini + menu(true, true))
      << decrire(fin);
  EXPECT_TRUE(finitAvec(fin, 0)) << decrire(fin);
  // The target is compared as well as the kind of file, so a link made anew with another text
  // would not pass.
  for (const auto& [nom, cible] : liens) {
    EXPECT_TRUE(dossier.estUnLien(nom)) << nom;
    EXPECT_EQ(dossier.cibleDuLien(nom), cible) << nom;
  }
  EXPECT_EQ(ailleurs.lire("vrais/parcours.bin"), un + mini);
  EXPECT_EQ(ailleurs.lire("vrais/scores.bin"), score("Anne", 0, mini, {1}));
  // The locks lie beside the files they guard; no new file is left behind.
  const std::vector<std::string> vrais = {"parcours.bin", "parcours.bin.lock", "scores.bin",
                                          "scores.bin.lock"};
  std::vector<std::string> trouves;
  for (const auto& entree : std::filesystem::directory_iterator(ailleurs.racine() / "vrais"))
    trouves.push_back(entree.path().filename().string());
  // A directory is read in no fixed order, so the names are sorted before they are compared with
  // the list.
  std::sort(trouves.begin(), trouves.end());
  EXPECT_EQ(trouves, vrais);

  // The files are read back through the same links, which shows that loading and saving end at the
  // same files.
  const Fin relecture = jouer(dossier, {"V\n1\nZ\nG\nQ\n"});
  EXPECT_EQ(relecture.sortie, menu(true, true) + "0 - Un\n1 - Mini\n" + afficherQuestion +
                                  "\nnom du parcours Mini\nnombre de trous 1\n" +
                                  ligneTrou(1, "0.50", 3, 4) + menu(true, true) +
                                  classementQuestion + carteMini + menu(true, true))
      << decrire(relecture);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DataFilesAreLinks,
    testing::Values(FichiersLies{"relative_links", false, false},
                    FichiersLies{"absolute_links", true, false},
                    FichiersLies{"links_to_links", false, true}),
    nomDuCas<FichiersLies>);

// The parameter tells whether the course file is reached through a link. The mode is then that of
// the target, and the link has to survive the refusal.
class ReadOnlyCourseFile : public testing::TestWithParam<bool> {};

// A bool has no `nom`, so the two cases get their names here.
std::string nomDuModeDAcces(const testing::TestParamInfo<bool>& cas) {
  return cas.param ? "through_a_link" : "plain";
}

// A course file that may not be written cannot be opened for the save, even
// by a user whom the system would let write it, and stays as it was.
TEST_P(ReadOnlyCourseFile, IsRefusedAndKept) {
  const bool parUnLien = GetParam();
  Dossier dossier;
  // Whichever it is, this path is the real file: its mode is set, and its content and mode are
  // checked afterwards.
  const std::string fichier = parUnLien ? "ailleurs/parcours.bin" : "parcoursGolf.bin";
  dossier.ecrire(fichier, un);
  if (parUnLien) dossier.lier("parcoursGolf.bin", fichier);
  dossier.ecrire("scores.bin", "");
  // Without this mode the save would succeed and the rest of the test would mean nothing, so a
  // failure here stops it.
  ASSERT_EQ(chmod(dossier.chemin(fichier).c_str(), 0444), 0);
  const Fin fin = jouer(dossier, {creerNouveau});
  // The questions are asked as usual, because reading is still allowed; the refusal comes only at
  // the save. The system's text then stands alone, with no message of the game before it.
  EXPECT_EQ(fin.sortie, menu(true, false) + creation + "Permission denied\n")
      << decrire(fin);
  EXPECT_TRUE(finitAvec(fin, 13)) << decrire(fin);  // EACCES
  EXPECT_EQ(dossier.lire(fichier), un);
  struct stat etat {};
  ASSERT_EQ(stat(dossier.chemin(fichier).c_str(), &etat), 0);
  // The mask keeps the permission bits and drops the file type. The mode must be the one set
  // above: a save that changed it for a moment, or put a new file in place, could leave another.
  EXPECT_EQ(etat.st_mode & 07777, 0444u);
  EXPECT_EQ(dossier.estUnLien("parcoursGolf.bin"), parUnLien);
  // With a link the directory also holds "ailleurs", so the usual list of four names applies only
  // to the plain case.
  if (!parUnLien) {
    EXPECT_EQ(dossier.noms(), fichiersEtVerrous);
  }

  // The course saved before can still be loaded and shown, and the one refused is not in the list.
  const Fin relecture = jouer(dossier, {"V\n0\nQ\n"});
  EXPECT_EQ(relecture.sortie, menu(true, false) + "0 - Un\n" + afficherQuestion +
                                  "\nnom du parcours Un\nnombre de trous 1\n" +
                                  ligneTrou(1, "90.00", 3, 5) + menu(true, false))
      << decrire(relecture);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadOnlyCourseFile, testing::Values(false, true),
                         nomDuModeDAcces);

}  // namespace
