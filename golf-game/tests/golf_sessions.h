// Sessions of the golf game in a data directory that the test keeps: runs
// one after the other on the files the earlier ones left, several sessions
// started together on the same files, and files the harness cannot place
// (links, read-only files).
#pragma once

#include <filesystem>
#include <functional>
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

// How a session ended, for assertion messages.
std::string decrire(const Fin& fin);
// Whether it ended by itself with `statut`, without a sanitizer report.
bool finitAvec(const Fin& fin, int statut);

}  // namespace golf
