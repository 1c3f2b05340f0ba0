// The boxed table of the whole register, byte for byte.
#include "dialogue.h"
#include "transcript.h"

using namespace dialogue;

namespace {

// Enter the members, show the table, quit.
transcript::Case montre(const std::string& name, const std::vector<std::string>& membres,
                        const std::vector<int>& questions,
                        const std::vector<std::string>& cellulesDesRangees) {
  std::string in;
  // The register starts empty, hence the short menu before the first entry.
  std::string out = banniere + menuCourt;
  // The two lists run in parallel: `questions` needs at least one number for every member, as it
  // is read at the same index without a check.
  for (std::size_t i = 0; i < membres.size(); ++i) {
    in += membres[i];
    // The number given is how many sport questions are printed, not the activity count: a count of
    // -1 goes with 0, and the choices {0, 9, 5} with 3, though two of them show nothing.
    out += ajout(questions[i]) + menuComplet;
  }
  in += "l\nq\n";
  // Showing the table changes nothing in the register, so the menu after it depends on whether
  // anybody was entered.
  out += efface + tableau(cellulesDesRangees) + (membres.empty() ? menuCourt : menuComplet);
  return {name, {}, in, out};
}

}  // namespace

TRANSCRIPT_TABLE(Table, "memberdesk", {
    {"empty_register_three_lines", {}, "l\nq\n",
     banniere + menuCourt + efface +
         "╔════════════════════╦════════════════════╦══════════╦═══════════════════════════════════╗\n"
         "║Nom                 ║Prenom              ║Naissance ║Activités                          ║\n"
         "╚════════════════════╩════════════════════╩══════════╩═══════════════════════════════════╝\n" +
         menuCourt},
    {"one_member_five_lines", {}, membre("Dupont", "Jean", "5\n3\n1991", 12, {1, 5}) + "l\nq\n",
     banniere + menuCourt + ajout(2) + menuComplet + efface +
         "╔════════════════════╦════════════════════╦══════════╦═══════════════════════════════════╗\n"
         "║Nom                 ║Prenom              ║Naissance ║Activités                          ║\n"
         "╠════════════════════╬════════════════════╬══════════╬═══════════════════════════════════╣\n"
         "║              Dupont║                Jean║ 5/ 3/1991║Natation Tennis \x1b[100D\x1b[89C║\n"
         "╚════════════════════╩════════════════════╩══════════╩═══════════════════════════════════╝\n" +
         menuComplet},
    montre("rows_in_register_order_each_after_a_separator",
           {membre("Martin", "Léa", "12\n11\n2001", 3, {4}),
            membre("Petit", "Luc", "1\n2\n1950", 1, {2, 3})},
           {1, 2},
           {"║              Martin║                 Léa║12/11/2001║Squash ",
            "║               Petit║                 Luc║ 1/ 2/1950║Basket Hand "}),
    // Blanks are counted by columns, so that an accented row's borders stand
    // where every other row's do: 20 - 6 before Hélène, 20 - 3 before Zoé.
    montre("accented_names_padded_by_letters",
           {membre("Hélène", "Zoé", "5\n3\n1991", 12), membre("Dupont", "Jean", "5\n3\n1991", 13)},
           {0, 0},
           {"║              Hélène║                 Zoé║ 5/ 3/1991║",
            "║              Dupont║                Jean║ 5/ 3/1991║"}),
    // Blanks are counted by columns: a combining accent takes none, a wide
    // letter two.  Zoé and Éloïse below are written with combining accents,
    // 20 - 3 blanks before Zoé, 20 - 2 before 李, 20 - 6 before 王小明.
    montre("real_names_padded_by_their_columns",
           {membre("Zoe\xcc\x81", "E\xcc\x81loi\xcc\x88se", "5\n3\n1991", 12),
            membre("Anaïs", "Noël", "5\n3\n1991", 13),
            membre("李", "王小明", "5\n3\n1991", 14),
            membre("佐藤", "김민준", "5\n3\n1991", 15)},
           {0, 0, 0, 0},
           {"║                 Zoe\xcc\x81║              E\xcc\x81loi\xcc\x88se║ 5/ 3/1991║",
            "║               Anaïs║                Noël║ 5/ 3/1991║",
            "║                  李║              王小明║ 5/ 3/1991║",
            "║                佐藤║              김민준║ 5/ 3/1991║"}),
    montre("names_of_several_accents_and_of_three_byte_letters",
           {membre("Lefèvre-Müller", "Anaïs-Éloïse", "5\n3\n1991", 12, {5}),
            membre("Œuvré", "€uro", "5\n3\n1991", 13)},
           {1, 0},
           {"║      Lefèvre-Müller║        Anaïs-Éloïse║ 5/ 3/1991║Tennis ",
            "║               Œuvré║                €uro║ 5/ 3/1991║"}),
    montre("twenty_accented_letters_fill_the_cell",
           {membre(repete("é", 20), repete("è", 19), "5\n3\n1991", 12)}, {0},
           {"║" + repete("é", 20) + "║ " + repete("è", 19) + "║ 5/ 3/1991║"}),
    // A name wider than its cell is cut on a whole letter, 19 columns of it
    // and the mark, so that the borders after it stand where they do in
    // every row.
    montre("accented_name_longer_than_twenty_letters_cut_with_a_mark",
           {membre(repete("é", 21), "Jean", "5\n3\n1991", 12)}, {0},
           {"║" + repete("é", 19) + "…║                Jean║ 5/ 3/1991║"}),
    // The nineteenth column holds an e and its combining accent: both stay.
    montre("combining_accent_stays_with_its_letter_in_a_cut",
           {membre("Abcdefghijklmnopqre\xcc\x81stu", "Jean", "5\n3\n1991", 12)}, {0},
           {"║Abcdefghijklmnopqre\xcc\x81…║                Jean║ 5/ 3/1991║"}),
    // Twenty columns hold the name exactly: nothing is cut.
    montre("name_of_twenty_columns_in_wide_letters_kept_whole",
           {membre(repete("王", 10), "Abcdefghijklmnopqrse\xcc\x81", "5\n3\n1991", 12)}, {0},
           {"║" + repete("王", 10) + "║Abcdefghijklmnopqrse\xcc\x81║ 5/ 3/1991║"}),
    // Nineteen columns hold nine wide letters and the mark: a blank before
    // them, never half a letter.
    montre("wide_letters_cut_whole_and_the_cell_filled_with_a_blank",
           {membre(repete("王小明", 4), "Jean", "5\n3\n1991", 12)}, {0},
           {"║ 王小明王小明王小明…║                Jean║ 5/ 3/1991║"}),
    montre("every_activity_word_fills_the_cell",
           {membre("Dupont", "Jean", "5\n3\n1991", 12, {1, 2, 3, 4, 5})}, {5},
           {"║              Dupont║                Jean║ 5/ 3/1991║Natation Basket Hand Squash Tennis "}),
    montre("five_long_activities_run_past_the_border",
           {membre("Dupont", "Jean", "5\n3\n1991", 12, {1, 1, 1, 1, 1})}, {5},
           {"║              Dupont║                Jean║ 5/ 3/1991║Natation Natation Natation Natation Natation "}),
    montre("two_digit_year_and_wide_numbers",
           {membre("Dupont", "Jean", "1\n1\n91", 12), membre("Durand", "Paul", "-5\n123\n20000", 13)},
           {0, 0},
           {"║              Dupont║                Jean║ 1/ 1/91║",
            "║              Durand║                Paul║-5/123/20000║"}),
    montre("name_longer_than_twenty_cut_with_a_mark",
           {membre("Abcdefghijklmnopqrstuvwxy", "Abcdefghijklmnopqrstu", "5\n3\n1991", 12)}, {0},
           {"║Abcdefghijklmnopqrs…║Abcdefghijklmnopqrs…║ 5/ 3/1991║"}),
    montre("places_never_chosen_show_nothing",
           {membre("Dupont", "Jean", "5\n3\n1991", 12, {0, 9, 5})}, {3},
           {"║              Dupont║                Jean║ 5/ 3/1991║Tennis "}),
    montre("negative_count_empty_cell",
           {"a\nDupont\nJean\n5\n3\n1991\n12\n-1\n"}, {0},
           {"║              Dupont║                Jean║ 5/ 3/1991║"}),
});
