#include "administration.h"

#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "fairway/enregistrements.h"
#include "fairway/golf.h"
#include "file_failures.h"
#include "fileio.h"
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

struct Enregistrement {
  std::string octets;
  bool sain;
};

struct Contenu {
  std::vector<Enregistrement> enregistrements;
  std::string reste;  // the bytes after the last whole record

  int nbSains() const {
    int nb = 0;
    for (const Enregistrement& e : enregistrements) nb += e.sain ? 1 : 0;
    return nb;
  }
  int nbAbimes() const { return static_cast<int>(enregistrements.size()) - nbSains(); }
  // The file's bytes, the records for which `garder` holds, in their order.
  template <typename Garder>
  std::string octets(Garder garder, bool avecLeReste) const {
    std::string tout;
    for (std::size_t i = 0; i < enregistrements.size(); ++i) {
      if (garder(i)) tout += enregistrements[i].octets;
    }
    return avecLeReste ? tout + reste : tout;
  }
};

Contenu decouper(const Sorte& sorte, const std::string& octets) {
  Contenu contenu;
  std::size_t debut = 0;
  for (; octets.size() - debut >= sorte.taille; debut += sorte.taille) {
    std::string un = octets.substr(debut, sorte.taille);
    const bool sain = sorte.sain(un);
    contenu.enregistrements.push_back({std::move(un), sain});
  }
  contenu.reste = octets.substr(debut);
  return contenu;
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

// An open of a data file or of its lock that failed, in the words of the
// game's own messages.
std::string raisonDeLOuverture(const std::string& chemin, int erreur) {
#ifdef FAIRWAY_GROUP
  if (erreur == ENOENT)
    return "le fichier " + montrable(chemin) + " est introuvable : l'installation du jeu doit le créer";
  if (erreur == ELOOP)
    return "le fichier " + montrable(chemin) + " est un lien symbolique, que le jeu ne suit pas";
#endif
  if (erreur == fileio::notRegularFile) return montrable(chemin) + " n'est pas un fichier ordinaire";
  return raisonDuSysteme(chemin, erreur);
}

std::string occupe(const Sorte& sorte, const fileio::Lock& verrou) {
  return "le fichier " + montrable(sorte.chemin) + " est occupé par une session" +
         enregistrements::detenteur(verrou.holder());
}

Echec echecDuVerrou(const Sorte& sorte, const fileio::Lock& verrou, int erreur) {
  if (erreur == EWOULDBLOCK) return {occupe(sorte, verrou) + ", réessayez plus tard", erreur};
  return {raisonDeLOuverture(verrou.path(), erreur), erreur};
}

// --- Reading and rewriting under the lock -------------------------------------------

int lireTout(std::FILE* flux, std::string& octets) {
  std::vector<char> tampon(64 * 1024);
  for (;;) {
    std::size_t lus = 0;
    if (const int erreur = fileio::read(flux, tampon.data(), tampon.size(), lus)) return erreur;
    octets.append(tampon.data(), lus);
    if (lus < tampon.size()) return 0;
  }
}

// A data file opened under its lock, and what it held then.
struct Ouvert {
  const Sorte* sorte = nullptr;
  fileio::Lock verrou;
  fileio::File fichier;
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
    if (const int erreur = fileio::openShared(chemin, enregistrements::partageDesFichiers(),
                                              pourEcrire, ouvert->fichier))
      return {raisonDeLOuverture(chemin, erreur), erreur};
    if (const int erreur = lireTout(ouvert->fichier.get(), ouvert->octets))
      return systeme(chemin, erreur);
    ouvert->contenu = decouper(*ouvert->sorte, ouvert->octets);
  }
  return {};
}

// The signals that would end the tool (or stop it, the lock held) wait
// while a file is rewritten in place, and come once it is whole again.
class SignauxRetenus {
 public:
  SignauxRetenus() {
    sigset_t retenus;
    sigemptyset(&retenus);
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2,
                             SIGTSTP, SIGTTIN, SIGTTOU, SIGXCPU, SIGVTALRM, SIGPROF})
      sigaddset(&retenus, signal);
    sigprocmask(SIG_BLOCK, &retenus, &avant_);
  }
  ~SignauxRetenus() { sigprocmask(SIG_SETMASK, &avant_, nullptr); }
  SignauxRetenus(const SignauxRetenus&) = delete;
  SignauxRetenus& operator=(const SignauxRetenus&) = delete;

 private:
  sigset_t avant_;
};

// Writes `octets` over the file from its start and cuts it there, on disk.
int ecrireSurPlace(std::FILE* flux, const std::string& octets) {
  std::clearerr(flux);
  if (const int erreur = fileio::seek(flux, 0, SEEK_SET)) return erreur;
  if (const int erreur = fileio::write(flux, octets.data(), octets.size())) return erreur;
  if (const int erreur = fileio::flush(flux)) return erreur;
  if (ftruncate(fileno(flux), static_cast<off_t>(octets.size())) != 0) return errno;
  if (fsync(fileno(flux)) != 0) return errno;
  return 0;
}

// The new file of a replacement takes the owner and the group of the old
// one; false when the system does not let this user give it them.
bool garderLeProprietaire(std::FILE* nouveau, const struct stat& ancien, int& erreur) {
  struct stat info{};
  if (fstat(fileno(nouveau), &info) != 0) {
    erreur = errno;
    return false;
  }
  if (info.st_uid == ancien.st_uid && info.st_gid == ancien.st_gid) return true;
  if (fchown(fileno(nouveau), ancien.st_uid, ancien.st_gid) == 0) return true;
  erreur = errno;
  return false;
}

// Whether the name of the data file still leads to the file read under the lock.
bool toujoursLa(const char* chemin, const struct stat& ancien) {
  struct stat ici{};
  const int lu = enregistrements::partageDesFichiers().followLinks ? stat(chemin, &ici)
                                                                   : lstat(chemin, &ici);
  return lu == 0 && S_ISREG(ici.st_mode) && ici.st_dev == ancien.st_dev &&
         ici.st_ino == ancien.st_ino;
}

// Rewrites the file of `ouvert`, read under its lock (still held), with
// `nouveau`, keeping its owner, group and mode.
//
// The file is replaced whole: a new file written beside it, given the old
// one's owner, group and mode, then renamed over it (fileio::Replacement),
// so that a failure, or the end of the tool at any moment, leaves the old
// file as it was.  A new file belongs to whoever makes it, and only root
// (or the owner, for the group) may give it to someone else: a member of
// the game's group rewriting root's file cannot.  That file is then
// rewritten in place, as the game itself changes it: under the lock, so
// that no session reads it half-written; with the signals that would end
// the tool held back meanwhile; synced to disk; and, should a write fail,
// written back as it was read.  Only a crash of the machine or a SIGKILL
// in those few writes could leave it otherwise, which a save (sauve) mends.
Echec reecrire(Ouvert& ouvert, const std::string& nouveau) {
  const Sorte& sorte = *ouvert.sorte;
  std::FILE* flux = ouvert.fichier.get();
  struct stat ancien{};
  if (fstat(fileno(flux), &ancien) != 0) return systeme(sorte.chemin, errno);
  if (!toujoursLa(sorte.chemin, ancien))
    return {"le fichier " + montrable(sorte.chemin) + " a changé de place pendant le travail",
            fileio::nameChanged};
  {
    fileio::Replacement remplacement;
    int erreur = remplacement.begin(sorte.chemin);
    if (erreur == 0) {
      erreur = fileio::write(remplacement.stream(), nouveau.data(), nouveau.size());
      if (erreur != 0) return systeme(sorte.chemin, erreur);
      if (garderLeProprietaire(remplacement.stream(), ancien, erreur)) {
        if ((erreur = remplacement.commit()) != 0)
          return systeme(sorte.chemin, erreur);
        return {};
      }
    }
    // Anything else than a new file this user cannot make or give away
    // is told; the replacement's new file goes with it.
    if (erreur != EPERM && erreur != EACCES) return systeme(sorte.chemin, erreur);
  }
  const SignauxRetenus retenus;
  if (const int erreur = ecrireSurPlace(flux, nouveau)) {
    const bool remis = ecrireSurPlace(flux, ouvert.octets) == 0;
    return {raisonDuSysteme(sorte.chemin, erreur), erreur, remis ? fichierPasChange : fichierAbime,
            sorte.chemin};
  }
  if (const int erreur = ouvert.fichier.close())
    return {raisonDuSysteme(sorte.chemin, erreur), erreur, fichierAbime, sorte.chemin};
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

// Runs `nouveauContenu` on each file of `sortes`, read under the locks of
// all of them, and rewrites those whose bytes it changes, in order; stops at
// the first failure.  `compteRendu` receives, for each file rewritten or
// not, its line of the report, printed once every lock is given up.
template <typename Nouveau, typename Dire>
int changer(const std::string& quoi, const std::vector<const Sorte*>& sortes,
            Nouveau nouveauContenu, Dire compteRendu) {
  std::string lu;
  Echec echec;
  {
    Ouverts ouverts;
    echec = ouvrir(sortes, true, ouverts);
    for (std::size_t k = 0; !echec && k < ouverts.size(); ++k) {
      Ouvert& ouvert = *ouverts[k];
      std::string nouveau;
      echec = apres(nouveauContenu(ouvert, nouveau), k, *ouvert.sorte);
      if (!echec && nouveau != ouvert.octets) echec = apres(reecrire(ouvert, nouveau), k, *ouvert.sorte);
      if (!echec) lu += compteRendu(ouvert, nouveau);
    }
  }
  std::fputs(lu.c_str(), stdout);
  if (echec) return dire(quoi, echec);
  return report::success;
}

// --- Listing ------------------------------------------------------------------------

// A file as the listing reads it: without waiting for a session that holds
// it (records are only ever added whole at the end, so a file read then
// shows at most a trailing fragment that is being written).
Echec lirePourLister(const Sorte& sorte, std::string& octets, std::string& tenuPar) {
  fileio::Lock verrou;
  const int erreur =
      verrou.acquire(sorte.chemin, enregistrements::partageDesFichiers(), std::chrono::milliseconds(0));
  if (erreur == EWOULDBLOCK) {
    tenuPar = enregistrements::detenteur(verrou.holder());
  } else if (erreur != 0) {
    return {raisonDeLOuverture(verrou.path(), erreur), erreur, sansLigne};
  }
  fileio::File fichier;
  if (const int e = fileio::openShared(sorte.chemin, enregistrements::partageDesFichiers(), false, fichier))
    return {raisonDeLOuverture(sorte.chemin, e), e, sansLigne};
  if (const int e = lireTout(fichier.get(), octets))
    return {raisonDuSysteme(sorte.chemin, e), e, sansLigne};
  return {};
}

void montrerLeFichier(const Sorte& sorte, const Contenu& contenu, bool tenu,
                      const std::string& tenuPar) {
  std::printf("%s (%s) : %d sur %d\n", sorte.titre, montrable(sorte.chemin).c_str(),
              contenu.nbSains(), sorte.capacite);
  if (tenu) {
    std::printf("Le fichier est occupé en ce moment par une session%s : il est lu sans l'attendre.\n",
                tenuPar.c_str());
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

// A save in the data directory itself would put files of this user's, made
// without the locks, in the place of the game's: refused.
Echec horsDesDonnees(const std::string& dossier, Issue issue) {
  struct stat copie{};
  struct stat donnees{};
  if (stat(dossier.c_str(), &copie) == 0 && stat(FAIRWAY_DATA_DIR, &donnees) == 0 &&
      copie.st_dev == donnees.st_dev && copie.st_ino == donnees.st_ino)
    return {"le dossier " + montrable(dossier) + " est celui des fichiers du jeu : choisissez-en un autre",
            0, issue, "", report::badCommandLine};
  return {};
}

int ecrireCopie(const std::string& chemin, const std::string& octets) {
  fileio::Replacement copie;
  if (const int erreur = copie.begin(chemin.c_str())) return erreur;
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

// A saved file, read and checked before any lock is taken.
Echec lireLaSauvegarde(const Sorte& sorte, const std::string& chemin, std::string& octets) {
  fileio::File fichier;
  if (const int erreur = fileio::openForReading(chemin.c_str(), fichier))
    return {montrable(chemin) + " : " + fileio::reasonOfOpeningToRead(erreur), erreur};
  // A file far larger than a full table holds no save of the game's: it is
  // refused without being read into memory.
  long long taille = 0;
  if (const int erreur = fileio::sizeOf(fichier.get(), taille))
    return systeme(chemin, erreur);
  const auto demesure = static_cast<long long>(sorte.taille) * sorte.capacite * 1000;
  if (taille > demesure)
    return {montrable(chemin) + " : il contient bien plus de " + std::to_string(sorte.capacite) +
                " " + sorte.pluriel + ", le jeu n'en tient que " + std::to_string(sorte.capacite),
            0};
  if (const int erreur = lireTout(fichier.get(), octets))
    return systeme(chemin, erreur);
  if (const std::string refus = refusDeRestauration(sorte, decouper(sorte, octets)); !refus.empty())
    return {montrable(chemin) + " : " + refus, 0};
  return {};
}

}  // namespace

const char* dossierDesDonnees() { return FAIRWAY_DATA_DIR; }

int verifierLUtilisateur() {
  uid_t ru = 0, eu = 0, su = 0;
  gid_t rg = 0, eg = 0, sg = 0;
  if (getresuid(&ru, &eu, &su) != 0 || getresgid(&rg, &eg, &sg) != 0 || ru != eu || ru != su ||
      rg != eg || rg != sg) {
    direImpossible("lancement",
                       "le programme est installé set-uid ou set-gid, ce qu'il refuse : "
                       "retirez-lui ce droit");
    return report::fileFailure;
  }
#ifdef FAIRWAY_GROUP
  // On the shared install the files are those of root and of the game's
  // group: the tool is for them only, and says so before anything else.
  if (eu == 0) return report::success;
  struct stat dossier{};
  if (stat(FAIRWAY_DATA_DIR, &dossier) != 0) {
    direImpossible("lecture de " + montrable(FAIRWAY_DATA_DIR), std::strerror(errno));
    return report::fileFailure;
  }
  bool membre = eg == dossier.st_gid;
  const int nb = getgroups(0, nullptr);
  std::vector<gid_t> groupes(nb > 0 ? static_cast<std::size_t>(nb) : 0);
  if (nb > 0 && getgroups(nb, groupes.data()) == nb) {
    for (const gid_t g : groupes) membre = membre || g == dossier.st_gid;
  }
  if (!membre) {
    const group* groupe = getgrgid(dossier.st_gid);
    const std::string nom =
        groupe != nullptr ? text::shownSafely(groupe->gr_name) : std::to_string(dossier.st_gid);
    direImpossible("administration des fichiers du jeu",
                       ("réservée à root et aux membres du groupe " + nom + ", propriétaire de " +
                        montrable(FAIRWAY_DATA_DIR))
                           .c_str());
    return report::fileFailure;
  }
#endif
  return report::success;
}

int lister(Choix choix) {
  int statut = report::success;
  bool premier = true;
  for (const Sorte* sorte : sortesDe(choix)) {
    std::string octets;
    std::string tenuPar;
    const Echec echec = lirePourLister(*sorte, octets, tenuPar);
    if (!premier) std::printf("\n");
    premier = false;
    if (echec) {
      statut = dire("lecture des " + std::string(sorte->pluriel), echec);
      continue;
    }
    montrerLeFichier(*sorte, decouper(*sorte, octets), !tenuPar.empty(), tenuPar);
  }
  return statut;
}

int retirer(Table table, long long numero) {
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
        return std::string(sorte.fichierDes) + " vidé : il tenait " + enMots(sorte, ouvert.contenu) +
               ".\n";
      });
}

int sauver(const std::string& dossier) {
  const std::string quoi = "sauvegarde dans " + montrable(dossier);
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
  if (mkdir(dossier.c_str(), 0777) != 0 && errno != EEXIST) {
    Echec echec = systeme(dossier, errno);
    echec.issue = sansLigne;
    return dire(quoi, echec);
  }
  if (const Echec echec = horsDesDonnees(dossier, sansLigne)) return dire(quoi, echec);
  const std::vector<const Sorte*> sortes = sortesDe({});
  for (std::size_t k = 0; k < sortes.size(); ++k) {
    const Sorte& sorte = *sortes[k];
    const std::string chemin = dans(dossier, sorte.nom);
    if (const int erreur = ecrireCopie(chemin, octets[k]))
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
  if (const Echec echec = horsDesDonnees(dossier, rienNeChange)) return dire(quoi, echec);
  std::vector<std::string> sauves(sortes.size());
  for (std::size_t k = 0; k < sortes.size(); ++k) {
    if (const Echec echec = lireLaSauvegarde(*sortes[k], dans(dossier, sortes[k]->nom), sauves[k]))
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

}  // namespace administration
