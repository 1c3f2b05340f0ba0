// The golf game's data files: each a plain sequence of fixed-size records
// (courses in one, scores in the other), which several sessions read and add
// to at the same time.  The game says what a record is and when it is sound;
// this module reads and appends the records and tells the failures.
//
// The contract:
// - Whole records only: a file is read one whole record at a time, and a
//   record is added whole or not at all.
// - A trailing fragment (bytes after the last whole record, a write cut
//   short) is reported by a load and cut away by the next addition, so that
//   every record stays at its place.
// - A damaged record (one the game's test finds unsound) is skipped by a
//   load and named by its number, counted by no capacity, and kept byte for
//   byte in the file by every addition.
// - Records are only ever added at the end of the file as it is at that
//   moment, so that no session loses what another one added since it read it.
// - A file's lock is held only while the file is read or written, never
//   while the game prints or waits for the player.  A lock held elsewhere for
//   longer than the game's patience is told, with the session that holds it,
//   and the player chooses to wait again or to give up (which ends the game
//   with EWOULDBLOCK as status, saying what was not recorded).
// - Any other failure prints its message (see ligne) and ends the game
//   with the system error number as status, the file left with its whole
//   records.
// - A session remembers which version of each file it last read (Vu), so
//   that it reads a file again only when another session, or
//   fairway-admin, changed it since; its own additions to a file it had
//   read as it was are no change to it.
// This module never ends the game itself: a routine returns the end it calls
// for (Arret), its message told, and the game's main ends the run with it.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fileio.h"
#include "privilege.h"
#include "report.h"

namespace enregistrements {

// The end of the game that a file failure calls for, its message told: the
// status the run ends with (the system's error number).  None: the game goes
// on.
struct [[nodiscard]] Arret {
  int statut = 0;
  explicit operator bool() const { return statut != 0; }
};

// Where a file routine failed, which chooses its message.
enum class Etape { ouverture, attente, lecture, ecriture, fermeture };

struct Echec {
  Etape etape = Etape::ouverture;
  int erreur = 0;                      // 0 when the routine went through
  std::string fichier = {};            // the file that could not be opened or locked
  fileio::LockHolder detenteur = {};   // who held the lock, for Etape::attente

  // The failure as report::tell takes it: the step chooses the line, and the
  // file is named with its control characters made visible.
  report::Failure pourLeRapport() const;
};

// How a failure is told: the first line (report.h) that matches its step and
// its error number gives the message; {file} is the file concerned, {system}
// the system's text for the error.
constexpr report::Line ligne(Etape etape, const char* texte, int erreur = report::anyError) {
  return {texte, static_cast<int>(etape), erreur};
}
using Messages = std::span<const report::Line>;

// The lines that every file shares, after those of its routine
// (report::Words::commonLines): an open that failed, whatever the routine,
// is told by the system's text alone, except where the player is better
// told which file it is; so is any other failure without a line of its
// routine's.
extern const Messages messagesOuverture;

// How a data file speaks of itself.
struct Fichier {
  const char* chemin;
  const char* enregistrements;   // "parcours"
  const char* unEnregistrement;  // "un parcours"
  const char* apresLeFragment;   // what becomes of a trailing fragment
  const char* pasCharges;        // said when the player gives up the load
  Messages echecsChargement;     // its read and close failures, at the start
  Messages echecsAjout;          // the same when a record is added
};

// How the game opens and locks its data files, and names the session that
// holds a lock: what fairway-admin works with too, so that its changes meet
// the game's sessions exactly as theirs meet each other.
const fileio::Sharing& partageDesFichiers();
std::chrono::milliseconds patienceDuVerrou();
// " (utilisateur anne, processus 1234)", as much of it as the system shows.
std::string detenteur(const fileio::LockHolder& qui);

// On the shared install, confines the session's own file access to the data
// directory `dossier` (and what the C library reads), for the rest of its
// run (confinement.h); in a player's own install, nothing.
void confiner(const char* dossier);

// "Le fichier X est occupe par une autre session (utilisateur anne,
// processus 1234)": what a session is told of a lock held elsewhere.
std::string occupe(const std::string& fichier, const fileio::LockHolder& qui);

// The game's own words for a data file that could not be opened or locked
// (its message, as a clause that another line carries: without its capital
// and its full stop), so that fairway-admin says what the game says.
std::string enMots(const Echec& echec);

// --- Whole files, as fairway-admin reads and rewrites them ------------------

// Opens a data file to read it whole or to rewrite it in place, its lock the
// caller's: on the shared install once, through its directory, and checked
// (fileio::openInstalled), so that nothing another user put at the name is
// read or written; in a player's own install as the game opens it.
Echec ouvrirEnEntier(const char* chemin, bool pourEcrire, fileio::File& fichier);

// Reads `flux` to its end.
int lireTout(std::FILE* flux, std::string& octets);

struct Enregistrement {
  std::string octets;
  bool sain;
};

// A whole file cut into its records, each found sound or damaged by the
// game's test, and the bytes after the last whole one.
struct Contenu {
  std::vector<Enregistrement> enregistrements;
  std::string reste;

  int nbSains() const;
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

// Cuts `octets` into records of `taille` bytes, as a load reads them.
Contenu decouper(const std::string& octets, std::size_t taille,
                 bool (*sain)(const std::string& enregistrement));

// After a routine gave up on a lock held elsewhere (Etape::attente): says
// which session holds the file and asks the player whether to wait again.
// True for O (or o); any other answer, or the end of input, prints `siAbandon`
// and gives the end of the game in `arret`.  False for any other failure,
// which the caller tells.
bool attendreEncore(const Echec& echec, const std::string& siAbandon, Arret& arret);

// The version of a data file a session last read (fileio::versionOf, taken
// under the lock), nothing before the first read.
using Vu = std::optional<fileio::Version>;

namespace detail {

// Reads `flux` to its end one record at a time and hands each whole record to
// `recu(enregistrement, numero)`, numbered from 1.  Records have a fixed size,
// so a damaged one does not hide those after it.  Returns 0 or the error
// number of a failed read; `reste` receives the count of bytes after the last
// whole record.
template <typename Record, typename Recu>
int lireEnregistrements(std::FILE* flux, std::size_t& reste, Recu recu) {
  for (long long numero = 1;; ++numero) {
    Record enregistrement{};
    std::size_t lus = 0;
    if (const int erreur = fileio::read(flux, &enregistrement, sizeof enregistrement, lus))
      return erreur;
    if (lus < sizeof enregistrement) {
      reste = lus;
      return 0;
    }
    recu(enregistrement, numero);
  }
}

// The lock of `chemin`, waited for at most `patience` (the game's).
Echec verrouiller(const char* chemin, fileio::Lock& verrou,
                  std::chrono::milliseconds patience = patienceDuVerrou());
// Opens a data file for reading and then waits until no other session is
// changing it.  Records are only added in place, so a file opened during an
// addition holds it whole once the lock is ours.
Echec ouvrirPourLire(const char* chemin, fileio::File& fichier, fileio::Lock& verrou,
                     std::chrono::milliseconds patience = patienceDuVerrou());
// Opens a data file for adding to it in place; its lock is the caller's.
Echec ouvrirPourAjouter(const char* chemin, fileio::File& fichier);

// What a load found in a file, read under the lock and told once the lock
// is gone and the group given up.
struct Bilan {
  int nbCharges = 0;
  std::vector<long long> endommages;        // the records skipped, by number
  std::optional<std::size_t> enTrop = {};   // the table was full after this many of them
  std::size_t reste = 0;                    // bytes after the last whole record
  Echec echec = {};
  bool inchange = false;                    // the file was the version `vu` said: not read
};

// Fills `tab` with the sound records of `chemin`, as many as it takes, and
// keeps in `vu` the version read; reads nothing when the file is still the
// version `vu` holds (`inchange`).
template <typename Record, std::size_t Taille, typename Valide>
Bilan lireFichier(const char* chemin, std::array<std::unique_ptr<Record>, Taille>& tab,
                  Valide valide, Vu& vu,
                  std::chrono::milliseconds patience = patienceDuVerrou()) {
  Bilan bilan;
  const privilege::GroupHeld groupe;
  fileio::File fichier;
  fileio::Lock verrou;
  bilan.echec = ouvrirPourLire(chemin, fichier, verrou, patience);
  if (bilan.echec.erreur != 0) return bilan;
  fileio::Version version;
  if (const int erreur = fileio::versionOf(fichier.get(), version)) {
    bilan.echec = {Etape::lecture, erreur};
    return bilan;
  }
  if (vu == version) {
    bilan.inchange = true;
    return bilan;
  }
  const int lecture = lireEnregistrements<Record>(
      fichier.get(), bilan.reste, [&](const Record& r, long long numero) {
        if (!valide(r)) {
          bilan.endommages.push_back(numero);
        } else if (bilan.nbCharges < static_cast<int>(Taille)) {
          tab[static_cast<std::size_t>(bilan.nbCharges++)] = std::make_unique<Record>(r);
        } else if (!bilan.enTrop) {
          bilan.enTrop = bilan.endommages.size();
        }
      });
  if (lecture != 0) {
    bilan.echec = {Etape::lecture, lecture};
  } else if (const int erreur = fichier.close()) {
    bilan.echec = {Etape::fermeture, erreur};
  } else {
    vu = version;
  }
  return bilan;
}

// Tells what the load found, in the order of the file, and the end of the
// game when it failed; `nbCharges` receives the count of records loaded.
Arret direBilan(const Bilan& bilan, int capacite, const Fichier& fichier, int& nbCharges);

// Adds `nouveau` at the end of the data file `chemin` as it is now, under
// the lock: other sessions may have added theirs since this one read it.
// Stray bytes after the last whole record would shift this record and every
// later one, which no load could read again, so they go.  A file that
// already holds `capacite` sound records is left as it is (`ajoute` says
// which); `recu` sees each of its sound records.  The lock, the file and the
// group are all given up before the caller says anything.
//
// `vu` then holds the version this leaves when the session knows it whole:
// when `toutRecu` (the caller keeps every record `recu` saw), or when the
// file was the version `vu` held, to which only this record was added.
template <typename Record, typename Valide, typename Recu>
Echec ajouterSousVerrou(const char* chemin, const Record& nouveau, int capacite, Valide valide,
                        Recu recu, bool& ajoute, Vu& vu, bool toutRecu) {
  ajoute = false;
  const privilege::GroupHeld groupe;
  fileio::Lock verrou;
  if (Echec echec = verrouiller(chemin, verrou); echec.erreur != 0) return echec;
  fileio::File fichier;
  if (Echec echec = ouvrirPourAjouter(chemin, fichier); echec.erreur != 0) return echec;
  fileio::Version avant;
  if (const int erreur = fileio::versionOf(fichier.get(), avant)) return {Etape::lecture, erreur};
  const bool connu = toutRecu || vu == avant;
  int nbSains = 0;
  std::size_t reste = 0;
  const int lecture =
      lireEnregistrements<Record>(fichier.get(), reste, [&](const Record& r, long long) {
        if (!valide(r)) return;
        recu(r);
        if (nbSains < capacite) ++nbSains;
      });
  if (lecture != 0) return {Etape::ecriture, lecture};
  if (nbSains >= capacite) {
    if (connu) vu = avant;
    return {};
  }
  fileio::Append ajout;
  if (const int erreur = ajout.begin(fichier, sizeof nouveau)) return {Etape::ecriture, erreur};
  fileio::Version apres;
  if (const int erreur = fileio::write(ajout.stream(), &nouveau, sizeof nouveau))
    return {Etape::ecriture, erreur};
  // What commit() would do first, and tell as it does.
  if (const int erreur = fileio::flush(ajout.stream())) return {Etape::fermeture, erreur};
  if (const int erreur = fileio::versionOf(ajout.stream(), apres)) return {Etape::ecriture, erreur};
  if (const int erreur = ajout.commit()) return {Etape::fermeture, erreur};
  ajoute = true;
  if (connu) vu = apres;
  return {};
}

}  // namespace detail

// Fills `tab` from the start with the sound records of the file, at most
// as many as it holds, and gives their count in `nb`; `vu` keeps the version
// read.  What the load found (damaged records, a file holding more than the
// table, a trailing fragment) is told in the order of the file.
template <typename Record, std::size_t Taille, typename Valide>
Arret charger(const Fichier& fichier, std::array<std::unique_ptr<Record>, Taille>& tab,
              Valide valide, Vu& vu, int& nb) {
  nb = 0;
  detail::Bilan bilan;
  Arret abandon;
  // The lock is the first thing a load waits for: a load given up read nothing.
  do {
    bilan = detail::lireFichier(fichier.chemin, tab, valide, vu);
  } while (attendreEncore(bilan.echec, fichier.pasCharges, abandon));
  if (abandon) return abandon;
  return detail::direBilan(bilan, static_cast<int>(Taille), fichier, nb);
}

// The same load, when the file is no longer the version `vu` holds: nothing
// when it still is, `tab` left as it was.  The session has the tables it
// read: while another session holds the file it is not waited for, and is
// read at a later look.
// `nb` is then the count, or nothing.
template <typename Record, std::size_t Taille, typename Valide>
Arret rechargerSiChange(const Fichier& fichier, std::array<std::unique_ptr<Record>, Taille>& tab,
                        Valide valide, Vu& vu, std::optional<int>& nb) {
  nb.reset();
  const detail::Bilan bilan =
      detail::lireFichier(fichier.chemin, tab, valide, vu, std::chrono::milliseconds(0));
  if (bilan.inchange || (bilan.echec.etape == Etape::attente && bilan.echec.erreur != 0))
    return {};
  int lus = 0;
  if (Arret arret = detail::direBilan(bilan, static_cast<int>(Taille), fichier, lus)) return arret;
  nb = lus;
  return {};
}

// Adds `nouveau` at the end of the file unless the file already holds
// `capacite` sound records, and says in `ajoute` whether it did; `recu` sees
// each sound record the file held before.  When the player gives up on a
// lock held elsewhere, `siAbandon` says what is not recorded, and the game
// is to end.  `vu` as ajouterSousVerrou leaves it.
template <typename Record, typename Valide, typename Recu>
Arret ajouter(const Fichier& fichier, const Record& nouveau, int capacite, Valide valide,
              Recu recu, const std::string& siAbandon, bool& ajoute, Vu& vu, bool toutRecu) {
  ajoute = false;
  Echec echec;
  Arret abandon;
  // The lock is taken before the file is read: an addition given up saw
  // no record yet, and `recu` starts afresh with the next one.
  do {
    echec = detail::ajouterSousVerrou(fichier.chemin, nouveau, capacite, valide, recu, ajoute, vu,
                                      toutRecu);
  } while (attendreEncore(echec, siAbandon, abandon));
  if (abandon || echec.erreur == 0) return abandon;
  report::tell({.lines = fichier.echecsAjout, .commonLines = messagesOuverture},
               echec.pourLeRapport());
  return {report::statusOfErrorNumber(echec.erreur)};
}

}  // namespace enregistrements
