#include "administration.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "confinement.h"
#include "etats.h"
#include "fairway/enregistrements.h"
#include "fairway/golf.h"
#include "remise.h"
#include "file_failures.h"
#include "fileio.h"
#include "privilege.h"
#include "report.h"
#include "text.h"

#ifndef FAIRWAY_DATA_DIR
#error "FAIRWAY_DATA_DIR must name the game's data directory"
#endif

namespace administration {
namespace {

// --- The two files ------------------------------------------------------------

// One of the game's data files, and how the tool speaks of its records.
struct Sorte {
  const char* chemin;
  const char* nom;        // its name in the data directory, and in a save
  const char* titre;      // "Parcours", "Scores": its records, as a title
  const char* un;         // "Parcours", "Score": one of them, as a title
  const char* pluriel;    // "parcours", "scores"
  const char* singulier;  // "parcours", "score"
  const char* fichierDes; // "Fichier des parcours"
  std::size_t taille;
  int capacite;
  bool (*sain)(const std::string& octets);
  // A sound record in a few words, and as the game shows it.
  std::string (*decrire)(const std::string& octets);
  void (*montrer)(int numero, const std::string& octets);
};

// A whole record of a file, as the game reads it into its record type.
template <typename Record>
Record enregistrement(const std::string& octets) {
  static_assert(std::is_trivially_copyable_v<Record>);
  Record r{};
  std::memcpy(&r, octets.data(), sizeof r);
  return r;
}

bool parcoursSain(const std::string& octets) {
  return parcoursValide(enregistrement<typeParcours>(octets));
}
bool scoreSain(const std::string& octets) { return scoreValide(enregistrement<typeScore>(octets)); }

// Names from a file may hold anything: they are shown with their control
// characters made visible, as the game shows them.
std::string decrireParcours(const std::string& octets) {
  return text::shownSafely(enregistrement<typeParcours>(octets).nom);
}
std::string decrireScore(const std::string& octets) {
  const typeScore s = enregistrement<typeScore>(octets);
  return text::shownSafely(s.nomJoueur) + ", parcours " + text::shownSafely(s.parcoursJoue.nom);
}

// The line of the game's list of courses, where its number is the one the
// menu asks for.
void montrerParcours(int numero, const std::string& octets) {
  std::printf("%d - %s\n", numero, decrireParcours(octets).c_str());
}
// The game's score card.
void montrerScore(int numero, const std::string& octets) {
  std::printf("Score numéro %d :\n", numero);
  afficherScore(enregistrement<typeScore>(octets));
}

const Sorte fichierParcours = {FAIRWAY_DATA_DIR "/parcoursGolf.bin",
                               "parcoursGolf.bin",
                               "Parcours",
                               "Parcours",
                               "parcours",
                               "parcours",
                               "Fichier des parcours",
                               sizeof(typeParcours),
                               nbMaxParcours,
                               parcoursSain,
                               decrireParcours,
                               montrerParcours};
const Sorte fichierScores = {FAIRWAY_DATA_DIR "/scores.bin",
                             "scores.bin",
                             "Scores",
                             "Score",
                             "scores",
                             "score",
                             "Fichier des scores",
                             sizeof(typeScore),
                             nbMaxScores,
                             scoreSain,
                             decrireScore,
                             montrerScore};

std::vector<const Sorte*> sortesDe(Choix choix) {
  std::vector<const Sorte*> sortes;
  if (choix.parcours) sortes.push_back(&fichierParcours);
  if (choix.scores) sortes.push_back(&fichierScores);
  return sortes;
}

std::string montrable(const std::string& chemin) { return text::shownSafely(chemin); }

// --- What a file holds ----------------------------------------------------------

using enregistrements::Contenu;
using enregistrements::Enregistrement;

Contenu decouper(const Sorte& sorte, const std::string& octets) {
  return enregistrements::decouper(octets, sorte.taille, sorte.sain);
}

// "3 parcours", "1 score", "aucun score".
std::string compte(const Sorte& sorte, int nb) {
  if (nb == 0) return std::string("aucun ") + sorte.singulier;
  return std::to_string(nb) + " " + (nb == 1 ? sorte.singulier : sorte.pluriel);
}

// "a", "a et b", "a, b et c".
std::string enumerer(const std::vector<std::string>& morceaux) {
  std::string texte;
  for (std::size_t i = 0; i < morceaux.size(); ++i) {
    if (i > 0) texte += i + 1 == morceaux.size() ? " et " : ", ";
    texte += morceaux[i];
  }
  return texte;
}

// What the game skips in a content: its damaged records and its trailing
// fragment, as pieces of a sentence.
std::vector<std::string> horsDesSains(const Contenu& contenu) {
  std::vector<std::string> morceaux;
  if (const int nb = contenu.nbAbimes(); nb > 0)
    morceaux.push_back(std::to_string(nb) +
                       (nb == 1 ? " enregistrement endommagé" : " enregistrements endommagés"));
  if (!contenu.reste.empty())
    morceaux.push_back(std::to_string(contenu.reste.size()) + " octets de fin");
  return morceaux;
}

// Everything a content holds: "3 parcours, 1 enregistrement endommagé et 10
// octets de fin", "aucun score".
std::string enMots(const Sorte& sorte, const Contenu& contenu) {
  std::vector<std::string> morceaux = horsDesSains(contenu);
  if (contenu.nbSains() > 0 || morceaux.empty())
    morceaux.insert(morceaux.begin(), compte(sorte, contenu.nbSains()));
  return enumerer(morceaux);
}

// "il reste 2 parcours", "il ne reste aucun score".
std::string ilReste(const Sorte& sorte, int nb) {
  return nb == 0 ? "il ne reste " + compte(sorte, nb) : "il reste " + compte(sorte, nb);
}

// --- Failures ---------------------------------------------------------------------

// What the line on standard output says of the data after a failure (the
// tools' line on standard error says what failed and why).
enum Issue { sansLigne = 0, rienNeChange, fichierPasChange, fichierAbime, sauvegardeIncomplete };

constexpr report::Line lignes[] = {
    {"Rien n'est changé.", rienNeChange},
    {"Le fichier {file} n'est pas changé.", fichierPasChange},
    {"Le fichier {file} n'a pu être remis tel qu'il était : remettez-le depuis une sauvegarde "
     "(fairway-admin restaure).",
     fichierAbime},
    {"La sauvegarde dans {file} n'est pas complète.", sauvegardeIncomplete},
};
constexpr report::Words mots{.lines = lignes};

// A refusal of the tool's own, before any file work: the tools' line alone.
void direImpossible(const std::string& quoi, const char* raison) {
  report::tell({}, {.reason = raison, .what = quoi});
}

struct Echec {
  std::string raison;  // empty while nothing failed
  int erreur = 0;
  Issue issue = rienNeChange;
  std::string fichier = {};  // the file the line on standard output names
  int statut = report::fileFailure;

  explicit operator bool() const { return !raison.empty(); }
};

// Tells the failure and returns its status.
int dire(const std::string& quoi, const Echec& echec) {
  report::tell(mots, {.error = echec.erreur,
                      .reason = echec.raison.c_str(),
                      .what = quoi,
                      .step = echec.issue,
                      .file = montrable(echec.fichier)});
  return echec.statut;
}

std::string raisonDuSysteme(const std::string& chemin, int erreur) {
  return montrable(chemin) + " : " + std::strerror(erreur);
}

Echec systeme(const std::string& chemin, int erreur) {
  return {raisonDuSysteme(chemin, erreur), erreur};
}

// An open of a data file or of its lock that failed, or a lock held
// elsewhere, in the words of the game's own messages.
std::string raisonDeLOuverture(const std::string& chemin, int erreur) {
  return enregistrements::enMots({enregistrements::Etape::ouverture, erreur, chemin});
}

Echec echecDuVerrou(const Sorte& sorte, const fileio::Lock& verrou, int erreur) {
  if (erreur == EWOULDBLOCK)
    return {enregistrements::enMots({enregistrements::Etape::attente, erreur, sorte.chemin,
                                     verrou.holder()}) +
                ", réessayez plus tard",
            erreur};
  return {raisonDeLOuverture(verrou.path(), erreur), erreur};
}

// --- Reading and rewriting under the lock -------------------------------------------

// A data file opened under its lock, and what it held then.
struct Ouvert {
  const Sorte* sorte = nullptr;
  fileio::Lock verrou;
  fileio::Rewrite reecriture;  // opened for writing: the file, taken over
  std::string octets;
  Contenu contenu;
};
using Ouverts = std::vector<std::unique_ptr<Ouvert>>;

// Takes the locks of `sortes`, in their order, each waited for as long as
// the game waits; then opens and reads each file.  The game takes one lock
// at a time, and every command of the tool takes them in this order: none
// waits for another forever.
Echec ouvrir(const std::vector<const Sorte*>& sortes, bool pourEcrire, Ouverts& ouverts) {
  for (const Sorte* sorte : sortes) {
    auto ouvert = std::make_unique<Ouvert>();
    ouvert->sorte = sorte;
    if (const int erreur = ouvert->verrou.acquire(
            sorte->chemin, enregistrements::partageDesFichiers(), enregistrements::patienceDuVerrou()))
      return echecDuVerrou(*sorte, ouvert->verrou, erreur);
    ouverts.push_back(std::move(ouvert));
  }
  for (const auto& ouvert : ouverts) {
    const char* chemin = ouvert->sorte->chemin;
    fileio::File fichier;
    if (const enregistrements::Echec e = enregistrements::ouvrirEnEntier(chemin, pourEcrire, fichier);
        e.erreur != 0)
      return {enregistrements::enMots(e), e.erreur};
    if (pourEcrire) {
      if (const int erreur = ouvert->reecriture.begin(fichier)) return systeme(chemin, erreur);
      ouvert->octets = ouvert->reecriture.old();
    } else if (const int erreur = enregistrements::lireTout(fichier.get(), ouvert->octets)) {
      return systeme(chemin, erreur);
    }
    ouvert->contenu = decouper(*ouvert->sorte, ouvert->octets);
  }
  return {};
}

// Rewrites the file of `ouvert`, read under its lock (still held), with
// `nouveau`, in place: the very file that was opened and checked, so it keeps
// its owner, group and mode, whoever runs the tool, and nothing is made at
// its name (fileio::Rewrite).  Should the rewrite fail, the old bytes are
// written back, and the file is said unchanged only when it is.
Echec reecrire(Ouvert& ouvert, const std::string& nouveau) {
  const Sorte& sorte = *ouvert.sorte;
  if (const int erreur = ouvert.reecriture.commit(nouveau))
    return {raisonDuSysteme(sorte.chemin, erreur), erreur,
            ouvert.reecriture.unchanged() ? fichierPasChange : fichierAbime, sorte.chemin};
  return {};
}

// After a failure on file `k` of a command: the line on standard output
// says whether anything was changed before it.
Echec apres(Echec echec, std::size_t k, const Sorte& sorte) {
  if (k > 0 && echec.issue == rienNeChange) {
    echec.issue = fichierPasChange;
    echec.fichier = sorte.chemin;
  }
  return echec;
}

// Keeps the files that `nouveaux` changes, as they were read, as the
// newest state (etats.h), before any of them is changed.
Echec garderLEtat(const Ouverts& ouverts, const std::vector<std::string>& nouveaux) {
  std::vector<etats::Copie> copies;
  for (std::size_t k = 0; k < ouverts.size(); ++k) {
    if (nouveaux[k] != ouverts[k]->octets) copies.push_back({ouverts[k]->sorte->nom, ouverts[k]->octets});
  }
  const etats::Refus refus = etats::garder(copies);
  if (refus) return {"l'état d'avant ne peut être gardé : " + refus.raison, refus.erreur};
  return {};
}

// Runs `nouveauContenu` on each file of `sortes`, read under the locks of
// all of them, keeps the files it changes as they were (unless `sansEtat`),
// and rewrites them, in order; stops at the first failure.  `compteRendu`
// receives, for each file rewritten or not, its line of the report, printed
// once every lock is given up.
template <typename Nouveau, typename Dire>
int changer(const std::string& quoi, const std::vector<const Sorte*>& sortes,
            Nouveau nouveauContenu, Dire compteRendu, bool sansEtat = false) {
  std::string lu;
  Echec echec;
  {
    Ouverts ouverts;
    echec = ouvrir(sortes, true, ouverts);
    // A data or lock file missing from the shared install: the repair makes it.
    if (echec) echec.raison += remise::remede(echec.erreur);
    std::vector<std::string> nouveaux(ouverts.size());
    for (std::size_t k = 0; !echec && k < ouverts.size(); ++k)
      echec = nouveauContenu(*ouverts[k], nouveaux[k]);
    if (!echec && !sansEtat) echec = garderLEtat(ouverts, nouveaux);
    for (std::size_t k = 0; !echec && k < ouverts.size(); ++k) {
      Ouvert& ouvert = *ouverts[k];
      const std::string& nouveau = nouveaux[k];
      if (nouveau != ouvert.octets) echec = apres(reecrire(ouvert, nouveau), k, *ouvert.sorte);
      if (!echec) lu += compteRendu(ouvert, nouveau);
    }
  }
  std::fputs(lu.c_str(), stdout);
  if (echec) return dire(quoi, echec);
  return report::success;
}

// --- Stopped sessions -------------------------------------------------------------

// Whether process `pid` is stopped (a signal or a debugger): its state in
// /proc/<pid>/stat, the letter after the command's closing bracket.
bool arretee(long pid) {
  if (pid <= 0) return false;
  const std::string chemin = "/proc/" + std::to_string(pid) + "/stat";
  fileio::File fichier;
  if (fileio::openForReading(chemin.c_str(), fichier) != 0) return false;
  std::string etat;
  if (enregistrements::lireTout(fichier.get(), etat) != 0) return false;
  const std::size_t fin = etat.rfind(')');
  if (fin == std::string::npos || fin + 2 >= etat.size()) return false;
  return etat[fin + 2] == 'T' || etat[fin + 2] == 't';
}

// --- Listing ------------------------------------------------------------------------

// A file as the listing reads it: without waiting for a session that holds
// it (records are only ever added whole at the end, so a file read then
// shows at most a trailing fragment that is being written).
Echec lirePourLister(const Sorte& sorte, std::string& octets,
                     std::optional<fileio::LockHolder>& tenuPar) {
  fileio::Lock verrou;
  const int erreur =
      verrou.acquire(sorte.chemin, enregistrements::partageDesFichiers(), std::chrono::milliseconds(0));
  if (erreur == EWOULDBLOCK) {
    tenuPar = verrou.holder();
  } else if (erreur != 0) {
    return {raisonDeLOuverture(verrou.path(), erreur), erreur, sansLigne};
  }
  fileio::File fichier;
  if (const enregistrements::Echec e = enregistrements::ouvrirEnEntier(sorte.chemin, false, fichier);
      e.erreur != 0)
    return {enregistrements::enMots(e), e.erreur, sansLigne};
  if (const int e = enregistrements::lireTout(fichier.get(), octets))
    return {raisonDuSysteme(sorte.chemin, e), e, sansLigne};
  return {};
}

void montrerLeFichier(const Sorte& sorte, const Contenu& contenu,
                      const std::optional<fileio::LockHolder>& tenuPar) {
  std::printf("%s (%s) : %d sur %d\n", sorte.titre, montrable(sorte.chemin).c_str(),
              contenu.nbSains(), sorte.capacite);
  if (tenuPar) {
    std::printf("%s : il est lu sans l'attendre.\n",
                enregistrements::occupe(sorte.chemin, *tenuPar).c_str());
    if (arretee(tenuPar->pid))
      std::printf("Cette session est arrêtée (suspendue) : elle garde le fichier tant qu'elle ne "
                  "reprend pas, et les autres sessions y renoncent ; root la relance, ou la "
                  "termine, avec fairway-admin debloque.\n");
  } else {
    std::printf("Aucune session ne tient le fichier en ce moment.\n");
  }
  int numero = 0;
  for (std::size_t i = 0; i < contenu.enregistrements.size(); ++i) {
    const Enregistrement& e = contenu.enregistrements[i];
    if (!e.sain) {
      std::printf("Enregistrement %zu du fichier : endommagé, le jeu l'ignore.\n", i + 1);
      continue;
    }
    if (numero == sorte.capacite)
      std::printf("Le jeu ne charge que les %d premiers %s : ceux qui suivent n'y sont pas.\n",
                  sorte.capacite, sorte.pluriel);
    sorte.montrer(numero++, e.octets);
  }
  if (!contenu.reste.empty())
    std::printf("%zu octets en fin de fichier ne forment pas un %s entier : le jeu les ignore.\n",
                contenu.reste.size(), sorte.singulier);
}

// --- Saves ------------------------------------------------------------------------

std::string dans(const std::string& dossier, const char* nom) {
  return dossier + (!dossier.empty() && dossier.back() == '/' ? "" : "/") + nom;
}

// The data directory, opened once for the confinement and the comparisons.
const fileio::Descriptor& donnees() {
  static const fileio::Descriptor dossier(open(FAIRWAY_DATA_DIR, O_PATH | O_DIRECTORY | O_CLOEXEC));
  return dossier;
}

// The tool's file access, from here on, limited to the data directory and
// the directory of a save (confinement.h); on the shared install only, where
// no data file may be a link to a file elsewhere.
void confiner([[maybe_unused]] int copie = -1) {
#ifdef FAIRWAY_GROUP
  [[maybe_unused]] const bool confine = confinement::limitTo({donnees().get(), copie});
#endif
}

// A save in the data directory itself would put files of this user's, made
// without the locks, in the place of the game's: refused.
Echec horsDesDonnees(const std::string& dossier, int ouvert, Issue issue) {
  struct stat copie{};
  struct stat lesDonnees{};
  if (fstat(ouvert, &copie) == 0 && fstat(donnees().get(), &lesDonnees) == 0 &&
      copie.st_dev == lesDonnees.st_dev && copie.st_ino == lesDonnees.st_ino)
    return {"le dossier " + montrable(dossier) + " est celui des fichiers du jeu : choisissez-en un autre",
            0, issue, "", report::badCommandLine};
  return {};
}

// Whether the runner may trust what `info` describes: it is the runner's own
// or root's.
bool aLUtilisateurOuARoot(const struct stat& info) {
  return info.st_uid == geteuid() || info.st_uid == 0;
}

// The directory of a save or of a restore, opened once without following a
// link at its name (a trailing slash would make the kernel follow one: it is
// left out), and, for a save (`faire`), made when it is missing.  A save goes
// only into a directory that it made, or that is the runner's or root's and
// that nobody else may write in: in any other, someone else could put a link
// or a file of theirs at the names of the copies, or take them away.  The
// data directory itself is neither (horsDesDonnees).
//
// A save makes its directory in its parent, opened once without following a
// link at its last step, and opens what it made from there: a student who
// may write in the parent could otherwise put a directory of someone else's
// at the name between the two calls.  What is opened must then be the
// directory just made: the runner's, with the mode it was made with, and
// empty.
Echec ouvrirLaCopie(const std::string& dossier, bool faire, Issue issue, fileio::Descriptor& ouvert) {
  std::string nom = dossier;
  while (nom.size() > 1 && nom.back() == '/') nom.pop_back();
  const auto refus = [&](const std::string& raison, int erreur) {
    return Echec{raison, erreur, issue};
  };
  const auto lien = [&](const std::string& chemin, int erreur) {
    return refus("le dossier " + montrable(chemin) +
                     " est un lien symbolique, que la copie ne suit pas : donnez le dossier lui-même",
                 erreur);
  };
  fileio::Descriptor parent;
  int ou = AT_FDCWD;
  if (faire) {
    const std::size_t barre = nom.rfind('/');
    std::string cheminDuParent =
        barre == std::string::npos ? "." : barre == 0 ? "/" : nom.substr(0, barre);
    // "lien//copie": a slash left at the parent's end would follow the link.
    while (cheminDuParent.size() > 1 && cheminDuParent.back() == '/') cheminDuParent.pop_back();
    nom = barre == std::string::npos ? nom : barre + 1 < nom.size() ? nom.substr(barre + 1) : ".";
    parent.reset(open(cheminDuParent.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!parent) {
      const int erreur = errno;
      struct stat info{};
      if ((erreur == ELOOP || erreur == ENOTDIR) &&
          fstatat(AT_FDCWD, cheminDuParent.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISLNK(info.st_mode))
        return lien(cheminDuParent, erreur);
      return refus(raisonDuSysteme(dossier, erreur), erreur);
    }
    ou = parent.get();
  }
  bool fait = false;
  mode_t masque = 0;
  if (faire) {
    masque = umask(0);
    umask(masque);
    if (mkdirat(ou, nom.c_str(), 0777) == 0) {
      fait = true;
    } else if (const int erreur = errno; erreur != EEXIST) {
      return refus(raisonDuSysteme(dossier, erreur), erreur);
    }
  }
  const std::string remplace =
      "le dossier " + montrable(dossier) +
      ", tout juste créé, a été remplacé par un autre : rien n'est copié, recommencez avec un "
      "dossier qui soit à vous seul";
  ouvert.reset(openat(ou, nom.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!ouvert) {
    const int erreur = errno;
    if (fait) return refus(remplace, fileio::othersEntry);
    struct stat info{};
    if ((erreur == ELOOP || erreur == ENOTDIR) &&
        fstatat(ou, nom.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
      return lien(dossier, erreur);
    return refus(raisonDuSysteme(dossier, erreur), erreur);
  }
  struct stat info{};
  if (fstat(ouvert.get(), &info) != 0) {
    const int erreur = errno;
    return refus(raisonDuSysteme(dossier, erreur), erreur);
  }
  if (Echec echec = horsDesDonnees(dossier, ouvert.get(), issue)) return echec;
  if (!faire) return {};
  if (fait) {
    std::vector<std::string> entrees;
    if (info.st_uid != geteuid() || (info.st_mode & 0777) != (0777 & ~masque) ||
        fileio::namesIn(ouvert.get(), entrees) != 0 || !entrees.empty())
      return refus(remplace, fileio::othersEntry);
    return {};
  }
  if (!aLUtilisateurOuARoot(info) || (info.st_mode & 022) != 0)
    return refus("le dossier " + montrable(dossier) +
                     " est à un autre utilisateur, ou d'autres peuvent y écrire : choisissez-en un "
                     "qui soit à vous seul, ou un nouveau",
                 fileio::othersEntry);
  return {};
}

// A copy made in the directory of the save, which is the current one then.
int ecrireCopie(const char* nom, const std::string& octets) {
  fileio::Replacement copie;
  if (const int erreur = copie.begin(nom)) return erreur;
  if (const int erreur = fileio::write(copie.stream(), octets.data(), octets.size())) return erreur;
  return copie.commit();
}

// Why a saved file cannot be restored: a trailing fragment, a damaged
// record, more records than the table holds; "" when it can.
std::string refusDeRestauration(const Sorte& sorte, const Contenu& contenu) {
  if (!contenu.reste.empty())
    return "il se termine par " + std::to_string(contenu.reste.size()) +
           " octets qui ne forment pas un " + sorte.singulier + " entier";
  for (std::size_t i = 0; i < contenu.enregistrements.size(); ++i) {
    if (!contenu.enregistrements[i].sain)
      return "son enregistrement " + std::to_string(i + 1) + " est endommagé";
  }
  const int nb = contenu.nbSains();
  if (nb > sorte.capacite)
    return "il contient " + std::to_string(nb) + " " + sorte.pluriel + ", le jeu n'en tient que " +
           std::to_string(sorte.capacite);
  return "";
}

// A saved file of directory `copie` (opened), read and checked before any
// lock is taken.  Only a regular file of the runner's or of root's, with a
// single name, is read: a link, a pipe or another user's file there is
// refused before anything of what it leads to is looked at, so that nothing
// is told of a file the runner could not read.
Echec lireLaSauvegarde(const Sorte& sorte, int copie, const std::string& chemin,
                       std::string& octets) {
  fileio::Descriptor fd(
      openat(copie, sorte.nom, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd) {
    const int erreur = errno;
    if (erreur == ELOOP)
      return {montrable(chemin) + " : c'est un lien symbolique, que la restauration ne suit pas",
              erreur};
    return {montrable(chemin) + " : " + fileio::reasonOfOpeningToRead(erreur), erreur};
  }
  struct stat info{};
  if (fstat(fd.get(), &info) != 0) {
    const int erreur = errno;
    return systeme(chemin, erreur);
  }
  if (!S_ISREG(info.st_mode))
    return {montrable(chemin) + " : " + fileio::reasonOfOpeningToRead(fileio::notRegularFile),
            fileio::notRegularFile};
  if (!aLUtilisateurOuARoot(info) || info.st_nlink != 1)
    return {montrable(chemin) +
                " : ce fichier n'est pas une copie à vous (il est à un autre utilisateur, ou a "
                "plusieurs noms) : il n'est pas lu",
            fileio::othersEntry};
  // A file far larger than a full table holds no save of the game's: it is
  // refused without being read into memory.
  const auto demesure = static_cast<long long>(sorte.taille) * sorte.capacite * 1000;
  if (static_cast<long long>(info.st_size) > demesure)
    return {montrable(chemin) + " : il contient bien plus de " + std::to_string(sorte.capacite) +
                " " + sorte.pluriel + ", le jeu n'en tient que " + std::to_string(sorte.capacite),
            0};
  std::FILE* flux = fdopen(fd.get(), "rb");
  if (flux == nullptr) {
    const int erreur = errno;
    return systeme(chemin, erreur);
  }
  fd.release();
  fileio::File fichier(flux);
  if (const int erreur = enregistrements::lireTout(fichier.get(), octets))
    return systeme(chemin, erreur);
  if (const std::string refus = refusDeRestauration(sorte, decouper(sorte, octets)); !refus.empty())
    return {montrable(chemin) + " : " + refus, 0};
  return {};
}

// --- A session that holds a lock too long --------------------------------------

// Who holds the lock of `sorte` now, if anyone: the lock is tried without
// waiting and given up at once.
std::optional<fileio::LockHolder> detenteurActuel(const Sorte& sorte, int& erreur) {
  fileio::Lock verrou;
  erreur = verrou.acquire(sorte.chemin, enregistrements::partageDesFichiers(),
                          std::chrono::milliseconds(0));
  if (erreur == EWOULDBLOCK) {
    erreur = 0;
    return verrou.holder();
  }
  return std::nullopt;
}

// Sends `signal` to the session `pid` seen holding the lock of `sorte`, and
// to no process that took its number since: the process is held first (a
// pidfd), the lock looked at again, and the signal sent to what is held.  A
// kernel without pidfds gets the number alone.  0, or the error; ESRCH when
// the lock is no longer that process's.
int signaler(const Sorte& sorte, pid_t pid, int signal) {
#if defined(SYS_pidfd_open) && defined(SYS_pidfd_send_signal)
  const fileio::Descriptor processus(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
  if (!processus && errno != ENOSYS) return errno;
  if (processus) {
    int erreur = 0;
    const std::optional<fileio::LockHolder> tenant = detenteurActuel(sorte, erreur);
    if (erreur != 0) return erreur;
    if (!tenant || tenant->pid != pid) return ESRCH;
    return syscall(SYS_pidfd_send_signal, processus.get(), signal, nullptr, 0) == 0 ? 0 : errno;
  }
#endif
  return kill(pid, signal) == 0 ? 0 : errno;
}

// Whether the lock of `sorte` comes free within the game's patience.
bool rendu(const Sorte& sorte) {
  fileio::Lock verrou;
  return verrou.acquire(sorte.chemin, enregistrements::partageDesFichiers(),
                        enregistrements::patienceDuVerrou()) == 0;
}

std::string secondes(std::chrono::milliseconds duree) {
  const long long ms = duree.count();
  if (ms % 1000 == 0) return std::to_string(ms / 1000) + " s";
  return std::to_string(ms) + " ms";
}

}  // namespace

const char* dossierDesDonnees() { return FAIRWAY_DATA_DIR; }

int verifierLUtilisateur() {
  if (!privilege::runsAsItsUser()) {
    direImpossible("lancement",
                   "le programme est installé set-uid ou set-gid, ce qu'il refuse : "
                   "retirez-lui ce droit");
    return report::fileFailure;
  }
#ifdef FAIRWAY_GROUP
  // On the shared install the files are those of root and of the game's
  // group: the tool is for them only, and says so before anything else.
  struct stat dossier{};
  if (!donnees() || fstat(donnees().get(), &dossier) != 0) {
    const int erreur = errno;
    direImpossible("lecture de " + montrable(FAIRWAY_DATA_DIR), std::strerror(erreur));
    return report::fileFailure;
  }
  if (!privilege::rootOrMemberOf(dossier.st_gid)) {
    const group* groupe = getgrgid(dossier.st_gid);
    const std::string nom =
        groupe != nullptr ? text::shownSafely(groupe->gr_name) : std::to_string(dossier.st_gid);
    // A user added to the group (adduser) has it from the next login on
    // only: the session opened before does not.
    const passwd* moi = getpwuid(geteuid());
    bool inscrit = moi != nullptr && moi->pw_gid == dossier.st_gid;
    for (char** m = groupe != nullptr ? groupe->gr_mem : nullptr; moi != nullptr && m && *m; ++m)
      inscrit = inscrit || std::strcmp(*m, moi->pw_name) == 0;
    direImpossible("administration des fichiers du jeu",
                   ("réservée à root et aux membres du groupe " + nom + ", propriétaire de " +
                    montrable(FAIRWAY_DATA_DIR) +
                    (inscrit ? " : vous y êtes inscrit, mais cette session a été ouverte "
                               "avant, reconnectez-vous"
                             : ""))
                       .c_str());
    return report::fileFailure;
  }
#endif
  return report::success;
}

int lister(Choix choix) {
  confiner();
  int statut = report::success;
  bool premier = true;
  bool ecrit = false;  // whether anything is on standard output yet
  for (const Sorte* sorte : sortesDe(choix)) {
    std::string octets;
    std::optional<fileio::LockHolder> tenuPar;
    const Echec echec = lirePourLister(*sorte, octets, tenuPar);
    if (!premier) std::printf("\n");
    ecrit = ecrit || !premier;
    premier = false;
    if (echec) {
      statut = dire("lecture des " + std::string(sorte->pluriel), echec);
      continue;
    }
    montrerLeFichier(*sorte, decouper(*sorte, octets), tenuPar);
    ecrit = true;
  }
  remise::avertir(ecrit);
  return statut;
}

int retirer(Table table, long long numero) {
  confiner();
  const Sorte& sorte = table == Table::parcours ? fichierParcours : fichierScores;
  const std::string quoi = "retrait du " + std::string(sorte.singulier) + " " + std::to_string(numero);
  return changer(
      quoi, {&sorte},
      [&](const Ouvert& ouvert, std::string& nouveau) -> Echec {
        const auto& tous = ouvert.contenu.enregistrements;
        long long vus = 0;
        for (std::size_t i = 0; i < tous.size(); ++i) {
          if (!tous[i].sain || vus++ != numero) continue;
          nouveau = ouvert.contenu.octets([&](std::size_t j) { return j != i; }, true);
          return {};
        }
        const int nb = ouvert.contenu.nbSains();
        return {"le fichier n'a pas de " + std::string(sorte.singulier) + " numéro " +
                    std::to_string(numero) +
                    (nb == 0 ? " (il n'en a aucun)"
                             : " (ses numéros vont de 0 à " + std::to_string(nb - 1) + ")"),
                0, rienNeChange, "", report::badCommandLine};
      },
      [&](const Ouvert& ouvert, const std::string&) {
        const auto& tous = ouvert.contenu.enregistrements;
        long long vus = 0;
        std::string decrit;
        for (const Enregistrement& e : tous) {
          if (e.sain && vus++ == numero) decrit = sorte.decrire(e.octets);
        }
        return std::string(sorte.un) + " " + std::to_string(numero) + " (" + decrit + ") retiré : " +
               ilReste(sorte, ouvert.contenu.nbSains() - 1) + ".\n";
      });
}

int retirerLesAbimes() {
  confiner();
  return changer(
      "retrait des enregistrements endommagés", sortesDe({}),
      [](const Ouvert& ouvert, std::string& nouveau) -> Echec {
        const auto& tous = ouvert.contenu.enregistrements;
        nouveau = ouvert.contenu.octets([&](std::size_t i) { return tous[i].sain; }, false);
        return {};
      },
      [](const Ouvert& ouvert, const std::string& nouveau) {
        const Sorte& sorte = *ouvert.sorte;
        if (nouveau == ouvert.octets) return std::string(sorte.fichierDes) + " : rien d'endommagé.\n";
        return std::string(sorte.fichierDes) + " : " + enumerer(horsDesSains(ouvert.contenu)) +
               " en moins, " + ilReste(sorte, ouvert.contenu.nbSains()) + ".\n";
      });
}

int vider(Choix choix) {
  confiner();
  std::string quoi = "vidage des ";
  quoi += choix.parcours && choix.scores ? "parcours et des scores" : choix.parcours ? "parcours" : "scores";
  return changer(
      quoi, sortesDe(choix),
      [](const Ouvert&, std::string& nouveau) -> Echec {
        nouveau.clear();
        return {};
      },
      [](const Ouvert& ouvert, const std::string&) {
        const Sorte& sorte = *ouvert.sorte;
        if (ouvert.octets.empty()) return std::string(sorte.fichierDes) + " déjà vide.\n";
        return std::string(sorte.fichierDes) + " vidé : il contenait " + enMots(sorte, ouvert.contenu) +
               ".\n";
      });
}

int sauver(const std::string& dossier) {
  const std::string quoi = "sauvegarde dans " + montrable(dossier);
  fileio::Descriptor copie;
  if (const Echec echec = ouvrirLaCopie(dossier, true, sansLigne, copie)) return dire(quoi, echec);
  confiner(copie.get());
  std::vector<std::string> octets;
  std::vector<Contenu> contenus;
  {
    Ouverts ouverts;
    if (const Echec echec = ouvrir(sortesDe({}), false, ouverts); echec) {
      Echec sans = echec;
      sans.issue = sansLigne;
      ouverts.clear();
      return dire(quoi, sans);
    }
    for (const auto& ouvert : ouverts) {
      octets.push_back(ouvert->octets);
      contenus.push_back(ouvert->contenu);
    }
  }
  // The copies are written in the directory that was opened and checked,
  // whatever its name leads to now: the tool works from there on (the data
  // files are read, their locks given up).
  if (fchdir(copie.get()) != 0) {
    const int erreur = errno;
    Echec echec = systeme(dossier, erreur);
    echec.issue = sansLigne;
    return dire(quoi, echec);
  }
  const std::vector<const Sorte*> sortes = sortesDe({});
  for (std::size_t k = 0; k < sortes.size(); ++k) {
    const Sorte& sorte = *sortes[k];
    const std::string chemin = dans(dossier, sorte.nom);
    if (const int erreur = ecrireCopie(sorte.nom, octets[k]))
      return dire(quoi, {montrable(chemin) + " : " + fileio::reasonOfOpeningToWrite(erreur), erreur,
                         k > 0 ? sauvegardeIncomplete : sansLigne, dossier});
    std::printf("%s copiés dans %s : %s.\n", sorte.titre, montrable(chemin).c_str(),
                enMots(sorte, contenus[k]).c_str());
    if (!refusDeRestauration(sorte, contenus[k]).empty())
      std::printf("Cette copie ne pourra être restaurée qu'une fois retirés les enregistrements "
                  "endommagés (fairway-admin retire abimes, puis sauve).\n");
  }
  return report::success;
}

int restaurer(const std::string& dossier) {
  const std::string quoi = "restauration depuis " + montrable(dossier);
  const std::vector<const Sorte*> sortes = sortesDe({});
  fileio::Descriptor copie;
  if (const Echec echec = ouvrirLaCopie(dossier, false, rienNeChange, copie)) return dire(quoi, echec);
  confiner(copie.get());
  std::vector<std::string> sauves(sortes.size());
  for (std::size_t k = 0; k < sortes.size(); ++k) {
    if (const Echec echec =
            lireLaSauvegarde(*sortes[k], copie.get(), dans(dossier, sortes[k]->nom), sauves[k]))
      return dire(quoi, echec);
  }
  return changer(
      quoi, sortes,
      [&](const Ouvert& ouvert, std::string& nouveau) -> Echec {
        nouveau = ouvert.sorte == sortes[0] ? sauves[0] : sauves[1];
        return {};
      },
      [&](const Ouvert& ouvert, const std::string& nouveau) {
        const Sorte& sorte = *ouvert.sorte;
        return std::string(sorte.titre) + " restaurés depuis " + montrable(dans(dossier, sorte.nom)) +
               " : " + compte(sorte, decouper(sorte, nouveau).nbSains()) + ".\n";
      });
}

int debloquer() {
  const std::string quoi = "déblocage des fichiers du jeu";
  if (geteuid() != 0) {
    direImpossible(quoi, "réservé à root, seul à pouvoir relancer ou terminer la session d'un "
                         "autre joueur");
    return report::fileFailure;
  }
  confiner();
  int statut = report::success;
  for (const Sorte* sorte : sortesDe({})) {
    const char* fichier = sorte->fichierDes;
    // Who holds the file's lock now; false, the failure told, when the lock
    // cannot be looked at.
    const auto regarder = [&](std::optional<fileio::LockHolder>& tenant) {
      int erreur = 0;
      tenant = detenteurActuel(*sorte, erreur);
      if (erreur != 0)
        statut = dire(quoi, {raisonDeLOuverture(sorte->chemin, erreur), erreur, sansLigne});
      return erreur == 0;
    };
    std::optional<fileio::LockHolder> qui;
    if (!regarder(qui)) continue;
    if (!qui) {
      std::printf("%s : aucune session ne le tient.\n", fichier);
      continue;
    }
    const std::string nomme = enregistrements::detenteur(*qui);
    if (qui->pid <= 0) {
      std::printf("%s : tenu par une session que le système ne nomme pas : rien n'est fait.\n",
                  fichier);
      statut = report::fileFailure;
      continue;
    }
    const pid_t pid = static_cast<pid_t>(qui->pid);
    // The system may name a process that is gone (a lock taken before a
    // fork keeps its taker's number): nothing is said done that was not.
    const auto pasEnvoye = [&](const char* fait, int envoi) {
      return dire(quoi, {"la session" + nomme + " qui tient " + montrable(sorte->chemin) +
                             " n'a pu être " + fait + " : " + std::strerror(envoi),
                         envoi, sansLigne});
    };
    if (arretee(qui->pid)) {
      if (const int erreur = signaler(*sorte, pid, SIGCONT)) {
        statut = pasEnvoye("relancée", erreur);
        continue;
      }
      std::printf("%s : tenu par une session arrêtée%s, relancée.\n", fichier, nomme.c_str());
      std::fflush(stdout);
    }
    // Still the same session, not another one that took the lock since.
    std::optional<fileio::LockHolder> toujours;
    if (!rendu(*sorte) && !regarder(toujours)) continue;
    if (!toujours) {
      std::printf("%s : la session l'a rendu, rien d'autre n'est fait.\n", fichier);
      continue;
    }
    if (toujours->pid != qui->pid) {
      std::printf("%s : une autre session le tient maintenant%s : rien n'est fait, "
                  "recommencez si elle le garde.\n",
                  fichier, enregistrements::detenteur(*toujours).c_str());
      continue;
    }
    if (const int erreur = signaler(*sorte, pid, SIGTERM)) {
      statut = pasEnvoye("terminée", erreur);
      continue;
    }
    // Ended is said only of a session that let go: one that lets SIGTERM
    // pass by is named, with what ends it by force.
    const std::string attente = secondes(enregistrements::patienceDuVerrou());
    if (rendu(*sorte)) {
      std::printf("%s : la session%s le tenait encore après %s, elle est terminée (SIGTERM) ; "
                  "les tables restent entières, seule la partie en cours de ce joueur est "
                  "perdue.\n",
                  fichier, nomme.c_str(), attente.c_str());
    } else {
      std::printf("%s : la session%s le tenait encore après %s et le tient toujours malgré "
                  "SIGTERM : terminez-la (kill -KILL %ld), puis retirez les enregistrements "
                  "endommagés (fairway-admin retire abimes).\n",
                  fichier, nomme.c_str(), attente.c_str(), qui->pid);
      statut = report::fileFailure;
    }
  }
  return statut;
}

int annuler() {
  const std::string quoi = "annulation";
  confiner();
  long long numero = 0;
  std::vector<etats::Copie> copies;
  if (const etats::Refus refus = etats::dernier(numero, copies))
    return dire(quoi, {refus.raison, refus.erreur});
  if (numero == 0)
    return dire(quoi, {"aucun état n'est gardé dans " + montrable(etats::dossier()), 0});
  // The files as the state holds them, damaged records and fragments too:
  // they are given back as they were.
  std::vector<const Sorte*> sortes;
  for (const etats::Copie& copie : copies)
    sortes.push_back(copie.nom == fichierParcours.nom ? &fichierParcours : &fichierScores);
  const int statut = changer(
      quoi, sortes,
      [&](const Ouvert& ouvert, std::string& nouveau) -> Echec {
        nouveau = copies[ouvert.sorte == sortes[0] ? 0 : 1].octets;
        return {};
      },
      [&](const Ouvert& ouvert, const std::string& nouveau) {
        const Sorte& sorte = *ouvert.sorte;
        return std::string(sorte.fichierDes) + " remis comme avant la dernière commande : " +
               enMots(sorte, decouper(sorte, nouveau)) + ".\n";
      },
      true);
  if (statut != report::success) return statut;
  int restent = 0;
  if (const etats::Refus refus = etats::oublier(numero, restent))
    return dire(quoi, {"l'état remis n'a pu être effacé (la prochaine annulation le remettrait) : " +
                           refus.raison,
                       refus.erreur, sansLigne});
  if (restent == 0) {
    std::printf("Il ne reste aucun état à annuler.\n");
  } else {
    std::printf("Il reste %d état%s à annuler.\n", restent, restent == 1 ? "" : "s");
  }
  return report::success;
}

}  // namespace administration
