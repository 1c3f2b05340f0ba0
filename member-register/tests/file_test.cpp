// The member file: exported bytes, import appending, the round trip, and the
// register kept through every file error.
#include "dialogue.h"
#include "transcript.h"

using namespace dialogue;

namespace {

std::string erreurFichier(int numero) {
  return "Erreur fichier : erreur n'" + std::to_string(numero) + "\n";
}
constexpr int absent = 2;        // ENOENT
constexpr int repertoire = 21;   // EISDIR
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
transcript::Case importe(const std::string& name, const std::string& fichier,
                         const std::string& affiche, const std::vector<std::string>& rangees) {
  return {name, {}, "c\nadh\nl\nq\n",
          banniere + menuCourt + efface + ouverture + affiche +
              (rangees.empty() ? menuCourt : menuComplet) + efface + tableau(rangees) +
              (rangees.empty() ? menuCourt : menuComplet),
          0, {{"adh.txt", fichier}}};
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
    {"long_file_name_keeps_45_bytes", {}, dupont + "x\n" + std::string(50, 'f') + "\nq\n",
     banniere + menuCourt + ajout(2) + menuComplet + efface + sauvegarde + menuComplet, 0, {},
     {{std::string(45, 'f') + ".txt", ligneDupont}}},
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
    importe("stops_quietly_at_unreadable_fields",
            "3 Petit Luc 1 2 1950 0 \nx Durand Paul 6 4 1992 0 \n5 Roux Ana 9 9 1999 0 \n", "0\n",
            {"║               Petit║                 Luc║ 1/ 2/1950║"}),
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
    importe("long_names_keep_49_bytes",
            "3 " + std::string(60, 'N') + " " + std::string(55, 'P') + " 1 2 1950 0 \n", "0\n",
            {"║" + std::string(49, 'N') + "║" + std::string(49, 'P') + "║ 1/ 2/1950║"}),
    {"appends_after_members_already_there", {}, dupont + "c\nadh\nl\nq\n",
     banniere + menuCourt + ajout(2) + menuComplet + efface + ouverture + "2\n0\n1\n" +
         menuComplet + efface +
         tableau({rangeeDupont, troisRangees[0], troisRangees[1], troisRangees[2]}) + menuComplet,
     0, {{"adh.txt", troisLignes}}},
    {"same_file_twice_holds_every_member_twice", {}, "c\nadh\nc\nadh\nx\ncopie\nq\n",
     banniere + menuCourt + efface + ouverture + "2\n0\n1\n" + menuComplet + efface + ouverture +
         "2\n0\n1\n" + menuComplet + efface + sauvegarde + menuComplet,
     0, {{"adh.txt", troisLignes}}, {{"copie.txt", troisLignes + troisLignes}}},
    {"more_than_five_exported_back_as_five", {}, "c\nadh\nx\ncopie\nq\n",
     banniere + menuCourt + efface + ouverture +
         "6\nAdhérent 3 : 6 activités dans le fichier, seules les 5 premières sont gardées.\n" +
         menuComplet + efface + sauvegarde + menuComplet,
     0, {{"adh.txt", "3 Petit Luc 1 2 1950 6 TENNIS TENNIS SQUASH SQUASH HAND TENNIS \n"}},
     {{"copie.txt", "3 Petit Luc 1 2 1950 5 TENNIS TENNIS SQUASH SQUASH \n"}}},
});

TRANSCRIPT_TABLE(RoundTrip, "memberdesk", {
    {"export_import_export_same_bytes_same_table", {},
     membre("Hélène", "Zoé", "5\n3\n1991", 12, {1, 2, 3, 4, 5}) + martin +
         membre("Petit", "Luc", "1\n2\n1950", 3, {5, 3}) + "x\na\ne\nc\na\nx\nb\nl\nq\n",
     banniere + menuCourt + ajout(5) + menuComplet + ajout(0) + menuComplet + ajout(2) +
         menuComplet + efface + sauvegarde + menuComplet + efface + menuCourt + efface +
         ouverture + "5\n0\n2\n" + menuComplet + efface + sauvegarde + menuComplet + efface +
         tableau({"║            Hélène║                Zoé║ 5/ 3/1991║Natation Basket Hand Squash Tennis ",
                  "║              Martin║                Léa║ 1/12/2000║",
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

TRANSCRIPT_TABLE(FileErrors, "memberdesk", {
    {"import_missing_file_keeps_register", {}, dupont + "c\nabsent\nl\nq\n",
     banniere + menuCourt + ajout(2) + menuComplet + efface + ouverture + erreurFichier(absent) +
         menuComplet + efface + tableau({rangeeDupont}) + menuComplet},
    {"import_of_a_directory_reported", {}, "c\nd\nq\n",
     banniere + menuCourt + efface + ouverture + erreurFichier(repertoire) + menuCourt, 0,
     {{"d.txt/garde", "x"}}},
    {"export_into_missing_directory_keeps_register", {}, dupont + "x\nnulle/part\nl\nq\n",
     banniere + menuCourt + ajout(2) + menuComplet + efface + sauvegarde + erreurFichier(absent) +
         menuComplet + efface + tableau({rangeeDupont}) + menuComplet},
    {"export_onto_a_directory_keeps_it", {}, dupont + "x\nd\nq\n",
     banniere + menuCourt + ajout(2) + menuComplet + efface + sauvegarde +
         erreurFichier(repertoire) + menuComplet,
     0, {{"d.txt/garde", "x"}}, {{"d.txt/garde", "x"}}},
    {"failed_open_leaves_no_stale_error", {}, dupont + "c\nabsent\nx\nadh\nq\n",
     banniere + menuCourt + ajout(2) + menuComplet + efface + ouverture + erreurFichier(absent) +
         menuComplet + efface + sauvegarde + menuComplet,
     0, {}, {{"adh.txt", ligneDupont}}},
    // 43 + 27 bytes do not fit in 50: the write fails when the file is closed.
    {"export_failing_at_close_reported_register_kept", {},
     dupont + martin + "x\nadh\ns\n7\nx\nb\nq\n",
     banniere + menuCourt + deuxEntres + efface + sauvegarde + erreurFichier(tropGros) +
         menuComplet + efface + carteASupprimer + menuComplet + efface + sauvegarde + menuComplet,
     0, {}, {{"b.txt", ligneDupont}}, {}, {}, 10, 50},
});

// A register too large for one buffer: the write fails within the export.
TEST(FileErrors, ExportFailingMidwayReportedRegisterKept) {
  std::string fichier;
  std::string comptes;
  for (int i = 1; i <= 300; ++i) {
    fichier += std::to_string(i) + " Nom" + std::to_string(i) + " Prenom 1 1 2000 0 \n";
    comptes += "0\n";
  }
  ASSERT_GT(fichier.size(), 8192u);
  transcript::Run r{"memberdesk"};
  r.files = {{"adh.txt", fichier}};
  r.input = "c\nadh\nx\ngros\nv\n300\nq\n";
  r.fileSizeLimit = 5000;
  const auto result = transcript::run(r);
  EXPECT_EQ(result.out, banniere + menuCourt + efface + ouverture + comptes + menuComplet + efface +
                            sauvegarde + erreurFichier(tropGros) + menuComplet + efface + carte +
                            fiche("Nom300", "Prenom", "1/1/2000", 0) + menuComplet);
  EXPECT_EQ(result.status, 0) << transcript::describe(result);
  EXPECT_LE(result.files.at("gros.txt").size(), 5000u);
}
