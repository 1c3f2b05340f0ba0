#include "transcript.h"

namespace {

const std::string menu =
    "Saisissez une phrase : "
    "Avec quel exercice voulez-vous traiter cette phrase ?\n"
    "1- Exemple des différentes fonctions str.\n"
    "2- Comptage du nombre de a dans une phrase.\n"
    "3- Comptage du nombre de voyelle dans une phrase.\n"
    "4- Comptage du nombre de consonne dans une phrase.\n"
    "5- Comptage du nombre de mot dans une phrase.\n"
    "6- Lire la phrase dans l'ordre inverse.\n"
    "7- Inverser majuscule et minuscule.\n"
    "Choix :";

const std::string egale = "Votre phrase est égale ou commence par \"Bonjour\".\n";
const std::string pasEgale = "Votre phrase n'est pas égale à \"Bonjour\".\n";
const std::string commence = "Votre phrase commence par \"Bonjour\".\n";
const std::string neCommencePas = "Votre phrase ne commence pas par \"Bonjour\".\n";
const std::string copie = "La variable phraseExo[] contient maintenant \"Bonjour\".\n";

std::string demonstration(const std::string& phrase, const std::string& taille) {
  return menu + "\nVotre phrase est " + phrase + "\nLa taille de votre phrase est égale à " +
         taille + ".\n";
}

std::string mots(const std::string& count) {
  return menu + "Il y a " + count + " mot(s) dans votre phrase.";
}

const std::string envers = "Votre phrase à l'envers donne :\n";
const std::string pasDExercice = "Il n'y a pas d'exercice pour cette valeur.";
const std::string pasUnNombre = "Saisie incorrecte : un nombre est attendu.\n";

}  // namespace

TRANSCRIPT_TABLE(PhraseworkStr, "phrasework", {
    {"greeting_alone", {}, "Bonjour\n1\n",
     demonstration("Bonjour", "7") + egale + commence + copie},
    {"greeting_then_more", {}, "Bonjour à tous\n1\n",
     demonstration("Bonjour à tous", "15") + pasEgale + commence + copie},
    {"lower_case_greeting", {}, "bonjour\n1\n",
     demonstration("bonjour", "7") + pasEgale + neCommencePas + copie},
    {"shorter_than_greeting", {}, "Bon\n1\n",
     demonstration("Bon", "3") + pasEgale + neCommencePas + copie},
    {"empty_sentence", {}, "\n1\n", demonstration("", "0") + pasEgale + neCommencePas + copie},
    {"blanks_are_kept", {}, "  Bonjour  \n1\n",
     demonstration("  Bonjour  ", "11") + pasEgale + neCommencePas + copie},
});

TRANSCRIPT_TABLE(PhraseworkCounts, "phrasework", {
    {"small_a_only", {}, "Avant la vache a mal\n2\n",
     menu + "Il y a 5 lettre a dans la phrase \"Avant la vache a mal\"."},
    {"no_a", {}, "AAA\n2\n", menu + "Il y a 0 lettre a dans la phrase \"AAA\"."},
    {"empty_a", {}, "\n2\n", menu + "Il y a 0 lettre a dans la phrase \"\"."},
    {"vowels_lower_case_only", {}, "Il y a un AVION\n3\n", menu + "Il y a 3 voyelle(s).\n"},
    {"accented_vowels_are_not_vowels", {}, "éèà y\n3\n", menu + "Il y a 1 voyelle(s).\n"},
    {"empty_vowels", {}, "\n3\n", menu + "Il y a 0 voyelle(s).\n"},
    {"consonants_both_cases", {}, "Il y a un AVION\n4\n", menu + "Il y a 4 consonne(s).\n"},
    {"consonants_skip_digits_and_accents", {}, "ç9Bz!\n4\n", menu + "Il y a 2 consonne(s).\n"},
    {"empty_consonants", {}, "\n4\n", menu + "Il y a 0 consonne(s).\n"},
    // The a of Léa and the lone a; the à of là is no a.
    {"accented_sentence_a", {}, "Léa a été là\n2\n",
     menu + "Il y a 2 lettre a dans la phrase \"Léa a été là\"."},
    {"accented_sentence_vowels", {}, "Léa a été là\n3\n", menu + "Il y a 2 voyelle(s).\n"},
    // L, t and l.
    {"accented_sentence_consonants", {}, "Léa a été là\n4\n", menu + "Il y a 3 consonne(s).\n"},
});

TRANSCRIPT_TABLE(PhraseworkWords, "phrasework", {
    {"apostrophe_ends_a_word", {}, "l'eau\n5\n", mots("2")},
    {"digit_ends_no_word", {}, "ab12\n5\n", mots("0")},
    {"accent_ends_no_word", {}, "café\n5\n", mots("0")},
    // Léa and a end at a letter before a blank; été and là end at an accent.
    {"accented_sentence_words", {}, "Léa a été là\n5\n", mots("2")},
    {"full_stop", {}, "fin.\n5\n", mots("1")},
    {"two_blanks", {}, "a  b\n5\n", mots("2")},
    {"marks_of_each_range", {}, "a/b:c@d[e`f\n5\n", mots("6")},
    {"curly_bar_tilde_end_no_word", {}, "a{b|c}d~e\n5\n", mots("1")},
    {"tab_ends_no_word", {}, "a\tb\n5\n", mots("1")},
    {"empty_words", {}, "\n5\n", mots("0")},
});

TRANSCRIPT_TABLE(PhraseworkRewrite, "phrasework", {
    {"reversal", {}, "Le chat, 42\n6\n", menu + envers + "24 ,tahc eL\n"},
    // L é a _ a _ é t é _ l à read backwards: à l _ é t é _ a _ a é L, each
    // accented letter keeping its two bytes (é C3 A9, à C3 A0) in order.
    {"reversal_by_character", {}, "Léa a été là\n6\n",
     menu + envers + "\xC3\xA0" "l " "\xC3\xA9" "t" "\xC3\xA9" " a a" "\xC3\xA9" "L\n"},
    // The same under a user's locale that is not UTF-8, or that the machine
    // lacks: characters are still taken as UTF-8.
    {"reversal_under_the_c_locale", {}, "Léa a été là\n6\n",
     menu + envers + "\xC3\xA0" "l " "\xC3\xA9" "t" "\xC3\xA9" " a a" "\xC3\xA9" "L\n", 0, {}, {},
     std::nullopt, {{"LC_ALL", "C"}}},
    {"reversal_under_a_missing_locale", {}, "Léa a été là\n6\n",
     menu + envers + "\xC3\xA0" "l " "\xC3\xA9" "t" "\xC3\xA9" " a a" "\xC3\xA9" "L\n", 0, {}, {},
     std::nullopt, {{"LANG", "xx_YY.ISO-8859-1"}}},
    // Characters of one, three and four bytes: a, the euro sign, an emoji.
    {"reversal_of_longer_characters", {}, "a€b\xF0\x9F\x98\x80\n6\n",
     menu + envers + "\xF0\x9F\x98\x80" "b" "\xE2\x82\xAC" "a\n"},
    // A byte that starts no character stays one character of its own.
    {"reversal_keeps_a_stray_byte", {}, "ab\xC3\n6\n", menu + envers + "\xC3" "ba\n"},
    {"reversal_empty", {}, "\n6\n", menu + envers + "\n"},
    {"case_swap", {}, "Ab-c9\n7\n", menu + "aB-C9\n"},
    {"case_swap_keeps_accents", {}, "Zoé [Été] @`{\n7\n", menu + "zOé [ÉTé] @`{\n"},
    // Only the unaccented letters change case; é and à stay as typed.
    {"case_swap_around_accents", {}, "Léa a été là\n7\n", menu + "l\xC3\xA9" "A A \xC3\xA9" "T\xC3\xA9" " L\xC3\xA0\n"},
    {"case_swap_longer_characters", {}, "x€Y\xF0\x9F\x98\x80z\n7\n",
     menu + "X\xE2\x82\xAC" "y\xF0\x9F\x98\x80" "Z\n"},
    {"case_swap_empty", {}, "\n7\n", menu + "\n"},
});

TRANSCRIPT_TABLE(PhraseworkDialogue, "phrasework", {
    {"no_such_treatment", {}, "Bonjour\n8\n", menu + pasDExercice},
    {"treatment_zero", {}, "Bonjour\n0\n", menu + pasDExercice},
    {"negative_treatment", {}, "Bonjour\n-1\n", menu + pasDExercice},
    {"text_at_choice_asks_again", {}, "Il y a un AVION\ntrois\n3\n",
     menu + pasUnNombre + "Choix :" + "Il y a 3 voyelle(s).\n"},
    {"choice_on_the_sentence_line_is_not_read", {}, "3\n7\n", menu + "3\n"},
    {"end_before_sentence", {}, "", "Saisissez une phrase : "},
    {"end_before_choice", {}, "Bonjour\n", menu},
    {"sentence_without_line_end", {}, "Bonjour", menu},
    // A line of 300 bytes keeps its first 254; the rest of the line is dropped
    // and the choice is read from the next line.
    {"long_line_cut", {}, std::string(300, 'b') + "\n1\n",
     demonstration(std::string(254, 'b'), "254") + pasEgale + neCommencePas + copie},
    {"long_line_count", {}, std::string(254, 'a') + "zzzz\n2\n",
     menu + "Il y a 254 lettre a dans la phrase \"" + std::string(254, 'a') + "\"."},
});
