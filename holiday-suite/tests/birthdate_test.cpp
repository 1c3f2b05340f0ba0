/*
 * Transcript tests of the birth date exercise, entry 1 of the menu. Each row feeds a whole input
 * (the choice, year, month, day, name, first name and format) and gives the text expected back,
 * from the menu to the last line. That text is built from the constants and builders below, joined
 * in the order the exercise prints them: entered, greeting, the permission with the format menu,
 * then report. Typed answers are not part of the output, so a prompt is followed at once by its
 * verdict. Rows with a refused answer spell out the prompts themselves.
 */
#include <string>

#include "holiday.h"
#include "transcript.h"

namespace {

// The menu ends on its question without a line end, so the clear sequence stands right behind it.
const std::string start = holiday::menu + holiday::clear + "Bienvenue dans l'exercice de synthèse !\n\n";
const std::string annee = "Année de naissance : ";
const std::string mois = "Mois de naissance : ";
const std::string jour = "Jour de naissance : ";
const std::string anneeOk = "Année correcte.\n";
// The same "correcte" follows all three words: these are the printed texts, compared as they
// stand.
const std::string moisOk = "Mois correcte.\n";
const std::string jourOk = "Jour correcte.\n";
// Neither this line nor the next has a line end: the first closes the output, the second runs
// straight on into the format menu.
const std::string tropJeune = "Désolé, vous êtes trop jeune.";
const std::string autorise = "Vous êtes autorisé à continuer.";
// Kept apart from the menu because a text answer brings back this question alone.
const std::string formatQuestion = "Choisissez le format d'affichage (1, 2, 3 ou 4) : ";
const std::string formats =
    "Format d'affichage de votre date de naissance : \n"
    "1 - jj/mm/aaaa\n2 - jj-mm-aaaa\n3 - jj:mm:aaaa\n4 - jj.mm.aaaa\n" +
    formatQuestion;
// Ends its own line but holds no question: a row adds the question that is asked again.
const std::string& nan = holiday::notANumber;
// Followed by the whole of formats, not just by formatQuestion.
const std::string formatRefuse = "La valeur entrée est incorrecte, réessayez.\n";

// Day and month carry no leading zero: date(5, 3, 1991, "-") gives 5-3-1991, although the menu
// shows jj-mm-aaaa. The text ends with a blank line.
std::string date(int j, int m, int a, const std::string& sep) {
  return "Votre date de naissance est le " + std::to_string(j) + sep + std::to_string(m) + sep +
         std::to_string(a) + ".\n\n";
}

// The date entered, year first, then the line that repeats it.
std::string entered(int j, int m, int a) {
  // The separator is fixed here because the format is asked only later. Fits only rows where year,
  // month and day are each accepted at the first try.
  return annee + anneeOk + mois + moisOk + jour + jourOk + "\n" + date(j, m, a, "/");
}

// The name is asked before the first name, so input "Dupont\nJean" goes with greeting("Jean",
// "Dupont"). Both prompts share one line, as nothing printed separates them.
std::string greeting(const std::string& prenom, const std::string& nom) {
  return "Votre nom : Votre prénom : \nBonjour " + prenom + " " + nom + ".\n";
}

// The same for every date: month 2 has 28 days even for the rows born in 1980. The 7 months
// counted at the end are 1, 3, 5, 7, 8, 10 and 12.
const std::string dayCounts =
    "Le mois numéro 1 contient 31 jours.\n"
    "Le mois numéro 2 contient 28 jours.\n"
    "Le mois numéro 3 contient 31 jours.\n"
    "Le mois numéro 4 contient 30 jours.\n"
    "Le mois numéro 5 contient 31 jours.\n"
    "Le mois numéro 6 contient 30 jours.\n"
    "Le mois numéro 7 contient 31 jours.\n"
    "Le mois numéro 8 contient 31 jours.\n"
    "Le mois numéro 9 contient 30 jours.\n"
    "Le mois numéro 10 contient 31 jours.\n"
    "Le mois numéro 11 contient 30 jours.\n"
    "Le mois numéro 12 contient 31 jours.\n"
    "Il y a 7 mois ayant plus de 30 jours dans l'année.\n\n";

// The caller gives the length of the month, so a wrong value in a row is not noticed here. The
// comparison is strict: with 30 days, day 30 "semble correcte" and day 31 "est impossible"; the
// rest of the sentence is the same in both cases.
std::string check(int j, int m, int days) {
  // The first piece must be a std::string, since two plain character pointers cannot be added.
  return std::string("Votre date de naissance ") +
         (j > days ? "est impossible" : "semble correcte") + " car le mois numéro " +
         std::to_string(m) + " ne possède que " + std::to_string(days) + " jours.\n\n";
}

// Spelled as printed, "Mais" for month 5 included, which born_1994_may_written_mais checks. Month
// m is at index m - 1.
const char* const monthNames[12] = {"Janvier", "Février", "Mars",      "Avril",
                                    "Mais",    "Juin",    "Juillet",   "Aout",
                                    "Septembre", "Octobre", "Novembre", "Décembre"};

// m must lie in 1 to 12, as it indexes monthNames unchecked. The closing date uses blanks and the
// month's name, whatever format was chosen.
std::string names(int j, int m, int a) {
  std::string text;
  for (int n = 1; n <= 12; ++n)
    text += "Le mois numéro " + std::to_string(n) + " a pour nom " + monthNames[n - 1] + ".\n";
  return text + "\nVotre date de naissance est le " + std::to_string(j) + " " + monthNames[m - 1] +
         " " + std::to_string(a) + ".\n";
}

// Everything after the format menu, for a date whose month has `days` days.
std::string report(int j, int m, int a, int days, const std::string& sep = "/") {
  // sep reaches only the first date. An impossible date gets the same four parts as a possible
  // one; only the verdict in check differs.
  return date(j, m, a, sep) + dayCounts + check(j, m, days) + names(j, m, a);
}

// For rows whose input names Dupont, then Jean, and whose date passes both the entry and the age
// test.
std::string allowed(int j, int m, int a) {
  return entered(j, m, a) + greeting("Jean", "Dupont") + autorise + formats;
}

}  // namespace

// The rows pin the limits: years 1900 to 2013 are accepted while 1899 and 2014 are asked again,
// and birth year 1994 may continue where 1995 may not. A day is accepted up to 31 whatever the
// month, so 31 February passes the entry and is called impossible only in the report. The rows
// that run out of input expect the output to stop at the last question asked.
TRANSCRIPT_TABLE(BirthDate, "holidaykit", {
    {"born_1994_may_written_mais", {}, "1\n1994\n5\n17\nDupont\nJean\n1\n",
     start + allowed(17, 5, 1994) + report(17, 5, 1994, 31)},
    {"born_1995_is_too_young", {}, "1\n1995\n3\n5\nDupont\nJean\n",
     start + entered(5, 3, 1995) + greeting("Jean", "Dupont") + tropJeune},
    {"latest_year_is_too_young", {}, "1\n2013\n12\n31\nDupont\nJean\n",
     start + entered(31, 12, 2013) + greeting("Jean", "Dupont") + tropJeune},
    {"years_out_of_range_asked_again", {}, "1\n1899\n2014\n-1994\n1900\n1\n1\nDupont\nJean\n1\n",
     start + annee + annee + annee + annee + anneeOk + mois + moisOk + jour + jourOk + "\n" +
         date(1, 1, 1900, "/") + greeting("Jean", "Dupont") + autorise + formats +
         report(1, 1, 1900, 31)},
    {"months_out_of_range_asked_again", {}, "1\n1980\n0\n13\n12\n25\nDupont\nJean\n1\n",
     start + annee + anneeOk + mois + mois + mois + moisOk + jour + jourOk + "\n" +
         date(25, 12, 1980, "/") + greeting("Jean", "Dupont") + autorise + formats +
         report(25, 12, 1980, 31)},
    {"days_out_of_range_asked_again", {}, "1\n1980\n1\n0\n32\n31\nDupont\nJean\n1\n",
     start + annee + anneeOk + mois + moisOk + jour + jour + jour + jourOk + "\n" +
         date(31, 1, 1980, "/") + greeting("Jean", "Dupont") + autorise + formats +
         report(31, 1, 1980, 31)},
    // Text, unlike a number out of range, is told; the rest of its line goes.
    {"text_asked_again_with_a_message", {}, "1\nmil\n1980\ndouze 12\n12\npremier\n1\nDupont\nJean\n1\n",
     start + annee + nan + annee + anneeOk + mois + nan + mois + moisOk + jour + nan + jour + jourOk +
         "\n" +
         date(1, 12, 1980, "/") + greeting("Jean", "Dupont") + autorise + formats +
         report(1, 12, 1980, 31)},
    {"format_with_dashes", {}, "1\n1991\n3\n5\nDupont\nJean\n2\n",
     start + allowed(5, 3, 1991) + report(5, 3, 1991, 31, "-")},
    {"format_with_colons", {}, "1\n1991\n3\n5\nDupont\nJean\n3\n",
     start + allowed(5, 3, 1991) + report(5, 3, 1991, 31, ":")},
    {"format_with_points", {}, "1\n1991\n3\n5\nDupont\nJean\n4\n",
     start + allowed(5, 3, 1991) + report(5, 3, 1991, 31, ".")},
    // Numbers out of range show the formats again; text asks the question again.
    {"format_refusals", {}, "1\n1991\n3\n5\nDupont\nJean\n0\n5\ndeux 1\n4\n",
     start + allowed(5, 3, 1991) + formatRefuse + formats + formatRefuse + formats + nan +
         formatQuestion + report(5, 3, 1991, 31, ".")},
    {"february_29_impossible", {}, "1\n1980\n2\n29\nDupont\nJean\n1\n",
     start + allowed(29, 2, 1980) + report(29, 2, 1980, 28)},
    {"february_31_impossible", {}, "1\n1980\n2\n31\nDupont\nJean\n1\n",
     start + allowed(31, 2, 1980) + report(31, 2, 1980, 28)},
    {"april_30_correct", {}, "1\n1980\n4\n30\nDupont\nJean\n1\n",
     start + allowed(30, 4, 1980) + report(30, 4, 1980, 30)},
    {"april_31_impossible", {}, "1\n1980\n4\n31\nDupont\nJean\n1\n",
     start + allowed(31, 4, 1980) + report(31, 4, 1980, 30)},
    // A second first name is left for the format prompt, which asks again.
    {"names_are_single_words", {}, "1 1980 4 30 Dupont Jean Pierre\n1\n",
     start + allowed(30, 4, 1980) + nan + formatQuestion + report(30, 4, 1980, 30)},
    {"long_name_keeps_49_bytes", {}, "1\n1995\n6\n1\n" + std::string(60, 'n') + "\nJean\n",
     start + entered(1, 6, 1995) + greeting("Jean", std::string(49, 'n')) + tropJeune},
    {"end_of_input_at_the_year", {}, "1\n1899\n", start + annee + annee},
    {"end_of_input_at_the_name", {}, "1\n1980\n4\n30\n", start + entered(30, 4, 1980) + "Votre nom : "},
    {"end_of_input_at_the_format", {}, "1\n1980\n4\n30\nDupont\nJean\n7\n",
     start + allowed(30, 4, 1980) + formatRefuse + formats},
});
