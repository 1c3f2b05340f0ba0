#include <string>

#include "transcript.h"

namespace {

const std::string bonjour = "Bonjour Loriel Vaslude.\n\n";
const std::string autorise = "Vous êtes autorisé à continuer.";
const std::string question = "Choisissez le format d'affichage (1,2,3 ou 4) : ";
const std::string formats =
    "Format d'affichage de votre date de naissance :\n1 - jj/mm/aaaa\n2 - jj-mm-aaaa\n"
    "3 - jj:mm:aaaa\n4 - jj.mm.aaaa\n" +
    question;
// Text where a number is asked: this line, then the same question again.
const std::string pasUnNombre = "Saisie incorrecte : un nombre est attendu.\n";
const std::string refus = "Votre choix n'est pas correcte, réessayez.\n";
std::string date(const std::string& texte) {
  return "Votre date de naissance est le " + texte + ".\n";
}

}  // namespace

TRANSCRIPT_TABLE(Birthcheck, "birthcheck", {
    {"slashes", {}, "1\n", bonjour + autorise + formats + date("17/12/1991")},
    {"dashes", {}, "2\n", bonjour + autorise + formats + date("17-12-1991")},
    {"colons", {}, "3\n", bonjour + autorise + formats + date("17:12:1991")},
    {"dots", {}, "4", bonjour + autorise + formats + date("17.12.1991")},
    {"refused_then_colons", {}, "5\n0\n3\n",
     bonjour + autorise + formats + refus + formats + refus + formats + date("17:12:1991")},
    // Text is no choice: its line goes and the question comes again.  -1 is
    // refused as a number; the text after it is the next answer.
    {"text_asks_again", {}, "slash 2\n-1 x\n1\n",
     bonjour + autorise + formats + pasUnNombre + question + refus + formats + pasUnNombre +
         question + date("17/12/1991")},
    {"end_of_input", {}, "", bonjour + autorise + formats},
    {"end_of_input_after_refusal", {}, "9\n", bonjour + autorise + formats + refus + formats},
    {"end_of_input_after_text", {}, "un\n", bonjour + autorise + formats + pasUnNombre + question},
});

// Other builds: 1994 is the last year allowed to go on.
TRANSCRIPT_TABLE(Birthcheck1994, "birthcheck_1994", {
    {"allowed", {}, "4\n", bonjour + autorise + formats + date("17.12.1994")},
});
TRANSCRIPT_TABLE(Birthcheck1995, "birthcheck_1995", {
    {"too_young", {}, "1\n", bonjour + "Désolé, vous êtes trop jeune pour continuer."},
    {"too_young_reads_nothing", {}, "", bonjour + "Désolé, vous êtes trop jeune pour continuer."},
});
