// The data files of a shared install (fairway-shared-test: the files of the
// working directory as the package lays them out) and the locks of both
// kinds of install: the game makes no file there and follows no link, says
// which file is missing, gives up on a lock held too long, and holds none
// while it waits for the player.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "golf_files.h"
#include "golf_sessions.h"
#include "transcript.h"

namespace {

using namespace golf;

const std::string partage = "fairway-shared-test";
const std::string un = parcours("Un", {{90, 3, 5}});
const std::string mini = parcours("Mini", {{0.5f, 3, 4}});
const std::string creerMini = "C\nMini\n1\n0.5\n3\n4\n";
const std::string nouveau = parcoursNbTrou("Nouveau", 0);
const std::string creerNouveau = "C\nNouveau\n0\nQ\n";

std::string introuvable(const std::string& fichier) {
  return "Le fichier ./" + fichier + " est introuvable : l'installation du jeu doit le creer.\n";
}
std::string lienRefuse(const std::string& fichier) {
  return "Le fichier ./" + fichier + " est un lien symbolique : le jeu ne le suit pas.\n";
}
std::string occupe(const std::string& fichier) {
  return "Le fichier ./" + fichier +
         " est occupe par une autre session : reessayez plus tard.\n";
}

// The four files as the package makes them, the data files holding
// `parcoursAvant` and `scoresAvant`.
transcript::Files installes(const std::string& parcoursAvant, const std::string& scoresAvant = "") {
  return {{"parcoursGolf.bin", parcoursAvant},
          {"parcoursGolf.bin.lock", ""},
          {"scores.bin", scoresAvant},
          {"scores.bin.lock", ""}};
}
transcript::Files sans(transcript::Files fichiers, const std::string& nom) {
  fichiers.erase(nom);
  return fichiers;
}

template <typename Cas>
std::string nomDuCas(const testing::TestParamInfo<Cas>& cas) {
  return cas.param.nom;
}

// --- The package's files, as they are ------------------------------------------

TRANSCRIPT_TABLE(SharedFiles, "fairway-shared-test", {
    // A course and a score are added in place, after the records already there.
    {.name = "course_and_score_added_in_place",
     .input = creerMini + "J\n1\nAnne\n0\nx\nQ\n",
     .out = menu(true, false) + creation + questionsTrou(1) + menu(true, false) +
            "0 - Un\n1 - Mini\n" + jouerQuestion +
            "votre nom :difficulte [0-infernale .. 5-tres facile]parcour Mini\n" +
            ligneTrou(1, "0.50", 3, 4) + trou1 +
            carte("Anne", "Mini", "infernale\n", {3}, {1}) + menu(true, true),
     .files = installes(un), .expectFiles = installes(un + mini, score("Anne", 0, mini, {1}))},
    {.name = "trailing_fragment_cut_by_the_next_course",
     .input = creerNouveau,
     .out = fragmentParcours(10) + menu(true, false) + creation + menu(true, false),
     .files = installes(un + std::string(10, 'f')), .expectFiles = installes(un + nouveau)},
});

struct Manque {
  std::string nom;
  std::string absent;  // the file the package did not make
  std::string sortie;
};

void PrintTo(const Manque& cas, std::ostream* os) { *os << cas.nom; }

class MissingSharedFile : public testing::TestWithParam<Manque> {};

// A missing file is named and made by no one but the package: the game
// ends, and the directory holds what it held.
TEST_P(MissingSharedFile, IsNamedAndNotMade) {
  const Manque& cas = GetParam();
  transcript::Run run{partage};
  run.files = sans(installes(un), cas.absent);
  run.input = creerNouveau;
  const transcript::Result r = transcript::run(run);
  EXPECT_EQ(r.out, cas.sortie + introuvable(cas.absent)) << transcript::describe(r);
  EXPECT_EQ(r.status, 2) << transcript::describe(r);  // ENOENT
  EXPECT_EQ(r.files, run.files);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MissingSharedFile,
    testing::Values(Manque{"course_file", "parcoursGolf.bin", ""},
                    Manque{"course_lock", "parcoursGolf.bin.lock", ""},
                    Manque{"score_file", "scores.bin", ""},
                    Manque{"score_lock", "scores.bin.lock", ""}),
    nomDuCas<Manque>);

// --- Links and files changed under a running session -----------------------------

const std::string victime = "ailleurs/victime";
const std::string contenuVictime = "a player's own file\n";

struct Changement {
  std::string nom;
  std::string fichier;  // what is changed: replaced by a link, or removed
  bool lien;
  bool apresChargement;  // changed while the session waits at its menu
  std::string sortie;
  int statut;
};

void PrintTo(const Changement& cas, std::ostream* os) { *os << cas.nom; }

class SharedFileChanged : public testing::TestWithParam<Changement> {};

// A link in place of one of the four files leads nowhere, whether it was
// there at the start or planted later; a file removed later is not made again.
TEST_P(SharedFileChanged, IsRefusedAndNothingElseIsTouched) {
  const Changement& cas = GetParam();
  Dossier dossier;
  for (const auto& [nom, octets] : installes(un)) dossier.ecrire(nom, octets);
  dossier.ecrire(victime, contenuVictime);
  const auto changer = [&] {
    std::filesystem::remove(dossier.chemin(cas.fichier));
    if (cas.lien) dossier.lier(cas.fichier, victime);
  };
  if (!cas.apresChargement) changer();
  const Fin fin = jouer(dossier, {creerNouveau, {}, "1766300000123", partage},
                        cas.apresChargement ? std::function<void()>(changer) : nullptr);
  EXPECT_EQ(fin.sortie, cas.sortie) << decrire(fin);
  EXPECT_TRUE(finitAvec(fin, cas.statut)) << decrire(fin);
  EXPECT_EQ(dossier.lire(victime), contenuVictime);
  EXPECT_EQ(dossier.estUnLien(cas.fichier), cas.lien);
  std::vector<std::string> noms = {"ailleurs", "parcoursGolf.bin", "parcoursGolf.bin.lock",
                                   "scores.bin", "scores.bin.lock"};
  if (!cas.lien) std::erase(noms, cas.fichier);
  EXPECT_EQ(dossier.noms(), noms);
  if (cas.fichier != "parcoursGolf.bin") {
    EXPECT_EQ(dossier.lire("parcoursGolf.bin"), un);
  }
  if (cas.fichier != "scores.bin") {
    EXPECT_EQ(dossier.lire("scores.bin"), "");
  }
}

const std::string avantSauvegarde = menu(true, false) + creation;

INSTANTIATE_TEST_SUITE_P(
    Files, SharedFileChanged,
    testing::Values(
        Changement{"course_file_link", "parcoursGolf.bin", true, false,
                   lienRefuse("parcoursGolf.bin"), 40},  // ELOOP
        Changement{"course_lock_link", "parcoursGolf.bin.lock", true, false,
                   lienRefuse("parcoursGolf.bin.lock"), 40},
        Changement{"score_file_link", "scores.bin", true, false, lienRefuse("scores.bin"), 40},
        Changement{"score_lock_link", "scores.bin.lock", true, false,
                   lienRefuse("scores.bin.lock"), 40},
        Changement{"course_file_link_planted_at_the_menu", "parcoursGolf.bin", true, true,
                   avantSauvegarde + lienRefuse("parcoursGolf.bin"), 40},
        Changement{"course_lock_link_planted_at_the_menu", "parcoursGolf.bin.lock", true, true,
                   avantSauvegarde + lienRefuse("parcoursGolf.bin.lock"), 40},
        Changement{"course_file_removed_at_the_menu", "parcoursGolf.bin", false, true,
                   avantSauvegarde + introuvable("parcoursGolf.bin"), 2},
        Changement{"course_lock_removed_at_the_menu", "parcoursGolf.bin.lock", false, true,
                   avantSauvegarde + introuvable("parcoursGolf.bin.lock"), 2}),
    nomDuCas<Changement>);

// --- Locks ----------------------------------------------------------------------

// An exclusive lock on a lock file of `dossier`, as another session or a
// player running flock would hold it, until the object goes.
class Tenu {
 public:
  Tenu(const Dossier& dossier, const std::string& nom)
      : fd_(::open(dossier.chemin(nom).c_str(), O_RDWR | O_CLOEXEC)) {
    if (fd_ < 0 || flock(fd_, LOCK_EX | LOCK_NB) != 0) ADD_FAILURE() << "cannot hold " << nom;
  }
  ~Tenu() {
    if (fd_ >= 0) ::close(fd_);
  }
  Tenu(const Tenu&) = delete;
  Tenu& operator=(const Tenu&) = delete;

 private:
  int fd_;
};

struct Attente {
  std::string nom;
  std::string verrou;     // the lock file held
  bool apresChargement;   // taken while the session waits at its menu
  std::string entree;
  std::string sortie;
};

void PrintTo(const Attente& cas, std::ostream* os) { *os << cas.nom; }

class LockHeldTooLong : public testing::TestWithParam<Attente> {};

// The session waits a moment for a lock held elsewhere, then says so and
// ends, the files untouched.
TEST_P(LockHeldTooLong, EndsTheSessionWithTheFilesUntouched) {
  const Attente& cas = GetParam();
  Dossier dossier;
  const transcript::Files avant = installes(duo, scoreDuo("Old", 0));
  for (const auto& [nom, octets] : avant) dossier.ecrire(nom, octets);
  std::optional<Tenu> tenu;
  if (!cas.apresChargement) tenu.emplace(dossier, cas.verrou);
  const Fin fin = jouer(dossier, {cas.entree, {}, "1766300000123", partage},
                        [&] { if (cas.apresChargement) tenu.emplace(dossier, cas.verrou); });
  EXPECT_EQ(fin.sortie, cas.sortie) << decrire(fin);
  EXPECT_TRUE(finitAvec(fin, 11)) << decrire(fin);  // EWOULDBLOCK
  for (const auto& [nom, octets] : avant) EXPECT_EQ(dossier.lire(nom), octets) << nom;
}

INSTANTIATE_TEST_SUITE_P(
    Files, LockHeldTooLong,
    testing::Values(
        Attente{"course_file_at_the_start", "parcoursGolf.bin.lock", false, "Q\n",
                occupe("parcoursGolf.bin")},
        Attente{"score_file_at_the_start", "scores.bin.lock", false, "Q\n", occupe("scores.bin")},
        Attente{"course_file_at_its_save", "parcoursGolf.bin.lock", true, creerNouveau,
                menu(true, true) + creation + occupe("parcoursGolf.bin")},
        Attente{"score_file_at_its_save", "scores.bin.lock", true, entreeSeul("Anne", 0) + "Q\n",
                tourSeul("Anne", "infernale\n", true) +
                    occupe("scores.bin")}),
    nomDuCas<Attente>);

class LocksAtTheMenu : public testing::TestWithParam<std::string> {};

// While a session waits for the player, after loading both files, anyone
// may take both locks at once.
TEST_P(LocksAtTheMenu, AreFree) {
  Dossier dossier;
  for (const auto& [nom, octets] : installes(duo, scoreDuo("Old", 0))) dossier.ecrire(nom, octets);
  std::vector<std::string> pris;
  const Fin fin = jouer(dossier, {"Q\n", {}, "1766300000123", GetParam()}, [&] {
    for (const std::string nom : {"parcoursGolf.bin.lock", "scores.bin.lock"}) {
      const int fd = ::open(dossier.chemin(nom).c_str(), O_RDWR | O_CLOEXEC);
      if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) pris.push_back(nom);
      if (fd >= 0) ::close(fd);
    }
  });
  EXPECT_TRUE(finitAvec(fin, 0)) << decrire(fin);
  EXPECT_EQ(fin.sortie, menu(true, true)) << decrire(fin);
  EXPECT_EQ(pris, (std::vector<std::string>{"parcoursGolf.bin.lock", "scores.bin.lock"}));
}

INSTANTIATE_TEST_SUITE_P(Files, LocksAtTheMenu, testing::Values("fairway-test", partage),
                         [](const testing::TestParamInfo<std::string>& cas) {
                           std::string nom = cas.param;
                           for (char& c : nom) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return nom;
                         });

// --- A player's own install -------------------------------------------------------

// Sets the umask of the test, which the sessions it starts inherit.
class Umask {
 public:
  explicit Umask(mode_t masque) : avant_(umask(masque)) {}
  ~Umask() { umask(avant_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t avant_;
};

mode_t modeDe(const Dossier& dossier, const std::string& nom) {
  struct stat etat {};
  return stat(dossier.chemin(nom).c_str(), &etat) == 0 ? etat.st_mode & 07777 : 0;
}

// The files the game makes can be used by the other players of the group
// whatever the umask: the lock files made at the start, and a course file
// removed while the session waited, made again with the new course.
TEST(OwnInstall, MadeFilesGetTheirModesWhateverTheUmask) {
  Dossier dossier;
  dossier.ecrire("parcoursGolf.bin", un);
  dossier.ecrire("scores.bin", "");
  const Umask strict(077);
  const Fin fin = jouer(dossier, {creerNouveau},
                        [&] { std::filesystem::remove(dossier.chemin("parcoursGolf.bin")); });
  EXPECT_EQ(fin.sortie, menu(true, false) + creation + menu(true, false)) << decrire(fin);
  EXPECT_TRUE(finitAvec(fin, 0)) << decrire(fin);
  EXPECT_EQ(dossier.lire("parcoursGolf.bin"), nouveau);
  EXPECT_EQ(modeDe(dossier, "parcoursGolf.bin"), 0664u);
  EXPECT_EQ(modeDe(dossier, "parcoursGolf.bin.lock"), 0660u);
  EXPECT_EQ(modeDe(dossier, "scores.bin.lock"), 0660u);
}

}  // namespace
