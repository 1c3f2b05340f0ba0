// fairway-admin on the shared install for real, as root: a data directory
// laid out as the package lays it out (root's and a test group's, an unused
// gid), changed by root and by a member of the group, refused to another
// player and to a set-id copy of the tool; the files keep their owner,
// group and mode, and the game then shows what is left.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "golf_files.h"
#include "transcript.h"

namespace {

using namespace golf;
namespace fs = std::filesystem;

// Ids that no user or group of the machine has, from `debut` on.
unsigned libre(unsigned debut, bool groupe) {
  unsigned id = debut;
  while (groupe ? getgrgid(id) != nullptr : getpwuid(id) != nullptr) ++id;
  return id;
}

void installer(const fs::path& chemin, uid_t proprietaire, gid_t groupe, mode_t mode) {
  if (chown(chemin.c_str(), proprietaire, groupe) != 0 || chmod(chemin.c_str(), mode) != 0)
    ADD_FAILURE() << "cannot set up " << chemin;
}

struct Etat {
  uid_t proprietaire = 0;
  gid_t groupe = 0;
  mode_t mode = 0;
  ino_t inode = 0;
  bool operator==(const Etat&) const = default;
};

Etat etatDe(const fs::path& chemin) {
  struct stat info {};
  if (lstat(chemin.c_str(), &info) != 0) return {};
  return {info.st_uid, info.st_gid, info.st_mode & 07777, info.st_ino};
}

const std::string un = parcours("Un", {{90, 3, 5}});
const std::string deux = parcours("Deux", {{120.5f, 4, 6}, {30, 3, 4}});
const std::string anne = score("Anne", 3, un, {4});
const std::string bob = score("Bob", 1, deux, {5, 2});

class AdminUsers : public testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to play other users and groups";
    groupe_ = libre(47100, true);
    autreGroupe_ = libre(groupe_ + 1, true);
    membre_ = libre(47100, false);
    joueur_ = libre(membre_ + 1, false);
    // The tool and the game where every user may run them.
    installer(bin_.path(), 0, 0, 0755);
    for (const char* programme :
         {"fairway-admin-test", "fairway-admin-setid-test", "fairway-shared-test"}) {
      fs::copy_file(transcript::programPath(programme), bin_.path() / programme);
      installer(bin_.path() / programme, 0, 0, 0755);
    }
    installer(donnees_.path(), 0, groupe_, 02775);
    ecrire("parcoursGolf.bin", un + deux, 0664);
    ecrire("scores.bin", anne + bob, 0664);
    ecrire("parcoursGolf.bin.lock", "", 0660);
    ecrire("scores.bin.lock", "", 0660);
  }

  void ecrire(const std::string& nom, const std::string& octets, mode_t mode) {
    const fs::path chemin = donnees_.path() / nom;
    FILE* f = std::fopen(chemin.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(octets.data(), 1, octets.size(), f);
    std::fclose(f);
    installer(chemin, 0, groupe_, mode);
  }

  transcript::Result lancer(const char* programme, std::vector<std::string> args,
                            std::optional<transcript::Run::User> qui,
                            const std::string& entree = "") {
    transcript::Run run{(bin_.path() / programme).string()};
    run.args = std::move(args);
    run.input = entree;
    run.directory = donnees_.path();
    run.user = qui;
    return transcript::run(run);
  }
  transcript::Result outil(std::vector<std::string> args, std::optional<transcript::Run::User> qui) {
    return lancer("fairway-admin-test", std::move(args), qui);
  }

  Etat etat(const std::string& nom) const { return etatDe(donnees_.path() / nom); }
  std::string octets(const std::string& nom) const {
    return transcript::readFile((donnees_.path() / nom).string());
  }
  transcript::Run::User membre() const { return {membre_, groupe_}; }
  transcript::Run::User joueur() const { return {joueur_, autreGroupe_}; }

  gid_t groupe_ = 0;
  gid_t autreGroupe_ = 0;
  uid_t membre_ = 0;
  uid_t joueur_ = 0;
  transcript::TempDir bin_{"admin-bin"};
  transcript::TempDir donnees_{"admin-data"};
};

// A member of the group cannot give a new file to root: root's file is
// rewritten in place, the same file, root's and the group's with its mode.
TEST_F(AdminUsers, AMemberRemovesACourseInPlace) {
  const Etat avant = etat("parcoursGolf.bin");
  const transcript::Result r = outil({"retire", "parcours", "0"}, membre());
  EXPECT_EQ(r.out, "Parcours 0 (Un) retiré : il reste 1 parcours.\n") << transcript::describe(r);
  EXPECT_EQ(r.status, 0) << transcript::describe(r);
  EXPECT_EQ(octets("parcoursGolf.bin"), deux);
  EXPECT_EQ(etat("parcoursGolf.bin"), avant);
  EXPECT_EQ(etat("parcoursGolf.bin").proprietaire, 0u);
  // Nothing of the member's is left in the directory.
  std::vector<std::string> noms;
  for (const auto& entree : fs::directory_iterator(donnees_.path()))
    noms.push_back(entree.path().filename().string());
  std::sort(noms.begin(), noms.end());
  EXPECT_EQ(noms, (std::vector<std::string>{"parcoursGolf.bin", "parcoursGolf.bin.lock",
                                            "scores.bin", "scores.bin.lock"}));

  // The game, run by the member, shows the course that is left.
  const transcript::Result jeu = lancer("fairway-shared-test", {}, membre(), "V\n0\nQ\n");
  EXPECT_EQ(jeu.out, menu(true, true) + "0 - Deux\n" + afficherQuestion +
                         "\nnom du parcours Deux\nnombre de trous 2\n" +
                         ligneTrou(1, "120.50", 4, 6) + ligneTrou(2, "30.00", 3, 4) +
                         menu(true, true))
      << transcript::describe(jeu);
}

// Root replaces the file whole with a new one, given the old one's owner
// and group, whoever they are.
TEST_F(AdminUsers, RootReplacesAFileKeepingItsOwner) {
  const Etat avant = etat("scores.bin");
  const transcript::Result r = outil({"retire", "score", "1"}, std::nullopt);
  EXPECT_EQ(r.out, "Score 1 (Bob, parcours Deux) retiré : il reste 1 score.\n")
      << transcript::describe(r);
  EXPECT_EQ(octets("scores.bin"), anne);
  const Etat apres = etat("scores.bin");
  EXPECT_NE(apres.inode, avant.inode);
  EXPECT_EQ(apres.proprietaire, 0u);
  EXPECT_EQ(apres.groupe, groupe_);
  EXPECT_EQ(apres.mode, 0664u);

  installer(donnees_.path() / "parcoursGolf.bin", membre_, autreGroupe_, 0640);
  const transcript::Result vide = outil({"vide", "parcours"}, std::nullopt);
  EXPECT_EQ(vide.status, 0) << transcript::describe(vide);
  EXPECT_EQ(octets("parcoursGolf.bin"), "");
  const Etat videe = etat("parcoursGolf.bin");
  EXPECT_EQ(videe.proprietaire, membre_);
  EXPECT_EQ(videe.groupe, autreGroupe_);
  // The file layer takes no mode from another user's file it replaces: the
  // new file has the umask's.
  const mode_t masque = umask(0);
  umask(masque);
  EXPECT_EQ(videe.mode, 0666u & ~masque);
}

// A member saves to a directory of their own and restores from it; the
// shared files stay root's.
TEST_F(AdminUsers, AMemberSavesAndRestores) {
  transcript::TempDir copies("admin-save");
  installer(copies.path(), membre_, groupe_, 0755);
  const std::string copie = (copies.path() / "golf").string();
  const transcript::Result sauve = outil({"sauve", copie}, membre());
  EXPECT_EQ(sauve.status, 0) << transcript::describe(sauve);
  EXPECT_EQ(transcript::readFile(copie + "/scores.bin"), anne + bob);
  EXPECT_EQ(etatDe(copie + "/scores.bin").proprietaire, membre_);

  EXPECT_EQ(outil({"vide", "tout"}, membre()).status, 0);
  EXPECT_EQ(octets("scores.bin"), "");
  const transcript::Result remis = outil({"restaure", copie}, membre());
  EXPECT_EQ(remis.out, "Parcours restaurés depuis " + copie + "/parcoursGolf.bin : 2 parcours.\n" +
                           "Scores restaurés depuis " + copie + "/scores.bin : 2 scores.\n")
      << transcript::describe(remis);
  EXPECT_EQ(octets("parcoursGolf.bin"), un + deux);
  EXPECT_EQ(octets("scores.bin"), anne + bob);
  for (const char* nom : {"parcoursGolf.bin", "scores.bin"}) {
    EXPECT_EQ(etat(nom).proprietaire, 0u) << nom;
    EXPECT_EQ(etat(nom).groupe, groupe_) << nom;
    EXPECT_EQ(etat(nom).mode, 0664u) << nom;
  }
}

// A player outside the group is refused before anything is read.
TEST_F(AdminUsers, AnotherPlayerIsRefused) {
  const std::string refus = "fairway-admin : administration des fichiers du jeu impossible : "
                            "réservée à root et aux membres du groupe " +
                            std::to_string(groupe_) + ", propriétaire de .\n";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"liste"}, {"retire", "parcours", "0"}, {"vide", "tout"}}) {
    const transcript::Result r = outil(args, joueur());
    EXPECT_EQ(r.out, "") << args[0];
    EXPECT_EQ(r.err, refus) << args[0];
    EXPECT_EQ(r.status, 1) << args[0];
  }
  EXPECT_EQ(octets("parcoursGolf.bin"), un + deux);
  EXPECT_EQ(octets("scores.bin"), anne + bob);
}

// The tool never runs set-id: a copy installed so refuses to start.
TEST_F(AdminUsers, ASetidCopyRefusesToRun) {
  struct statvfs volume {};
  if (statvfs(bin_.path().c_str(), &volume) == 0 && (volume.f_flag & ST_NOSUID) != 0)
    GTEST_SKIP() << "the temporary directory is mounted nosuid";
  for (const mode_t mode : {02755, 04755}) {
    installer(bin_.path() / "fairway-admin-setid-test", 0, groupe_, mode);
    const transcript::Result r = lancer("fairway-admin-setid-test", {"vide", "tout"}, joueur());
    EXPECT_EQ(r.err, "fairway-admin : lancement impossible : le programme est installé set-uid ou "
                     "set-gid, ce qu'il refuse : retirez-lui ce droit\n")
        << std::oct << mode << transcript::describe(r);
    EXPECT_EQ(r.status, 1) << transcript::describe(r);
  }
  EXPECT_EQ(octets("parcoursGolf.bin"), un + deux);
  EXPECT_EQ(octets("scores.bin"), anne + bob);
}

}  // namespace
