// The menu, the entry dialogue, showing one card, editing and deleting.
#include "dialogue.h"
#include "transcript.h"

using namespace dialogue;

namespace {

// The date goes in as three lines because the dialogue asks for day, month and year one after the
// other; the card then shows them joined as 5/3/1991. No sport list is passed, so the entry asks
// no sport and pairs with entre(0) in the expected output. Cases ask for this member again by
// typing 12, so the number here and in their input must change together.
const std::string dupont = membre("Dupont", "Jean", "5\n3\n1991", 12);
// The final 0 is the activity count as the card shows it, and no activity lines follow it. It must
// agree with `dupont`, which it is compared against once 12 is typed at the card prompt.
const std::string ficheDupont = fiche("Dupont", "Jean", "5/3/1991", 0);

// Entering a member with `sports` questions, then the full menu.
std::string entre(int sports) { return ajout(sports) + menuComplet; }

// Covers one card request answered with a number at the first try. An empty `fiches` stands for a
// number nobody holds: the prompt is printed and nothing comes after it. The menu that follows is
// left to the caller. Cases where text is typed first cannot use this, as the refusal and the
// second prompt come between `carte` and the card; they write the pieces out.
std::string voir(const std::string& fiches) { return efface + carte + fiches; }

// The entry dialogue's prompts before the card number.
const std::string questionsAvantCarte =
    "Nom :Prenom :Date de naissance :\n\tJour :\tMois :\tAnnee :";

// Cells of a one-letter family name and first name, born on 1/1/2000, no activity.
std::string cellules(const std::string& nom, const std::string& prenom) {
  // Names are right-aligned in 20 columns: "Un" gets 18 spaces before it, "Trois" 15. size()
  // counts bytes, so the padding is right only for one-byte letters; an accented name would come
  // out short. Names must not exceed 20 bytes, since the subtraction is unsigned and would wrap to
  // a huge length. Day and month take two columns, hence the space before each 1.
  return "║" + std::string(20 - nom.size(), ' ') + nom + "║" +
         std::string(20 - prenom.size(), ' ') + prenom + "║ 1/ 1/2000║";
}

// All three share the birth date 1/1/2000 because `cellules` has that date written into its text;
// another date here would no longer match the expected table rows. The card numbers 1, 2 and 3
// follow the order of entry, so the case that deletes 2 removes the middle row.
const std::string trois = membre("Un", "A", "1\n1\n2000", 1) + membre("Deux", "B", "1\n1\n2000", 2) +
                          membre("Trois", "C", "1\n1\n2000", 3);
// What `trois` makes the program print after the first short menu. Each entre(0) ends with the
// full menu, so whatever is appended next starts with the output of the following command, not
// with another menu.
const std::string troisEntres = entre(0) + entre(0) + entre(0);

}  // namespace

// Expected output opens with the banner and the short menu, since a run given no import starts
// with an empty register. A menu follows each finished command: the short one while the register
// is empty, the full one once it holds a member. Choices are read a character at a time: "zq" is
// refused at z, then ends at q without a new line, and "abc" chooses a and leaves "bc" as the
// family name. Running out of input stops the output right after the prompt that was waiting, as
// in the last two cases.
TRANSCRIPT_TABLE(Menu, "memberdesk", {
    {"start_shows_banner_and_short_menu", {}, "q\n", banniere + menuCourt},
    {"end_of_input_ends_as_q", {}, "", banniere + menuCourt},
    {"blanks_before_the_choice_are_skipped", {}, "  \n\t q\n", banniere + menuCourt},
    {"capital_letters_refused_next_menu_on_same_line", {}, "A\nQ\nq\n",
     banniere + menuCourt + incorrect + menuCourt + incorrect + menuCourt},
    {"other_characters_refused", {}, "z\n?\nq\n",
     banniere + menuCourt + incorrect + menuCourt + incorrect + menuCourt},
    {"word_at_menu_is_one_choice_per_letter", {}, "zq\n",
     banniere + menuCourt + incorrect + menuCourt},
    {"every_choice_accepted_on_empty_register", {}, "l\nv\n3\ne\ns\n3\nm\n3\nq\n",
     banniere + menuCourt + efface + haut + entete + bas + menuCourt + efface + carte +
         menuCourt + efface + menuCourt + efface + carteASupprimer + menuCourt + efface + carte +
         menuCourt},
    {"full_menu_once_a_member_is_in", {}, dupont + "Q\nq\n",
     banniere + menuCourt + entre(0) + incorrect + menuComplet},
    {"whole_word_chooses_a_and_feeds_the_name", {}, "abc\nJean\n1\n2\n2000\n4\n0\nv\n4\nq\n",
     banniere + menuCourt + entre(0) + voir(fiche("bc", "Jean", "1/2/2000", 0)) + menuComplet},
    // Never taken as the next choices: "xyz" would start an export to yz.txt.
    {"text_at_card_number_asked_again_never_a_choice", {}, dupont + "v\nxyz\n12\nq\n",
     banniere + menuCourt + entre(0) + efface + carte + pasUnNombre + carte + ficheDupont +
         menuComplet},
    {"end_of_input_in_entry_dialogue", {}, "a\nDupont\nJean\n5\n",
     banniere + menuCourt + efface + "Nom :Prenom :Date de naissance :\n\tJour :\tMois :"},
    {"end_of_input_at_card_number", {}, dupont + "v\n",
     banniere + menuCourt + entre(0) + efface + carte},
});

// Sports are numbered 1 Natation, 2 Basketball, 3 Handball, 4 Squash, 5 Tennis. With {7, 2, 0}
// three questions are asked and the card counts 3, yet lists only Basketball. A taken card number
// is refused before the activity count is asked. Strings holding a NUL byte need their length, as
// in 7 for "Du\0pont" (2 + 1 + 4), or they would end at the NUL. Literals such as "\x9b" "31mpont"
// are split because a hex escape takes in all the hex digits after it; joined, the 31 would become
// part of the escape.
TRANSCRIPT_TABLE(Entry, "memberdesk", {
    {"zero_activities_asks_no_sport", {}, dupont + "v\n12\nq\n",
     banniere + menuCourt + entre(0) + voir(ficheDupont) + menuComplet},
    {"activities_kept_in_order_chosen", {}, membre("Dupont", "Jean", "5\n3\n1991", 12, {5, 1}) +
         "v\n12\nq\n",
     banniere + menuCourt + entre(2) +
         voir(fiche("Dupont", "Jean", "5/3/1991", 2, "Tennis\nNatation\n")) + menuComplet},
    {"every_activity_name", {}, membre("Dupont", "Jean", "5\n3\n1991", 12, {1, 2, 3, 4, 5}) +
         "v\n12\nq\n",
     banniere + menuCourt + entre(5) +
         voir(fiche("Dupont", "Jean", "5/3/1991", 5,
                    "Natation\nBasketball\nHandball\nSquash\nTennis\n")) +
         menuComplet},
    {"sport_choice_outside_list_stores_nothing", {},
     membre("Dupont", "Jean", "5\n3\n1991", 12, {7, 2, 0}) + "v\n12\nq\n",
     banniere + menuCourt + entre(3) +
         voir(fiche("Dupont", "Jean", "5/3/1991", 3, "Basketball\n")) + menuComplet},
    {"activity_count_above_five_asked_again", {},
     "a\nDupont\nJean\n5\n3\n1991\n12\n6\n99\n1\n3\nv\n12\nq\n",
     banniere + menuCourt + efface + questionsFiche + tropDActivites + "Nombre d'activite :" +
         tropDActivites + "Nombre d'activite :" + questionSport + menuComplet +
         voir(fiche("Dupont", "Jean", "5/3/1991", 1, "Handball\n")) + menuComplet},
    {"negative_count_shown_as_typed_with_no_activity", {},
     "a\nDupont\nJean\n5\n3\n1991\n12\n-2\nv\n12\nq\n",
     banniere + menuCourt + entre(0) + voir(fiche("Dupont", "Jean", "5/3/1991", -2)) +
         menuComplet},
    {"any_integers_taken_for_the_date", {}, membre("Dupont", "Jean", "-1\n13\n0", -4) +
         "v\n-4\nq\n",
     banniere + menuCourt + entre(0) + voir(fiche("Dupont", "Jean", "-1/13/0", 0)) + menuComplet},
    {"long_name_keeps_49_bytes", {}, membre(std::string(60, 'N'), "Jean", "5\n3\n1991", 12) +
         "v\n12\nq\n",
     banniere + menuCourt + entre(0) + voir(fiche(std::string(49, 'N'), "Jean", "5/3/1991", 0)) +
         menuComplet},
    {"text_at_card_number_asked_again", {}, "a\nDupont\nJean\n5\n3\n1991\nl\n12\n0\nl\nq\n",
     banniere + menuCourt + efface + questionsAvantCarte + questionCarte + pasUnNombre +
         questionCarte + "Nombre d'activite :" + menuComplet + efface +
         tableau({"║              Dupont║                Jean║ 5/ 3/1991║"}) + menuComplet},
    {"card_number_held_already_refused_and_asked_again", {},
     membre("Un", "A", "1\n1\n2000", 7) + "a\nDeux\nB\n2\n2\n2002\n7\n7\n8\n0\nv\n7\nv\n8\nq\n",
     banniere + menuCourt + entre(0) + efface + questionsAvantCarte + questionCarte +
         carteDejaPrise + questionCarte + carteDejaPrise + questionCarte + "Nombre d'activite :" +
         menuComplet + voir(fiche("Un", "A", "1/1/2000", 0)) + menuComplet +
         voir(fiche("Deux", "B", "2/2/2002", 0)) + menuComplet},
    {"negative_and_extreme_card_numbers_compared_whole", {},
     membre("Un", "A", "1\n1\n2000", -2147483648) +
         "a\nDeux\nB\n2\n2\n2002\n-2147483648\n2147483647\n0\nv\n2147483647\nq\n",
     banniere + menuCourt + entre(0) + efface + questionsAvantCarte + questionCarte +
         carteDejaPrise + questionCarte + "Nombre d'activite :" + menuComplet +
         voir(fiche("Deux", "B", "2/2/2002", 0)) + menuComplet},
    // The number kept from before the text (0 for a new member) is held:
    // the text's line goes, or it would be met again at every turn.
    {"text_at_card_number_whose_kept_number_is_held_dropped", {},
     membre("Un", "A", "1\n1\n2000", 0) + "a\nDeux\nB\n2\n2\n2002\nxyz 5\n8\n0\nv\n8\nq\n",
     banniere + menuCourt + entre(0) + efface + questionsAvantCarte + questionCarte + pasUnNombre +
         questionCarte + "Nombre d'activite :" + menuComplet +
         voir(fiche("Deux", "B", "2/2/2002", 0)) + menuComplet},
    // 30 two-byte letters: 24 of them fill 48 of the 49 bytes, the 25th does
    // not fit; after one one-byte letter, 24 still fit in exactly 49.
    {"long_accented_names_cut_between_letters", {},
     membre(repete("é", 30), "a" + repete("é", 30), "5\n3\n1991", 12) + "v\n12\nq\n",
     banniere + menuCourt + entre(0) +
         voir(fiche(repete("é", 24), "a" + repete("é", 24), "5/3/1991", 0)) + menuComplet},
    // The export could not write such a word back: a NUL byte would end the
    // name there (and an empty one would shift every field after it).
    {"name_holding_a_nul_byte_refused_and_asked_again", {},
     "a\n" + std::string("Du\0pont", 7) + "\nDupont\nJean\n5\n3\n1991\n12\n0\nv\n12\nq\n",
     banniere + menuCourt + efface + "Nom :" + motRefuse + questionsFiche + menuComplet +
         voir(fiche("Dupont", "Jean", "5/3/1991", 0)) + menuComplet},
    {"words_of_control_characters_refused_until_one_fits", {},
     "a\n" + std::string("\0", 1) +
         "\nDu\x01pont\n\x1b[31mRouge\nDu\x7fpont\nDu\xc2\x85pont\nDupont\nJe\x02" "an\nJean\n"
         "5\n3\n1991\n12\n0\nl\nq\n",
     banniere + menuCourt + efface + repete("Nom :" + motRefuse, 5) + "Nom :" + "Prenom :" +
         motRefuse + "Prenom :Date de naissance :\n\tJour :\tMois :\tAnnee :" +
         "Numero d'adherent :Nombre d'activite :" + menuComplet + efface +
         tableau({"║              Dupont║                Jean║ 5/ 3/1991║"}) + menuComplet},
    // The other spellings a terminal acts on, and bytes that are no UTF-8
    // text: a raw C1 byte (0x9B, CSI to a terminal of 8-bit controls),
    // Latin-1, a letter cut short, the right-to-left override, the
    // first-strong isolate.
    {"other_spellings_of_controls_refused_until_one_fits", {},
     "a\nDu\x9b" "31mpont\nDup\xf4nt\nDup\xc3\nDu\xe2\x80\xaetnop\nDu\xe2\x81\xa8pont\n"
     "Dupont\nJean\n5\n3\n1991\n12\n0\nl\nq\n",
     banniere + menuCourt + efface + repete("Nom :" + motRefuse, 5) + "Nom :" + "Prenom :" +
         "Date de naissance :\n\tJour :\tMois :\tAnnee :" +
         "Numero d'adherent :Nombre d'activite :" + menuComplet + efface +
         tableau({"║              Dupont║                Jean║ 5/ 3/1991║"}) + menuComplet},
    // An invisible format character or a separator: the left-to-right and
    // right-to-left marks, the Arabic letter mark, the zero-width space and
    // joiner, the byte order mark, the line and paragraph separators.
    {"format_characters_and_separators_refused_until_one_fits", {},
     "a\nDupont\xe2\x80\x8e\nDu\xe2\x80\x8fpont\nDu\xd8\x9cpont\nDu\xe2\x80\x8bpont\n"
     "Du\xe2\x80\x8dpont\n\xef\xbb\xbf" "Dupont\nDu\xe2\x80\xa8pont\nDu\xe2\x80\xa9pont\n"
     "Dupont\nJean\n5\n3\n1991\n12\n0\nl\nq\n",
     banniere + menuCourt + efface + repete("Nom :" + motRefuse, 8) + "Nom :" + "Prenom :" +
         "Date de naissance :\n\tJour :\tMois :\tAnnee :" +
         "Numero d'adherent :Nombre d'activite :" + menuComplet + efface +
         tableau({"║              Dupont║                Jean║ 5/ 3/1991║"}) + menuComplet},
    // Accented letters and signs other than controls are words like any other.
    {"letters_and_signs_are_no_control_characters", {},
     membre("D'Été-Ñ", "«Zoé»", "5\n3\n1991", 12) + "v\n12\nq\n",
     banniere + menuCourt + entre(0) + voir(fiche("D'Été-Ñ", "«Zoé»", "5/3/1991", 0)) +
         menuComplet},
    {"all_fields_on_one_line", {}, "a Dupont Jean 5 3 1991 12 1 4\nv 12\nq\n",
     banniere + menuCourt + entre(1) + voir(fiche("Dupont", "Jean", "5/3/1991", 1, "Squash\n")) +
         menuComplet},
});

// Members are found by card number, not by position: with 7, 8 and 9 entered in that order, typing
// 9 shows the third and 7 the first. An unknown number leads straight back to the full menu
// without a message, which is what voir("") expresses. In the last case the l typed at the card
// prompt would list the register if it reached the menu; the second prompt followed by Dupont's
// card shows that its line was used up.
TRANSCRIPT_TABLE(Show, "memberdesk", {
    {"each_card_number_shows_its_own_member", {},
     membre("Un", "A", "1\n1\n2000", 7) + membre("Deux", "B", "2\n2\n2002", 8) +
         membre("Trois", "C", "3\n3\n2003", 9) + "v\n9\nv\n7\nq\n",
     banniere + menuCourt + entre(0) + entre(0) + entre(0) +
         voir(fiche("Trois", "C", "3/3/2003", 0)) + menuComplet +
         voir(fiche("Un", "A", "1/1/2000", 0)) + menuComplet},
    {"unknown_card_number_shows_nothing", {}, dupont + "v\n13\nq\n",
     banniere + menuCourt + entre(0) + voir("") + menuComplet},
    {"text_at_card_number_asked_again", {}, dupont + "v\n12\nv\nl\n12\nq\n",
     banniere + menuCourt + entre(0) + voir(ficheDupont) + menuComplet + efface + carte +
         pasUnNombre + carte + ficheDupont + menuComplet},
});

// The editing menu comes back after each choice until 5 leaves it, so the expected text has one
// more `menuEdition` than changes made. Lowering the count hides activities without erasing them:
// {2, 4} cut to 1 shows Basketball, and raised to 2 shows Squash again. Raising it over places
// never filled changes the number only: one sport with a count of 4 still lists Handball alone. In
// "abc 1 Durand" the whole line must go, or the 1 and the name after it would rename the member.
// The 7 typed next brings the menu back with no message.
TRANSCRIPT_TABLE(Edit, "memberdesk", {
    {"name_first_name_and_date", {}, dupont + "m\n12\n1\nDurand\n2\nPaul\n3\n6\n4\n1992\n5\nv\n12\nq\n",
     banniere + menuCourt + entre(0) + efface + carte + menuEdition + "Nouveau nom :" +
         menuEdition + "Nouveau prenom :" + menuEdition +
         "Nouveau jour de naissance :Nouveau mois de naissance :Nouvelle annee de naissance :" +
         menuEdition + menuComplet + voir(fiche("Durand", "Paul", "6/4/1992", 0)) + menuComplet},
    {"count_lowered_then_raised_brings_activity_back", {},
     membre("Dupont", "Jean", "5\n3\n1991", 12, {2, 4}) +
         "m\n12\n4\n1\n5\nv\n12\nm\n12\n4\n2\n5\nv\n12\nq\n",
     banniere + menuCourt + entre(2) + efface + carte + menuEdition +
         "Nouveau nombre d'activite :" + menuEdition + menuComplet +
         voir(fiche("Dupont", "Jean", "5/3/1991", 1, "Basketball\n")) + menuComplet + efface +
         carte + menuEdition + "Nouveau nombre d'activite :" + menuEdition + menuComplet +
         voir(fiche("Dupont", "Jean", "5/3/1991", 2, "Basketball\nSquash\n")) + menuComplet},
    {"count_raised_over_places_never_chosen", {},
     membre("Dupont", "Jean", "5\n3\n1991", 12, {3}) + "m\n12\n4\n4\n5\nv\n12\nq\n",
     banniere + menuCourt + entre(1) + efface + carte + menuEdition +
         "Nouveau nombre d'activite :" + menuEdition + menuComplet +
         voir(fiche("Dupont", "Jean", "5/3/1991", 4, "Handball\n")) + menuComplet},
    {"count_above_five_asked_again", {},
     membre("Dupont", "Jean", "5\n3\n1991", 12, {3}) + "m\n12\n4\n6\n0\n5\nv\n12\nq\n",
     banniere + menuCourt + entre(1) + efface + carte + menuEdition +
         "Nouveau nombre d'activite :" + tropDActivites + "Nouveau nombre d'activite :" +
         menuEdition + menuComplet + voir(fiche("Dupont", "Jean", "5/3/1991", 0)) + menuComplet},
    {"text_at_choice_discarded_with_its_line", {}, dupont + "m\n12\nabc 1 Durand\n7\n5\nv\n12\nq\n",
     banniere + menuCourt + entre(0) + efface + carte + menuEdition +
         "Saisie incorrecte : un nombre est attendu.\n" + menuEdition + menuEdition +
         menuComplet + voir(ficheDupont) + menuComplet},
    {"new_names_holding_a_nul_byte_or_a_control_refused", {},
     dupont + "m\n12\n1\n" + std::string("\0", 1) + "\nDur\x03" "and\nDurand\n2\n\x1b\nPaul\n5\n"
     "v\n12\nq\n",
     banniere + menuCourt + entre(0) + efface + carte + menuEdition +
         repete("Nouveau nom :" + motRefuse, 2) + "Nouveau nom :" + menuEdition +
         "Nouveau prenom :" + motRefuse + "Nouveau prenom :" + menuEdition + menuComplet +
         voir(fiche("Durand", "Paul", "5/3/1991", 0)) + menuComplet},
    {"end_of_input_in_editing_ends", {}, dupont + "m\n12\n1\n",
     banniere + menuCourt + entre(0) + efface + carte + menuEdition + "Nouveau nom :"},
    {"only_the_member_of_that_number_edited", {},
     membre("Un", "A", "1\n1\n2000", 7) + membre("Deux", "B", "2\n2\n2002", 8) +
         "m\n8\n1\nSecond\n5\nv\n7\nv\n8\nq\n",
     banniere + menuCourt + entre(0) + entre(0) + efface + carte + menuEdition +
         "Nouveau nom :" + menuEdition + menuComplet + voir(fiche("Un", "A", "1/1/2000", 0)) +
         menuComplet + voir(fiche("Second", "B", "2/2/2002", 0)) + menuComplet},
    {"unknown_card_number_no_dialogue", {}, dupont + "m\n99\nq\n",
     banniere + menuCourt + entre(0) + efface + carte + menuComplet},
});

// The list typed after a deletion shows what is left and in which order: removing 2 from 1, 2, 3
// leaves Un then Trois. A freed number can be entered again, and its new holder goes to the end:
// after 7 is deleted and reused, Deux comes before Trois. If the number were still held, the entry
// would print a refusal and ask again, and the transcript would differ. The choice e asks nothing,
// so its output is `efface` alone, followed by the short menu.
TRANSCRIPT_TABLE(Delete, "memberdesk", {
    {"only_member_brings_short_menu_back", {}, dupont + "s\n12\nq\n",
     banniere + menuCourt + entre(0) + efface + carteASupprimer + menuCourt},
    {"second_of_three_leaves_first_and_third", {}, trois + "s\n2\nl\nq\n",
     banniere + menuCourt + troisEntres + efface + carteASupprimer + menuComplet + efface +
         tableau({cellules("Un", "A"), cellules("Trois", "C")}) + menuComplet},
    {"unknown_card_number_changes_nothing", {}, trois + "s\n9\nl\nq\n",
     banniere + menuCourt + troisEntres + efface + carteASupprimer + menuComplet + efface +
         tableau({cellules("Un", "A"), cellules("Deux", "B"), cellules("Trois", "C")}) +
         menuComplet},
    {"deleting_frees_the_card_number", {},
     membre("Un", "A", "1\n1\n2000", 7) + membre("Deux", "B", "1\n1\n2000", 8) +
         "s\n7\n" + membre("Trois", "C", "1\n1\n2000", 7) + "l\nq\n",
     banniere + menuCourt + entre(0) + entre(0) + efface + carteASupprimer + menuComplet +
         entre(0) + efface + tableau({cellules("Deux", "B"), cellules("Trois", "C")}) +
         menuComplet},
    {"deleting_all_frees_every_card_number", {},
     membre("Un", "A", "1\n1\n2000", 7) + "e\n" + membre("Deux", "B", "1\n1\n2000", 7) +
         "l\nq\n",
     banniere + menuCourt + entre(0) + efface + menuCourt + entre(0) + efface +
         tableau({cellules("Deux", "B")}) + menuComplet},
    {"all_brings_short_menu_back_and_empty_table", {}, trois + "e\nl\n" + dupont + "l\nq\n",
     banniere + menuCourt + troisEntres + efface + menuCourt + efface + tableau({}) + menuCourt +
         entre(0) + efface +
         tableau({"║              Dupont║                Jean║ 5/ 3/1991║"}) + menuComplet},
});

namespace {

// One question of a dialogue: its prompt, the prompt it is asked again with
// after a refused answer, and the answer typed.
struct Question {
  // Exact text, including leading tabs and line ends, since it is joined to its neighbours without
  // a separator. Headings printed before a question, such as the date's, belong to the first
  // question under them.
  std::string invite;
  // Differs from `invite` where something is printed once only: the date heading before the day,
  // and the list of sports before "Votre choix : ". For the other questions both texts are the
  // same.
  std::string inviteEncore;
  // Held without its line end, which `repondre` adds. It must be an answer the program accepts at
  // the first try, as no second refusal is allowed for in the expected output.
  std::string reponse;
};

// Dupont's entry, question by question, with two sports.
const std::vector<Question> questionsSaisie = {
    {"Nom :", "Nom :", "Dupont"},
    {"Prenom :", "Prenom :", "Jean"},
    // The heading's line end is printed once: the day is asked again on a line of its own.
    {"Date de naissance :\n\tJour :", "\tJour :", "5"},
    {"\tMois :", "\tMois :", "3"},
    {"\tAnnee :", "\tAnnee :", "1991"},
    {"Numero d'adherent :", "Numero d'adherent :", "12"},
    {"Nombre d'activite :", "Nombre d'activite :", "2"},
    {questionSport, "Votre choix : ", "5"},
    {questionSport, "Votre choix : ", "1"},
};

// The questions after `choix` of Dupont's editing dialogue.
const std::vector<Question> questionsDate = {
    {"Nouveau jour de naissance :", "Nouveau jour de naissance :", "6"},
    {"Nouveau mois de naissance :", "Nouveau mois de naissance :", "4"},
    {"Nouvelle annee de naissance :", "Nouvelle annee de naissance :", "1992"},
};

// The questions answered in turn, with `texte` typed (as a line) before the
// answer of question `place`: what is typed and what is printed.
struct Echange {
  // Only the lines typed inside the dialogue. The choices that open it and those that follow it
  // are added by the caller, so the same builder serves both entry and editing.
  std::string entree;
  // Only what the program prints; the typed lines do not appear in it. It stops after the last
  // prompt, and the caller adds the menu that comes next.
  std::string sortie;
};
// `place` counts from 0. For `questionsDate`, place 1 and "mars 4", the input is "6\nmars
// 4\n4\n1992\n", and the output is the day prompt, the month prompt, the refusal, the month prompt
// again and the year prompt. A place past the end inserts nothing, and the case would then pass as
// a plain dialogue without testing any text. In `questionsSaisie` places 0 and 1 are names, which
// accept letters, so useful places start at 2.
Echange repondre(const std::vector<Question>& questions, std::size_t place,
                 const std::string& texte) {
  Echange e;
  // The vectors list the questions in the order the program asks them. A question added to the
  // program needs its entry at the same position, and the places passed by the tables then shift
  // with it.
  for (std::size_t i = 0; i < questions.size(); ++i) {
    // Added before the text is considered, because the program prints its prompt before it reads:
    // the refused question therefore shows its first prompt as well as the repeated one.
    e.sortie += questions[i].invite;
    if (i == place) {
      // One line end closes the text however many words it has. With "abc 7 8" the 7 and 8 must
      // vanish with the rest of the line; were they read as answers, month and year would take the
      // wrong values.
      e.entree += texte + "\n";
      // One refusal for the whole line, then the shorter form of the prompt. For the day this
      // gives the message and "\tJour :", without the "Date de naissance :" heading.
      e.sortie += pasUnNombre + questions[i].inviteEncore;
    }
    // Typed for the refused question too: the good answer comes after the text, so the dialogue
    // moves on and the values stored are the same whatever `place` is.
    e.entree += questions[i].reponse + "\n";
  }
  return e;
}

// The entry of Dupont with text before the answer of question `place`; the
// member is then shown as typed.
transcript::Case saisieAvecTexte(const std::string& name, std::size_t place,
                                 const std::string& texte) {
  // The whole entry is replayed for a single place, so an answer lost or shifted after the refusal
  // also shows up in the later prompts.
  const Echange e = repondre(questionsSaisie, place, texte);
  // The a opens the entry, and 12 must be the card number answered in `questionsSaisie`, as the
  // card is fetched with it. Showing the card checks the stored values, not just the prompts: two
  // activities, Tennis then Natation, in the order of the answers 5 and 1.
  return {name, {}, "a\n" + e.entree + "v\n12\nq\n",
          banniere + menuCourt + efface + e.sortie + menuComplet +
              voir(fiche("Dupont", "Jean", "5/3/1991", 2, "Tennis\nNatation\n")) + menuComplet};
}

// The date of Dupont edited with text before the answer of question `place`.
transcript::Case dateAvecTexte(const std::string& name, std::size_t place,
                               const std::string& texte) {
  // Here places 0, 1 and 2 are day, month and year. The choice that leads to these questions is
  // not among them, so it is typed by the line below.
  const Echange e = repondre(questionsDate, place, texte);
  // In the editing menu 3 chooses the date and 5 leaves. The new date, 6/4/1992, differs from
  // 5/3/1991 in all three parts, so a part left unchanged by the refusal would be seen on the
  // card. The name and the count of 0 must stay as they were.
  return {name, {}, dupont + "m\n12\n3\n" + e.entree + "5\nv\n12\nq\n",
          banniere + menuCourt + entre(0) + efface + carte + menuEdition + e.sortie +
              menuEdition + menuComplet + voir(fiche("Dupont", "Jean", "6/4/1992", 0)) +
              menuComplet};
}

// Two sports are needed so that lowering the count to 1 has a visible effect. After "un" is
// refused and 1 accepted, the card keeps Tennis, the first one chosen, and no longer lists
// Natation.
const std::string dupontDeuxSports = membre("Dupont", "Jean", "5\n3\n1991", 12, {5, 1});

}  // namespace

// Text where a number is asked: the one message, the rest of the line
// dropped, the same question again; never taken as the answers that follow
// it (the letters of "abc" would be menu choices, its rest a name).
TRANSCRIPT_TABLE(TextAtANumber, "memberdesk", {
    saisieAvecTexte("entry_day", 2, "abc"),
    saisieAvecTexte("entry_month_rest_of_line_dropped", 3, "abc 7 8"),
    saisieAvecTexte("entry_year", 4, "x1991"),
    saisieAvecTexte("entry_card_number", 5, "abc"),
    saisieAvecTexte("entry_activity_count", 6, "abc"),
    saisieAvecTexte("entry_first_sport", 7, "tennis"),
    saisieAvecTexte("entry_second_sport_after_a_sign", 8, "-x"),
    dateAvecTexte("editing_day", 0, "abc"),
    dateAvecTexte("editing_month", 1, "mars 4"),
    dateAvecTexte("editing_year", 2, "abc"),
    {"editing_activity_count", {}, dupontDeuxSports + "m\n12\n4\nun\n1\n5\nv\n12\nq\n",
     banniere + menuCourt + entre(2) + efface + carte + menuEdition +
         "Nouveau nombre d'activite :" + pasUnNombre + "Nouveau nombre d'activite :" +
         menuEdition + menuComplet + voir(fiche("Dupont", "Jean", "5/3/1991", 1, "Tennis\n")) +
         menuComplet},
    {"card_number_to_edit", {}, dupont + "m\nabc\n12\n5\nq\n",
     banniere + menuCourt + entre(0) + efface + carte + pasUnNombre + carte + menuEdition +
         menuComplet},
    // The number kept from before would delete a member that was not asked for.
    {"card_number_to_delete", {},
     membre("Un", "A", "1\n1\n2000", 1) + membre("Deux", "B", "1\n1\n2000", 2) +
         "v\n1\ns\nabc\n2\nl\nq\n",
     banniere + menuCourt + entre(0) + entre(0) + voir(fiche("Un", "A", "1/1/2000", 0)) +
         menuComplet + efface + carteASupprimer + pasUnNombre + carteASupprimer + menuComplet +
         efface + tableau({cellules("Un", "A")}) + menuComplet},
    {"text_then_a_number_too_large_for_the_count", {},
     "a\nDupont\nJean\n5\n3\n1991\n12\nabc\n6\n0\nv\n12\nq\n",
     banniere + menuCourt + efface + questionsFiche + pasUnNombre + "Nombre d'activite :" +
         tropDActivites + "Nombre d'activite :" + menuComplet + voir(ficheDupont) + menuComplet},
    {"text_then_a_card_number_held_already", {},
     membre("Un", "A", "1\n1\n2000", 7) + "a\nDeux\nB\n2\n2\n2002\nabc\n7\n8\n0\nv\n8\nq\n",
     banniere + menuCourt + entre(0) + efface + questionsAvantCarte + questionCarte + pasUnNombre +
         questionCarte + carteDejaPrise + questionCarte + "Nombre d'activite :" + menuComplet +
         voir(fiche("Deux", "B", "2/2/2002", 0)) + menuComplet},
    {"text_asked_again_as_often_as_typed", {}, "a\nDupont\nJean\na\nb\nc\n5\n3\n1991\n12\n0\nq\n",
     banniere + menuCourt + efface + "Nom :Prenom :Date de naissance :\n\tJour :" +
         repete(pasUnNombre + "\tJour :", 3) + "\tMois :\tAnnee :Numero d'adherent :" +
         "Nombre d'activite :" + menuComplet},
});

// End of input right after the text: the run ends at once, with the status
// of the run so far.
TRANSCRIPT_TABLE(TextAtANumberThenEnd, "memberdesk", {
    {"entry_day_no_line_end", {}, "a\nDupont\nJean\nabc",
     banniere + menuCourt + efface + "Nom :Prenom :Date de naissance :\n\tJour :" + pasUnNombre +
         "\tJour :"},
    {"entry_sport", {}, "a\nDupont\nJean\n5\n3\n1991\n12\n1\nabc\n",
     banniere + menuCourt + efface + questionsFiche + questionSport + pasUnNombre +
         "Votre choix : "},
    {"editing_activity_count", {}, dupont + "m\n12\n4\nabc\n",
     banniere + menuCourt + entre(0) + efface + carte + menuEdition +
         "Nouveau nombre d'activite :" + pasUnNombre + "Nouveau nombre d'activite :"},
    {"card_number_to_show", {}, dupont + "v\nabc",
     banniere + menuCourt + entre(0) + efface + carte + pasUnNombre + carte},
    {"entry_card_number_after_a_failed_import", {},
     "c\nabsent\na\nDupont\nJean\n5\n3\n1991\nabc\n",
     banniere + menuCourt + efface + ouverture + erreurFichier(2) + menuCourt + efface +
         questionsAvantCarte + questionCarte + pasUnNombre + questionCarte,
     1},
    {"card_number_to_delete_after_a_failed_export", {}, dupont + "x\nd\ns\nabc\n",
     banniere + menuCourt + entre(0) + efface + sauvegarde + erreurFichier(21) +
         exportAbandonne("d.txt") + menuComplet + efface + carteASupprimer + pasUnNombre +
         carteASupprimer,
     1, {{"d.txt/garde", "x"}}, {{"d.txt/garde", "x"}}},
});
