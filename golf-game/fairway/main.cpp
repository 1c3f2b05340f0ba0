// The golf game: loads the saved courses and scores, then runs the menu's
// letters until the player quits.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <optional>

#include "console.h"
#include "golf.h"
#include "report.h"

namespace {

// --- The terminal after the game ----------------------------------------------

// The cards leave the terminal in bold white, which the shell would keep
// after the game: whichever way the game ends on a terminal, "\033[0m" gives
// it back its normal text.  A normal end does it through the end of the run;
// a signal that would end the game does it here, straight to the terminal
// (the stream may be halfway through a line), then ends the game as that
// signal does by default.  During a save the file layer leaves a signal
// handled here to this handler, so this handler removes the save's new file
// as the layer's own would.  Without colours (NO_COLOR) the game sets no
// attribute and gives none back.
void finirSurSignal(int signal) {
  static constexpr char texteNormal[] = "\033[0m";
  [[maybe_unused]] const ssize_t ecrit = write(STDOUT_FILENO, texteNormal, sizeof texteNormal - 1);
  report::endAsSignalled(signal);
}

// Only on a terminal, and only for a signal left to its default action: one
// ignored by whoever started the game (nohup) stays ignored, one handled by
// a tool the game runs under (a sanitizer) stays handled.
void rendreLeTerminalSurSignal() {
  if (isatty(STDOUT_FILENO) != 1) return;
  struct sigaction notre {};
  notre.sa_handler = finirSurSignal;
  sigemptyset(&notre.sa_mask);
  for (int signal = 1; signal < NSIG; ++signal)
    if (report::endsTheProgram(signal)) sigaddset(&notre.sa_mask, signal);
  // The C library's own signals, which refuse any handler, are passed by.
  for (int signal = 1; signal < NSIG; ++signal) {
    struct sigaction avant {};
    if (!report::endsTheProgram(signal) || sigaction(signal, nullptr, &avant) != 0) continue;
    if ((avant.sa_flags & SA_SIGINFO) == 0 && avant.sa_handler == SIG_DFL)
      sigaction(signal, &notre, nullptr);
  }
}

// --- The menu -------------------------------------------------------------------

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

// The tables as the files are now, when another session or fairway-admin
// changed them since this session read them: what the game shows of them is
// the class's, not only what this session saw at its start.
struct Tables {
  tableParcours parcours;
  int nbParcours = 0;
  tableScores scores;
  int nbScores = 0;
  Lectures lu;

  Arret relire() {
    if (const Arret arret = rechargerParcours(parcours, nbParcours, lu)) return arret;
    return rechargerLesScores(scores, nbScores, lu);
  }
};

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

// The game's colours go wherever its standard output goes: its players'
// transcripts keep them.
constinit const bool couleursSurUnTerminalSeulement = false;

int main() {
  confinerAuxDonnees();
  if (enCouleur()) {
    console::resetTerminalAtEnd();
    rendreLeTerminalSurSignal();
  }
  // A file failure, told, ends the game with its status.
  Tables t;
  tableParcours& tab = t.parcours;
  tableScores& scores = t.scores;
  int& nbParcours = t.nbParcours;
  int& nbScores = t.nbScores;
  if (const Arret arret = chargerParcours(tab, nbParcours, t.lu)) return arret.statut;
  if (const Arret arret = chargerLesScores(scores, nbScores, t.lu)) return arret.statut;
  std::optional<int> nro;
  char choix = 0;
  do {
    afficherMenu(nbParcours, nbScores);
    choix = lireLettre();
    // What shows the courses or the scores shows them as the files are now.
    if (choix == 'V' || choix == 'J' || choix == 'D' || choix == 'Z') {
      if (const Arret arret = t.relire()) return arret.statut;
    }
    switch (choix) {
      case 'C': {
        const int avant = nbParcours;
        nbParcours = creerParcours(tab, nbParcours);
        if (nbParcours == avant) break;
        if (const Arret arret = sauvegarderParcours(tab, nbParcours, t.lu)) return arret.statut;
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
          std::unique_ptr<typeScore> sc;
          if (const Arret arret =
                  jouerParcours(*tab[static_cast<std::size_t>(*nro)], place, sc, t.lu))
            return arret.statut;
          if (sc) scores[static_cast<std::size_t>(nbScores++)] = std::move(sc);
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
