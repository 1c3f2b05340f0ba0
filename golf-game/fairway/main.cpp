// The golf game: loads the saved courses and scores, then runs the menu's
// letters until the player quits.
#include <cstdio>
#include <cstring>
#include <optional>

#include "console.h"
#include "golf.h"

namespace {

// Says why `nro`, the course number typed last, names no course of the table.
bool parcoursExiste(int nbParcours, const std::optional<int>& nro) {
  if (!nro) {
    std::printf("Aucun numero de parcours n'a encore ete saisi : pas de classement par "
                "parcours.\n");
    return false;
  }
  if (*nro < 0 || *nro >= nbParcours) {
    std::printf("Il n'y a pas de parcours numero %d.\n", *nro);
    return false;
  }
  return true;
}

// Lists the courses and reads a course number after `question`.
bool choisirParcours(const char* question, const tableParcours& tab, int nbParcours,
                     std::optional<int>& nro) {
  afficherLesParcours(tab, nbParcours);
  nro = console::askInt(question);
  return parcoursExiste(nbParcours, nro);
}

// Orders the scores by total and shows the cards of every course (G) or of one
// course (any other answer; P asks which, the others take the number typed
// last).  The answer takes the place of the menu letter, so Q ends the program.
char afficherClassement(const tableParcours& tab, int nbParcours, tableScores& scores,
                        int nbScores, std::optional<int>& nro) {
  classement(scores, nbScores);
  std::printf("classement [G]lobale ou selon un circuit [P]articulier?\n");
  const char choix = lireLettre();
  if (choix == 'G') {
    for (int i = 0; i < nbScores; ++i) afficherScore(*scores[static_cast<std::size_t>(i)]);
    return choix;
  }
  if (choix == 'P') {
    afficherLesParcours(tab, nbParcours);
    nro = console::askInt("Numero du parcours sur lequel vous voulez le classement :");
  }
  if (!parcoursExiste(nbParcours, nro)) return choix;
  const char* nom = tab[static_cast<std::size_t>(*nro)]->nom;
  for (int i = 0; i < nbScores; ++i) {
    const typeScore& s = *scores[static_cast<std::size_t>(i)];
    if (std::strcmp(s.parcoursJoue.nom, nom) == 0) afficherScore(s);
  }
  return choix;
}

}  // namespace

int main() {
  console::resetTerminalAtEnd();
  tableParcours tab;
  tableScores scores;
  int nbParcours = chargerParcours(tab);
  int nbScores = chargerLesScores(scores);
  std::optional<int> nro;
  char choix = 0;
  do {
    afficherMenu(nbParcours, nbScores);
    choix = lireLettre();
    switch (choix) {
      case 'C': {
        const int avant = nbParcours;
        nbParcours = creerParcours(tab, nbParcours);
        if (nbParcours != avant) nbParcours = sauvegarderParcours(tab, nbParcours);
        break;
      }
      case 'V':
        if (choisirParcours("Numero du parcours a afficher :", tab, nbParcours, nro))
          afficherUnParcours(tab, *nro);
        break;
      case 'J':
        if (choisirParcours("Numero du parcours sur lequel vous voulez jouer :", tab, nbParcours,
                            nro)) {
          const bool place = nbScores < nbMaxScores;
          if (auto sc = jouerParcours(*tab[static_cast<std::size_t>(*nro)], place))
            scores[static_cast<std::size_t>(nbScores++)] = std::move(sc);
        }
        break;
      case 'D':
        if (choisirParcours("Numero du parcours sur lequel vous voulez jouer :", tab, nbParcours,
                            nro))
          jouerParcoursADeux(*tab[static_cast<std::size_t>(*nro)]);
        break;
      case 'Z':
        choix = afficherClassement(tab, nbParcours, scores, nbScores, nro);
        break;
      default:
        break;
    }
  } while (choix != 'Q');
  return 0;
}
