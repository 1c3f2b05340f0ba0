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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console.h"
#include "gestionPendu.h"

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

void jouer(const char* motTire) {
  char mot[50];
  std::snprintf(mot, sizeof mot, "%s", motTire);
  const int longueur = static_cast<int>(std::strlen(mot));
  char motCourant[50];
  std::memset(motCourant, '_', sizeof motCourant);
  initialiserMot(motCourant, longueur);
  char lettresProposees[50];
  int nbLettreProposee = 0;
  int nroErreur = 1;

  afficherPendu(nroErreur);
  while (motEstTrouve(mot, motCourant) != 0 && nroErreur < 13) {
    std::printf("Mot : ");
    afficherLettre(motCourant, longueur);
    std::printf("\nLettres proposées : ");
    afficherLettre(lettresProposees, nbLettreProposee);
    std::printf("\nLettre : ");
    char lettre = 0;
    if (console::readCharSkippingBlanks(lettre) == console::Read::end) {
      std::printf("\n");
      break;
    }
    if (verifierLettrePropose(lettresProposees, nbLettreProposee, lettre) == 1 &&
        nbLettreProposee < static_cast<int>(sizeof lettresProposees)) {
      lettresProposees[nbLettreProposee++] = lettre;
    }
    bool trouvee = false;
    for (int i = 0; i < longueur; ++i) {
      if (mot[i] == lettre && motCourant[i] != lettre) {
        motCourant[i] = lettre;
        trouvee = true;
      }
    }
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
  } else if (mode == "initialiser" && argc == 4 && std::strlen(argv[2]) <= 49 &&
             toInt(argv[3], -1, 49, n)) {
    char motCourant[50];
    std::memset(motCourant, '-', 49);
    motCourant[49] = '\0';
    std::memcpy(motCourant, argv[2], std::strlen(argv[2]));
    initialiserMot(motCourant, static_cast<int>(n));
    std::printf("[%s]\n", motCourant);
  } else if (mode == "pendu" && argc == 3 && toInt(argv[2], INT_MIN, INT_MAX, n)) {
    afficherPendu(static_cast<int>(n));
  } else if (mode == "lettres" && argc == 4 && toInt(argv[3], -1, static_cast<long>(std::strlen(argv[2])), n)) {
    afficherLettre(argv[2], static_cast<int>(n));
  } else {
    return usage();
  }
  return 0;
}
