// The four exercises, run through the build whose class directory is the
// working directory and whose neighbour's home is its subdirectory "voisin".
#include <cstdint>
#include <string>

#include "filework_menu.h"
#include "transcript.h"

namespace {

const std::string pasUnNombre = "Saisie incorrecte : un nombre est attendu.\n";
const std::string fichierAbsent = "Erreur fichier : erreur n'2\n";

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
    {"missing_file", {}, "1\n", menu + fichierAbsent},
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
    // A directory in the file's place cannot be opened for writing (EISDIR).
    {"cannot_create", {}, "2\nDupont\n", menu + "Erreur fichier : erreur n'21\n", 0,
     {{"personnes.txt/garde", ""}}},
    // What was typed before the end of input is in the file.
    {"end_of_input_keeps_fields", {}, "2\nDupont\nJean\n", menu + nouvelle + nom + prenom + age, 0,
     {}, {{"personnes.txt", "Dupont\nJean\n"}}},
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
    {"cannot_create", {}, "3\nDupont\n", menu + "Erreur fichier : erreur n'21\n", 0,
     {{"personnes.b/garde", ""}}},
    {"end_of_input_keeps_fields", {}, "3\nDupont\n", menu + nouvelle + nom + prenom, 0, {},
     {{"personnes.b", texteSur("Dupont", 50)}}},
});

TRANSCRIPT_TABLE(FileworkNeighbour, "filework_here", {
    {"three_lines", {}, "4\n", menu + "Lefèvre\nAmélie\n34", 0,
     {{"voisin/personne.txt", "Lefèvre\nAmélie\n34\n"}}},
    // A whole "personnes.txt" fits: only its first three lines are read.
    {"a_person_file_fits", {}, "4\n", menu + "Dupont\nJean\n42", 0,
     {{"voisin/personne.txt", "Dupont\nJean\n42\n72.500000\nm\n"}}},
    {"words_on_one_line", {}, "4\n", menu + "Martin\nLucie\n-7", 0,
     {{"voisin/personne.txt", "  Martin\tLucie   -7"}}},
    // The file in the working directory is not the neighbour's.
    {"missing_file", {}, "4\n", menu + fichierAbsent, 0,
     {{"personne.txt", "Dupont\nJean\n42\n"}}},
    {"no_age", {}, "4\n",
     menu + "Le fichier personne.txt ne contient pas un nom, un prénom et un âge.\n", 0,
     {{"voisin/personne.txt", "Dupont\nJean\nquarante\n"}}},
    {"too_short", {}, "4\n",
     menu + "Le fichier personne.txt ne contient pas un nom, un prénom et un âge.\n", 0,
     {{"voisin/personne.txt", "Dupont\n"}}},
});
