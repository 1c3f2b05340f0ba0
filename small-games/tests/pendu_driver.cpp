// A hangman game built on the Pendu routines, for the tests only: it shows
// that the module links into a program, and lets each routine be called alone.
//
//   pendu_driver jeu MOT...            the game, on a word drawn among MOT...
//   pendu_driver menu                  afficherMenu, then "=" and its result
//   pendu_driver compare A B           motEstTrouve: "=" and the sign of its result
//   pendu_driver proposee TEXTE N C    verifierLettrePropose: "=" and its result
//   pendu_driver aleatoire MAX N       N draws of aleatoire, one a line
//   pendu_driver initialiser TEXTE N   initialiserMot on TEXTE laid over 49 dashes
//   pendu_driver pendu N               afficherPendu
//   pendu_driver lettres TEXTE N       afficherLettre
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "console.h"
#include "gestionPendu.h"
#include "text.h"

namespace {

bool toInt(const char* text, long min, long max, long& value) {
  errno = 0;
  char* end = nullptr;
  value = std::strtol(text, &end, 10);
  return errno == 0 && end != text && *end == '\0' && value >= min && value <= max;
}

int usage() {
  std::fprintf(stderr, "usage: pendu_driver jeu|menu|compare|proposee|aleatoire|initialiser|pendu|lettres ...\n");
  return 2;
}

// The guesses typed at one prompt, one character a turn; what does not fit
// in the field stays in the input for the following turns.
struct Propositions {
  char saisie[50] = {};
  std::size_t suivante = 0;
};

bool prochaineLettre(Propositions& propositions, std::string_view& lettre) {
  std::string_view reste = std::string_view(propositions.saisie).substr(propositions.suivante);
  while (reste.empty()) {
    if (console::readWordLeavingRest(propositions.saisie) == console::Read::end) return false;
    propositions.suivante = 0;
    reste = propositions.saisie;
  }
  lettre = reste.substr(0, text::characterLength(reste));
  propositions.suivante += lettre.size();
  return true;
}

// The word so far: the letters found at their places, an underscore for each
// letter still hidden.
void ecrireMotCourant(const std::vector<std::string_view>& lettres, const std::vector<bool>& trouvees,
                      char (&motCourant)[50]) {
  std::size_t fin = 0;
  for (std::size_t i = 0; i < lettres.size(); ++i) {
    const std::string_view montree = trouvees[i] ? lettres[i] : "_";
    montree.copy(motCourant + fin, montree.size());  // never longer than the word itself
    fin += montree.size();
  }
  motCourant[fin] = '\0';
}

void jouer(const char* motTire) {
  char mot[50];
  const std::string_view tire = motTire;
  const std::size_t octets = text::wholeCharactersWithin(tire, sizeof mot - 1);
  tire.copy(mot, octets);
  mot[octets] = '\0';
  const std::vector<std::string_view> lettres = text::characters(mot);
  const int longueur = static_cast<int>(lettres.size());
  std::vector<bool> trouvees(lettres.size(), false);
  char motCourant[50];
  std::memset(motCourant, '_', sizeof motCourant);
  initialiserMot(motCourant, longueur);
  char lettresProposees[50] = {};
  std::size_t octetsProposes = 0;
  int nbLettreProposee = 0;
  int nroErreur = 1;
  Propositions propositions;

  afficherPendu(nroErreur);
  while (motEstTrouve(mot, motCourant) != 0 && nroErreur < 13) {
    std::printf("Mot : ");
    afficherLettre(motCourant, longueur);
    std::printf("\nLettres proposées : ");
    afficherLettre(lettresProposees, nbLettreProposee);
    std::printf("\nLettre : ");
    std::string_view lettre;
    if (!prochaineLettre(propositions, lettre)) {
      std::printf("\n");
      break;
    }
    // The check looks at no letter yet, and takes a single byte.
    if (verifierLettrePropose(lettresProposees, nbLettreProposee, lettre[0]) == 1 &&
        octetsProposes + lettre.size() < sizeof lettresProposees) {
      lettre.copy(lettresProposees + octetsProposes, lettre.size());
      octetsProposes += lettre.size();
      ++nbLettreProposee;
    }
    bool trouvee = false;
    for (std::size_t i = 0; i < lettres.size(); ++i) {
      if (lettres[i] == lettre && !trouvees[i]) {
        trouvees[i] = true;
        trouvee = true;
      }
    }
    ecrireMotCourant(lettres, trouvees, motCourant);
    if (!trouvee) ++nroErreur;
    afficherPendu(nroErreur);
  }
  if (motEstTrouve(mot, motCourant) == 0) {
    std::printf("Gagné ! Le mot était bien %s.\n", mot);
  } else {
    std::printf("Perdu ! Le mot était %s.\n", mot);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // As the module asks of the programs that link it: letters are UTF-8.
  std::setlocale(LC_CTYPE, "C.UTF-8");
  if (argc < 2) return usage();
  const std::string mode = argv[1];
  long n = 0;
  long m = 0;
  if (mode == "jeu" && argc >= 3) {
    for (;;) {
      const int choix = afficherMenu();
      std::printf("\n");
      if (choix != 1) break;
      jouer(argv[2 + aleatoire(static_cast<unsigned>(argc - 2))]);
    }
  } else if (mode == "menu" && argc == 2) {
    const int resultat = afficherMenu();
    std::printf("\n=%d\n", resultat);
  } else if (mode == "compare" && argc == 4) {
    const int resultat = motEstTrouve(argv[2], argv[3]);
    std::printf("=%d\n", (resultat > 0) - (resultat < 0));
  } else if (mode == "proposee" && argc == 5 && toInt(argv[3], INT_MIN, INT_MAX, n) &&
             std::strlen(argv[4]) == 1) {
    std::printf("=%d\n", verifierLettrePropose(argv[2], static_cast<int>(n), argv[4][0]));
  } else if (mode == "aleatoire" && argc == 4 && toInt(argv[2], 0, UINT_MAX, n) &&
             toInt(argv[3], 0, 1000, m)) {
    for (long i = 0; i < m; ++i) std::printf("%u\n", aleatoire(static_cast<unsigned>(n)));
  } else if (mode == "initialiser" && argc == 4 && std::strlen(argv[2]) <= 49) {
    char motCourant[50];
    std::memset(motCourant, '-', 49);
    motCourant[49] = '\0';
    std::memcpy(motCourant, argv[2], std::strlen(argv[2]));
    // The buffer holds this many characters before its last byte.
    const auto nbCaracteres = static_cast<long>(text::countCharacters(std::string_view(motCourant, 49)));
    if (!toInt(argv[3], -1, nbCaracteres, n)) return usage();
    initialiserMot(motCourant, static_cast<int>(n));
    std::printf("[%s]\n", motCourant);
  } else if (mode == "pendu" && argc == 3 && toInt(argv[2], INT_MIN, INT_MAX, n)) {
    afficherPendu(static_cast<int>(n));
  } else if (mode == "lettres" && argc == 4 &&
             toInt(argv[3], -1, static_cast<long>(text::countCharacters(argv[2])), n)) {
    afficherLettre(argv[2], static_cast<int>(n));
  } else {
    return usage();
  }
  return 0;
}
