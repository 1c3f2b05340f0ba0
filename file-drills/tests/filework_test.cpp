// The four exercises, run through the build whose class directory is the
// working directory and whose neighbour's home is its subdirectory "voisin".
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "filework_menu.h"
#include "scene.h"
#include "transcript.h"

namespace {

const std::string pasUnNombre = "Saisie incorrecte : un nombre est attendu.\n";
// The line of a file error, with the system's error number.
std::string erreurFichier(int erreur) {
  return "Erreur fichier : erreur n'" + std::to_string(erreur) + "\n";
}
const std::string fichierAbsent = erreurFichier(ENOENT);
// The file layer's number for a device or a pipe where a file is read.
const std::string pasOrdinaire = erreurFichier(EINVAL);

std::string compte(int lettres) {
  return "\n" + std::to_string(lettres) + " caracteres minuscules non accentués dans ce fichier.\n";
}

const std::string nouvelle = "Nouvelle personne :\n";
const std::string nom = "\tNom :";
const std::string prenom = "\tPrenom :";
const std::string age = "\tAge :";
const std::string poids = "\tPoids :";
const std::string sexe = "\tSexe (m ou f) :";
const std::string dialogue = nouvelle + nom + prenom + age + poids + sexe;
const std::string motRefuse =
    "Mot refusé : il doit avoir au moins un caractère et aucun caractère de contrôle.\n";

// The binary file, built byte by byte: each field then "\n" and a zero byte.
const std::string sep("\n\0", 2);
std::string texteSur(const std::string& texte, std::size_t largeur) {
  std::string champ = texte;
  champ.resize(largeur, '\0');
  return champ + sep;
}
std::string quatreOctets(std::uint32_t valeur) {
  std::string octets;
  for (int i = 0; i < 4; ++i) octets += static_cast<char>((valeur >> (8 * i)) & 0xFF);
  return octets + sep;
}
std::string binaire(const std::string& n, const std::string& p, std::uint32_t a,
                    std::uint32_t bitsPoids, char s) {
  return texteSur(n, 50) + texteSur(p, 50) + quatreOctets(a) + quatreOctets(bitsPoids) +
         texteSur(std::string(1, s), 4);
}
// 72.5 = 1.1328125 x 2^6: sign 0, exponent 133, fraction 0010001b.
constexpr std::uint32_t bits72v5 = 0x42910000;
// 60.0 = 1.875 x 2^5: sign 0, exponent 132, fraction 111b.
constexpr std::uint32_t bits60 = 0x42700000;

const std::string longNom(60, 'N');
const std::string nom49(49, 'N');

}  // namespace

TRANSCRIPT_TABLE(FileworkMenu, "filework_here", {
    {"choice_0_runs_nothing", {}, "0\n", menu},
    {"choice_5_runs_nothing", {}, "5\n", menu},
    {"text_asks_again", {}, "un\n0\n", menu + pasUnNombre + "Votre choix : "},
    {"end_of_input", {}, "", menu},
});

TRANSCRIPT_TABLE(FileworkCount, "filework_here", {
    {"accents_not_counted", {}, "1\n", menu + "abc\nété\n" + compte(4), 0,
     {{"fichierTexte1.txt", "abc\nété\n"}}},
    {"empty_file", {}, "1\n", menu + compte(0), 0, {{"fichierTexte1.txt", ""}}},
    // Only a to z: the bytes just before a and just after z, capitals,
    // digits and punctuation are echoed but not counted.
    {"only_a_to_z", {}, "1\n", menu + "`az{AZ09 !?\tm" + compte(3), 0,
     {{"fichierTexte1.txt", "`az{AZ09 !?\tm"}}},
    {"zero_byte_echoed", {}, "1\n", menu + std::string("x\0y\n", 4) + compte(2), 0,
     {{"fichierTexte1.txt", std::string("x\0y\n", 4)}}},
    {"missing_file", {}, "1\n", menu + fichierAbsent, 1},
    {"text_is_a_directory", {}, "1\n", menu + erreurFichier(EISDIR), 1,
     {{"fichierTexte1.txt/dedans", "abc\n"}}},
});

TRANSCRIPT_TABLE(FileworkText, "filework_here", {
    {"one_person", {}, "2\nDupont\nJean\n42\n72.5\nm\n", menu + dialogue, 0, {},
     {{"personnes.txt", "Dupont\nJean\n42\n72.500000\nm\n"}}},
    // The weight is kept in single precision.
    {"weight_in_single_precision", {}, "2\nMartin Lucie 29 72.3 f\n", menu + dialogue, 0, {},
     {{"personnes.txt", "Martin\nLucie\n29\n72.300003\nf\n"}}},
    {"file_emptied_first", {}, "2\nRoux\nEve\n7\n20\nf\n", menu + dialogue, 0,
     {{"personnes.txt", "Ancien\nContenu\n99\n99.000000\nm\nbien plus long\n"}},
     {{"personnes.txt", "Roux\nEve\n7\n20.000000\nf\n"}}},
    {"accents_and_sex_as_typed", {}, "2\nLefèvre\nAmélie\n-3\n-1.25\n   x\n", menu + dialogue, 0,
     {}, {{"personnes.txt", "Lefèvre\nAmélie\n-3\n-1.250000\nx\n"}}},
    {"long_name_keeps_49_bytes", {}, "2\n" + longNom + "\nJean\n42\n72.5\nm\n", menu + dialogue, 0,
     {}, {{"personnes.txt", nom49 + "\nJean\n42\n72.500000\nm\n"}}},
    {"text_for_numbers_asks_again", {}, "2\nDupont\nJean\nvieux\n42\nlourd\n72.5\nm\n",
     menu + nouvelle + nom + prenom + age + pasUnNombre + age + poids + pasUnNombre + poids + sexe,
     0, {}, {{"personnes.txt", "Dupont\nJean\n42\n72.500000\nm\n"}}},
    // A directory in the file's place cannot be replaced (EISDIR): told
    // right after the menu, before the person is asked.
    {"cannot_create", {}, "2\nDupont\nJean\n42\n72.5\nm\n", menu + erreurFichier(EISDIR),
     1, {{"personnes.txt/garde", ""}}},
    // A name is a word of a record, read later on someone's terminal: one
    // with a control character is refused and asked again.
    {"control_character_in_name_asked_again", {},
     "2\nDu\x1b[2Jpont\nDupont\nJe\x7f" "an\nJean\n42\n72.5\nm\n",
     menu + nouvelle + nom + motRefuse + nom + prenom + motRefuse + prenom + age + poids + sexe, 0,
     {}, {{"personnes.txt", "Dupont\nJean\n42\n72.500000\nm\n"}}},
    // So is one with a raw C1 byte, bytes that are no UTF-8 text, or a
    // bidirectional control.
    {"other_spellings_of_controls_in_names_asked_again", {},
     "2\nDu\x9bpont\nDup\xf4nt\nDupont\nJe\xe2\x80\xaen\nJean\n42\n72.5\nm\n",
     menu + nouvelle + nom + motRefuse + nom + motRefuse + nom + prenom + motRefuse + prenom +
         age + poids + sexe,
     0, {}, {{"personnes.txt", "Dupont\nJean\n42\n72.500000\nm\n"}}},
    // And one with an invisible format character or a line separator: two
    // names that look the same would differ.
    {"format_characters_in_names_asked_again", {},
     "2\nDupont\xe2\x80\x8e\nDu\xe2\x80\x8bpont\nDupont\n\xef\xbb\xbf" "Jean\nJe\xe2\x80\xa8"
     "an\nJean\n42\n72.5\nm\n",
     menu + nouvelle + nom + motRefuse + nom + motRefuse + nom + prenom + motRefuse + prenom +
         motRefuse + prenom + age + poids + sexe,
     0, {}, {{"personnes.txt", "Dupont\nJean\n42\n72.500000\nm\n"}}},
    // A person left halfway is not written: the old file stays.
    {"end_of_input_keeps_old_file", {}, "2\nDupont\nJean\n", menu + nouvelle + nom + prenom + age,
     0, {{"personnes.txt", "Ancien\nContenu\n99\n99.000000\nm\n"}},
     {{"personnes.txt", "Ancien\nContenu\n99\n99.000000\nm\n"}}},
});

TRANSCRIPT_TABLE(FileworkBinary, "filework_here", {
    {"one_person", {}, "3\nDupont\nJean\n42\n72.5\nf\n", menu + dialogue, 0, {},
     {{"personnes.b", binaire("Dupont", "Jean", 42, bits72v5, 'f')}}},
    {"negative_age_two_complement", {}, "3\nRoux\nEve\n-1\n60\nm\n", menu + dialogue, 0, {},
     {{"personnes.b", binaire("Roux", "Eve", 0xFFFFFFFF, bits60, 'm')}}},
    // Always 122 bytes: a long name keeps 49 bytes and its terminating zero.
    {"long_names_still_122_bytes", {}, "3\n" + longNom + "\n" + longNom + "\n42\n72.5\nf\n",
     menu + dialogue, 0, {}, {{"personnes.b", binaire(nom49, nom49, 42, bits72v5, 'f')}}},
    {"file_emptied_first", {}, "3\nA\nB\n1\n60\nm\n", menu + dialogue, 0,
     {{"personnes.b", std::string(300, 'z')}}, {{"personnes.b", binaire("A", "B", 1, bits60, 'm')}}},
    {"cannot_create", {}, "3\nDupont\nJean\n42\n72.5\nf\n", menu + erreurFichier(EISDIR),
     1, {{"personnes.b/garde", ""}}},
    {"end_of_input_keeps_old_file", {}, "3\nDupont\n", menu + nouvelle + nom + prenom, 0,
     {{"personnes.b", std::string(300, 'z')}}, {{"personnes.b", std::string(300, 'z')}}},
});

TRANSCRIPT_TABLE(FileworkNeighbour, "filework_here", {
    {"three_lines", {}, "4\n", menu + "Lefèvre\nAmélie\n34", 0,
     {{"voisin/personne.txt", "Lefèvre\nAmélie\n34\n"}}},
    // A whole "personnes.txt" fits: only its first three lines are read.
    {"a_person_file_fits", {}, "4\n", menu + "Dupont\nJean\n42", 0,
     {{"voisin/personne.txt", "Dupont\nJean\n42\n72.500000\nm\n"}}},
    {"words_on_one_line", {}, "4\n", menu + "Martin\nLucie\n-7", 0,
     {{"voisin/personne.txt", "  Martin\tLucie   -7"}}},
    // Another user's file: its control characters are shown, never sent to
    // the terminal as they are.
    {"control_characters_shown_safely", {}, "4\n", menu + "Du^[[2Jpont\nJe^?an\n34", 0,
     {{"voisin/personne.txt", "Du\x1b[2Jpont\nJe\x7f" "an\n34\n"}}},
    {"other_spellings_shown_safely", {}, "4\n",
     menu + "Du\\x9Bpont<U+202E>\nNo\\xEBl\n34", 0,
     {{"voisin/personne.txt", "Du\x9bpont\xe2\x80\xae\nNo\xebl\n34\n"}}},
    {"format_characters_shown_by_their_codes", {}, "4\n",
     menu + "Du<U+200F>pont<U+2029>\n<U+FEFF>Zoé\n34", 0,
     {{"voisin/personne.txt", "Du\xe2\x80\x8fpont\xe2\x80\xa9\n\xef\xbb\xbfZoé\n34\n"}}},
    // The file in the working directory is not the neighbour's.
    {"missing_file", {}, "4\n", menu + fichierAbsent, 1,
     {{"personne.txt", "Dupont\nJean\n42\n"}}},
    {"file_is_a_directory", {}, "4\n", menu + erreurFichier(EISDIR), 1,
     {{"voisin/personne.txt/dedans", "Dupont\nJean\n42\n"}}},
    {"no_age", {}, "4\n",
     menu + "Le fichier personne.txt ne contient pas un nom, un prénom et un âge.\n", 1,
     {{"voisin/personne.txt", "Dupont\nJean\nquarante\n"}}},
    {"too_short", {}, "4\n",
     menu + "Le fichier personne.txt ne contient pas un nom, un prénom et un âge.\n", 1,
     {{"voisin/personne.txt", "Dupont\n"}}},
});

const std::string unePersonne = "Dupont\nJean\n42\n72.5\nm\n";
const std::string sonTexte = "Dupont\nJean\n42\n72.500000\nm\n";
const std::string sonBinaire = binaire("Dupont", "Jean", 42, bits72v5, 'm');
const std::string ancienTexte = "Ancien\nContenu\n99\n99.000000\nm\n";
std::string repete(const std::string& texte, int fois) {
  std::string tout;
  for (int i = 0; i < fois; ++i) tout += texte;
  return tout;
}

// Scenes the tables above cannot set: standard output closed, a device or a
// pipe in place of a file, writes that fail; every file left is checked.
// With standard output closed the person is saved all the same, but the
// dialogue is lost: the run is no success.
const std::string sortiePerdue = "filework : écriture sur la sortie standard impossible : " +
                                 std::string(std::strerror(EBADF)) + "\n";

SCENE_TABLE(FileworkScenes, "filework_here", {
    // The prompts must not land in the person file, which would take the
    // lowest free descriptor.
    {.name = "text_person_stdout_closed",
     .script = scene::stdoutClosed,
     .input = "2\n" + unePersonne,
     .status = 1,
     .left = {{"personnes.txt", sonTexte}},
     .err = sortiePerdue},
    {.name = "binary_person_stdout_closed",
     .script = scene::stdoutClosed,
     .input = "3\n" + unePersonne,
     .status = 1,
     .left = {{"personnes.b", sonBinaire}},
     .err = sortiePerdue},
    // Three hundred refused ages: some 15 kB of prompts, more than stdio
    // holds back, written out during the dialogue, and none of it in the file.
    {.name = "long_dialogue_stdout_closed",
     .script = scene::stdoutClosed,
     .input = "2\nDupont\nJean\n" + repete("vieux\n", 300) + "42\n72.5\nm\n",
     .status = 1,
     .files = {{"personnes.txt", ancienTexte}},
     .left = {{"personnes.txt", sonTexte}},
     .err = sortiePerdue},
    {.name = "class_text_is_a_device",
     .script = "ln -s /dev/zero fichierTexte1.txt && exec \"$0\"",
     .input = "1\n",
     .out = menu + pasOrdinaire,
     .status = 1},
    {.name = "class_text_is_a_named_pipe",
     .script = "mkfifo fichierTexte1.txt && exec \"$0\"",
     .input = "1\n",
     .out = menu + pasOrdinaire,
     .status = 1},
    // A device used to be read for ever.
    {.name = "neighbour_file_is_a_device",
     .script = "mkdir voisin && ln -s /dev/zero voisin/personne.txt && exec \"$0\"",
     .input = "4\n",
     .out = menu + pasOrdinaire,
     .status = 1},
    {.name = "neighbour_file_is_a_named_pipe",
     .script = "mkdir voisin && mkfifo voisin/personne.txt && exec \"$0\"",
     .input = "4\n",
     .out = menu + pasOrdinaire,
     .status = 1},
    // Past the file-size limit (EFBIG): no partial file, the old one kept.
    {.name = "text_write_fails_keeps_old_file",
     .input = "2\n" + unePersonne,
     .out = menu + dialogue + erreurFichier(EFBIG),
     .status = 1,
     .files = {{"personnes.txt", ancienTexte}},
     .left = {{"personnes.txt", ancienTexte}},
     .fileSizeLimit = 10},
    {.name = "text_write_fails_leaves_no_file",
     .input = "2\n" + unePersonne,
     .out = menu + dialogue + erreurFichier(EFBIG),
     .status = 1,
     .fileSizeLimit = 10},
    {.name = "binary_write_fails_keeps_old_file",
     .input = "3\n" + unePersonne,
     .out = menu + dialogue + erreurFichier(EFBIG),
     .status = 1,
     .files = {{"personnes.b", std::string(300, 'z')}},
     .left = {{"personnes.b", std::string(300, 'z')}},
     .fileSizeLimit = 100},
    {.name = "binary_write_fails_leaves_no_file",
     .input = "3\n" + unePersonne,
     .out = menu + dialogue + erreurFichier(EFBIG),
     .status = 1,
     .fileSizeLimit = 100},
    // A person file that is a link to a full device: written there, refused (ENOSPC).
    {.name = "text_person_to_a_full_device",
     .script = "ln -s /dev/full personnes.txt && exec \"$0\"",
     .input = "2\n" + unePersonne,
     .out = menu + dialogue + erreurFichier(ENOSPC),
     .status = 1},
    {.name = "binary_person_to_a_full_device",
     .script = "ln -s /dev/full personnes.b && exec \"$0\"",
     .input = "3\n" + unePersonne,
     .out = menu + dialogue + erreurFichier(ENOSPC),
     .status = 1},
    // A named pipe that nobody reads, in the person file's place: refused
    // at once (ENXIO), before the dialogue, instead of waiting for a reader
    // for ever; the pipe stays.
    {.name = "text_person_to_a_pipe_with_no_reader",
     .script = "mkfifo personnes.txt && exec \"$0\"",
     .input = "2\n" + unePersonne,
     .out = menu + erreurFichier(ENXIO),
     .status = 1},
    {.name = "binary_person_to_a_pipe_with_no_reader",
     .script = "mkfifo personnes.b && exec \"$0\"",
     .input = "3\n" + unePersonne,
     .out = menu + erreurFichier(ENXIO),
     .status = 1},
    // The end of input at a name ends the program there, the new file under
    // way removed: the old file stays, and nothing beside it.
    {.name = "text_end_of_input_at_the_name_keeps_only_the_old_file",
     .input = "2\nDupont\n",
     .out = menu + nouvelle + nom + prenom,
     .files = {{"personnes.txt", ancienTexte}},
     .left = {{"personnes.txt", ancienTexte}}},
    {.name = "binary_end_of_input_at_the_name_keeps_only_the_old_file",
     .input = "3\n",
     .out = menu + nouvelle + nom,
     .files = {{"personnes.b", std::string(300, 'z')}},
     .left = {{"personnes.b", std::string(300, 'z')}}},
    // An end of input halfway through the person writes no file at all.
    {.name = "text_end_of_input_leaves_no_file",
     .input = "2\nDupont\nJean\n42\n",
     .out = menu + nouvelle + nom + prenom + age + poids},
    {.name = "binary_end_of_input_leaves_no_file",
     .input = "3\nDupont\nJean\n42\n72.5\n",
     .out = menu + dialogue},
});

// The text file written by exercise 2 fits the neighbour's file: a fresh run
// of exercise 4 reads the name, the first name and the age back.
TEST(PersonFiles, TextFileReadBackAsTheNeighbourFile) {
  const transcript::Result ecrit =
      transcript::run({.program = "filework_here", .input = "2\nLefèvre\nAmélie\n34\n61.5\nf\n"});
  ASSERT_EQ(ecrit.status, 0) << transcript::describe(ecrit);
  ASSERT_EQ(ecrit.files.count("personnes.txt"), 1u);
  EXPECT_EQ(ecrit.files.at("personnes.txt"), "Lefèvre\nAmélie\n34\n61.500000\nf\n");
  const transcript::Result lu = transcript::run(
      {.program = "filework_here",
       .input = "4\n",
       .files = {{"voisin/personne.txt", ecrit.files.at("personnes.txt")}}});
  EXPECT_EQ(lu.status, 0) << transcript::describe(lu);
  EXPECT_EQ(lu.out, menu + "Lefèvre\nAmélie\n34");
}

// The binary file written by exercise 3, given as the class text, is echoed
// byte for byte by a fresh run of exercise 1, which counts its letters a to z.
TEST(PersonFiles, BinaryFileReadBackByTheEcho) {
  const transcript::Result ecrit =
      transcript::run({.program = "filework_here", .input = "3\n" + unePersonne});
  ASSERT_EQ(ecrit.status, 0) << transcript::describe(ecrit);
  ASSERT_EQ(ecrit.files.count("personnes.b"), 1u);
  EXPECT_EQ(ecrit.files.at("personnes.b"), sonBinaire);
  const transcript::Result lu = transcript::run(
      {.program = "filework_here",
       .input = "1\n",
       .files = {{"fichierTexte1.txt", ecrit.files.at("personnes.b")}}});
  EXPECT_EQ(lu.status, 0) << transcript::describe(lu);
  // "upont", "ean" and the sex letter m; the weight's and age's bytes hold none.
  EXPECT_EQ(lu.out, menu + sonBinaire + compte(9));
}
