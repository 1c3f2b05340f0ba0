#include <string>

#include "transcript.h"

namespace {

const std::string bonjour = "Bonjour Loriel Vaslude.\n\n";
const std::string autorise = "Vous êtes autorisé à continuer.";
const std::string formats =
    "Format d'affichage de votre date de naissance :\n1 - jj/mm/aaaa\n2 - jj-mm-aaaa\n"
    "3 - jj:mm:aaaa\n4 - jj.mm.aaaa\nChoisissez le format d'affichage (1,2,3 ou 4) : ";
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
    // -1 is refused as a number; the text after it is the next answer.
    {"text_refused", {}, "slash\n-1 x\n1\n",
     bonjour + autorise + formats + refus + formats + refus + formats + refus + formats +
         date("17/12/1991")},
    {"end_of_input", {}, "", bonjour + autorise + formats},
    {"end_of_input_after_refusal", {}, "9\n", bonjour + autorise + formats + refus + formats},
});

// Other builds: 1994 is the last year allowed to go on.
TRANSCRIPT_TABLE(Birthcheck1994, "birthcheck_1994", {
    {"allowed", {}, "4\n", bonjour + autorise + formats + date("17.12.1994")},
});
TRANSCRIPT_TABLE(Birthcheck1995, "birthcheck_1995", {
    {"too_young", {}, "1\n", bonjour + "Désolé, vous êtes trop jeune pour continuer."},
    {"too_young_reads_nothing", {}, "", bonjour + "Désolé, vous êtes trop jeune pour continuer."},
});
