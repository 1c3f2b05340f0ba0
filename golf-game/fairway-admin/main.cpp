// fairway-admin: the class administrator's tool for the golf game's shared
// files.  It lists the courses and the scores, removes one of them or the
// damaged records, empties a file, saves both files to a directory and
// restores them from one, always under the game's locks (administration.h),
// gives back the files as they were before the last change (etats.h), and
// gives the files back their layout (remise.h).  It asks nothing: the
// command line says everything.

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "administration.h"
#include "console.h"
#include "fairway/golf.h"
#include "fileio.h"
#include "remise.h"
#include "report.h"
#include "text.h"

namespace {

// Printed both by the help and after every refusal, so a command or form added to main has to be
// added here too.
constexpr const char* usage =
    "Usage : fairway-admin liste [parcours|scores]\n"
    "        fairway-admin retire parcours|score <numéro>\n"
    "        fairway-admin retire abimes\n"
    "        fairway-admin vide parcours|scores|tout\n"
    "        fairway-admin sauve|restaure <dossier>\n"
    "        fairway-admin annule\n"
    "        fairway-admin repare\n"
    "        fairway-admin debloque\n"
    "        fairway-admin --help";

// Within 80 columns, as every program's help.
void aider() {
  // The arguments must keep the order of the conversions: the usage, the data directory, the
  // number of states kept, then the data directory again and the states directory's name. The
  // usage goes in through %s, so its own characters are never read as a format. The table sizes,
  // 20 and 50, are plain text here and don't follow a change in the game.
  std::printf(
      "%s\n\n"
      "Les parcours et les scores du jeu de golf fairway, dans le dossier\n"
      "  %s :\n"
      "  liste [parcours|scores]   les montre, numérotés comme dans le jeu, avec les\n"
      "                            enregistrements endommagés, la session qui tient\n"
      "                            un fichier et ce qui diffère de l'installation\n"
      "  retire parcours <numéro>  retire un parcours ; les autres restent en ordre\n"
      "  retire score <numéro>     retire un score ; les autres restent en ordre\n"
      "  retire abimes             retire des deux fichiers les enregistrements\n"
      "                            endommagés\n"
      "  vide parcours|scores|tout vide un fichier, ou les deux\n"
      "  sauve <dossier>           copie les deux fichiers dans le dossier (créé\n"
      "                            s'il manque, à vous seul sinon)\n"
      "  restaure <dossier>        remet les deux fichiers d'une copie, refusée si\n"
      "                            un enregistrement y est endommagé ou si elle\n"
      "                            contient plus que les tables du jeu (20 parcours,\n"
      "                            50 scores)\n"
      "  annule                    remet les fichiers comme avant la dernière\n"
      "                            commande qui les a changés\n"
      "  repare                    recrée un fichier qui manque et redonne à chacun\n"
      "                            son propriétaire, son groupe et ses droits (root\n"
      "                            seul, sur une installation partagée)\n"
      "  debloque                  (root) relance une session arrêtée qui tient un\n"
      "                            fichier, et la termine si elle le tient encore\n"
      "                            après l'attente du jeu : les tables restent\n"
      "                            entières\n\n"
      "Avant de changer un fichier, retire, vide et restaure en gardent l'état\n"
      "(les %d derniers) dans le dossier\n"
      "  %s/%s.\n"
      "Chaque commande prend les verrous du jeu ; une session qui en tient un plus\n"
      "de quelques secondes est nommée, et rien n'est changé.  Réservé à root et\n"
      "aux membres du groupe du jeu sur une installation partagée.  Voir\n"
      "fairway-admin(8).\n\n"
      "Codes de retour : 0 fait, 1 un fichier n'a pu être lu, écrit ou verrouillé\n"
      "(ou une copie est refusée), 2 une ligne de commande incorrecte ou un numéro\n"
      "qui ne désigne aucun enregistrement.\n",
      usage, administration::dossierDesDonnees(), shared::statesKept,
      administration::dossierDesDonnees(), shared::statesDirectory);
}

constexpr report::Line ligneDeRefus[] = {
    {"{program} : {reason}", report::anyStep, report::anyError, report::Stream::error}};

// Doesn't return, and the callers count on it: numero goes on to return its value, and main goes
// on to read further words, without testing for a refusal.
[[noreturn]] void refuser(const std::string& raison) {
  report::tell({.lines = ligneDeRefus}, {.reason = raison.c_str()});
  report::usage(usage);
}

std::string cite(std::string_view mot) { return "« " + text::shownSafely(mot) + " »"; }

// The table a word names; `pluriel` for liste and vide, where "tout" names both.
bool table(std::string_view mot, administration::Choix& choix, bool tout) {
  // The two values are in the order of Choix, parcours then scores. A table word sets exactly one
  // of them, which main relies on to turn the choice into a single Table for retire.
  if (mot == "parcours") {
    choix = {true, false};
  } else if (mot == "score" || mot == "scores") {
    // Both spellings are taken wherever a table is named, so "liste score" and "retire scores"
    // work as well.
    choix = {false, true};
  } else if (tout && mot == "tout") {
    // The defaults of Choix are both true, hence the two files.
    choix = {};
  } else {
    return false;
  }
  return true;
}

// Reads a record number written in decimal digits alone, and refuses anything else without
// returning. Whether a record bears that number is left to administration::retirer.
long long numero(std::string_view mot) {
  long long valeur = -1;
  const char* fin = mot.data() + mot.size();
  const bool chiffres = !mot.empty() && mot[0] >= '0' && mot[0] <= '9';
  // The first character must be a digit because from_chars would also take a minus sign, and "-0"
  // would pass as 0. "12a" stops before the "a", so the end isn't reached. A number too large for
  // long long, such as 99999999999999999999, does reach the end but leaves valeur at -1, and the
  // last test refuses it.
  if (!chiffres || std::from_chars(mot.data(), fin, valeur).ptr != fin || valeur < 0)
    refuser(cite(mot) + " n'est pas un numéro (0, 1, 2...)");
  return valeur;
}

// Refuses a command line with more words than `nb`.
void auPlus(const std::vector<std::string_view>& mots, std::size_t nb) {
  // The count includes the command itself: "liste parcours 3" has three words where two are
  // allowed, and mots[2], "3", is the one named. Only the first word in excess is told.
  if (mots.size() > nb) refuser(cite(mots[nb]) + " est de trop");
}

}  // namespace

// The listing in colour on a terminal only: a pipe or a file receives plain
// text, as from ls or grep.
constinit const bool couleursSurUnTerminalSeulement = true;

int main(int argc, char* argv[]) {
  // The game's score cards, which a listing shows, end in bold white.
  if (enCouleur()) console::resetTerminalAtEnd();
  // Skips the program's name; with argc at 0 the range is empty instead of starting past its end.
  // The views point into argv, which lasts as long as the program.
  const std::vector<std::string_view> mots(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (mots.empty()) refuser("une commande est attendue");
  const std::string_view commande = mots[0];
  // Answered before verifierLUtilisateur, so the help can be read by a user the tool would
  // otherwise turn away.
  if (commande == "--help" || commande == "-h") {
    auPlus(mots, 1);
    aider();
    return report::success;
  }

  // The whole command line is read before anything is looked at.
  administration::Choix choix;
  enum class Action {
    lister, retirer, retirerAbimes, vider, sauver, restaurer, annuler, reparer, debloquer
  } action{};
  long long nro = 0;
  std::string dossier;
  if (commande == "liste") {
    action = Action::lister;
    // Without a second word choix keeps its defaults and both tables are listed. "tout" isn't
    // accepted here, since the last argument is false.
    if (mots.size() > 1 && !table(mots[1], choix, false))
      refuser(cite(mots[1]) + " : liste montre parcours ou scores (les deux sans rien)");
    auPlus(mots, 2);
  } else if (commande == "retire") {
    if (mots.size() < 2) refuser("retire quoi ? parcours <numéro>, score <numéro> ou abimes");
    // Tested before the table words because this form takes no number. The accented spelling is
    // compared byte for byte, so it matches only in the encoding of this source.
    if (mots[1] == "abimes" || mots[1] == "abîmés") {
      action = Action::retirerAbimes;
      auPlus(mots, 2);
    } else if (table(mots[1], choix, false)) {
      action = Action::retirer;
      // Must come before mots[2] is read. The number is then checked before the surplus words, so
      // "retire score x y" is refused for "x".
      if (mots.size() < 3) refuser("retire " + std::string(mots[1]) + " : le numéro manque");
      nro = numero(mots[2]);
      auPlus(mots, 3);
    } else {
      refuser(cite(mots[1]) + " : retire parcours <numéro>, score <numéro> ou abimes");
    }
  } else if (commande == "vide") {
    action = Action::vider;
    // The count is tested first, which keeps mots[1] from being read when "vide" stands alone.
    // Emptying has no default: unlike liste, it must be told which files.
    if (mots.size() < 2 || !table(mots[1], choix, true))
      refuser("vide parcours, scores ou tout ?");
    auPlus(mots, 2);
  } else if (commande == "sauve" || commande == "restaure") {
    action = commande == "sauve" ? Action::sauver : Action::restaurer;
    // An empty argument, as an unset shell variable in quotes gives, is refused like a missing
    // one.
    if (mots.size() < 2 || mots[1].empty())
      refuser(std::string(commande) + " : le dossier manque");
    dossier = mots[1];
    auPlus(mots, 2);
  } else if (commande == "annule" || commande == "repare") {
    action = commande == "annule" ? Action::annuler : Action::reparer;
    auPlus(mots, 1);
  } else if (commande == "debloque" || commande == "débloque") {
    action = Action::debloquer;
    auPlus(mots, 1);
  } else {
    refuser(cite(commande) + " n'est pas une commande");
  }

  // Comes after the parsing, so a faulty command line is told as such to any user, and before
  // every action. Any status but 0 ends the tool with that status.
  if (const int statut = administration::verifierLUtilisateur()) return statut;
  switch (action) {
    case Action::lister: return administration::lister(choix);
    case Action::retirer:
      // One test is enough: for retire, table() was called without "tout", so exactly one of the
      // two members is true.
      return administration::retirer(
          choix.parcours ? administration::Table::parcours : administration::Table::scores, nro);
    case Action::retirerAbimes: return administration::retirerLesAbimes();
    case Action::vider: return administration::vider(choix);
    case Action::sauver: return administration::sauver(dossier);
    case Action::restaurer: return administration::restaurer(dossier);
    case Action::annuler: return administration::annuler();
    case Action::reparer: return administration::remise::reparer();
    case Action::debloquer: return administration::debloquer();
  }
  // Each action above returns its own status, so no command gets here; an enumerator added without
  // its case would end here as a success.
  return report::success;
}
