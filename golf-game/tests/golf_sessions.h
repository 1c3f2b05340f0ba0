// Sessions of the golf game in a data directory that the test keeps: runs
// one after the other on the files the earlier ones left, several sessions
// started together on the same files, and files the harness cannot place
// (links, read-only files).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace golf {

// A fresh directory, removed with everything in it.
class Dossier {
 public:
  Dossier();
  ~Dossier();
  Dossier(const Dossier&) = delete;
  Dossier& operator=(const Dossier&) = delete;

  const std::filesystem::path& racine() const { return racine_; }
  std::string chemin(const std::string& nom) const { return (racine_ / nom).string(); }

  void ecrire(const std::string& nom, const std::string& octets) const;
  // The bytes of the file (through links), or nothing when it cannot be read.
  std::optional<std::string> lire(const std::string& nom) const;
  // A symbolic link `nom` holding `cible` as it is given.
  void lier(const std::string& nom, const std::string& cible) const;
  bool estUnLien(const std::string& nom) const;
  std::string cibleDuLien(const std::string& nom) const;
  // The entries of the directory (not of its subdirectories), sorted.
  std::vector<std::string> noms() const;

 private:
  std::filesystem::path racine_;
};

struct Session {
  std::string entree;                        // standard input
  // The largest file it may write, in bytes, as on a full disk.  SIGXFSZ is
  // left as a shell leaves it: the game must not be killed by a write past it.
  std::optional<long long> limiteTaille = {};
  std::string horloge = "1766300000123";     // the fixed clock, in milliseconds
  std::string programme = "fairway-test";    // or fairway-shared-test, the shared install's files
};

struct Fin {
  std::string sortie;
  std::string erreurs;
  int statut = -1;  // exit status, -1 when ended by a signal or stopped
  int signal = 0;
  bool arrete = false;  // stopped by the test after waiting too long
};

// Runs the game in `dossier` once per session, all at the same time.  Each
// session has loaded the files before any of them gets its input, so that
// each one's saves meet files that the others change after its start;
// `charges` runs at that moment, while every session waits at its menu.
std::vector<Fin> jouerEnsemble(const Dossier& dossier, const std::vector<Session>& sessions,
                               const std::function<void()>& charges = {});
Fin jouer(const Dossier& dossier, const Session& session,
          const std::function<void()>& charges = {});

// One session driven answer by answer: the test writes its input a piece at
// a time, waits for what it prints, and may stop and continue it.  Killed
// when the object goes, if it still runs.
class SessionPilotee {
 public:
  SessionPilotee(const Dossier& dossier, const Session& session);
  ~SessionPilotee();
  SessionPilotee(const SessionPilotee&) = delete;
  SessionPilotee& operator=(const SessionPilotee&) = delete;

  pid_t pid() const;
  void ecrire(const std::string& texte);
  void fermerEntree();
  // Whether it has taken from its pipe all the input written so far, or has
  // ended: a session given a blank line first has loaded its files once it
  // has read it (the menu skips it).
  bool aToutLu();
  // Reads what the session prints until its output holds `texte`; false
  // when it ends (or a minute passes) first.
  bool attendre(const std::string& texte);
  const std::string& sortie() const;
  // SIGSTOP, once the session is seen stopped; SIGCONT.
  void arreter();
  void reprendre();
  // Closes its input and reads until it ends.
  Fin finir();

 private:
  struct Etat;
  std::unique_ptr<Etat> etat_;
};

// An exclusive lock on a lock file of `dossier`, as another session or a
// player running flock would hold it, until the object goes.
class Tenu {
 public:
  Tenu(const Dossier& dossier, const std::string& nom);
  ~Tenu();
  Tenu(const Tenu&) = delete;
  Tenu& operator=(const Tenu&) = delete;

 private:
  int fd_;
};

// The process that holds the lock of the file `chemin` (a lock file), as
// /proc/locks shows it; 0 when none does.
long detenteurDuVerrou(const std::string& chemin);

// What a session says of a lock held by process `pid` of the user running
// the tests: " (utilisateur <name>, processus <pid>)".
std::string detenteurDeTest(long pid);

// How a session ended, for assertion messages.
std::string decrire(const Fin& fin);
// Whether it ended by itself with `statut`, without a sanitizer report.
bool finitAvec(const Fin& fin, int statut);

}  // namespace golf
