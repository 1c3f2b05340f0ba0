// The shared install for real, as root: a setgid copy of the game (its group
// a test group, an unused gid) over a data directory laid out as the package
// lays it out, played by another user who has no other way to write there.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "golf_files.h"
#include "transcript.h"

namespace {

using namespace golf;
namespace fs = std::filesystem;

// Ids that no user, group or file of the machine uses, from `debut` on.
gid_t groupeInutilise(gid_t debut) {
  gid_t g = debut;
  while (getgrgid(g) != nullptr) ++g;
  return g;
}
uid_t utilisateurInutilise(uid_t debut) {
  uid_t u = debut;
  while (getpwuid(u) != nullptr) ++u;
  return u;
}

// The data directory, root's and the group's, removed with its files at the
// end.  It lies in the temporary directory, which the player can reach
// wherever the build tree is (a home of mode 0700 included); the game's copy
// finds it as its working directory.
class Donnees {
 public:
  explicit Donnees(gid_t groupe) {
    installer(chemin(), groupe, 02775);
    for (const char* nom : {"parcoursGolf.bin", "scores.bin"}) creer(nom, groupe, 0664);
    for (const char* nom : {"parcoursGolf.bin.lock", "scores.bin.lock"}) creer(nom, groupe, 0660);
  }

  const fs::path& chemin() const { return dossier_.path(); }

  static void installer(const fs::path& chemin, gid_t groupe, mode_t mode) {
    if (chown(chemin.c_str(), 0, groupe) != 0 || chmod(chemin.c_str(), mode) != 0)
      ADD_FAILURE() << "cannot set up " << chemin;
  }

 private:
  void creer(const char* nom, gid_t groupe, mode_t mode) const {
    const fs::path fichier = chemin() / nom;
    std::ofstream{fichier};
    installer(fichier, groupe, mode);
  }

  transcript::TempDir dossier_{"setgid-data", transcript::Reach::everyUser};
};

struct Etat {
  uid_t proprietaire;
  gid_t groupe;
  mode_t mode;
};

Etat etatDe(const fs::path& chemin) {
  struct stat info {};
  if (lstat(chemin.c_str(), &info) != 0) return {0, 0, 0};
  return {info.st_uid, info.st_gid, info.st_mode & 07777};
}

TEST(SetgidInstall, AnotherPlayerSavesAndLoadsACourseAndAScore) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make a setgid copy and play as another user";
  const gid_t groupe = groupeInutilise(47000);
  const gid_t groupeJoueur = groupeInutilise(groupe + 1);
  const uid_t joueur = utilisateurInutilise(47000);

  const Donnees donnees(groupe);
  transcript::TempDir bin("setgid-bin", transcript::Reach::everyUser);
  const fs::path jeu = bin.path() / "fairway";
  fs::copy_file(transcript::programPath("fairway-setgid-test"), jeu);
  Donnees::installer(bin.path(), 0, 0755);
  Donnees::installer(jeu, groupe, 02755);
  struct statvfs volume {};
  if (statvfs(bin.path().c_str(), &volume) == 0 && (volume.f_flag & ST_NOSUID) != 0)
    GTEST_SKIP() << "the temporary directory is mounted nosuid: no setgid program runs there";

  transcript::Run partie{jeu.string()};
  partie.user = transcript::Run::User{joueur, groupeJoueur};
  partie.directory = donnees.chemin();
  partie.input = "C\nMini\n1\n0.5\n3\n4\nJ\n0\nAnne\n0\nx\nQ\n";
  const std::string mini = parcours("Mini", {{0.5f, 3, 4}});
  const std::string carteMini = carte("Anne", "Mini", "infernale\n", {3}, {1});
  const transcript::Result r = transcript::run(partie);
  EXPECT_EQ(r.out, menu(false, false) + creation + questionsTrou(1) + menu(true, false) +
                       "0 - Mini\n" + jouerQuestion +
                       "votre nom :difficulte [0-infernale .. 5-tres facile]parcour Mini\n" +
                       ligneTrou(1, "0.50", 3, 4) + trou1 + carteMini + menu(true, true))
      << transcript::describe(r);
  EXPECT_EQ(r.status, 0) << transcript::describe(r);
  // The records are in the files, which are still root's and the group's,
  // with their modes; the game made no file of the player's there.
  const transcript::Files attendus = {{"parcoursGolf.bin", mini},
                                      {"parcoursGolf.bin.lock", ""},
                                      {"scores.bin", score("Anne", 0, mini, {1})},
                                      {"scores.bin.lock", ""}};
  EXPECT_EQ(r.files, attendus);
  for (const auto& [nom, octets] : attendus) {
    const Etat etat = etatDe(donnees.chemin() / nom);
    EXPECT_EQ(etat.proprietaire, 0u) << nom;
    EXPECT_EQ(etat.groupe, groupe) << nom;
    EXPECT_EQ(etat.mode, nom.ends_with(".lock") ? 0660u : 0664u) << nom;
  }

  // The same player in a later run loads both.
  transcript::Run relecture = partie;
  relecture.input = "V\n0\nZ\nG\nQ\n";
  const transcript::Result relu = transcript::run(relecture);
  EXPECT_EQ(relu.out, menu(true, true) + "0 - Mini\n" + "Numero du parcours a afficher :" +
                          "\nnom du parcours Mini\nnombre de trous 1\n" +
                          ligneTrou(1, "0.50", 3, 4) + menu(true, true) + classementQuestion +
                          carteMini + menu(true, true))
      << transcript::describe(relu);
  EXPECT_EQ(relu.status, 0) << transcript::describe(relu);

  // Without its group the same copy may read the files but not lock them:
  // the group is what lets the player in.
  Donnees::installer(jeu, groupe, 0755);
  transcript::Run sansGroupe = partie;
  sansGroupe.input = "Q\n";
  const transcript::Result refuse = transcript::run(sansGroupe);
  EXPECT_EQ(refuse.out, "Permission denied\n") << transcript::describe(refuse);
  EXPECT_EQ(refuse.status, 13) << transcript::describe(refuse);  // EACCES
  EXPECT_EQ(refuse.files, attendus);
}

}  // namespace
