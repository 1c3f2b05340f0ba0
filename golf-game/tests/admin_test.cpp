// fairway-admin over the shared install's files (fairway-admin-test: the
// files of the working directory, the shared rules, a short wait for a
// lock): each command on sound and damaged records, full tables and empty
// files; a lock held elsewhere; and the game's next run, which shows what
// the tool left.
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "golf_files.h"
#include "golf_sessions.h"
#include "terminal.h"
#include "transcript.h"

namespace {

using namespace golf;

// The program behind the tables and lancer. Tests that need the rules of a player's own install,
// or the layout kept by root, name fairway-admin-own-test or fairway-admin-layout-test instead;
// within AdminLayout a method of the same name hides this constant.
const std::string outil = "fairway-admin-test";

// --- Records -----------------------------------------------------------------------

const std::string un = parcours("Un", {{90, 3, 5}});
// Two holes, with distances that show the rounding of the game's display: 120.5f must come out as
// "120.50" and 30 as "30.00" in ASaveRestoredIsWhatTheGameShows.
const std::string deux = parcours("Deux", {{120.5f, 4, 6}, {30, 3, 4}});
// A course without holes is sound: parcoursValide accepts a hole count from 0 to 18, and the game
// shows this one with "nombre de trous 0".
const std::string trois = parcours("Trois", {});
// 19 is the first count above nbMaxTrous (18), so a bound that is off by one would count this
// record as sound and change the totals and numbers expected below.
const std::string parcoursAbime = parcoursNbTrou("Casse", 19);  // more holes than a course has
// A score record holds a whole copy of the course played, so a score stays sound and keeps its
// card after its course leaves the course file. Totals matter as well: Anne has 4 strokes and Bob
// 5 + 2 = 7, which puts Anne first in the game's ranking.
const std::string anne = score("Anne", 3, un, {4});
const std::string bob = score("Bob", 1, deux, {5, 2});
// The name field has tailleNom = 50 bytes. 49 letters would leave room for the terminating zero;
// 50 fill the field to its last byte, and scoreValide requires the name to end inside it.
const std::string scoreAbime = score(std::string(50, 'x'), 0, un, {3});  // a name without its end
// The game's cards; a listing into a pipe or a file, as every run here,
// shows them without their colours, which the game keeps.
const std::string carteAnneDuJeu = carte("Anne", "Un", "normale\n", {3}, {4});
// The two lists follow the holes of `deux`: pars 4 and 3, then Bob's strokes 5 and 2. The
// difficulty text must agree with the number in the record, here 1 for "tres difficile" and 3 for
// Anne's "normale".
const std::string carteBobDuJeu = carte("Bob", "Deux", "tres difficile\n", {4, 3}, {5, 2});
// Derived from the game's card and not written a second time, so that the tool's listing is held
// to the same text as the game, escape sequences aside.
const std::string carteAnne = sansCouleurs(carteAnneDuJeu);
const std::string carteBob = sansCouleurs(carteBobDuJeu);

// The four files as the package makes them.
transcript::Files installes(const std::string& lesParcours, const std::string& lesScores) {
  // The lock files belong to the set because the shared install does not make them itself: without
  // one a command fails, as missing_score_lock checks. Records are passed as raw bytes, joined
  // with + in file order.
  return {{"parcoursGolf.bin", lesParcours},
          {"parcoursGolf.bin.lock", ""},
          {"scores.bin", lesScores},
          {"scores.bin.lock", ""}};
}
// The same, with a save beside them in `dossier`.
transcript::Files avecCopie(transcript::Files fichiers, const std::string& dossier,
                            const std::string& lesParcours, const std::string& lesScores) {
  // `fichiers` is taken by value, so shared constants such as sainsEtAbimes stay as they are when
  // a copy is added to them. The copy holds the two data files only, without locks, since no
  // session plays in it.
  fichiers[dossier + "/parcoursGolf.bin"] = lesParcours;
  fichiers[dossier + "/scores.bin"] = lesScores;
  return fichiers;
}

// --- What the tool says --------------------------------------------------------------

const std::string libre = "Aucune session ne tient le fichier en ce moment.\n";
// `nb` counts sound records alone: three records with a damaged one among them give 2. It may
// exceed the table, as in "21 sur 20" for a file that is too long. The 20 is written out, so a
// change of nbMaxParcours has to be made here too.
std::string titreParcours(int nb) {
  return "Parcours (./parcoursGolf.bin) : " + std::to_string(nb) + " sur 20\n";
}
// The same title for the scores, where the limit written out is nbMaxScores, 50.
std::string titreScores(int nb) {
  return "Scores (./scores.bin) : " + std::to_string(nb) + " sur 50\n";
}
// Damaged records are numbered from 1 by their place in the file, whereas courses and scores are
// numbered from 0 among the sound records only. In the file un, damaged, deux, the damaged one is
// "Enregistrement 2" and Deux is course 1.
std::string abime(int numero) {
  return "Enregistrement " + std::to_string(numero) + " du fichier : endommagé, le jeu l'ignore.\n";
}
// The bytes left after the last whole record. A course takes 344 bytes, so a file of 3 × 344 + 10
// = 1042 bytes leaves 10. The wording is plural whatever the number.
std::string fragment(int octets, const std::string& unEnregistrement) {
  return std::to_string(octets) + " octets en fin de fichier ne forment pas un " +
         unEnregistrement + " entier : le jeu les ignore.\n";
}
// Score numbers start at 0 and skip damaged records; they are the numbers that `retire score`
// takes.
std::string numeroScore(int numero) { return "Score numéro " + std::to_string(numero) + " :\n"; }

// Said on standard output when a command meant to change the game's files failed and left them
// alone, beside the reason on standard error. A command that succeeds with nothing to do says so
// in its own words instead, such as "rien d'endommagé".
const std::string rien = "Rien n'est changé.\n";
// The error line of a command that was understood but could not be carried out. `quoi` names the
// action with its argument as typed, so "./" stays "./". No usage text follows, unlike refus.
std::string impossible(const std::string& quoi, const std::string& raison) {
  return "fairway-admin : " + quoi + " impossible : " + raison + "\n";
}

// Compared byte for byte: each refused command line ends with this text, and the help begins with
// it. A new command needs its line here, and its detailed line in AdminHelp.
const std::string usage =
    "Usage : fairway-admin liste [parcours|scores]\n"
    "        fairway-admin retire parcours|score <numéro>\n"
    "        fairway-admin retire abimes\n"
    "        fairway-admin vide parcours|scores|tout\n"
    "        fairway-admin sauve|restaure <dossier>\n"
    "        fairway-admin annule\n"
    "        fairway-admin repare\n"
    "        fairway-admin debloque\n"
    "        fairway-admin --help\n";
// For a command line the tool cannot understand: the reason, then the whole usage. The cases that
// expect it also expect status 2.
std::string refus(const std::string& raison) { return "fairway-admin : " + raison + "\n" + usage; }

// A file the restore refuses, named as the tool names it.
std::string refusCopie(const std::string& fichier, const std::string& raison) {
  // The directory name is fixed, so the restore cases have to put their save in "copie". The
  // reason is about one file of the save, although the restore as a whole is refused.
  return impossible("restauration depuis copie", "copie/" + fichier + " : " + raison);
}

// One sound record in each file: the starting point for commands that must be refused, where a
// change to either file would show.
const transcript::Files unEtAnne = installes(un, anne);
// In both files the damaged record stands between two sound ones, so that numbering by place and
// numbering by sound record differ, and a removal has neighbours on both sides to keep. Only the
// course file ends in a fragment; the 1416 bytes of the scores are exactly 3 × 472.
const transcript::Files sainsEtAbimes =
    installes(un + parcoursAbime + deux + std::string(10, 'f'), anne + scoreAbime + bob);
// The listing keeps the order of the file: a damaged record is told at its place between the sound
// ones, and the fragment after the last record. An empty line parts the two tables. The score
// cards are in file order, not ranked.
const std::string listeSainsEtAbimes =
    titreParcours(2) + libre + "0 - Un\n" + abime(2) + "1 - Deux\n" + fragment(10, "parcours") +
    "\n" + titreScores(2) + libre + numeroScore(0) + carteAnne + abime(2) + numeroScore(1) +
    carteBob;

// `nb` sound scores named J0, J1 and so on, all played on `un`. 50 fill the table exactly, which a
// restore accepts; 51 make the smallest file that it refuses for its length.
std::string scoresNumerotes(int nb) {
  std::string octets;
  for (int i = 0; i < nb; ++i) octets += score("J" + std::to_string(i), 0, un, {3});
  return octets;
}

// --- Each command ----------------------------------------------------------------------

TRANSCRIPT_TABLE(AdminCommands, outil, {
    // Listing.
    {.name = "list_of_empty_files", .args = {"liste"},
     .out = titreParcours(0) + libre + "\n" + titreScores(0) + libre,
     .files = installes("", ""), .expectFiles = installes("", ""), .err = ""},
    {.name = "list_of_sound_and_damaged_records", .args = {"liste"}, .out = listeSainsEtAbimes,
     .files = sainsEtAbimes, .expectFiles = sainsEtAbimes, .err = ""},
    {.name = "list_of_the_courses_only", .args = {"liste", "parcours"},
     .out = titreParcours(2) + libre + "0 - Un\n" + abime(2) + "1 - Deux\n" + fragment(10, "parcours"),
     .files = sainsEtAbimes},
    {.name = "list_of_the_scores_only", .args = {"liste", "scores"},
     .out = titreScores(2) + libre + numeroScore(0) + carteAnne + abime(2) + numeroScore(1) + carteBob,
     .files = sainsEtAbimes},
    // Without colours, as the game shows its cards then.
    {.name = "list_of_the_scores_without_colours", .args = {"liste", "scores"},
     .out = sansCouleurs(titreScores(2) + libre + numeroScore(0) + carteAnne + abime(2) +
                         numeroScore(1) + carteBob),
     .files = sainsEtAbimes, .env = {{"NO_COLOR", "1"}}},
    // A full table, and one beyond what the game loads.
    {.name = "list_of_full_tables", .args = {"liste", "parcours"},
     .out = titreParcours(20) + libre + listeNumerotee(20),
     .files = installes(parcoursNumerotes(20), scoresNumerotes(50))},
    {.name = "list_of_more_courses_than_the_game_loads", .args = {"liste", "parcours"},
     .out = titreParcours(21) + libre + listeNumerotee(20) +
            "Le jeu ne charge que les 20 premiers parcours : ceux qui suivent n'y sont pas.\n"
            "20 - P20\n",
     .files = installes(parcoursNumerotes(21), "")},

    // One record removed, the others kept whole and in order, the damaged
    // ones and the fragment byte for byte.
    {.name = "remove_a_course", .args = {"retire", "parcours", "1"},
     .out = "Parcours 1 (Deux) retiré : il reste 1 parcours.\n",
     .files = sainsEtAbimes,
     .expectFiles = installes(un + parcoursAbime + std::string(10, 'f'), anne + scoreAbime + bob),
     .err = ""},
    {.name = "remove_the_first_score", .args = {"retire", "score", "0"},
     .out = "Score 0 (Anne, parcours Un) retiré : il reste 1 score.\n",
     .files = sainsEtAbimes,
     .expectFiles = installes(un + parcoursAbime + deux + std::string(10, 'f'), scoreAbime + bob)},
    {.name = "remove_the_last_course_of_a_full_table", .args = {"retire", "parcours", "19"},
     .out = "Parcours 19 (P19) retiré : il reste 19 parcours.\n",
     .files = installes(parcoursNumerotes(20), ""),
     .expectFiles = installes(parcoursNumerotes(19), "")},
    {.name = "remove_the_only_score", .args = {"retire", "scores", "0"},
     .out = "Score 0 (Anne, parcours Un) retiré : il ne reste aucun score.\n",
     .files = installes("", anne), .expectFiles = installes("", "")},
    // A number that names no sound record: nothing changed.
    {.name = "remove_a_course_past_the_last", .args = {"retire", "parcours", "2"}, .out = rien,
     .status = 2, .files = sainsEtAbimes, .expectFiles = sainsEtAbimes,
     .err = impossible("retrait du parcours 2",
                       "le fichier n'a pas de parcours numéro 2 (ses numéros vont de 0 à 1)")},
    {.name = "remove_a_score_from_an_empty_file", .args = {"retire", "score", "0"}, .out = rien,
     .status = 2, .files = installes("", ""), .expectFiles = installes("", ""),
     .err = impossible("retrait du score 0", "le fichier n'a pas de score numéro 0 (il n'en a aucun)")},

    // The damaged records and the fragments.
    {.name = "remove_the_damaged_records", .args = {"retire", "abimes"},
     .out = "Fichier des parcours : 1 enregistrement endommagé et 10 octets de fin en moins, il "
            "reste 2 parcours.\n"
            "Fichier des scores : 1 enregistrement endommagé en moins, il reste 2 scores.\n",
     .files = sainsEtAbimes, .expectFiles = installes(un + deux, anne + bob), .err = ""},
    {.name = "remove_the_damaged_records_of_sound_files", .args = {"retire", "abimes"},
     .out = "Fichier des parcours : rien d'endommagé.\nFichier des scores : rien d'endommagé.\n",
     .files = installes(un, ""), .expectFiles = installes(un, "")},
    {.name = "remove_nothing_but_damaged_records", .args = {"retire", "abimes"},
     .out = "Fichier des parcours : 2 enregistrements endommagés en moins, il ne reste aucun "
            "parcours.\nFichier des scores : rien d'endommagé.\n",
     .files = installes(parcoursAbime + parcoursAbime, ""), .expectFiles = installes("", "")},
    // Records of zeros, as a crash leaves them, and a name that would act on
    // a terminal: no name the game writes.
    {.name = "list_of_records_of_zeros", .args = {"liste"},
     .out = titreParcours(1) + libre + "0 - Un\n" + abime(2) + "\n" + titreScores(1) + libre +
            abime(1) + numeroScore(0) + carteAnne + abime(3),
     .files = installes(un + std::string(344, '\0'),
                        std::string(472, '\0') + anne + score("\x1b[2JBob", 1, un, {3}))},
    {.name = "remove_records_of_zeros", .args = {"retire", "abimes"},
     .out = "Fichier des parcours : 1 enregistrement endommagé en moins, il reste 1 parcours.\n"
            "Fichier des scores : 2 enregistrements endommagés en moins, il reste 1 score.\n",
     .files = installes(un + std::string(344, '\0'),
                        std::string(472, '\0') + anne + score("\x1b[2JBob", 1, un, {3})),
     .expectFiles = installes(un, anne)},

    // Emptying.
    {.name = "empty_the_courses", .args = {"vide", "parcours"},
     .out = "Fichier des parcours vidé : il contenait 2 parcours, 1 enregistrement endommagé et 10 "
            "octets de fin.\n",
     .files = sainsEtAbimes, .expectFiles = installes("", anne + scoreAbime + bob)},
    {.name = "empty_the_scores", .args = {"vide", "scores"},
     .out = "Fichier des scores vidé : il contenait 50 scores.\n",
     .files = installes(un, scoresNumerotes(50)), .expectFiles = installes(un, "")},
    {.name = "empty_both", .args = {"vide", "tout"},
     .out = "Fichier des parcours vidé : il contenait 2 parcours, 1 enregistrement endommagé et 10 "
            "octets de fin.\nFichier des scores vidé : il contenait 2 scores et 1 enregistrement "
            "endommagé.\n",
     .files = sainsEtAbimes, .expectFiles = installes("", "")},
    {.name = "empty_empty_files", .args = {"vide", "tout"},
     .out = "Fichier des parcours déjà vide.\nFichier des scores déjà vide.\n",
     .files = installes("", ""), .expectFiles = installes("", "")},

    // Saving: the directory is made, the files copied byte for byte.
    {.name = "save_to_a_new_directory", .args = {"sauve", "copie"},
     .out = "Parcours copiés dans copie/parcoursGolf.bin : 1 parcours.\n"
            "Scores copiés dans copie/scores.bin : aucun score.\n",
     .files = installes(un, ""), .expectFiles = avecCopie(installes(un, ""), "copie", un, ""),
     .err = ""},
    {.name = "save_over_an_older_save", .args = {"sauve", "copie/"},
     .out = "Parcours copiés dans copie/parcoursGolf.bin : 20 parcours.\n"
            "Scores copiés dans copie/scores.bin : 1 score.\n",
     .files = avecCopie(installes(parcoursNumerotes(20), anne), "copie", un, bob),
     .expectFiles = avecCopie(installes(parcoursNumerotes(20), anne), "copie",
                              parcoursNumerotes(20), anne)},
    {.name = "save_with_damaged_records", .args = {"sauve", "copie"},
     .out = "Parcours copiés dans copie/parcoursGolf.bin : 2 parcours, 1 enregistrement endommagé "
            "et 10 octets de fin.\n"
            "Cette copie ne pourra être restaurée qu'une fois retirés les enregistrements "
            "endommagés (fairway-admin retire abimes, puis sauve).\n"
            "Scores copiés dans copie/scores.bin : 2 scores et 1 enregistrement endommagé.\n"
            "Cette copie ne pourra être restaurée qu'une fois retirés les enregistrements "
            "endommagés (fairway-admin retire abimes, puis sauve).\n",
     .files = sainsEtAbimes,
     .expectFiles = avecCopie(sainsEtAbimes, "copie", un + parcoursAbime + deux + std::string(10, 'f'),
                              anne + scoreAbime + bob)},

    // Restoring a sound save, full tables included.
    {.name = "restore_a_save", .args = {"restaure", "copie"},
     .out = "Parcours restaurés depuis copie/parcoursGolf.bin : 20 parcours.\n"
            "Scores restaurés depuis copie/scores.bin : 50 scores.\n",
     .files = avecCopie(sainsEtAbimes, "copie", parcoursNumerotes(20), scoresNumerotes(50)),
     .expectFiles = avecCopie(installes(parcoursNumerotes(20), scoresNumerotes(50)), "copie",
                              parcoursNumerotes(20), scoresNumerotes(50)),
     .err = ""},
    {.name = "restore_empty_files", .args = {"restaure", "copie"},
     .out = "Parcours restaurés depuis copie/parcoursGolf.bin : aucun parcours.\n"
            "Scores restaurés depuis copie/scores.bin : aucun score.\n",
     .files = avecCopie(sainsEtAbimes, "copie", "", ""),
     .expectFiles = avecCopie(installes("", ""), "copie", "", "")},
    // A save the game could not load as it is: refused, nothing changed.
    {.name = "restore_refuses_a_damaged_course", .args = {"restaure", "copie"}, .out = rien,
     .status = 1, .files = avecCopie(installes(un, anne), "copie", deux + parcoursAbime, ""),
     .expectFiles = installes(un, anne),
     .err = refusCopie("parcoursGolf.bin", "son enregistrement 2 est endommagé")},
    {.name = "restore_refuses_a_damaged_score", .args = {"restaure", "copie"}, .out = rien,
     .status = 1, .files = avecCopie(installes(un, anne), "copie", deux, bob + scoreAbime),
     .expectFiles = installes(un, anne),
     .err = refusCopie("scores.bin", "son enregistrement 2 est endommagé")},
    {.name = "restore_refuses_too_many_courses", .args = {"restaure", "copie"}, .out = rien,
     .status = 1, .files = avecCopie(installes(un, anne), "copie", parcoursNumerotes(21), ""),
     .expectFiles = installes(un, anne),
     .err = refusCopie("parcoursGolf.bin", "il contient 21 parcours, le jeu n'en tient que 20")},
    {.name = "restore_refuses_too_many_scores", .args = {"restaure", "copie"}, .out = rien,
     .status = 1, .files = avecCopie(installes(un, anne), "copie", "", scoresNumerotes(51)),
     .expectFiles = installes(un, anne),
     .err = refusCopie("scores.bin", "il contient 51 scores, le jeu n'en tient que 50")},
    // 20 courses and a damaged one: more records than the table, yet the
    // damaged one is what is refused.
    {.name = "restore_refuses_a_full_table_and_a_damaged_record", .args = {"restaure", "copie"},
     .out = rien, .status = 1,
     .files = avecCopie(installes(un, anne), "copie", parcoursNumerotes(20) + parcoursAbime, ""),
     .expectFiles = installes(un, anne),
     .err = refusCopie("parcoursGolf.bin", "son enregistrement 21 est endommagé")},
    {.name = "restore_refuses_a_trailing_fragment", .args = {"restaure", "copie"}, .out = rien,
     .status = 1, .files = avecCopie(installes(un, anne), "copie", deux + "abc", ""),
     .expectFiles = installes(un, anne),
     .err = refusCopie("parcoursGolf.bin",
                       "il se termine par 3 octets qui ne forment pas un parcours entier")},
    {.name = "restore_refuses_a_save_without_its_scores", .args = {"restaure", "copie"}, .out = rien,
     .status = 1, .files = {{"parcoursGolf.bin", un}, {"parcoursGolf.bin.lock", ""},
                            {"scores.bin", anne}, {"scores.bin.lock", ""},
                            {"copie/parcoursGolf.bin", deux}},
     .expectFiles = installes(un, anne),
     .err = refusCopie("scores.bin", std::strerror(ENOENT))},

    // A save is kept apart from the game's own files.
    {.name = "save_into_the_data_directory", .args = {"sauve", "."}, .status = 2,
     .files = unEtAnne, .expectFiles = unEtAnne,
     .err = impossible("sauvegarde dans .",
                       "le dossier . est celui des fichiers du jeu : choisissez-en un autre")},
    {.name = "restore_from_the_data_directory", .args = {"restaure", "./"}, .out = rien,
     .status = 2, .files = unEtAnne, .expectFiles = unEtAnne,
     .err = impossible("restauration depuis ./",
                       "le dossier ./ est celui des fichiers du jeu : choisissez-en un autre")},

    // The shared install's files are the package's: a missing one is named
    // and made by no one else.
    {.name = "missing_course_file", .args = {"vide", "tout"}, .out = rien, .status = 1,
     .files = {{"parcoursGolf.bin.lock", ""}, {"scores.bin", anne}, {"scores.bin.lock", ""}},
     .expectFiles = {{"parcoursGolf.bin.lock", ""}, {"scores.bin", anne}, {"scores.bin.lock", ""}},
     .err = impossible("vidage des parcours et des scores",
                       "le fichier ./parcoursGolf.bin est introuvable : l'installation du jeu doit "
                       "le creer")},
    {.name = "missing_score_lock", .args = {"retire", "score", "0"}, .out = rien, .status = 1,
     .files = {{"parcoursGolf.bin", un}, {"parcoursGolf.bin.lock", ""}, {"scores.bin", anne}},
     .expectFiles = {{"parcoursGolf.bin", un}, {"parcoursGolf.bin.lock", ""}, {"scores.bin", anne}},
     .err = impossible("retrait du score 0",
                       "le fichier ./scores.bin.lock est introuvable : l'installation du jeu doit "
                       "le creer")},
    {.name = "missing_file_in_a_listing", .args = {"liste"},
     .out = titreParcours(1) + libre + "0 - Un\n\n", .status = 1,
     .files = {{"parcoursGolf.bin", un}, {"parcoursGolf.bin.lock", ""}, {"scores.bin.lock", ""}},
     .err = impossible("lecture des scores",
                       "le fichier ./scores.bin est introuvable : l'installation du jeu doit le "
                       "creer")},
});

// --- The command line ---------------------------------------------------------------

TRANSCRIPT_TABLE(AdminCommandLine, outil, {
    {.name = "no_command", .status = 2, .files = unEtAnne, .expectFiles = unEtAnne,
     .err = refus("une commande est attendue")},
    {.name = "unknown_command", .args = {"joue"}, .status = 2, .files = unEtAnne,
     .expectFiles = unEtAnne, .err = refus("« joue » n'est pas une commande")},
    {.name = "list_of_an_unknown_table", .args = {"liste", "tout"}, .status = 2,
     .files = unEtAnne, .err = refus("« tout » : liste montre parcours ou scores (les deux sans rien)")},
    {.name = "list_with_a_word_too_many", .args = {"liste", "parcours", "encore"}, .status = 2,
     .files = unEtAnne, .err = refus("« encore » est de trop")},
    {.name = "remove_nothing", .args = {"retire"}, .status = 2, .files = unEtAnne,
     .expectFiles = unEtAnne,
     .err = refus("retire quoi ? parcours <numéro>, score <numéro> ou abimes")},
    {.name = "remove_an_unknown_kind", .args = {"retire", "joueur", "0"}, .status = 2,
     .files = unEtAnne, .expectFiles = unEtAnne,
     .err = refus("« joueur » : retire parcours <numéro>, score <numéro> ou abimes")},
    {.name = "remove_without_a_number", .args = {"retire", "parcours"}, .status = 2,
     .files = unEtAnne, .expectFiles = unEtAnne, .err = refus("retire parcours : le numéro manque")},
    {.name = "remove_a_negative_number", .args = {"retire", "parcours", "-1"}, .status = 2,
     .files = unEtAnne, .expectFiles = unEtAnne,
     .err = refus("« -1 » n'est pas un numéro (0, 1, 2...)")},
    {.name = "remove_a_number_with_letters", .args = {"retire", "score", "0x1"}, .status = 2,
     .files = unEtAnne, .expectFiles = unEtAnne,
     .err = refus("« 0x1 » n'est pas un numéro (0, 1, 2...)")},
    {.name = "remove_a_number_too_large", .args = {"retire", "score", "99999999999999999999"},
     .status = 2, .files = unEtAnne, .expectFiles = unEtAnne,
     .err = refus("« 99999999999999999999 » n'est pas un numéro (0, 1, 2...)")},
    {.name = "remove_two_numbers", .args = {"retire", "score", "0", "1"}, .status = 2,
     .files = unEtAnne, .expectFiles = unEtAnne, .err = refus("« 1 » est de trop")},
    {.name = "remove_damaged_with_a_number", .args = {"retire", "abimes", "1"}, .status = 2,
     .files = unEtAnne, .expectFiles = unEtAnne, .err = refus("« 1 » est de trop")},
    {.name = "empty_nothing", .args = {"vide"}, .status = 2, .files = unEtAnne,
     .expectFiles = unEtAnne, .err = refus("vide parcours, scores ou tout ?")},
    {.name = "empty_an_unknown_table", .args = {"vide", "joueurs"}, .status = 2,
     .files = unEtAnne, .expectFiles = unEtAnne, .err = refus("vide parcours, scores ou tout ?")},
    {.name = "save_without_a_directory", .args = {"sauve"}, .status = 2, .files = unEtAnne,
     .expectFiles = unEtAnne, .err = refus("sauve : le dossier manque")},
    {.name = "restore_from_an_empty_name", .args = {"restaure", ""}, .status = 2,
     .files = unEtAnne, .expectFiles = unEtAnne, .err = refus("restaure : le dossier manque")},
    {.name = "a_control_character_is_shown", .args = {"vide", "x\033[2J"}, .status = 2,
     .files = unEtAnne, .expectFiles = unEtAnne, .err = refus("vide parcours, scores ou tout ?")},
    {.name = "a_control_character_in_a_number", .args = {"retire", "score", "1\033"}, .status = 2,
     .files = unEtAnne, .expectFiles = unEtAnne,
     .err = refus("« 1^[ » n'est pas un numéro (0, 1, 2...)")},
    {.name = "help_with_a_word_too_many", .args = {"--help", "liste"}, .status = 2,
     .files = unEtAnne, .err = refus("« liste » est de trop")},
    {.name = "undo_with_a_word_too_many", .args = {"annule", "2"}, .status = 2,
     .files = unEtAnne, .err = refus("« 2 » est de trop")},
    {.name = "repair_with_a_word_too_many", .args = {"repare", "scores"}, .status = 2,
     .files = unEtAnne, .err = refus("« scores » est de trop")},
});

// The repair of a copy that keeps no layout (a test's, a player's own): what
// is missing is made, with the shared modes; what is there stays as it is.
const std::string present = " : présent, laissé tel quel.\n";
// The report goes through the places in a fixed order: the directory, each data file followed by
// its lock, then the directory of the states. A place that cannot be repaired is told on standard
// error and makes the status 1, yet the places after it are still handled: with a directory named
// scores.bin in the way, the lock is reported and ./etats is made.
TRANSCRIPT_TABLE(AdminRepair, outil, {
    {.name = "missing_files_are_made", .args = {"repare"},
     .out = "Dossier ." + present + "Fichier ./parcoursGolf.bin" + present +
            "Fichier ./parcoursGolf.bin.lock" + present +
            "Fichier ./scores.bin : créé vide (droits 0664).\n"
            "Fichier ./scores.bin.lock : créé vide (droits 0660).\n"
            "Dossier ./etats : créé (droits 2770).\n",
     .files = {{"parcoursGolf.bin", un}, {"parcoursGolf.bin.lock", ""}},
     .expectFiles = installes(un, ""), .err = ""},
    {.name = "files_there_are_left", .args = {"repare"},
     .out = "Dossier ." + present + "Fichier ./parcoursGolf.bin" + present +
            "Fichier ./parcoursGolf.bin.lock" + present + "Fichier ./scores.bin" + present +
            "Fichier ./scores.bin.lock" + present + "Dossier ./etats : créé (droits 2770).\n",
     .files = unEtAnne, .expectFiles = unEtAnne, .err = ""},
    // What stands in a file's place is left alone, and told.
    {.name = "a_directory_in_place_of_a_file", .args = {"repare"},
     .out = "Dossier ." + present + "Fichier ./parcoursGolf.bin" + present +
            "Fichier ./parcoursGolf.bin.lock" + present + "Fichier ./scores.bin.lock" + present +
            "Dossier ./etats : créé (droits 2770).\n",
     .status = 1,
     .files = {{"parcoursGolf.bin", un}, {"parcoursGolf.bin.lock", ""}, {"scores.bin/x", ""},
               {"scores.bin.lock", ""}},
     .err = impossible("réparation de ./scores.bin",
                       "ce n'est pas ce que le jeu y attend : retirez-le, puis relancez "
                       "fairway-admin repare")},
});

// The help is the usage and a line for each command, on standard output.
TEST(AdminHelp, ShowsEachCommand) {
  // Both spellings are held to the same expectations.
  for (const char* option : {"--help", "-h"}) {
    const transcript::Result r = transcript::run({.program = outil, .args = {option}});
    EXPECT_EQ(r.status, 0) << transcript::describe(r);
    EXPECT_EQ(r.err, "");
    // The usage must come first, word for word, and be followed by an empty line before the
    // details.
    EXPECT_TRUE(r.out.starts_with(usage + "\n")) << r.out;
    // Each piece starts with a line break and two spaces, so it matches only a line of the
    // details: in the usage the same words come after "fairway-admin ". The last two check the
    // directories named at the end, along with the limit of 10 states that the_last_ten_are_kept
    // tests.
    for (const char* ligne :
         {"\n  liste [parcours|scores]  ", "\n  retire parcours <numéro>  ", "\n  retire score <numéro>  ",
          "\n  retire abimes  ", "\n  vide parcours|scores|tout ", "\n  sauve <dossier>  ",
          "\n  restaure <dossier>  ", "\n  annule  ", "\n  repare  ", "\n  debloque  ",
          "dans le dossier\n  . :\n", "(les 10 derniers) dans le dossier\n  ./etats.\n"})
      EXPECT_NE(r.out.find(ligne), std::string::npos) << ligne;
    // Every line fits in 80 columns (one character a column here).
    std::size_t debut = 0;
    // Goes through the text line by line; `debut` is the start of the current line. A final line
    // break leaves `debut` at the size of the text, so no empty line is checked after it.
    while (debut < r.out.size()) {
      const std::size_t fin = r.out.find('\n', debut);
      // On a last line without a line break `fin` is npos; the length is then larger than what is
      // left, and substr stops at the end of the text.
      const std::string ligne = r.out.substr(debut, fin - debut);
      // Counting bytes would make accented lines look too long. In UTF-8 the bytes after a
      // character's first have the form 10xxxxxx, which the mask 0xC0 turns into 0x80: "é" is C3
      // A9, so C3 counts and A9 does not, and "numéro" gives 6 columns for 7 bytes.
      const auto colonnes = std::count_if(ligne.begin(), ligne.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // a character's first byte
      });
      EXPECT_LE(colonnes, 80) << ligne;
      // Without a line break the loop is ended by hand, since npos + 1 would wrap round to 0 and
      // start the text again.
      debut = fin == std::string::npos ? r.out.size() : fin + 1;
    }
  }
}

// --- Colours ---------------------------------------------------------------------------

// The listing is in colour on a terminal only: into a pipe (fairway-admin
// liste | cat) or a file it holds no escape sequence at all, as from ls.
TEST(AdminColours, OnATerminalOnly) {
  // The first half: the output is captured by the test and so is no terminal. The exact comparison
  // below would find an escape sequence too, but the separate search makes the failure plain.
  const transcript::Result r =
      transcript::run({.program = outil, .args = {"liste"}, .files = sainsEtAbimes});
  EXPECT_EQ(r.status, 0) << transcript::describe(r);
  EXPECT_EQ(r.out.find('\033'), std::string::npos) << r.out;
  EXPECT_EQ(r.out, listeSainsEtAbimes);

  // A plain return and not GTEST_SKIP: the half without a terminal has already been checked, and
  // its result should count.
  if (!transcript::tmuxInstalled()) {
    std::printf("AdminColours: the terminal's half skipped, tmux is not installed\n");
    return;
  }
  // The terminal runs the program in a directory of the test's own, so the files that
  // transcript::run would lay out from `.files` are written here by hand.
  const transcript::TempDir scratch("admin-colours");
  for (const auto& [nom, octets] : sainsEtAbimes) {
    // The names of sainsEtAbimes contain no directory, so none has to be made first. The records
    // are binary, with zero bytes in them, hence "wb" and a length taken from the string.
    FILE* f = std::fopen((scratch.path() / nom).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(octets.data(), 1, octets.size(), f);
    std::fclose(f);
  }
  // The listing ends at once; `exec sleep 60` then takes the shell's place and keeps the terminal
  // open, so that its screen can still be read while the test waits.
  transcript::Terminal terminal(
      transcript::shellQuoted(transcript::programPath(outil)) + " liste scores; exec sleep 60",
      scratch.path(), 100, 60);
  ASSERT_TRUE(terminal.started());
  // The title of score 1 comes after the whole card of score 0, so once it is on the screen a card
  // has been printed, and its colours with it. The search for the escape character below depends
  // on that.
  const std::string ecran = terminal.waitFor("Score numéro 1", true);
  EXPECT_NE(ecran.find("Score numéro 1"), std::string::npos) << ecran;
  // The opposite of the check made on the captured output: here the same cards must carry at least
  // one escape sequence.
  EXPECT_NE(ecran.find('\033'), std::string::npos) << ecran;
}

// --- A lock held elsewhere -------------------------------------------------------------

std::string occupe(const std::string& fichier) {
  // The holder named is this very process, because the test takes the lock itself through Tenu.
  // The parameters are built in the process that runs the tests, so getpid() gives the same number
  // in the expected text and when the lock is taken.
  return "le fichier ./" + fichier + " est occupe par une autre session" +
         detenteurDeTest(getpid()) + ", réessayez plus tard";
}

// One command run while a lock is held, with what it must print on each stream. `nom` also becomes
// the name of the test, so it may hold only letters, digits and underscores.
struct Occupe {
  std::string nom;
  std::vector<std::string> args;
  std::string verrou;  // the lock file the test holds
  std::string sortie;
  std::string erreurs;
  int statut;
};

// GoogleTest finds this overload by the type of its argument and uses it to describe the
// parameter; without it a failure would show the bytes of the struct.
void PrintTo(const Occupe& cas, std::ostream* os) { *os << cas.nom; }

// Nothing is shared between the cases; the class exists because TEST_P needs a fixture that
// carries the parameter.
class AdminLockHeld : public testing::TestWithParam<Occupe> {};

// The tool waits a moment for a lock held elsewhere, then names the session
// that holds it and changes nothing, in neither file; a listing does not
// wait, and says who holds the file.
TEST_P(AdminLockHeld, NamesTheHolderAndChangesNothing) {
  const Occupe& cas = GetParam();
  Dossier dossier;
  // An older save of other records is laid out as well: the restore case needs something to
  // restore, and the save case something that it must not overwrite.
  const transcript::Files avant = avecCopie(sainsEtAbimes, "copie", deux, bob);
  for (const auto& [nom, octets] : avant) dossier.ecrire(nom, octets);
  // Takes the lock before the tool starts and keeps it to the end of the test. Declared after
  // `dossier`, it is destroyed first, while the lock file's directory still exists.
  const Tenu tenu(dossier, cas.verrou);
  // `.directory` makes the tool run in the directory prepared above, where the lock is held,
  // instead of in a new one filled from `.files`.
  const transcript::Result r =
      transcript::run({.program = outil, .args = cas.args, .directory = dossier.racine()});
  EXPECT_EQ(r.out, cas.sortie) << transcript::describe(r);
  EXPECT_EQ(r.err, cas.erreurs) << transcript::describe(r);
  EXPECT_EQ(r.status, cas.statut) << transcript::describe(r);
  // Compares the whole set of files and not just the two tables: a state kept in ./etats, a
  // temporary file left behind or a save half overwritten would each make a difference.
  EXPECT_EQ(r.files, avant);
}

// Some commands touch one file, others both. In empty_both only the scores are held, and yet the
// courses must not be emptied either. The listing alone succeeds: its expected text is the usual
// one with the title and the "no session" line cut off by length and replaced by a title and the
// line that names the holder.
INSTANTIATE_TEST_SUITE_P(
    Files, AdminLockHeld,
    testing::Values(
        Occupe{"remove_a_course", {"retire", "parcours", "0"}, "parcoursGolf.bin.lock", rien,
               impossible("retrait du parcours 0", occupe("parcoursGolf.bin")), 1},
        Occupe{"remove_the_damaged_records", {"retire", "abimes"}, "scores.bin.lock", rien,
               impossible("retrait des enregistrements endommagés", occupe("scores.bin")), 1},
        Occupe{"empty_both", {"vide", "tout"}, "scores.bin.lock", rien,
               impossible("vidage des parcours et des scores", occupe("scores.bin")), 1},
        Occupe{"restore", {"restaure", "copie"}, "parcoursGolf.bin.lock", rien,
               impossible("restauration depuis copie", occupe("parcoursGolf.bin")), 1},
        Occupe{"save", {"sauve", "copie"}, "scores.bin.lock", "",
               impossible("sauvegarde dans copie", occupe("scores.bin")), 1},
        Occupe{"list", {"liste"}, "parcoursGolf.bin.lock",
               titreParcours(2) + "Le fichier ./parcoursGolf.bin est occupe par une autre session" +
                   detenteurDeTest(getpid()) + " : il est lu sans l'attendre.\n" +
                   listeSainsEtAbimes.substr((titreParcours(2) + libre).size()),
               "", 0}),
    [](const testing::TestParamInfo<Occupe>& cas) { return cas.param.nom; });

// --- What the game shows afterwards ----------------------------------------------------

transcript::Result lancer(const Dossier& dossier, const std::vector<std::string>& args) {
  // Runs the tool in a directory that outlives the call, so that commands can follow one another
  // and each finds what the one before it left, the states for annule included.
  return transcript::run({.program = outil, .args = args, .directory = dossier.racine()});
}

// A fresh run of the game (the shared install's) in `dossier`: the courses
// listed and course `nro` shown (V), then every score card ranked (Z, G).
transcript::Result jeu(const Dossier& dossier, int nro) {
  // The answers in order: V asks for a course number, which `nro` gives; Z orders the scores and
  // asks which cards to show, G being all of them; Q leaves. With `nro` = 1 the input is
  // "V\n1\nZ\nG\nQ\n".
  return transcript::run({.program = "fairway-shared-test",
                          .input = "V\n" + std::to_string(nro) + "\nZ\nG\nQ\n",
                          .directory = dossier.racine()});
}
// The game's menu, for files it finds empty.
transcript::Result menuDuJeu(const Dossier& dossier) {
  // Only Q is typed, so the output is the menu and nothing else. The answers of `jeu` would not do
  // here, because its course number names nothing in an empty table.
  return transcript::run(
      {.program = "fairway-shared-test", .input = "Q\n", .directory = dossier.racine()});
}

// Three removals in a row on files with damaged records, then the game itself as judge. The point
// is that the numbers the tool takes are those the game shows, before and after each removal.
TEST(AdminThenGame, TheGameShowsWhatIsLeft) {
  Dossier dossier;
  for (const auto& [nom, octets] :
       installes(un + parcoursAbime + deux + trois + std::string(10, 'f'), anne + scoreAbime + bob))
    dossier.ecrire(nom, octets);
  // Course 1 is Deux and not the damaged record before it, since damaged records have no number.
  // Score 0 is Anne. The last command then drops both damaged records and the 10 bytes at the end,
  // leaving Un, Trois and Bob.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"retire", "parcours", "1"}, {"retire", "score", "0"},
        {"retire", "abimes"}}) {
    const transcript::Result r = lancer(dossier, args);
    EXPECT_EQ(r.status, 0) << args[0] << ' ' << args[1] << transcript::describe(r);
  }
  EXPECT_EQ(dossier.lire("parcoursGolf.bin"), un + trois);
  EXPECT_EQ(dossier.lire("scores.bin"), bob);
  // Course 1 is now Trois, which was 2 before Deux was removed: numbers are places among the sound
  // records and move down after a removal.
  const transcript::Result r = jeu(dossier, 1);
  // Bob's card still names the course Deux, which the course file no longer holds, because his
  // score record carries its own copy. The cards are the coloured ones: the game keeps its colours
  // in a pipe.
  EXPECT_EQ(r.out, menu(true, true) + "0 - Un\n1 - Trois\n" + afficherQuestion +
                       "\nnom du parcours Trois\nnombre de trous 0\n" + menu(true, true) +
                       classementQuestion + carteBobDuJeu + menu(true, true))
      << transcript::describe(r);
  EXPECT_EQ(r.status, 0) << transcript::describe(r);
}

// A save emptied out and restored: the game shows nothing in between, and
// then exactly what was saved.
TEST(AdminThenGame, ASaveRestoredIsWhatTheGameShows) {
  Dossier dossier;
  // The scores are stored with Bob first, the reverse of their ranking, so that the cards below
  // also show that the game orders them by total.
  for (const auto& [nom, octets] : installes(un + deux, bob + anne)) dossier.ecrire(nom, octets);
  EXPECT_EQ(lancer(dossier, {"sauve", "copie"}).status, 0);
  EXPECT_EQ(lancer(dossier, {"vide", "tout"}).status, 0);
  const transcript::Result vide = menuDuJeu(dossier);
  // The two arguments follow what the tables hold, courses then scores. With both emptied the game
  // must start normally and offer its menu for empty tables.
  EXPECT_EQ(vide.out, menu(false, false)) << transcript::describe(vide);
  EXPECT_EQ(lancer(dossier, {"restaure", "copie"}).status, 0);
  const transcript::Result relu = jeu(dossier, 1);
  // Deux, course 1, comes back with both its holes, and the cards appear as Anne (4 strokes) then
  // Bob (7), although the restored file has them the other way round.
  EXPECT_EQ(relu.out, menu(true, true) + "0 - Un\n1 - Deux\n" + afficherQuestion +
                          "\nnom du parcours Deux\nnombre de trous 2\n" +
                          ligneTrou(1, "120.50", 4, 6) + ligneTrou(2, "30.00", 3, 4) +
                          menu(true, true) + classementQuestion + carteAnneDuJeu + carteBobDuJeu +
                          menu(true, true))
      << transcript::describe(relu);
}

// --- Links --------------------------------------------------------------------------

// In a player's own install the data files may be links to files elsewhere:
// the file behind the link is changed, with its mode, and the link stays.
TEST(AdminLinks, AnOwnInstallFollowsItsLinks) {
  // The course file is reached through a link and the score file is a plain one with an unusual
  // mode, so that one run covers the link and another the mode.
  Dossier dossier;
  dossier.ecrire("ailleurs/parcours.bin", un + deux);
  dossier.lier("parcoursGolf.bin", "ailleurs/parcours.bin");
  dossier.ecrire("scores.bin", anne + bob);
  // 0640 differs from the shared install's 0664 and from the common 0644, so a file made anew with
  // a default mode would be noticed at the end.
  std::filesystem::permissions(dossier.chemin("scores.bin"), std::filesystem::perms(0640));
  // The own-install build of the tool is run directly: lancer would start the shared one, which
  // refuses links.
  const transcript::Result retire = transcript::run(
      {.program = "fairway-admin-own-test", .args = {"retire", "parcours", "0"},
       .directory = dossier.racine()});
  EXPECT_EQ(retire.out, "Parcours 0 (Un) retiré : il reste 1 parcours.\n")
      << transcript::describe(retire);
  // A new file renamed over the link's own name would hold the right records but leave a plain
  // file here and the old records behind the link. This check and the next together exclude that.
  EXPECT_TRUE(dossier.estUnLien("parcoursGolf.bin"));
  EXPECT_EQ(dossier.lire("ailleurs/parcours.bin"), deux);
  const transcript::Result vide = transcript::run(
      {.program = "fairway-admin-own-test", .args = {"vide", "scores"}, .directory = dossier.racine()});
  EXPECT_EQ(vide.status, 0) << transcript::describe(vide);
  // Emptied means a file of no bytes that is still there, not a file removed; its mode is checked
  // next.
  EXPECT_EQ(dossier.lire("scores.bin"), "");
  EXPECT_EQ(std::filesystem::status(dossier.chemin("scores.bin")).permissions(),
            std::filesystem::perms(0640));
}

// In the shared install's directory a link leads nowhere: refused, and the
// file it names is left alone.
TEST(AdminLinks, TheSharedInstallFollowsNone) {
  // The same kind of link as in the test above, under the shared rules. The command covers both
  // files, so that refusing one must also spare the other.
  Dossier dossier;
  for (const auto& [nom, octets] : installes("", anne)) dossier.ecrire(nom, octets);
  // The file behind the link holds a sound course. If the link were followed, emptying would
  // succeed without complaint and the loss would show in the last checks.
  dossier.ecrire("ailleurs/victime", un);
  // The plain file laid out by the loop has to go first, since a link cannot be made under a name
  // that is taken.
  std::filesystem::remove(dossier.chemin("parcoursGolf.bin"));
  dossier.lier("parcoursGolf.bin", "ailleurs/victime");
  const transcript::Result r = lancer(dossier, {"vide", "tout"});
  EXPECT_EQ(r.out, rien) << transcript::describe(r);
  EXPECT_EQ(r.err, impossible("vidage des parcours et des scores",
                              "le fichier ./parcoursGolf.bin est un lien symbolique : le jeu ne le "
                              "suit pas"))
      << transcript::describe(r);
  EXPECT_EQ(r.status, 1);
  // The file behind the link is whole, and so are the scores, although their own file could have
  // been emptied: the command changes both files or neither.
  EXPECT_EQ(dossier.lire("ailleurs/victime"), un);
  EXPECT_EQ(dossier.lire("scores.bin"), anne);
}

// A link put where the tool makes or reads a directory or a state: not
// followed, told in the tool's words, and what it leads to is left alone.
struct LienPlante {
  const char* nom;
  const char* lien;   // planted in the data directory, to ailleurs/
  const char* cible;  // what it leads to, under ailleurs/
  std::vector<std::string> args;
  std::string out;
  std::string err;
};
// Lets GoogleTest print the name of the case in a failure instead of the bytes of the struct.
void PrintTo(const LienPlante& cas, std::ostream* os) { *os << cas.nom; }
// An empty fixture, there to carry the parameter; each case builds its own directory in the test's
// body.
class AdminPlantedLinks : public testing::TestWithParam<LienPlante> {};
TEST_P(AdminPlantedLinks, AreNotFollowed) {
  const LienPlante& cas = GetParam();
  Dossier dossier;
  for (const auto& [nom, octets] : installes(un, anne)) dossier.ecrire(nom, octets);
  // The only entry of ailleurs/. Whatever else appears there was made through the link.
  dossier.ecrire("ailleurs/garde", anne);
  // The directory of the states must exist beforehand, because one of the cases plants its link
  // inside it.
  ASSERT_EQ(mkdir(dossier.chemin("etats").c_str(), 0700), 0);
  dossier.lier(cas.lien, std::string("ailleurs/") + cas.cible);
  const transcript::Result r = lancer(dossier, cas.args);
  EXPECT_EQ(r.out, cas.out) << transcript::describe(r);
  EXPECT_EQ(r.err, cas.err) << transcript::describe(r);
  EXPECT_EQ(r.status, 1);
  // The names found behind the link, files and directories alike: a directory "copie" made through
  // the linked parent would be listed beside "garde". With a single name expected, the unspecified
  // order of directory_iterator does not matter.
  std::vector<std::string> ailleurs;
  for (const auto& entree : std::filesystem::directory_iterator(dossier.chemin("ailleurs")))
    ailleurs.push_back(entree.path().filename().string());
  EXPECT_EQ(ailleurs, std::vector<std::string>{"garde"});
  EXPECT_EQ(dossier.lire("parcoursGolf.bin"), un);
  EXPECT_EQ(dossier.lire("scores.bin"), anne);
}
// Two cases put the link in the path of a save, one with a doubled slash: the action is named as
// typed, "lien//copie", while the reason names the parent as "lien". The third takes the place of
// a kept state, whose name is a six-digit number followed by the data file's name.
INSTANTIATE_TEST_SUITE_P(
    Places, AdminPlantedLinks,
    testing::Values(
        // The parent of a new save: the directory would be made elsewhere.
        LienPlante{"save_under_a_linked_parent", "lien", "", {"sauve", "lien/copie"}, "",
                   impossible("sauvegarde dans lien/copie",
                              "le dossier lien est un lien symbolique, que la copie ne suit pas : "
                              "donnez le dossier lui-même")},
        LienPlante{"save_under_a_linked_parent_and_two_slashes", "lien", "", {"sauve", "lien//copie"},
                   "",
                   impossible("sauvegarde dans lien//copie",
                              "le dossier lien est un lien symbolique, que la copie ne suit pas : "
                              "donnez le dossier lui-même")},
        LienPlante{"undo_a_linked_state", "etats/000001.scores.bin", "garde", {"annule"}, rien,
                   impossible("annulation", "./etats/000001.scores.bin : c'est un lien "
                                            "symbolique, que l'annulation ne suit pas")}),
    [](const testing::TestParamInfo<LienPlante>& cas) { return cas.param.nom; });

// --- The states kept, and annule ---------------------------------------------------

// One command of a sequence run in one directory, and what it must say.
struct Commande {
  // Only `args` and `sortie` have to be given: the defaults are those of a command that succeeds,
  // status 0 and no error text.
  std::vector<std::string> args;
  std::string sortie;
  int statut = 0;
  std::string erreurs = "";
};

// A starting set of files, the commands run on it in order and the files expected after the last
// one. `nom` is used as the test's name, so it keeps to letters, digits and underscores.
struct Sequence {
  std::string nom;
  transcript::Files avant;
  std::vector<Commande> commandes;
  transcript::Files apres;  // the data files at the end
};

// Used by GoogleTest to name the case in its messages in place of the bytes of the struct.
void PrintTo(const Sequence& cas, std::ostream* os) { *os << cas.nom; }

// The fixture carries the sequence and nothing more; the states that pass from command to command
// are in the directory the test creates.
class AdminStates : public testing::TestWithParam<Sequence> {};

// Each command that changes a file keeps the files it changes as they were;
// annule gives the newest state back and forgets it, so that annule again
// goes one change further back.
TEST_P(AdminStates, GiveBackWhatWasChanged) {
  const Sequence& cas = GetParam();
  Dossier dossier;
  for (const auto& [nom, octets] : cas.avant) dossier.ecrire(nom, octets);
  // Every command runs in the same directory, so the expected text of each depends on those before
  // it: annule says how many states are left, and that count comes from the earlier changes. The
  // arguments are printed with each failure to tell which step went wrong.
  for (const Commande& commande : cas.commandes) {
    const transcript::Result r = lancer(dossier, commande.args);
    EXPECT_EQ(r.out, commande.sortie) << commande.args[0] << transcript::describe(r);
    EXPECT_EQ(r.err, commande.erreurs) << commande.args[0] << transcript::describe(r);
    EXPECT_EQ(r.status, commande.statut) << commande.args[0] << transcript::describe(r);
  }
  // Only the files named in `apres` are compared. The ./etats directory and the states still kept
  // in it are not part of the expectation, so a sequence may end with some left.
  for (const auto& [nom, octets] : cas.apres) EXPECT_EQ(dossier.lire(nom), octets) << nom;
}

// The answer of annule with nothing to give back, expected with `rien` on standard output and
// status 1.
const std::string aucunEtat = impossible("annulation", "aucun état n'est gardé dans ./etats");
// One such line for each file given back. `contenu` describes the file after the return, damaged
// records and end bytes included, so it must match the state and not what the command had left.
std::string remis(const std::string& fichier, const std::string& contenu) {
  return fichier + " remis comme avant la dernière commande : " + contenu + ".\n";
}
// The line that closes a successful annule has three forms: none left for 0, "1 état" in the
// singular, and the plural from 2 on.
std::string restent(int nb) {
  if (nb == 0) return "Il ne reste aucun état à annuler.\n";
  return "Il reste " + std::to_string(nb) + (nb == 1 ? " état" : " états") + " à annuler.\n";
}
// What emptying both tables says for the set `sains` below, two courses and two scores without
// damage.
const std::string videTout =
    "Fichier des parcours vidé : il contenait 2 parcours.\nFichier des scores vidé : il contenait 2 "
    "scores.\n";

// The cases are built by a function because one of them needs an altered set of files and another
// a loop; INSTANTIATE_TEST_SUITE_P receives the finished list.
std::vector<Sequence> sequences() {
  const transcript::Files sains = installes(un + deux, anne + bob);
  // Each case shows one rule of the states. A command on two files makes one state, undone by one
  // annule. Two commands make two, undone newest first. In restore_undone the saved courses equal
  // those in place, so only the scores were changed and annule gives back only them.
  std::vector<Sequence> cas = {
      {"nothing_to_give_back", sains, {{{"annule"}, rien, 1, aucunEtat}}, sains},
      {"empty_both_then_give_back", sains,
       {{{"vide", "tout"}, videTout},
        {{"annule"},
         remis("Fichier des parcours", "2 parcours") + remis("Fichier des scores", "2 scores") +
             restent(0)},
        {{"annule"}, rien, 1, aucunEtat}},
       sains},
      // Two changes, undone newest first.
      {"two_changes_undone_in_turn", sains,
       {{{"retire", "parcours", "0"}, "Parcours 0 (Un) retiré : il reste 1 parcours.\n"},
        {{"retire", "score", "1"}, "Score 1 (Bob, parcours Deux) retiré : il reste 1 score.\n"},
        {{"annule"}, remis("Fichier des scores", "2 scores") + restent(1)}},
       installes(deux, anne + bob)},
      {"two_changes_both_undone", sains,
       {{{"retire", "parcours", "0"}, "Parcours 0 (Un) retiré : il reste 1 parcours.\n"},
        {{"retire", "score", "1"}, "Score 1 (Bob, parcours Deux) retiré : il reste 1 score.\n"},
        {{"annule"}, remis("Fichier des scores", "2 scores") + restent(1)},
        {{"annule"}, remis("Fichier des parcours", "2 parcours") + restent(0)}},
       sains},
      // The damaged records come back as they were.
      {"damaged_records_come_back", sainsEtAbimes,
       {{{"retire", "abimes"},
         "Fichier des parcours : 1 enregistrement endommagé et 10 octets de fin en moins, il "
         "reste 2 parcours.\nFichier des scores : 1 enregistrement endommagé en moins, il reste "
         "2 scores.\n"},
        {{"annule"},
         remis("Fichier des parcours", "2 parcours, 1 enregistrement endommagé et 10 octets de fin") +
             remis("Fichier des scores", "2 scores et 1 enregistrement endommagé") + restent(0)}},
       sainsEtAbimes},
      // A command that changes nothing keeps nothing.
      {"no_change_keeps_nothing", sains,
       {{{"retire", "abimes"},
         "Fichier des parcours : rien d'endommagé.\nFichier des scores : rien d'endommagé.\n"},
        {{"annule"}, rien, 1, aucunEtat}},
       sains},
      // A restore too, and only what it changed.
      {"restore_undone", avecCopie(sains, "copie", un + deux, anne),
       {{{"restaure", "copie"},
         "Parcours restaurés depuis copie/parcoursGolf.bin : 2 parcours.\nScores restaurés "
         "depuis copie/scores.bin : 1 score.\n"},
        {{"annule"}, remis("Fichier des scores", "2 scores") + restent(0)}},
       sains},
  };
  // A state that cannot be kept changes nothing.
  transcript::Files bloque = sains;
  // A plain file stands where the directory of the states belongs, so the state before the change
  // cannot be written.
  bloque["etats"] = "pas un dossier";
  // The state must be kept before anything is emptied: were it the other way round, the tables
  // would already be lost when the error appears. The files expected at the end are therefore
  // those of the start, the obstacle included.
  cas.push_back({"a_state_that_cannot_be_kept_changes_nothing", bloque,
                 {{{"vide", "tout"}, rien, 1,
                   impossible("vidage des parcours et des scores",
                              "l'état d'avant ne peut être gardé : ./etats : Not a directory")}},
                 bloque});
  // Twelve changes: the last ten are kept, and the ten undone give back the
  // table as it was two changes after the start.
  Sequence douze{"the_last_ten_are_kept", installes(parcoursNumerotes(12), ""), {},
                 installes(parcoursNumerotes(10), "")};
  // Removes the last course each time, from P11 down to P0, so the number removed is also the
  // count that remains. The removal of course i keeps a state of i + 1 courses; the first two
  // states, of 12 and 11 courses, are dropped once twelve changes have been made.
  for (int i = 11; i >= 0; --i)
    douze.commandes.push_back({{"retire", "parcours", std::to_string(i)},
                               "Parcours " + std::to_string(i) + " (P" + std::to_string(i) +
                                   ") retiré : " + (i == 0 ? std::string("il ne reste aucun parcours")
                                                           : "il reste " + std::to_string(i) +
                                                                 " parcours") +
                                   ".\n"});
  // The newest state kept held one course, the oldest ten.
  for (int i = 9; i >= 0; --i)
    douze.commandes.push_back(
        {{"annule"},
         remis("Fichier des parcours", std::to_string(10 - i) + " parcours") + restent(i)});
  // With the undo steps added, the sequence climbs back from 0 courses: the first annule gives 1
  // course and leaves 9 states, the tenth gives 10 courses and leaves none. That is why the file
  // expected at the end has 10 courses and not the 12 of the start.
  cas.push_back(douze);
  return cas;
}

// The name of each case replaces the default index, so a failing sequence can be found and run by
// name.
INSTANTIATE_TEST_SUITE_P(Files, AdminStates, testing::ValuesIn(sequences()),
                         [](const testing::TestParamInfo<Sequence>& cas) { return cas.param.nom; });

// A player's own copy keeps its states to the player, and gives them back.
TEST(AdminStatesOwn, KeptForThePlayerOnly) {
  // Only the two data files are laid out, with no locks: a player's own install has no package to
  // provide them.
  Dossier dossier;
  dossier.ecrire("parcoursGolf.bin", un + deux);
  dossier.ecrire("scores.bin", anne);
  // The counterpart of lancer for the own-install build, in the same directory for both calls so
  // that annule finds the state left by vide.
  const auto outilPropre = [&](const std::vector<std::string>& args) {
    return transcript::run(
        {.program = "fairway-admin-own-test", .args = args, .directory = dossier.racine()});
  };
  const transcript::Result vide = outilPropre({"vide", "tout"});
  EXPECT_EQ(vide.status, 0) << transcript::describe(vide);
  struct stat etats{};
  struct stat copie{};
  ASSERT_EQ(stat(dossier.chemin("etats").c_str(), &etats), 0);
  // States are numbered from 000001, and the files changed by one command share its number: the
  // scores here and the courses below are both 000001.
  ASSERT_EQ(stat(dossier.chemin("etats/000001.scores.bin").c_str(), &copie), 0);
  // The mask 07777 drops the file type from st_mode and keeps the permissions with the set-id and
  // sticky bits. A state is a full copy of the player's records, so group and others get no
  // access, whereas the shared install gives its group the directory (2770).
  EXPECT_EQ(etats.st_mode & 07777, 0700u);
  EXPECT_EQ(copie.st_mode & 07777, 0600u);
  EXPECT_EQ(dossier.lire("etats/000001.parcoursGolf.bin"), un + deux);
  const transcript::Result annule = outilPropre({"annule"});
  EXPECT_EQ(annule.out, "Fichier des parcours remis comme avant la dernière commande : 2 parcours.\n"
                        "Fichier des scores remis comme avant la dernière commande : 1 score.\n"
                        "Il ne reste aucun état à annuler.\n")
      << transcript::describe(annule);
  // Both files are back byte for byte, since one command had changed both.
  EXPECT_EQ(dossier.lire("parcoursGolf.bin"), un + deux);
  EXPECT_EQ(dossier.lire("scores.bin"), anne);
  // The lock files were made by the tool itself, as this test wrote none. The directory of the
  // states stays after its last state was given back.
  EXPECT_EQ(dossier.noms(), (std::vector<std::string>{"etats", "parcoursGolf.bin",
                                                      "parcoursGolf.bin.lock", "scores.bin",
                                                      "scores.bin.lock"}));
}

// --- The layout of the shared install (as root) -----------------------------------------

// The data directory of the test's own, as the package lays it out, and the
// layout-keeping tool over it (fairway-admin-layout-test: the group games).
class AdminLayout : public testing::Test {
 protected:
  // Files can be given to root and a chosen group only by root. GTEST_SKIP in SetUp also keeps the
  // test's body from running, so elsewhere these tests are reported as skipped and not as failed.
  void SetUp() override {
    // getgrnam returns a pointer to storage that a later call may overwrite, so only the group
    // number is kept, in games_.
    const group* jeu = getgrnam("games");
    if (geteuid() != 0 || jeu == nullptr)
      GTEST_SKIP() << "needs root and a group games to give files to root:games";
    games_ = jeu->gr_gid;
    // The files are made first and given their owner and mode afterwards, so that the layout
    // depends neither on who runs the test nor on the umask.
    for (const auto& [nom, octets] : installes(un, anne)) dossier_.ecrire(nom, octets);
    // The set-gid bit, the leading 2, makes files created in the directory take its group. Losing
    // it is one of the strays that the tool has to notice.
    donner(".", 0, games_, 02775);
    for (const char* nom : {"parcoursGolf.bin", "scores.bin"}) donner(nom, 0, games_, 0664);
    for (const char* nom : {"parcoursGolf.bin.lock", "scores.bin.lock"}) donner(nom, 0, games_, 0660);
    // mkdir's mode is subject to the umask, so the directory starts out closed and `donner` then
    // sets the exact owner and mode.
    ASSERT_EQ(mkdir(dossier_.chemin("etats").c_str(), 0700), 0);
    donner("etats", 0, games_, 02770);
  }
  // Sets owner, group and mode exactly. The mode comes last because a change of owner may clear
  // the set-id bits. ASSERT returns from this function only: the test that called it is marked
  // failed but goes on.
  void donner(const std::string& nom, uid_t uid, gid_t gid, mode_t mode) const {
    const std::string chemin = dossier_.chemin(nom);
    ASSERT_EQ(lchown(chemin.c_str(), uid, gid), 0) << nom;
    ASSERT_EQ(chmod(chemin.c_str(), mode), 0) << nom;
  }
  // Reads the entry itself and not what a link leads to. EXPECT is used because ASSERT cannot
  // return from a function that gives a value; if lstat fails, the zeroed struct is returned and
  // the caller's checks fail in turn.
  struct stat etat(const std::string& nom) const {
    struct stat info{};
    EXPECT_EQ(lstat(dossier_.chemin(nom).c_str(), &info), 0) << nom;
    return info;
  }
  // Runs the build that keeps the layout. Inside this fixture the name hides the `outil` constant,
  // so a call here does not start the plain fairway-admin-test.
  transcript::Result outil(const std::vector<std::string>& args) const {
    return transcript::run(
        {.program = "fairway-admin-layout-test", .args = args, .directory = dossier_.racine()});
  }

  // A new directory for each test, since GoogleTest builds the fixture again each time: a layout
  // spoilt by one test does not reach the next.
  Dossier dossier_;
  gid_t games_ = 0;
};

// The listing of a layout in order. It ends with the last card, so a single warning would make the
// comparison fail.
const std::string listeUnEtAnne =
    titreParcours(1) + libre + "0 - Un\n\n" + titreScores(1) + libre + numeroScore(0) + carteAnne;
// The form of every warning expected here: the place, what is wrong with it, and the command that
// mends it. `etat` is a whole phrase, either what was found against what is wanted or "est
// introuvable".
std::string attention(const std::string& quoi, const std::string& etat) {
  return "Attention : " + quoi + " " + etat + " : lancez fairway-admin repare (en root).\n";
}

// A file remade by hand (touch: 0644), a directory that lost its set-gid
// bit: the listing says so, the repair gives each its layout back, and the
// listing then says nothing more.
TEST_F(AdminLayout, StraysAreToldAndMended) {
  // Four different strays at once: the directory without its set-gid and group-write bits, a data
  // file its group cannot write, a lock its group cannot open, and no directory for the states.
  donner(".", 0, games_, 0755);
  donner("parcoursGolf.bin", 0, games_, 0644);
  donner("scores.bin.lock", 0, games_, 0600);
  ASSERT_EQ(rmdir(dossier_.chemin("etats").c_str()), 0);
  const transcript::Result liste = outil({"liste"});
  // The records are still listed in full; the warnings come after them, below an empty line, in
  // the order in which the repair goes through the places. The two places still in order are not
  // mentioned.
  EXPECT_EQ(liste.out,
            listeUnEtAnne + "\n" +
                attention("le dossier .", "est root:games, 0755 au lieu de root:games, 2775") +
                attention("le fichier ./parcoursGolf.bin",
                          "est root:games, 0644 au lieu de root:games, 0664") +
                attention("le fichier ./scores.bin.lock",
                          "est root:games, 0600 au lieu de root:games, 0660") +
                attention("le dossier ./etats", "est introuvable"))
      << transcript::describe(liste);
  // Warnings do not make the listing a failure: it did what was asked.
  EXPECT_EQ(liste.status, 0);

  // Unlike the listing, the repair names every place, those in order too, and gives the old owner
  // and mode of those it changed.
  const transcript::Result repare = outil({"repare"});
  EXPECT_EQ(repare.out,
            "Dossier . : remis à root:games, 2775 (il était root:games, 0755).\n"
            "Fichier ./parcoursGolf.bin : remis à root:games, 0664 (il était root:games, 0644).\n"
            "Fichier ./parcoursGolf.bin.lock : en ordre (root:games, 0660).\n"
            "Fichier ./scores.bin : en ordre (root:games, 0664).\n"
            "Fichier ./scores.bin.lock : remis à root:games, 0660 (il était root:games, 0600).\n"
            "Dossier ./etats : créé (root:games, 2770).\n")
      << transcript::describe(repare);
  EXPECT_EQ(repare.status, 0) << transcript::describe(repare);
  EXPECT_EQ(etat(".").st_mode & 07777, 02775u);
  EXPECT_EQ(etat(".").st_gid, games_);
  EXPECT_EQ(etat("parcoursGolf.bin").st_mode & 07777, 0664u);
  EXPECT_EQ(etat("scores.bin.lock").st_gid, games_);
  EXPECT_EQ(etat("etats").st_mode & 07777, 02770u);
  // The repair changes owner and mode only; the course in the file must be the same bytes as
  // before.
  EXPECT_EQ(dossier_.lire("parcoursGolf.bin"), un);

  // The second listing has to be free of warnings, which shows that the listing and the repair
  // agree on what the layout is.
  const transcript::Result relu = outil({"liste"});
  EXPECT_EQ(relu.out, listeUnEtAnne) << transcript::describe(relu);
}

// A data file and its lock removed: made again, empty, with the layout, and
// the game loads them.
TEST_F(AdminLayout, MissingFilesAreMade) {
  // Both the data file and its lock go, because a missing lock alone is enough to stop a command
  // on that file.
  ASSERT_EQ(unlink(dossier_.chemin("scores.bin").c_str()), 0);
  ASSERT_EQ(unlink(dossier_.chemin("scores.bin.lock").c_str()), 0);
  const transcript::Result repare = outil({"repare"});
  EXPECT_EQ(repare.out,
            "Dossier . : en ordre (root:games, 2775).\n"
            "Fichier ./parcoursGolf.bin : en ordre (root:games, 0664).\n"
            "Fichier ./parcoursGolf.bin.lock : en ordre (root:games, 0660).\n"
            "Fichier ./scores.bin : créé vide (root:games, 0664).\n"
            "Fichier ./scores.bin.lock : créé vide (root:games, 0660).\n"
            "Dossier ./etats : en ordre (root:games, 2770).\n")
      << transcript::describe(repare);
  // The report says what the repair believes it did; these checks read the owner, group and mode
  // from the file system itself.
  const struct stat scores = etat("scores.bin");
  EXPECT_EQ(scores.st_uid, 0u);
  EXPECT_EQ(scores.st_gid, games_);
  EXPECT_EQ(scores.st_mode & 07777, 0664u);
  EXPECT_EQ(etat("scores.bin.lock").st_mode & 07777, 0660u);
  // A run of the game confirms that an empty score file made by the repair is loaded as a table
  // without scores: the menu has courses, from the file left alone, and no scores.
  const transcript::Result jeu = transcript::run(
      {.program = "fairway-shared-test", .input = "Q\n", .directory = dossier_.racine()});
  EXPECT_EQ(jeu.out, menu(true, false)) << transcript::describe(jeu);
}

// A link, or a file of several names, in a file's place: left as it is, and
// told; the rest is mended.
TEST_F(AdminLayout, LinksAreLeftAlone) {
  // Here "ailleurs" is a plain file, the target of the link, with a mode of its own. A chmod
  // through the link would change that mode.
  dossier_.ecrire("ailleurs", un);
  ASSERT_EQ(chmod(dossier_.chemin("ailleurs").c_str(), 0600), 0);
  ASSERT_EQ(unlink(dossier_.chemin("scores.bin").c_str()), 0);
  dossier_.lier("scores.bin", "ailleurs");
  // A second name for the same file: owner and mode belong to the file and not to the name, so
  // mending parcoursGolf.bin would change "double" as well.
  ASSERT_EQ(link(dossier_.chemin("parcoursGolf.bin").c_str(), dossier_.chemin("double").c_str()), 0);
  // The file is given a wrong owner and mode on purpose, so that there is something to mend. Had
  // the repair gone ahead, the mode would read 0664 at the check below instead of 0600.
  donner("parcoursGolf.bin", 0, 0, 0600);
  const transcript::Result repare = outil({"repare"});
  // Each refusal names its own remedy: a file of several names is to be replaced by a copy, a link
  // to be taken away. The second appears although the first place already failed.
  EXPECT_EQ(repare.err,
            impossible("réparation de ./parcoursGolf.bin",
                       "ce fichier a d'autres noms ailleurs : remplacez-le par une copie (cp, "
                       "puis mv), puis relancez fairway-admin repare") +
                impossible("réparation de ./scores.bin",
                           "c'est un lien symbolique, que le jeu ne suit pas : retirez-le, puis "
                           "relancez fairway-admin repare"))
      << transcript::describe(repare);
  EXPECT_EQ(repare.status, 1);
  // The file behind the link and the file of two names both keep 0600, and the link is still a
  // link.
  EXPECT_EQ(etat("ailleurs").st_mode & 07777, 0600u);
  EXPECT_EQ(etat("parcoursGolf.bin").st_mode & 07777, 0600u);
  EXPECT_TRUE(dossier_.estUnLien("scores.bin"));
  // Only the courses are asked for, yet the state of scores.bin is told: the layout is checked as
  // a whole. The text is searched and not compared, because the listing also warns about the
  // course file.
  const transcript::Result liste = outil({"liste", "parcours"});
  EXPECT_NE(liste.out.find("Attention : ./scores.bin : c'est un lien symbolique, que le jeu ne suit "
                           "pas : retirez-le, puis lancez fairway-admin repare (en root).\n"),
            std::string::npos)
      << transcript::describe(liste);
}

// A data file missing from the shared install: each command that changes
// the tables names the command that makes it again, and a listing of that
// file alone shows its warning with no blank line above it.
struct Manquant {
  // `quoi` is the name of the action in the tool's error, which differs for each command while the
  // reason stays the same.
  std::vector<std::string> args;
  std::string quoi;
};
TEST_F(AdminLayout, AMissingFileNamesTheRepair) {
  // The save to restore is sound and complete, so the missing score file is the only reason left
  // for the restore to fail.
  dossier_.ecrire("copie/parcoursGolf.bin", deux);
  dossier_.ecrire("copie/scores.bin", bob);
  // Emptying the scores keeps their state, so that annule below has something to give back and
  // stops at the missing file and not at "aucun état".
  ASSERT_EQ(outil({"vide", "scores"}).status, 0);  // a state to give back
  ASSERT_EQ(unlink(dossier_.chemin("scores.bin").c_str()), 0);
  const std::string introuvable =
      "le fichier ./scores.bin est introuvable : l'installation du jeu doit le creer : lancez "
      "fairway-admin repare (en root)";
  // The commands run one after another in the same directory. Each must fail without making
  // scores.bin, or the next one would no longer find it missing.
  for (const Manquant& cas : std::vector<Manquant>{{{"restaure", "copie"}, "restauration depuis copie"},
                                                   {{"vide", "scores"}, "vidage des scores"},
                                                   {{"retire", "score", "0"}, "retrait du score 0"},
                                                   {{"annule"}, "annulation"}}) {
    const transcript::Result r = outil(cas.args);
    EXPECT_EQ(r.err, impossible(cas.quoi, introuvable)) << transcript::describe(r);
    EXPECT_EQ(r.status, 1) << cas.quoi;
    // The save holds Deux, so a restore that wrote the courses before noticing the missing scores
    // would show here.
    EXPECT_EQ(dossier_.lire("parcoursGolf.bin"), un) << cas.quoi;
  }
  // With no table to show, the warning is the whole output: neither a title nor the empty line
  // that parts warnings from records.
  const transcript::Result liste = outil({"liste", "scores"});
  EXPECT_EQ(liste.out, attention("le fichier ./scores.bin", "est introuvable"))
      << transcript::describe(liste);
}

}  // namespace
