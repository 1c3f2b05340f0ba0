#include "gestionPendu.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "arith.h"
#include "clock.h"
#include "console.h"
#include "gallows.h"
#include "text.h"

int afficherMenu() {
  // The question is its three parts on one line; text is told and the
  // question comes again.  No more input: an answer that is neither yes nor no.
  int choix = 0;
  if (!console::askIntOrEnd("Voulez-vous jouer ?"
                            "1 - Oui"
                            "2 - Non",
                            choix))
    choix = 0;
  if (choix == 1) return 1;
  if (choix == 2) return -2;
  std::printf("Erreur");
  return arith::wrapSub(0, choix);  // the lowest int stays itself
}

int motEstTrouve(const char* motATtrouver, const char* motPropose) {
  return std::strcmp(motATtrouver, motPropose);
}

// Whether a letter already proposed should be told apart is not settled yet.
int verifierLettrePropose([[maybe_unused]] const char* lettresProposees,
                          [[maybe_unused]] int nbLettreProposee, [[maybe_unused]] char lettre) {
  const int lettreTrouve = 1;
  return lettreTrouve;
}

unsigned aleatoire(unsigned maxAlea) {
  std::srand(wallclock::millisecondStamp(wallclock::now()));
  const float a = static_cast<float>(std::rand());
  const float b = static_cast<float>(maxAlea) * a / 2147483648.0f;
  // The largest draws round up to maxAlea itself: they take the last value.
  const double tronque = std::trunc(static_cast<double>(b));
  if (tronque >= static_cast<double>(maxAlea)) return maxAlea == 0 ? 0 : maxAlea - 1;
  return static_cast<unsigned>(tronque);
}

void initialiserMot(char* motCourant, int longueurMot) {
  std::size_t fin = 0;
  for (int caractere = 0; caractere < longueurMot; ++caractere)
    fin += text::characterLengthAt(motCourant + fin);
  if (longueurMot >= 0) motCourant[fin] = '\0';
}

void afficherPendu(int nroErreur) { gallows::draw(nroErreur); }

void afficherLettre(const char* histo, int nbLettre) {
  std::size_t debut = 0;
  for (int boucle = 0; boucle < nbLettre; ++boucle) {
    const std::size_t octets = text::characterLengthAt(histo + debut);
    // A multibyte character holds no zero byte; a zero byte is printed as one.
    if (octets == 1) {
      std::printf("%c", histo[debut]);
    } else {
      std::printf("%.*s", static_cast<int>(octets), histo + debut);
    }
    debut += octets;
  }
}
