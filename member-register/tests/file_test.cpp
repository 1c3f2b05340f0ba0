// The member file: exported bytes, import appending, the round trip, and the
// register kept through every file error.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "dialogue.h"
#include "transcript.h"

using namespace dialogue;

namespace {

constexpr int absent = 2;        // ENOENT
constexpr int refuse = 13;       // EACCES
constexpr int repertoire = 21;   // EISDIR
constexpr int pasUnFichier = 22; // EINVAL: a device or a pipe
constexpr int tropGros = 27;     // EFBIG

const std::string dupont = membre("Dupont", "Jean", "5\n3\n1991", 12, {1, 5});
const std::string ligneDupont = "12 Dupont Jean 5 3 1991 2 NATATION TENNIS \n";
const std::string martin = membre("Martin", "Léa", "1\n12\n2000", 7);
const std::string ligneMartin = "7 Martin Léa 1 12 2000 0 \n";
const std::string deuxEntres = ajout(2) + menuComplet + ajout(0) + menuComplet;
const std::string rangeeDupont = "║              Dupont║                Jean║ 5/ 3/1991║Natation Tennis ";

const std::string troisLignes =
    "3 Petit Luc 1 2 1950 2 BASKETBALL HANDBALL \n"
    "4 Durand Paul 6 4 1992 0 \n"
    "5 Roux Ana 9 9 1999 1 SQUASH \n";
const std::vector<std::string> troisRangees = {
    "║               Petit║                 Luc║ 1/ 2/1950║Basket Hand ",
    "║              Durand║                Paul║ 6/ 4/1992║",
    "║                Roux║                 Ana║ 9/ 9/1999║Squash ",
};

// Import `fichier` as adh.txt into an empty register and show the table.
// An import that stops before the end of its file ends the run with status 1.
enum class Fin { complete, arretee };

transcript::Case importe(const std::string& name, const std::string& fichier,
                         const std::string& affiche, const std::vector<std::string>& rangees,
                         Fin fin = Fin::complete) {
  return {name, {}, "c\nadh\nl\nq\n",
          banniere + menuCourt + efface + ouverture + affiche +
              (rangees.empty() ? menuCourt : menuComplet) + efface + tableau(rangees) +
              (rangees.empty() ? menuCourt : menuComplet),
          fin == Fin::arretee ? 1 : 0, {{"adh.txt", fichier}}};
}

}  // namespace

TRANSCRIPT_TABLE(Export, "memberdesk", {
    {"one_line_per_member_each_field_followed_by_a_blank", {}, dupont + martin + "x\nadh\nq\n",
     banniere + menuCourt + deuxEntres + efface + sauvegarde + menuComplet, 0, {},
     {{"adh.txt", ligneDupont + ligneMartin}}},
    {"every_activity_word", {},
     membre("Petit", "Luc", "1\n2\n1950", 3, {2, 3, 4}) + "x\nadh\nq\n",
     banniere + menuCourt + ajout(3) + menuComplet + efface + sauvegarde + menuComplet, 0, {},
     {{"adh.txt", "3 Petit Luc 1 2 1950 3 BASKETBALL HANDBALL SQUASH \n"}}},
    {"empty_register_empty_file", {}, "x\nadh\nq\n",
     banniere + menuCourt + efface + sauvegarde + menuCourt, 0, {}, {{"adh.txt", ""}}},
    {"existing_file_replaced", {}, dupont + "x\nadh\nq\n",
     banniere + menuCourt + ajout(2) + menuComplet + efface + sauvegarde + menuComplet, 0,
     {{"adh.txt", "ancien contenu plus long que le nouveau, bien plus long\n"}},
     {{"adh.txt", ligneDupont}}},
    {"typed_txt_gives_double_extension", {}, dupont + "x\nadh.txt\nq\n",
     banniere + menuCourt + ajout(2) + menuComplet + efface + sauvegarde + menuComplet, 0, {},
     {{"adh.txt.txt", ligneDupont}}},
    {"name_with_a_directory", {}, dupont + "x\nsous/adh\nq\n",
     banniere + menuCourt + ajout(2) + menuComplet + efface + sauvegarde + menuComplet, 0,
     {{"sous/autre", ""}}, {{"sous/adh.txt", ligneDupont}}},
    // A name that does not fit is never cut: two long names would write the
    // same file, the second export over the first.
    {"long_file_names_refused_and_asked_again", {},
     dupont + "x\n" + std::string(50, 'f') + "\n" + std::string(46, 'f') + "\n" +
         std::string(45, 'f') + "\nq\n",
     banniere + menuCourt + ajout(2) + menuComplet + efface + sauvegarde + nomTropLong +
         sauvegarde + nomTropLong + sauvegarde + menuComplet,
     0, {}, {{std::string(45, 'f') + ".txt", ligneDupont}}},
    // 45 bytes hold 22 two-byte letters; the 23rd does not fit.
    {"long_accented_file_name_refused", {},
     dupont + "x\n" + repete("é", 23) + "\n" + repete("é", 22) + "\nq\n",
     banniere + menuCourt + ajout(2) + menuComplet + efface + sauvegarde + nomTropLong +
         sauvegarde + menuComplet,
     0, {}, {{repete("é", 22) + ".txt", ligneDupont}}},
    {"long_import_name_refused_and_asked_again", {},
     "c\n" + std::string(46, 'f') + "\nadh\nl\nq\n",
     banniere + menuCourt + efface + ouverture + nomTropLong + ouverture + "1\n" + menuComplet +
         efface + tableau({"║               Petit║                 Luc║ 1/ 2/1950║Tennis "}) +
         menuComplet,
     0, {{std::string(45, 'f') + ".txt", "9 Autre Fiche 1 1 2000 0 \n"},
         {"adh.txt", "3 Petit Luc 1 2 1950 1 TENNIS \n"}}},
    // A NUL byte would end the name there: "ad" and "ad<NUL>h" would be one file.
    {"file_name_holding_a_nul_byte_or_a_control_refused", {},
     dupont + "x\n" + std::string("ad\0h", 4) + "\nad\x01h\nadh\nq\n",
     banniere + menuCourt + ajout(2) + menuComplet + efface + sauvegarde + nomFichierRefuse +
         sauvegarde + nomFichierRefuse + sauvegarde + menuComplet,
     0, {}, {{"adh.txt", ligneDupont}}},
    // An escape sequence, or a C1 control that a terminal takes for one, is
    // refused before any file is named with it: no failure line ever shows it.
    {"file_name_holding_an_escape_sequence_refused", {},
     dupont + "x\n\x1b[31mno/adh\n\xc2\x9b" "31mno/adh\nadh\nq\n",
     banniere + menuCourt + ajout(2) + menuComplet + efface + sauvegarde + nomFichierRefuse +
         sauvegarde + nomFichierRefuse + sauvegarde + menuComplet,
     0, {}, {{"adh.txt", ligneDupont}}},
    {"places_never_chosen_write_nothing", {},
     membre("Dupont", "Jean", "5\n3\n1991", 12, {9, 4, 0}) + "x\nadh\nq\n",
     banniere + menuCourt + ajout(3) + menuComplet + efface + sauvegarde + menuComplet, 0, {},
     {{"adh.txt", "12 Dupont Jean 5 3 1991 3 SQUASH \n"}}},
    {"negative_count_written_as_typed", {}, "a\nDupont\nJean\n5\n3\n1991\n12\n-3\nx\nadh\nq\n",
     banniere + menuCourt + ajout(0) + menuComplet + efface + sauvegarde + menuComplet, 0, {},
     {{"adh.txt", "12 Dupont Jean 5 3 1991 -3 \n"}}},
    {"end_of_input_at_file_name", {}, dupont + "x\n",
     banniere + menuCourt + ajout(2) + menuComplet + efface + sauvegarde},
});

TRANSCRIPT_TABLE(Import, "memberdesk", {
    importe("members_in_file_order_counts_printed", troisLignes, "2\n0\n1\n", troisRangees),
    importe("empty_file_adds_nothing", "", "", {}),
    importe("line_ends_do_not_matter_within_leading_fields", "3\nPetit\nLuc 1\n2 1950 1 TENNIS \n",
            "1\n", {"║               Petit║                 Luc║ 1/ 2/1950║Tennis "}),
    importe("last_line_without_line_end", "3 Petit Luc 1 2 1950 1 TENNIS", "1\n",
            {"║               Petit║                 Luc║ 1/ 2/1950║Tennis "}),
    importe("unknown_word_stores_nothing", "3 Petit Luc 1 2 1950 2 GOLF TENNIS \n", "2\n",
            {"║               Petit║                 Luc║ 1/ 2/1950║Tennis "}),
    importe("fewer_words_than_count_next_member_intact",
            "3 Petit Luc 1 2 1950 3 SQUASH \n4 Durand Paul 6 4 1992 1 HANDBALL \n", "3\n1\n",
            {"║               Petit║                 Luc║ 1/ 2/1950║Squash ",
             "║              Durand║                Paul║ 6/ 4/1992║Hand "}),
    importe("more_than_five_keeps_five_next_member_intact",
            "3 Petit Luc 1 2 1950 7 TENNIS HANDBALL SQUASH BASKETBALL NATATION TENNIS TENNIS \n"
            "4 Durand Paul 6 4 1992 1 HANDBALL \n",
            "7\nAdhérent 3 : 7 activités dans le fichier, seules les 5 premières sont gardées.\n1\n",
            {"║               Petit║                 Luc║ 1/ 2/1950║Tennis Hand Squash Basket Natation ",
             "║              Durand║                Paul║ 6/ 4/1992║Hand "}),
    importe("activity_words_after_a_line_end_still_count",
            "3 Petit Luc 1 2 1950 2\nTENNIS\nSQUASH\n4 Durand Paul 6 4 1992 1\nHANDBALL\n"
            "5 Roux Ana 9 9 1999 0\n",
            "2\n1\n0\n",
            {"║               Petit║                 Luc║ 1/ 2/1950║Tennis Squash ",
             "║              Durand║                Paul║ 6/ 4/1992║Hand ",
             "║                Roux║                 Ana║ 9/ 9/1999║"}),
    importe("more_than_five_over_several_lines_keeps_five",
            "3 Petit Luc 1 2 1950 6 TENNIS HANDBALL\nSQUASH BASKETBALL\nNATATION TENNIS\n"
            "4 Durand Paul 6 4 1992 0 \n",
            "6\nAdhérent 3 : 6 activités dans le fichier, seules les 5 premières sont gardées.\n0\n",
            {"║               Petit║                 Luc║ 1/ 2/1950║Tennis Hand Squash Basket Natation ",
             "║              Durand║                Paul║ 6/ 4/1992║"}),
    importe("negative_count_kept_with_no_activity", "3 Petit Luc 1 2 1950 -2 \n", "-2\n",
            {"║               Petit║                 Luc║ 1/ 2/1950║"}),
    // The table cuts them to their cells; the export writes the 49 bytes back.
    {"long_names_keep_49_bytes", {}, "c\nadh\nl\nx\ncopie\nq\n",
     banniere + menuCourt + efface + ouverture + "0\n" + menuComplet + efface +
         tableau({"║" + std::string(19, 'N') + "…║" + std::string(19, 'P') + "…║ 1/ 2/1950║"}) +
         menuComplet + efface + sauvegarde + menuComplet,
     0, {{"adh.txt", "3 " + std::string(60, 'N') + " " + std::string(55, 'P') + " 1 2 1950 0 \n"}},
     {{"copie.txt", "3 " + std::string(49, 'N') + " " + std::string(49, 'P') + " 1 2 1950 0 \n"}}},
    {"appends_after_members_already_there", {}, dupont + "c\nadh\nl\nq\n",
     banniere + menuCourt + ajout(2) + menuComplet + efface + ouverture + "2\n0\n1\n" +
         menuComplet + efface +
         tableau({rangeeDupont, troisRangees[0], troisRangees[1], troisRangees[2]}) + menuComplet,
     0, {{"adh.txt", troisLignes}}},
    {"more_than_five_exported_back_as_five", {}, "c\nadh\nx\ncopie\nq\n",
     banniere + menuCourt + efface + ouverture +
         "6\nAdhérent 3 : 6 activités dans le fichier, seules les 5 premières sont gardées.\n" +
         menuComplet + efface + sauvegarde + menuComplet,
     0, {{"adh.txt", "3 Petit Luc 1 2 1950 6 TENNIS TENNIS SQUASH SQUASH HAND TENNIS \n"}},
     {{"copie.txt", "3 Petit Luc 1 2 1950 5 TENNIS TENNIS SQUASH SQUASH \n"}}},
});

namespace {

// A number written in the file is read as the console reads the same number
// typed: a sign, '+' or '-', then digits, clamped to the 64-bit range, of
// which the record keeps the low 32 bits.  Each number is imported from a
// file (as a card number and a day) and typed at the entry (the same two
// answers), and both registers export it as `exporte`.
struct NombreEcrit {
  const char* nom;
  const char* ecrit;
  const char* exporte;
};
constexpr NombreEcrit nombresEcrits[] = {
    {"plus_sign", "+12", "12"},
    {"minus_sign", "-12", "-12"},
    {"plus_zero", "+0", "0"},
    {"leading_zeros_past_twenty_digits", "+000000000000000000000012", "12"},
    {"past_32_bits_low_bits_kept", "4294967297", "1"},
    {"just_past_the_int_range", "2147483648", "-2147483648"},
    {"just_below_the_int_range", "-2147483649", "2147483647"},
    {"largest_64_bit_number", "9223372036854775807", "-1"},
    {"past_64_bits_clamped_to_the_largest", "99999999999999999999", "-1"},
    {"past_64_bits_negative_clamped_to_the_smallest", "-99999999999999999999", "0"},
    {"smallest_64_bit_number", "-9223372036854775808", "0"},
    {"two_to_the_64_clamped", "18446744073709551616", "-1"},
    {"minus_two_to_the_64_clamped", "-18446744073709551616", "0"},
};

std::vector<transcript::Case> nombresCommeALaConsole() {
  std::vector<transcript::Case> cases;
  for (const NombreEcrit& n : nombresEcrits) {
    const std::string ecrit = n.ecrit;
    const std::string exporte = n.exporte;
    const transcript::Files copie = {
        {"copie.txt", exporte + " Petit Luc " + exporte + " 2 1950 1 TENNIS \n"}};
    cases.push_back({std::string("imported_") + n.nom, {}, "c\nadh\nx\ncopie\nq\n",
                     banniere + menuCourt + efface + ouverture + "1\n" + menuComplet + efface +
                         sauvegarde + menuComplet,
                     0, {{"adh.txt", ecrit + " Petit Luc " + ecrit + " 2 1950 1 TENNIS \n"}},
                     copie});
    cases.push_back({std::string("typed_") + n.nom, {},
                     "a\nPetit\nLuc\n" + ecrit + "\n2\n1950\n" + ecrit + "\n1\n5\nx\ncopie\nq\n",
                     banniere + menuCourt + ajout(1) + menuComplet + efface + sauvegarde +
                         menuComplet,
                     0, {}, copie});
  }
  return cases;
}

}  // namespace

TRANSCRIPT_TABLE(NumbersAsTheConsoleReadsThem, "memberdesk", (nombresCommeALaConsole()));

TRANSCRIPT_TABLE(RoundTrip, "memberdesk", {
    {"export_import_export_same_bytes_same_table", {},
     membre("Hélène", "Zoé", "5\n3\n1991", 12, {1, 2, 3, 4, 5}) + martin +
         membre("Petit", "Luc", "1\n2\n1950", 3, {5, 3}) + "x\na\ne\nc\na\nx\nb\nl\nq\n",
     banniere + menuCourt + ajout(5) + menuComplet + ajout(0) + menuComplet + ajout(2) +
         menuComplet + efface + sauvegarde + menuComplet + efface + menuCourt + efface +
         ouverture + "5\n0\n2\n" + menuComplet + efface + sauvegarde + menuComplet + efface +
         tableau({"║              Hélène║                 Zoé║ 5/ 3/1991║Natation Basket Hand Squash Tennis ",
                  "║              Martin║                 Léa║ 1/12/2000║",
                  "║               Petit║                 Luc║ 1/ 2/1950║Tennis Hand "}) +
         menuComplet,
     0, {},
     {{"a.txt", "12 Hélène Zoé 5 3 1991 5 NATATION BASKETBALL HANDBALL SQUASH TENNIS \n" +
                    ligneMartin + "3 Petit Luc 1 2 1950 2 TENNIS HANDBALL \n"},
      {"b.txt", "12 Hélène Zoé 5 3 1991 5 NATATION BASKETBALL HANDBALL SQUASH TENNIS \n" +
                    ligneMartin + "3 Petit Luc 1 2 1950 2 TENNIS HANDBALL \n"}}},
    {"places_never_chosen_come_back_as_nothing", {},
     membre("Dupont", "Jean", "5\n3\n1991", 12, {0, 2}) + martin + "x\na\ne\nc\na\nx\nb\nq\n",
     banniere + menuCourt + ajout(2) + menuComplet + ajout(0) + menuComplet + efface +
         sauvegarde + menuComplet + efface + menuCourt + efface + ouverture + "2\n0\n" +
         menuComplet + efface + sauvegarde + menuComplet,
     0, {},
     {{"a.txt", "12 Dupont Jean 5 3 1991 2 BASKETBALL \n" + ligneMartin},
      {"b.txt", "12 Dupont Jean 5 3 1991 2 BASKETBALL \n" + ligneMartin}}},
});

// A file that could not be read or written ends the run with status 1,
// whatever came after it.
TRANSCRIPT_TABLE(FileErrors, "memberdesk", {
    {"import_missing_file_keeps_register", {}, dupont + "c\nabsent\nl\nq\n",
     banniere + menuCourt + ajout(2) + menuComplet + efface + ouverture + erreurFichier(absent) +
         menuComplet + efface + tableau({rangeeDupont}) + menuComplet,
     1},
    {"import_of_a_directory_reported", {}, "c\nd\nq\n",
     banniere + menuCourt + efface + ouverture + erreurFichier(repertoire) + menuCourt, 1,
     {{"d.txt/garde", "x"}}},
    {"export_into_missing_directory_keeps_register", {}, dupont + "x\nnulle/part\nl\nq\n",
     banniere + menuCourt + ajout(2) + menuComplet + efface + sauvegarde + erreurFichier(absent) +
         exportAbandonne("nulle/part.txt") + menuComplet + efface + tableau({rangeeDupont}) +
         menuComplet,
     1},
    {"export_onto_a_directory_keeps_it", {}, dupont + "x\nd\nq\n",
     banniere + menuCourt + ajout(2) + menuComplet + efface + sauvegarde +
         erreurFichier(repertoire) + exportAbandonne("d.txt") + menuComplet,
     1, {{"d.txt/garde", "x"}}, {{"d.txt/garde", "x"}}},
    // The end of input inside a later dialogue is no success either.
    {"end_of_input_in_entry_after_a_failed_export", {}, dupont + "x\nd\na\nMartin\n",
     banniere + menuCourt + ajout(2) + menuComplet + efface + sauvegarde +
         erreurFichier(repertoire) + exportAbandonne("d.txt") + menuComplet + efface +
         "Nom :Prenom :",
     1, {{"d.txt/garde", "x"}}, {{"d.txt/garde", "x"}}},
    {"end_of_input_at_a_card_number_after_a_failed_import", {}, dupont + "c\nabsent\nv\n",
     banniere + menuCourt + ajout(2) + menuComplet + efface + ouverture + erreurFichier(absent) +
         menuComplet + efface + carte,
     1},
    {"end_of_input_at_the_next_file_name_after_a_failed_export", {}, dupont + "x\nd\nx\n",
     banniere + menuCourt + ajout(2) + menuComplet + efface + sauvegarde +
         erreurFichier(repertoire) + exportAbandonne("d.txt") + menuComplet + efface + sauvegarde,
     1, {{"d.txt/garde", "x"}}, {{"d.txt/garde", "x"}}},
    {"failed_open_leaves_no_stale_error", {}, dupont + "c\nabsent\nx\nadh\nq\n",
     banniere + menuCourt + ajout(2) + menuComplet + efface + ouverture + erreurFichier(absent) +
         menuComplet + efface + sauvegarde + menuComplet,
     1, {}, {{"adh.txt", ligneDupont}}},
});


namespace {

const std::string petit = "║               Petit║                 Luc║ 1/ 2/1950║";
const std::string durand = "║              Durand║                Paul║ 6/ 4/1992║";

}  // namespace

// The import stops at the first member it cannot read, says so with the line
// where that member begins, and keeps the members read before it.
TRANSCRIPT_TABLE(ImportStops, "memberdesk", {
    importe("unreadable_card_number_named_by_its_line",
            "3 Petit Luc 1 2 1950 0 \nx Durand Paul 6 4 1992 0 \n5 Roux Ana 9 9 1999 0 \n",
            "0\n" + ficheIllisible(2), {petit}, Fin::arretee),
    importe("blank_lines_counted_as_lines",
            "3 Petit Luc 1 2 1950 0 \n\n\n4 Durand Paul six 4 1992 0 \n5 Roux Ana 9 9 1999 0 \n",
            "0\n" + ficheIllisible(4), {petit}, Fin::arretee),
    importe("member_cut_short_by_the_end_of_the_file",
            "3 Petit Luc 1 2 1950 1 TENNIS \n4 Durand Paul 6", "1\n" + ficheIllisible(2),
            {petit + "Tennis "}, Fin::arretee),
    importe("member_over_several_lines_named_by_its_first",
            "3 Petit Luc 1 2 1950 0 \n4\nDurand\nPaul\n6 4 x\n", "0\n" + ficheIllisible(2),
            {petit}, Fin::arretee),
    importe("unreadable_first_member_keeps_nothing",
            "Petit 3 Luc 1 2 1950 0 \n4 Durand Paul 6 4 1992 0 \n", ficheIllisible(1), {}, Fin::arretee),
    importe("unreadable_activity_count", "3 Petit Luc 1 2 1950 deux TENNIS TENNIS \n",
            ficheIllisible(1), {}, Fin::arretee),
    // A sign is no number without a digit after it, at the console as here.
    importe("sign_without_digits_unreadable",
            "3 Petit Luc 1 2 1950 0 \n+ 4 Durand Paul 6 4 1992 0 \n5 Roux Ana 9 9 1999 0 \n",
            "0\n" + ficheIllisible(2), {petit}, Fin::arretee),
    importe("sign_after_a_sign_unreadable", "3 Petit Luc 1 2 1950 0 \n4 Durand Paul -+6 4 1992 0 \n",
            "0\n" + ficheIllisible(2), {petit}, Fin::arretee),
    // The register holds no such word: a NUL byte would cut the name, a
    // control character reach the terminal.
    importe("name_holding_a_nul_byte_unreadable",
            "3 Petit Luc 1 2 1950 0 \n4 " + std::string("Du\0rand", 7) +
                " Paul 6 4 1992 0 \n5 Roux Ana 9 9 1999 0 \n",
            "0\n" + ficheIllisible(2), {petit}, Fin::arretee),
    importe("first_name_holding_a_control_character_unreadable",
            "3 Petit Luc 1 2 1950 0 \n\n4 Durand \x1b[2JPaul 6 4 1992 0 \n", "0\n" + ficheIllisible(3),
            {petit}, Fin::arretee),
    // Nor any other spelling a terminal acts on, nor bytes that are no UTF-8
    // text.
    importe("name_holding_a_raw_c1_byte_unreadable",
            "3 Petit Luc 1 2 1950 0 \n4 Du\x9b" "2Jrand Paul 6 4 1992 0 \n",
            "0\n" + ficheIllisible(2), {petit}, Fin::arretee),
    importe("name_in_latin1_unreadable", "3 Petit Luc 1 2 1950 0 \n4 No\xebl Paul 6 4 1992 0 \n",
            "0\n" + ficheIllisible(2), {petit}, Fin::arretee),
    importe("first_name_holding_a_right_to_left_override_unreadable",
            "3 Petit Luc 1 2 1950 0 \n4 Durand Pa\xe2\x80\xaeul 6 4 1992 0 \n",
            "0\n" + ficheIllisible(2), {petit}, Fin::arretee),
    // Nor an invisible format character or a separator.
    importe("name_holding_a_left_to_right_mark_unreadable",
            "3 Petit Luc 1 2 1950 0 \n4 Durand\xe2\x80\x8e Paul 6 4 1992 0 \n",
            "0\n" + ficheIllisible(2), {petit}, Fin::arretee),
    importe("first_name_holding_a_line_separator_unreadable",
            "3 Petit Luc 1 2 1950 0 \n4 Durand Pa\xe2\x80\xa8ul 6 4 1992 0 \n",
            "0\n" + ficheIllisible(2), {petit}, Fin::arretee),
    importe("name_after_a_byte_order_mark_unreadable",
            "3 Petit Luc 1 2 1950 0 \n4 \xef\xbb\xbf" "Durand Paul 6 4 1992 0 \n",
            "0\n" + ficheIllisible(2), {petit}, Fin::arretee),
    importe("blanks_after_the_last_member_are_no_member", "3 Petit Luc 1 2 1950 0 \n\n  \n\t\n",
            "0\n", {petit}),
    // Every line end counts, those between the fields of a member as those
    // between members; a carriage return is a blank, not a line.
    importe("blank_lines_and_spaces_between_and_inside_members",
            "\n"                    // 1
            "  \n"                  // 2
            "3 Petit\n"             // 3: Petit begins here
            "\n"                    // 4
            " Luc 1 2\r\n"          // 5
            " 1950 1\r\n"           // 6
            "\n"                    // 7
            "   TENNIS\n"           // 8: Petit's one activity
            " \n"                   // 9
            "\n"                    // 10
            "4   Durand Paul\n"     // 11: Durand
            " 6 4 1992 0\n"         // 12
            "\n"                    // 13
            "\t\n"                  // 14
            "  \t 3 Roux Ana\n"     // 15: card 3 again
            "9 9 1999 2 SQUASH\n"   // 16
            "\n"                    // 17
            "HANDBALL  \n"          // 18: Roux's second activity
            "  5 Blanc\n"           // 19: Blanc, whose month is no number
            "\n"                    // 20
            "Eve 1 x 2001 0\n",     // 21
            "1\n0\n2\n" + ficheEnDouble(15, 3) + ficheIllisible(19), {petit + "Tennis ", durand},
            Fin::arretee),
});

// A card number is held by one member: the import keeps the first member of
// a number (the register's own, if it has one) and names the lines of the
// others, which are read through so that the members after them stay whole.
TRANSCRIPT_TABLE(ImportDuplicates, "memberdesk", {
    importe("repeated_number_keeps_the_first_member",
            "3 Petit Luc 1 2 1950 0 \n4 Durand Paul 6 4 1992 0 \n3 Roux Ana 9 9 1999 1 SQUASH \n"
            "5 Blanc Eve 1 1 2001 0 \n",
            "0\n0\n1\n" + ficheEnDouble(3, 3) + "0\n",
            {petit, durand, "║               Blanc║                 Eve║ 1/ 1/2001║"}),
    importe("every_repetition_reported",
            "7 Un A 1 1 2000 0 \n7 Deux B 1 1 2000 0 \n7 Trois C 1 1 2000 2 TENNIS TENNIS \n",
            "0\n0\n" + ficheEnDouble(2, 7) + "2\n" + ficheEnDouble(3, 7),
            {"║                  Un║                   A║ 1/ 1/2000║"}),
    importe("repeated_member_over_several_lines_next_member_in_step",
            "3 Petit Luc 1 2 1950 0 \n3 Roux Ana 9 9 1999 2\nTENNIS\nSQUASH\n"
            "4 Durand Paul 6 4 1992 1 HANDBALL \n",
            "0\n2\n" + ficheEnDouble(2, 3) + "1\n", {petit, durand + "Hand "}),
    {"number_held_in_the_register_keeps_the_register_member", {}, dupont + "c\nadh\nl\nq\n",
     banniere + menuCourt + ajout(2) + menuComplet + efface + ouverture + "0\n" +
         ficheEnDouble(1, 12) + "0\n" + menuComplet + efface + tableau({rangeeDupont, durand}) +
         menuComplet,
     0, {{"adh.txt", "12 Martin Léa 1 12 2000 0 \n4 Durand Paul 6 4 1992 0 \n"}}},
    {"same_file_twice_adds_its_members_once", {}, "c\nadh\nc\nadh\nx\ncopie\nq\n",
     banniere + menuCourt + efface + ouverture + "2\n0\n1\n" + menuComplet + efface + ouverture +
         "2\n" + ficheEnDouble(1, 3) + "0\n" + ficheEnDouble(2, 4) + "1\n" + ficheEnDouble(3, 5) +
         menuComplet + efface + sauvegarde + menuComplet,
     0, {{"adh.txt", troisLignes}}, {{"copie.txt", troisLignes}}},
});

namespace {

// A failed export, with every file the run leaves behind: the old file byte
// for byte, no part of the new one, no copy beside it.
struct ExportEchoue {
  std::string name;
  transcript::Files avant;
  std::string entree;
  std::string sortie;
  transcript::Files apres;
  long long limite = 0;          // bytes a file may hold
  bool limiteParLeShell = false; // set by ulimit, SIGXFSZ left as the shell has it
};

std::string trois_cents_membres() {
  std::string fichier;
  for (int i = 1; i <= 300; ++i)
    fichier += std::to_string(i) + " Nom" + std::to_string(i) + " Prenom 1 1 2000 0 \n";
  return fichier;
}
std::string trois_cents_comptes() { return repete("0\n", 300); }

const std::string rangeeMartin = "║              Martin║                 Léa║ 1/12/2000║";

// Dupont and Martin take 43 + 27 bytes: more than 50.
const std::vector<ExportEchoue> exportsEchoues = {
    {"size_limit_keeps_old_file_byte_for_byte_register_shown_after",
     {{"adh.txt", troisLignes}}, dupont + martin + "x\nadh\nl\nq\n",
     banniere + menuCourt + deuxEntres + efface + sauvegarde + erreurFichier(tropGros) +
         exportAbandonne("adh.txt") + menuComplet + efface + tableau({rangeeDupont, rangeeMartin}) +
         menuComplet,
     {{"adh.txt", troisLignes}}, 50},
    {"size_limit_with_no_old_file_leaves_no_file", {}, dupont + martin + "x\nadh\nv\n7\nq\n",
     banniere + menuCourt + deuxEntres + efface + sauvegarde + erreurFichier(tropGros) +
         exportAbandonne("adh.txt") + menuComplet + efface + carte +
         fiche("Martin", "Léa", "1/12/2000", 0) + menuComplet,
     {}, 50},
    {"smaller_register_exported_after_a_failure", {}, dupont + martin + "x\nadh\ns\n7\nx\nb\nq\n",
     banniere + menuCourt + deuxEntres + efface + sauvegarde + erreurFichier(tropGros) +
         exportAbandonne("adh.txt") + menuComplet + efface + carteASupprimer + menuComplet +
         efface + sauvegarde + menuComplet,
     {{"b.txt", ligneDupont}}, 50},
    {"large_register_over_the_file_it_came_from", {{"adh.txt", trois_cents_membres()}},
     "c\nadh\nx\nadh\nv\n300\nq\n",
     banniere + menuCourt + efface + ouverture + trois_cents_comptes() + menuComplet + efface +
         sauvegarde + erreurFichier(tropGros) + exportAbandonne("adh.txt") + menuComplet + efface +
         carte + fiche("Nom300", "Prenom", "1/1/2000", 0) + menuComplet,
     {{"adh.txt", trois_cents_membres()}}, 5000},
    // As on a full disk met by a program started from the shell: the signal
    // of the file-size limit is not ignored before the program starts.
    {"limit_set_by_the_shell_no_signal_kills", {{"adh.txt", trois_cents_membres()}},
     "c\nadh\nx\nadh\nv\n300\nq\n",
     banniere + menuCourt + efface + ouverture + trois_cents_comptes() + menuComplet + efface +
         sauvegarde + erreurFichier(tropGros) + exportAbandonne("adh.txt") + menuComplet + efface +
         carte + fiche("Nom300", "Prenom", "1/1/2000", 0) + menuComplet,
     {{"adh.txt", trois_cents_membres()}}, 0, true},
};

}  // namespace

TEST(FailedExport, LeavesTheOldFileAndTheRegister) {
  for (const ExportEchoue& cas : exportsEchoues) {
    SCOPED_TRACE(cas.name);
    transcript::Run r{"memberdesk"};
    if (cas.limiteParLeShell) {
      r.program = "/bin/sh";
      r.args = {"-c", "ulimit -f 1 && exec \"$0\"", transcript::programPath("memberdesk")};
    } else {
      r.fileSizeLimit = cas.limite;
    }
    r.files = cas.avant;
    r.input = cas.entree;
    const auto result = transcript::run(r);
    EXPECT_EQ(result.out, cas.sortie);
    EXPECT_EQ(result.status, 1) << transcript::describe(result);
    EXPECT_EQ(result.files, cas.apres);
  }
}

// A named pipe whose reader goes away during the export: the export fails as
// on a full disk, and the register typed or read stays in memory.  More than
// a pipe holds is written, so that the write outlives the reader.
TEST(FailedExport, IntoAPipeWhoseReaderStopsKeepsTheRegister) {
  std::string membres;
  const int nombre = 6000;
  for (int i = 1; i <= nombre; ++i)
    membres += std::to_string(i) + " Nom" + std::to_string(i) + " Prenom 1 1 2000 0 \n";
  transcript::Run r{"/bin/sh"};
  r.args = {"-c",
            // The pipe is made before the program starts: made in the
            // background, it could come after the export began.
            "mkfifo adh.txt || exit 125; "
            "{ exec 3<> adh.txt && head -c 10 <&3 3<&- > /dev/null; } & "
            "exec 3<&-; \"$0\"; statut=$?; wait; rm adh.txt; exit $statut",
            transcript::programPath("memberdesk")};
  r.files = {{"src.txt", membres}};
  r.input = "c\nsrc\nx\nadh\nv\n" + std::to_string(nombre) + "\nq\n";
  const auto result = transcript::run(r);
  constexpr int tubeFerme = 32;  // EPIPE
  EXPECT_EQ(result.out, banniere + menuCourt + efface + ouverture + repete("0\n", nombre) +
                            menuComplet + efface + sauvegarde + erreurFichier(tubeFerme) +
                            exportAbandonne("adh.txt") + menuComplet + efface + carte +
                            fiche("Nom" + std::to_string(nombre), "Prenom", "1/1/2000", 0) +
                            menuComplet);
  EXPECT_EQ(result.status, 1) << transcript::describe(result);
  EXPECT_EQ(result.files, (transcript::Files{{"src.txt", membres}}));
}

namespace {

// A directory of the test's own, for what the runs' fresh directories cannot
// hold (file modes, pipes, links); its path is typed to the program, so it
// stays short.
class RepertoireAPart {
 public:
  RepertoireAPart() {
    std::string modele = "/tmp/memberdesk-XXXXXX";
    if (mkdtemp(modele.data()) != nullptr) chemin_ = modele;
  }
  ~RepertoireAPart() {
    std::error_code ignore;
    if (!chemin_.empty()) std::filesystem::remove_all(chemin_, ignore);
  }
  RepertoireAPart(const RepertoireAPart&) = delete;
  RepertoireAPart& operator=(const RepertoireAPart&) = delete;
  const std::string& chemin() const { return chemin_; }

 private:
  std::string chemin_;
};

unsigned modeDe(const std::string& chemin) {
  struct stat info{};
  if (stat(chemin.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

unsigned modeDeCreation() {
  const mode_t masque = umask(0);
  umask(masque);
  return 0666u & ~static_cast<unsigned>(masque);
}

struct ModeGarde {
  std::string name;
  unsigned avant;      // mode of the old file; 0: no old file
  bool ecrit;          // the register replaces the old file
  unsigned apres;
};

const std::vector<ModeGarde> modes = {
    {"group_readable_kept", 0640, true, 0640},
    {"private_kept", 0600, true, 0600},
    {"odd_mode_kept", 0604, true, 0604},
    {"executable_bits_kept", 0750, true, 0750},
    {"read_only_refused_left_as_it_was", 0444, false, 0444},
    {"new_file_takes_the_mode_of_any_new_file", 0, true, modeDeCreation()},
};

}  // namespace

TEST(ExportMode, KeptFromTheOldFile) {
  for (const ModeGarde& cas : modes) {
    SCOPED_TRACE(cas.name);
    RepertoireAPart dossier;
    ASSERT_FALSE(dossier.chemin().empty());
    const std::string fichier = dossier.chemin() + "/adh.txt";
    if (cas.avant != 0) {
      std::ofstream(fichier, std::ios::binary) << troisLignes;
      ASSERT_EQ(chmod(fichier.c_str(), cas.avant), 0);
    }
    transcript::Run r{"memberdesk"};
    r.input = dupont + "x\n" + dossier.chemin() + "/adh\nq\n";
    const auto result = transcript::run(r);
    EXPECT_EQ(result.out, banniere + menuCourt + ajout(2) + menuComplet + efface + sauvegarde +
                              (cas.ecrit ? "" : erreurFichier(refuse) + exportAbandonne(fichier)) +
                              menuComplet);
    EXPECT_EQ(result.status, cas.ecrit ? 0 : 1) << transcript::describe(result);
    EXPECT_EQ(transcript::readFile(fichier), cas.ecrit ? ligneDupont : troisLignes);
    EXPECT_EQ(modeDe(fichier), cas.apres);
    // Nothing but the file itself: no copy left beside it.
    std::vector<std::string> noms;
    for (const auto& entree : std::filesystem::directory_iterator(dossier.chemin()))
      noms.push_back(entree.path().filename().string());
    EXPECT_EQ(noms, std::vector<std::string>{"adh.txt"});
  }
}

// A pipe or a device is no member file: refused at once, not waited on nor
// read without end.
TEST(ImportOfNoFile, RefusedWithTheFileMessage) {
  struct Cas {
    std::string name;
    int (*preparer)(const std::string& chemin);
  };
  const std::vector<Cas> cas = {
      {"pipe_with_no_writer",
       [](const std::string& chemin) { return mkfifo(chemin.c_str(), 0600); }},
      {"device_behind_a_link",
       [](const std::string& chemin) { return symlink("/dev/zero", chemin.c_str()); }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.name);
    RepertoireAPart dossier;
    ASSERT_FALSE(dossier.chemin().empty());
    ASSERT_EQ(c.preparer(dossier.chemin() + "/p.txt"), 0);
    transcript::Run r{"memberdesk"};
    r.input = dupont + "c\n" + dossier.chemin() + "/p\nl\nq\n";
    const auto result = transcript::run(r);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.out, banniere + menuCourt + ajout(2) + menuComplet + efface + ouverture +
                              erreurFichier(pasUnFichier) + menuComplet + efface +
                              tableau({rangeeDupont}) + menuComplet);
    EXPECT_EQ(result.status, 1) << transcript::describe(result);
  }
}

// A pipe that no program reads is no export target: refused at once (ENXIO, 6),
// not waited on, and the register kept.
TEST(ExportToAPipe, WithNoReaderRefusedAtOnce) {
  RepertoireAPart dossier;
  ASSERT_FALSE(dossier.chemin().empty());
  const std::string fichier = dossier.chemin() + "/adh.txt";
  ASSERT_EQ(mkfifo(fichier.c_str(), 0600), 0);
  transcript::Run r{"memberdesk"};
  r.input = dupont + "x\n" + dossier.chemin() + "/adh\nl\nq\n";
  const auto result = transcript::run(r);
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.out, banniere + menuCourt + ajout(2) + menuComplet + efface + sauvegarde +
                            erreurFichier(6) + exportAbandonne(fichier) + menuComplet +
                            efface + tableau({rangeeDupont}) + menuComplet);
  EXPECT_EQ(result.status, 1) << transcript::describe(result);
}

namespace {

// A file exported by one run and imported by a fresh one, which shows the
// table and exports it again.
struct AllerRetour {
  std::string name;
  std::string entree;        // the members typed, before "x adh q"
  std::string ecran;         // what their entry prints, after the banner and short menu
  std::string fichier;       // the file the first run writes
  std::string comptes;       // what the second run's import prints
  std::vector<std::string> rangees;
};

// Thirty two-byte letters typed: the 49 bytes of a name keep 24 of them (48
// bytes), or one one-byte letter and 24 (49 bytes).
const std::string e24 = repete("é", 24);

const std::vector<AllerRetour> allersRetours = {
    {"every_record_kind_at_its_bounds",
     membre(repete("é", 30), "a" + repete("é", 30), "31\n12\n2147483647", 2147483647,
            {1, 2, 3, 4, 5}) +
         membre(std::string(60, 'N'), "Zoé", "-2147483648\n-1\n0", -2147483648) +
         "a\nLefèvre\nÉloïse\n1\n1\n2000\n0\n-3\n" +
         membre("Müller", "Anaïs", "29\n2\n1996", 5, {9, 4, 0}) +
         membre("Petit", "Luc", "1\n2\n1950", -1, {5, 5, 5, 5, 5}),
     ajout(5) + menuComplet + ajout(0) + menuComplet + ajout(0) + menuComplet + ajout(3) +
         menuComplet + ajout(5) + menuComplet,
     "2147483647 " + e24 + " a" + e24 +
         " 31 12 2147483647 5 NATATION BASKETBALL HANDBALL SQUASH TENNIS \n"
         "-2147483648 " + std::string(49, 'N') + " Zoé -2147483648 -1 0 0 \n"
         "0 Lefèvre Éloïse 1 1 2000 -3 \n"
         "5 Müller Anaïs 29 2 1996 3 SQUASH \n"
         "-1 Petit Luc 1 2 1950 5 TENNIS TENNIS TENNIS TENNIS TENNIS \n",
     "5\n0\n-3\n3\n5\n",
     {"║" + repete("é", 19) + "…║a" + repete("é", 18) +
          "…║31/12/2147483647║Natation Basket Hand Squash Tennis ",
      "║" + std::string(19, 'N') + "…║                 Zoé║-2147483648/-1/ 0║",
      "║             Lefèvre║              Éloïse║ 1/ 1/2000║",
      "║              Müller║               Anaïs║29/ 2/1996║Squash ",
      "║               Petit║                 Luc║ 1/ 2/1950║Tennis Tennis Tennis Tennis Tennis "}},
    {"empty_register", "", "", "", "", {}},
};

}  // namespace

TEST(RoundTripAcrossRuns, FreshRunReadsWhatTheFirstWrote) {
  for (const AllerRetour& cas : allersRetours) {
    SCOPED_TRACE(cas.name);
    const std::string& menuApres = cas.rangees.empty() ? menuCourt : menuComplet;
    transcript::Run premier{"memberdesk"};
    premier.input = cas.entree + "x\nadh\nq\n";
    const auto ecrit = transcript::run(premier);
    EXPECT_EQ(ecrit.out, banniere + menuCourt + cas.ecran + efface + sauvegarde + menuApres);
    EXPECT_EQ(ecrit.status, 0) << transcript::describe(ecrit);
    ASSERT_EQ(ecrit.files.count("adh.txt"), 1u);
    EXPECT_EQ(ecrit.files.at("adh.txt"), cas.fichier);

    transcript::Run second{"memberdesk"};
    second.files = {{"adh.txt", ecrit.files.at("adh.txt")}};
    second.input = "c\nadh\nl\nx\ncopie\nq\n";
    const auto relu = transcript::run(second);
    EXPECT_EQ(relu.out, banniere + menuCourt + efface + ouverture + cas.comptes + menuApres +
                            efface + tableau(cas.rangees) + menuApres + efface + sauvegarde +
                            menuApres);
    EXPECT_EQ(relu.status, 0) << transcript::describe(relu);
    EXPECT_EQ(relu.files,
              (transcript::Files{{"adh.txt", cas.fichier}, {"copie.txt", cas.fichier}}));
  }
}

namespace {

// Card numbers from 1000: none is Dupont's.
std::string membresNumerotes(int nombre) {
  std::string fichier;
  for (int i = 1000; i < 1000 + nombre; ++i)
    fichier += std::to_string(i) + " N" + std::to_string(i) + " P 1 1 2000 0 \n";
  return fichier;
}

}  // namespace

// Memory runs out in the middle of an import under an address-space limit
// (set by the shell, as `ulimit -v` does): the import is dropped with a
// French message, the register stays as it was and can still be shown and
// exported, the file read is untouched, and the run ends with status 1.
TEST(ImportUnderAMemoryLimit, KeepsTheRegisterAndEndsWithStatusOne) {
  // The sanitizers reserve terabytes of address space at start: under an
  // address-space limit such a build cannot even start.
  if (transcript::underAddressSanitizer)
    GTEST_SKIP() << "the sanitizer build cannot run under an address-space limit";
  // 200,000 members need far more than the 32 MiB the program may map.
  constexpr int nombre = 200000;
  const std::string fichier = membresNumerotes(nombre);
  transcript::Run r{"/bin/sh"};
  r.args = {"-c", "ulimit -v 32768 && exec \"$0\"", transcript::programPath("memberdesk")};
  r.files = {{"grand.txt", fichier}};
  r.input = dupont + "c\ngrand\nl\nx\ncopie\nq\n";
  r.timeout = std::chrono::seconds(60);
  const auto result = transcript::run(r);
  EXPECT_EQ(result.status, 1) << transcript::describe(result);

  // Each member read prints its activity count before memory runs out.
  const std::string avant = banniere + menuCourt + ajout(2) + menuComplet + efface + ouverture;
  const std::string apres = memoireInsuffisante + importAbandonne + menuComplet + efface +
                            tableau({rangeeDupont}) + menuComplet + efface + sauvegarde +
                            menuComplet;
  ASSERT_GT(result.out.size(), avant.size() + apres.size()) << result.out.substr(0, 2000);
  EXPECT_EQ(result.out.substr(0, avant.size()), avant);
  EXPECT_EQ(result.out.substr(result.out.size() - apres.size()), apres)
      << result.out.substr(result.out.size() - std::min<std::size_t>(result.out.size(), 2000));
  const std::string comptes =
      result.out.substr(avant.size(), result.out.size() - avant.size() - apres.size());
  EXPECT_LT(comptes.size(), 2u * nombre);
  // Compared whole, not printed: the texts are hundreds of kilobytes long.
  const std::size_t autre = comptes.find_first_not_of("0\n");
  EXPECT_EQ(autre, std::string::npos) << comptes.substr(std::min(autre, comptes.size()), 200);
  EXPECT_TRUE(comptes == repete("0\n", static_cast<int>(comptes.size() / 2)));
  EXPECT_EQ(result.files.size(), 2u);
  EXPECT_TRUE(result.files.count("grand.txt") == 1 && result.files.at("grand.txt") == fichier);
  EXPECT_EQ(result.files.count("copie.txt") == 1 ? result.files.at("copie.txt") : "",
            ligneDupont);
}

namespace {

// A member's line in the file, the byte of it where a block of the file ends,
// and the line that the export writes for it.
struct AuBordDUnBloc {
  std::string ligne;
  std::size_t coupure;
  std::string exportee;
  std::string compte;  // what the import prints for it
};

std::string membreSimple(const std::string& carte, const std::string& nom, const std::string& fin) {
  return carte + " " + nom + " P 1 1 2000 " + fin;
}

const std::vector<AuBordDUnBloc> auxBordsDesBlocs = {
    // A name of exactly its 49 bytes.
    {membreSimple("101", std::string(49, 'n'), "0 \n"), 4 + 24,
     membreSimple("101", std::string(49, 'n'), "0 \n"), "0\n"},
    // A name one byte too long, the block ending where it must be cut.
    {membreSimple("102", std::string(50, 'q'), "0 \n"), 4 + 49,
     membreSimple("102", std::string(49, 'q'), "0 \n"), "0\n"},
    // A letter of two bytes across both the name's bound and the block's end.
    {membreSimple("103", std::string(48, 'a') + "é" + std::string(10, 'b'), "1 TENNIS \n"), 4 + 49,
     membreSimple("103", std::string(48, 'a'), "1 TENNIS \n"), "1\n"},
    // A card number cut between its digits, and a sign cut from them.
    {membreSimple("104560", "X", "0 \n"), 3, membreSimple("104560", "X", "0 \n"), "0\n"},
    {membreSimple("-105", "Y", "0 \n"), 1, membreSimple("-105", "Y", "0 \n"), "0\n"},
    // A carriage return and its line end in two blocks: one line.
    {membreSimple("106", "Z", "0\r\n"), 19, membreSimple("106", "Z", "0 \n"), "0\n"},
    // An activity word.
    {membreSimple("107", "W", "2 SQUASH HANDBALL \n"), 24,
     membreSimple("107", "W", "2 SQUASH HANDBALL \n"), "2\n"},
};

constexpr std::size_t bloc = 64 * 1024;

}  // namespace

// The import reads its file block by block: a field that a block's end cuts
// comes out as one read whole, and every line end is counted.  Each kind of
// field straddles a multiple of 64 KiB, which is the end of a block for any
// block of a power of two up to that size; members of their own fill the
// file in between, and a last member that cannot be read is named by its
// line.
TEST(ImportAcrossBlocks, FieldsCutByTheEndOfABlockReadWhole) {
  std::string fichier;
  std::string exporte;
  std::string comptes;
  int numero = 1000000;  // the card numbers of the members between
  const auto ajouter = [&](const std::string& ligne, const std::string& exportee,
                           const std::string& compte) {
    fichier += ligne;
    exporte += exportee;
    comptes += compte;
  };
  for (std::size_t i = 0; i < auxBordsDesBlocs.size(); ++i) {
    const AuBordDUnBloc& cas = auxBordsDesBlocs[i];
    ASSERT_LT(cas.coupure, cas.ligne.size());
    const std::size_t debut = (i + 1) * bloc - cas.coupure;
    for (;;) {
      const std::string ligne = membreSimple(std::to_string(numero), "F", "0 \n");
      if (fichier.size() + ligne.size() > debut) break;
      ajouter(ligne, ligne, "0\n");
      ++numero;
    }
    // Blanks before the card number bring the line to its place.
    fichier += std::string(debut - fichier.size(), ' ');
    ajouter(cas.ligne, cas.exportee, cas.compte);
  }
  const auto finsDeLigne = std::count(fichier.begin(), fichier.end(), '\n');
  fichier += membreSimple("x", "Illisible", "0 \n");

  transcript::Run r{"memberdesk"};
  r.files = {{"adh.txt", fichier}};
  r.input = "c\nadh\nx\ncopie\nq\n";
  const auto result = transcript::run(r);
  EXPECT_TRUE(result.out == banniere + menuCourt + efface + ouverture + comptes +
                                ficheIllisible(static_cast<int>(finsDeLigne) + 1) + menuComplet +
                                efface + sauvegarde + menuComplet)
      << result.out.substr(result.out.size() - std::min<std::size_t>(result.out.size(), 2000));
  EXPECT_EQ(result.status, 1) << transcript::describe(result);
  ASSERT_EQ(result.files.count("copie.txt"), 1u);
  EXPECT_TRUE(result.files.at("copie.txt") == exporte);
}

// A name far longer than any block: its first 49 bytes of whole characters
// are kept, the rest is read through, and the next member is whole.
TEST(ImportAcrossBlocks, NameOfMegabytesCutToItsField) {
  const std::string fichier = membreSimple("201", repete("é", 600000), "1 SQUASH \n") +
                              membreSimple("202", "Q", "0 \n");
  transcript::Run r{"memberdesk"};
  r.files = {{"adh.txt", fichier}};
  r.input = "c\nadh\nx\ncopie\nq\n";
  const auto result = transcript::run(r);
  EXPECT_EQ(result.out, banniere + menuCourt + efface + ouverture + "1\n0\n" + menuComplet +
                            efface + sauvegarde + menuComplet);
  EXPECT_EQ(result.status, 0) << transcript::describe(result);
  ASSERT_EQ(result.files.count("copie.txt"), 1u);
  EXPECT_EQ(result.files.at("copie.txt"),
            membreSimple("201", repete("é", 24), "1 SQUASH \n") +
                membreSimple("202", "Q", "0 \n"));
}
