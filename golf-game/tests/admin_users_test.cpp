// fairway-admin on the shared install for real, as root: a data directory
// laid out as the package lays it out (root's and a test group's, an unused
// gid), changed by root and by a member of the group, refused to another
// player and to a set-id copy of the tool; the files keep their owner,
// group and mode, and the game then shows what is left.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "golf_files.h"
#include "golf_sessions.h"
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
    fs::create_directory(donnees_.path() / "etats");
    installer(donnees_.path() / "etats", 0, groupe_, 02770);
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
  transcript::TempDir bin_{"admin-bin", transcript::Reach::everyUser};
  transcript::TempDir donnees_{"admin-data", transcript::Reach::everyUser};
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
  // Nothing of the member's is left in the directory but the state kept:
  // the file as it was, the member's and the group's, for them only.
  std::vector<std::string> noms;
  for (const auto& entree : fs::directory_iterator(donnees_.path()))
    noms.push_back(entree.path().filename().string());
  std::sort(noms.begin(), noms.end());
  EXPECT_EQ(noms, (std::vector<std::string>{"etats", "parcoursGolf.bin", "parcoursGolf.bin.lock",
                                            "scores.bin", "scores.bin.lock"}));
  EXPECT_EQ(octets("etats/000001.parcoursGolf.bin"), un + deux);
  const Etat garde = etat("etats/000001.parcoursGolf.bin");
  EXPECT_EQ(garde.proprietaire, membre_);
  EXPECT_EQ(garde.groupe, groupe_);
  EXPECT_EQ(garde.mode, 0640u);

  // The game, run by the member, shows the course that is left.
  const transcript::Result jeu = lancer("fairway-shared-test", {}, membre(), "V\n0\nQ\n");
  EXPECT_EQ(jeu.out, menu(true, true) + "0 - Deux\n" + afficherQuestion +
                         "\nnom du parcours Deux\nnombre de trous 2\n" +
                         ligneTrou(1, "120.50", 4, 6) + ligneTrou(2, "30.00", 3, 4) +
                         menu(true, true))
      << transcript::describe(jeu);
}

// Root rewrites the file in place too: the same file, root's and the
// group's with its mode.  A file at the name that is not the install's
// (another owner or group) is refused and left exactly as it is: nothing is
// ever given the owner of a file found there.
TEST_F(AdminUsers, RootRewritesInPlaceAndRefusesAFileNotTheInstalls) {
  const Etat avant = etat("scores.bin");
  const transcript::Result r = outil({"retire", "score", "1"}, std::nullopt);
  EXPECT_EQ(r.out, "Score 1 (Bob, parcours Deux) retiré : il reste 1 score.\n")
      << transcript::describe(r);
  EXPECT_EQ(octets("scores.bin"), anne);
  EXPECT_EQ(etat("scores.bin"), avant);

  installer(donnees_.path() / "parcoursGolf.bin", membre_, autreGroupe_, 0640);
  const Etat plante = etat("parcoursGolf.bin");
  const transcript::Result vide = outil({"vide", "parcours"}, std::nullopt);
  EXPECT_EQ(vide.out, "Rien n'est changé.\n") << transcript::describe(vide);
  EXPECT_EQ(vide.err, "fairway-admin : vidage des parcours impossible : le fichier "
                      "./parcoursGolf.bin n'est pas celui de l'installation du jeu (un autre "
                      "proprietaire, un autre groupe ou un second nom) : le jeu ne s'en sert pas\n");
  EXPECT_EQ(vide.status, 1);
  EXPECT_EQ(octets("parcoursGolf.bin"), un + deux);
  EXPECT_EQ(etat("parcoursGolf.bin"), plante);
}

// A member saves to a directory of their own and restores from it; the
// shared files stay root's.
TEST_F(AdminUsers, AMemberSavesAndRestores) {
  transcript::TempDir copies("admin-save", transcript::Reach::everyUser);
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
  // A player of other supplementary groups, none of them the game's, is no
  // member either.
  const transcript::Run::User avecDAutresGroupes{joueur_, autreGroupe_,
                                                 {autreGroupe_, libre(autreGroupe_ + 1, true)}};
  for (const transcript::Run::User& qui : {joueur(), avecDAutresGroupes}) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"liste"}, {"retire", "parcours", "0"}, {"vide", "tout"}}) {
      const transcript::Result r = outil(args, qui);
      EXPECT_EQ(r.out, "") << args[0];
      EXPECT_EQ(r.err, refus) << args[0];
      EXPECT_EQ(r.status, 1) << args[0];
    }
  }
  // A member through a supplementary group alone is one.
  const transcript::Result membre =
      outil({"liste", "parcours"}, transcript::Run::User{joueur_, autreGroupe_, {groupe_}});
  EXPECT_EQ(membre.status, 0) << transcript::describe(membre);
  EXPECT_EQ(octets("parcoursGolf.bin"), un + deux);
  EXPECT_EQ(octets("scores.bin"), anne + bob);
}

// A user who is in the group for the system (here by its passwd entry) but
// whose session was opened before without it is told to log in again.
TEST_F(AdminUsers, AUserAddedSinceTheLoginIsToldToLogInAgain) {
  const passwd* inscrit = getpwnam("nobody");
  if (inscrit == nullptr) GTEST_SKIP() << "no user nobody to play a user of the group";
  installer(donnees_.path(), 0, inscrit->pw_gid, 02775);
  const group* groupe = getgrgid(inscrit->pw_gid);
  const std::string nom =
      groupe != nullptr ? std::string(groupe->gr_name) : std::to_string(inscrit->pw_gid);
  const transcript::Result r = outil({"liste"}, transcript::Run::User{inscrit->pw_uid, autreGroupe_});
  EXPECT_EQ(r.err, "fairway-admin : administration des fichiers du jeu impossible : réservée à "
                   "root et aux membres du groupe " + nom +
                       ", propriétaire de . : vous y êtes inscrit, mais cette session a été "
                       "ouverte avant, reconnectez-vous\n")
      << transcript::describe(r);
  EXPECT_EQ(r.status, 1);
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

// --- Another user's entries, as root and as a member -----------------------------

// The system's protections, off and at their strictest; a row whose settings
// the system refuses is skipped, said in one line.
struct Reglage {
  const char* nom;
  transcript::Protections::Values valeurs;
};
const Reglage reglages[] = {
    {"protections off", {.symlinks = "0", .fifos = "0", .regular = "0"}},
    {"protections strict", {.symlinks = "1", .fifos = "2", .regular = "2"}},
};

void sousChaqueReglage(const std::function<void(const char*)>& lignes) {
  for (const Reglage& reglage : reglages) {
    const transcript::Protections protections(reglage.valeurs);
    if (!protections.set()) {
      std::printf("%s: skipped, the system's protections cannot be set here\n", reglage.nom);
      continue;
    }
    lignes(reglage.nom);
  }
}

// What a student plants at the names of a save, in a directory of some kind,
// and what it leads to: a root file and a file of the member's, which must
// stay as they are.
class AdminAgainstAStudent : public AdminUsers {
 protected:
  void SetUp() override {
    AdminUsers::SetUp();
    if (IsSkipped()) return;
    installer(lieux_.path(), 0, 0, 0755);
    fs::create_directory(lieux_.path() / "victimes");
    installer(lieux_.path() / "victimes", 0, 0, 0755);
    poser(lieux_.path() / "victimes" / "racine.conf", "racine\n", 0, 0, 0644);
    poser(lieux_.path() / "victimes" / "profil", "membre\n", membre_, groupe_, 0644);
    fs::create_directory(lieux_.path() / "secret");
    installer(lieux_.path() / "secret", 0, 0, 0700);
    poser(lieux_.path() / "secret" / "ombre", std::string(20, 's'), 0, 0, 0600);
  }

  static void poser(const fs::path& chemin, const std::string& octets, uid_t u, gid_t g, mode_t m) {
    FILE* f = std::fopen(chemin.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(octets.data(), 1, octets.size(), f);
    std::fclose(f);
    installer(chemin, u, g, m);
  }
  // A link of the student's at `chemin`, to `cible`.
  void lien(const fs::path& chemin, const fs::path& cible) const {
    fs::create_symlink(cible, chemin);
    if (lchown(chemin.c_str(), joueur_, autreGroupe_) != 0) ADD_FAILURE() << chemin;
  }
  // A fresh directory of `kind` under the places, emptied first.
  fs::path dossier(const std::string& sorte) const {
    const fs::path d = lieux_.path() / sorte;
    fs::remove_all(d);
    fs::create_directory(d);
    if (sorte == "eleve") installer(d, joueur_, autreGroupe_, 0755);
    if (sorte == "collant") installer(d, 0, 0, 01777);
    if (sorte == "ouvert") installer(d, 0, 0, 0777);
    return d;
  }
  std::vector<Etat> victimes() const {
    std::vector<Etat> etats;
    for (const char* nom : {"victimes/racine.conf", "victimes/profil", "secret/ombre"})
      etats.push_back(etatDe(lieux_.path() / nom));
    return etats;
  }
  std::vector<std::string> octetsDesVictimes() const {
    std::vector<std::string> tous;
    for (const char* nom : {"victimes/racine.conf", "victimes/profil", "secret/ombre"})
      tous.push_back(transcript::readFile((lieux_.path() / nom).string()));
    return tous;
  }

  transcript::TempDir lieux_{"admin-places", transcript::Reach::everyUser};
};

// sauve into a directory where a student planted links at the copies'
// names: refused in every directory that someone else may write in or owns,
// whoever runs it; the files the links lead to are untouched.
TEST_F(AdminAgainstAStudent, ASaveFollowsNoStudentsLink) {
  const std::vector<Etat> avant = victimes();
  sousChaqueReglage([&](const char* reglage) {
    for (const char* sorte : {"eleve", "collant", "ouvert"}) {
      for (const std::optional<transcript::Run::User>& qui :
           {std::optional<transcript::Run::User>{}, std::optional<transcript::Run::User>{membre()}}) {
        const std::string ligne =
            std::string(sorte) + ", " + (qui ? "member" : "root") + ", " + reglage;
        const fs::path d = dossier(sorte);
        lien(d / "parcoursGolf.bin", lieux_.path() / "victimes" / "racine.conf");
        lien(d / "scores.bin", lieux_.path() / "victimes" / "profil");
        const transcript::Result r = outil({"sauve", d.string()}, qui);
        EXPECT_EQ(r.out, "") << ligne << transcript::describe(r);
        EXPECT_EQ(r.err, "fairway-admin : sauvegarde dans " + d.string() +
                             " impossible : le dossier " + d.string() +
                             " est à un autre utilisateur, ou d'autres peuvent y écrire : "
                             "choisissez-en un qui soit à vous seul, ou un nouveau\n")
            << ligne;
        EXPECT_EQ(r.status, 1) << ligne;
        EXPECT_EQ(victimes(), avant) << ligne;
        EXPECT_EQ(octetsDesVictimes(),
                  (std::vector<std::string>{"racine\n", "membre\n", std::string(20, 's')}))
            << ligne;
        // A link of the student's to a directory is no directory of a save.
        const fs::path aMoi = dossier("a-moi");
        const fs::path lienDuDossier = dossier(sorte) / "copie";
        lien(lienDuDossier, aMoi);
        const transcript::Result parLien = outil({"sauve", lienDuDossier.string()}, qui);
        EXPECT_EQ(parLien.status, 1) << ligne << transcript::describe(parLien);
        EXPECT_TRUE(fs::is_empty(aMoi)) << ligne;
      }
    }
  });
}

// restaure from a directory where a student put a link to a secret file, a
// second name of it, a pipe or a file of their own: refused, and nothing of
// the secret is told (not even its size, which a damaged save's refusal
// would say).
TEST_F(AdminAgainstAStudent, ARestoreReadsOnlyTheRunnersOrRootsFiles) {
  const std::vector<Etat> avant = victimes();
  const fs::path ombre = lieux_.path() / "secret" / "ombre";
  struct Plante {
    const char* nom;
    std::function<void(const fs::path&)> poser;
  };
  const std::vector<Plante> plantes = {
      {"a link to the secret", [&](const fs::path& p) { lien(p, ombre); }},
      {"a second name of the secret", [&](const fs::path& p) { fs::create_hard_link(ombre, p); }},
      {"a pipe", [&](const fs::path& p) {
         ASSERT_EQ(mkfifo(p.c_str(), 0666), 0);
         installer(p, joueur_, autreGroupe_, 0666);
       }},
      {"a student's file", [&](const fs::path& p) { poser(p, deux, joueur_, autreGroupe_, 0644); }},
  };
  sousChaqueReglage([&](const char* reglage) {
    for (const Plante& plante : plantes) {
      for (const char* sorte : {"eleve", "collant", "ouvert"}) {
        for (const std::optional<transcript::Run::User>& qui :
             {std::optional<transcript::Run::User>{},
              std::optional<transcript::Run::User>{membre()}}) {
          const std::string ligne = std::string(plante.nom) + ", " + sorte + ", " +
                                    (qui ? "member" : "root") + ", " + reglage;
          const fs::path d = dossier(sorte);
          plante.poser(d / "parcoursGolf.bin");
          const transcript::Result r = outil({"restaure", d.string()}, qui);
          EXPECT_EQ(r.out, "Rien n'est changé.\n") << ligne << transcript::describe(r);
          EXPECT_EQ(r.status, 1) << ligne;
          EXPECT_TRUE(r.err.starts_with("fairway-admin : restauration depuis " + d.string() +
                                        " impossible : " + d.string() + "/parcoursGolf.bin : "))
              << ligne << r.err;
          for (const char* indiscret : {"octets", "contient", "enregistrement"})
            EXPECT_EQ(r.err.find(indiscret), std::string::npos) << ligne << r.err;
          EXPECT_EQ(octets("parcoursGolf.bin"), un + deux) << ligne;
          EXPECT_EQ(victimes(), avant) << ligne;
        }
      }
    }
  });
}

// What a member of the group plants in the data directory at a data file's
// name (the file itself moved aside): a link to a root file, a file of their
// own, a pipe, a second name of a file of root's and the group's.  No
// command uses it, run by root or by a member: each is refused, and the
// planted entry and what it leads to stay as they were.
TEST_F(AdminAgainstAStudent, NothingPlantedInTheDataDirectoryIsUsed) {
  poser(lieux_.path() / "victimes" / "du-groupe", "groupe\n", 0, groupe_, 0664);
  const fs::path sauvegarde = lieux_.path() / "sauvegarde";
  fs::create_directory(sauvegarde);
  poser(sauvegarde / "parcoursGolf.bin", un, 0, 0, 0644);
  poser(sauvegarde / "scores.bin", anne, 0, 0, 0644);
  const fs::path nom = donnees_.path() / "parcoursGolf.bin";
  fs::rename(nom, donnees_.path() / "mis-de-cote");
  struct Plante {
    const char* quoi;
    std::function<void()> poser;
  };
  const std::vector<Plante> plantes = {
      {"a member's link to a root file",
       [&] {
         fs::create_symlink(lieux_.path() / "victimes" / "racine.conf", nom);
         if (lchown(nom.c_str(), membre_, groupe_) != 0) ADD_FAILURE();
       }},
      {"a member's file", [&] { poser(nom, un, membre_, groupe_, 0666); }},
      {"a member's pipe",
       [&] {
         ASSERT_EQ(mkfifo(nom.c_str(), 0666), 0);
         installer(nom, membre_, groupe_, 0666);
       }},
      {"a second name of a file of root's and the group's",
       [&] { fs::create_hard_link(lieux_.path() / "victimes" / "du-groupe", nom); }},
  };
  const std::vector<std::vector<std::string>> commandes = {
      {"liste"}, {"retire", "parcours", "0"}, {"retire", "abimes"}, {"vide", "parcours"},
      {"vide", "tout"}, {"sauve", (lieux_.path() / "nouvelle").string()},
      {"restaure", sauvegarde.string()}};
  std::vector<Etat> avant = victimes();
  avant.push_back(etatDe(lieux_.path() / "victimes" / "du-groupe"));
  sousChaqueReglage([&](const char* reglage) {
    for (const Plante& plante : plantes) {
      for (const std::vector<std::string>& args : commandes) {
        for (const std::optional<transcript::Run::User>& qui :
             {std::optional<transcript::Run::User>{},
              std::optional<transcript::Run::User>{membre()}}) {
          const std::string ligne = std::string(plante.quoi) + ", " + args[0] + " " +
                                    (args.size() > 1 ? args[1] : "") + ", " +
                                    (qui ? "member" : "root") + ", " + reglage;
          fs::remove(nom);
          fs::remove_all(lieux_.path() / "nouvelle");
          plante.poser();
          const Etat plante_avant = etatDe(nom);
          const transcript::Result r = outil(args, qui);
          EXPECT_EQ(r.status, 1) << ligne << transcript::describe(r);
          EXPECT_FALSE(r.timedOut) << ligne;
          std::vector<Etat> apres = victimes();
          apres.push_back(etatDe(lieux_.path() / "victimes" / "du-groupe"));
          EXPECT_EQ(apres, avant) << ligne;
          EXPECT_EQ(etatDe(nom), plante_avant) << ligne;
          EXPECT_EQ(transcript::readFile((lieux_.path() / "victimes" / "racine.conf").string()),
                    "racine\n")
              << ligne;
          EXPECT_EQ(transcript::readFile((lieux_.path() / "victimes" / "du-groupe").string()),
                    "groupe\n")
              << ligne;
          if (std::string(plante.quoi) == "a member's file") {
            EXPECT_EQ(octets("parcoursGolf.bin"), un) << ligne;
          }
        }
      }
    }
  });
}

// The race of a student against root's save into a new directory of the
// student's: between the tool's making of the directory and its open, the
// student swaps the parent with a link to a directory of root's where the
// name is already one of root's directories (RENAME_EXCHANGE, in a loop).
// The tool makes the directory from its parent's descriptor and works from
// what it made: root's directory stays empty.
TEST_F(AdminAgainstAStudent, SwappingTheParentOfANewSaveLeadsTheToolNowhere) {
  const fs::path eleve = dossier("eleve");
  const fs::path coffre = lieux_.path() / "coffre";
  fs::create_directories(coffre / "neuf");
  installer(coffre, 0, 0, 0755);
  installer(coffre / "neuf", 0, 0, 0755);
  fs::create_directory(eleve / "d");
  installer(eleve / "d", joueur_, autreGroupe_, 0755);
  lien(eleve / "leurre", coffre);
  const pid_t echangeur = fork();
  ASSERT_GE(echangeur, 0);
  if (echangeur == 0) {
    if (setgroups(0, nullptr) != 0 || setresgid(autreGroupe_, autreGroupe_, autreGroupe_) != 0 ||
        setresuid(joueur_, joueur_, joueur_) != 0)
      _exit(1);
    const int d = open(eleve.c_str(), O_PATH | O_DIRECTORY);
    for (;;) syscall(SYS_renameat2, d, "d", d, "leurre", 2 /* RENAME_EXCHANGE */);
  }
  const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
  int tours = 0;
  while (std::chrono::steady_clock::now() < fin) {
    const transcript::Result r = outil({"sauve", (eleve / "d" / "neuf").string()}, std::nullopt);
    EXPECT_NE(r.signal, SIGSEGV);
    ++tours;
    // What the save made goes, from the student's real directory only.
    kill(echangeur, SIGSTOP);
    waitpid(echangeur, nullptr, WUNTRACED);
    for (const char* nom : {"d", "leurre"}) {
      if (fs::is_directory(fs::symlink_status(eleve / nom))) fs::remove_all(eleve / nom / "neuf");
    }
    kill(echangeur, SIGCONT);
  }
  kill(echangeur, SIGKILL);
  waitpid(echangeur, nullptr, 0);
  EXPECT_GT(tours, 10);
  EXPECT_TRUE(fs::is_empty(coffre / "neuf"));
  EXPECT_EQ(etatDe(coffre / "neuf").proprietaire, 0u);
}

// The race of a member of the group: between the tool's look at a data file
// and its work, the member swaps the file's name with a link of theirs to a
// root file, or with a file of their own (renameat2 RENAME_EXCHANGE, in a
// loop), while root restores, empties and removes.  The tool opens each file
// once and works from what it opened: the root file and the member's own
// stay as they were, and the game's files stay root's and the group's.
TEST_F(AdminAgainstAStudent, SwappingADataFileLeadsTheToolNowhere) {
  const fs::path sauvegarde = lieux_.path() / "sauvegarde";
  fs::create_directory(sauvegarde);
  poser(sauvegarde / "parcoursGolf.bin", un, 0, 0, 0644);
  poser(sauvegarde / "scores.bin", anne, 0, 0, 0644);
  const fs::path racine = lieux_.path() / "victimes" / "racine.conf";
  const ino_t inodeDesParcours = etat("parcoursGolf.bin").inode;
  for (const bool unLien : {true, false}) {
    const fs::path leurre = donnees_.path() / "leurre";
    fs::remove(leurre);
    if (unLien) {
      fs::create_symlink(racine, leurre);
      ASSERT_EQ(lchown(leurre.c_str(), membre_, groupe_), 0);
    } else {
      poser(leurre, "a moi\n", membre_, groupe_, 0666);
    }
    const Etat leurreAvant = etatDe(leurre);
    const std::vector<Etat> avant = victimes();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"restaure", sauvegarde.string()}, {"vide", "parcours"},
          {"retire", "parcours", "0"}}) {
      const std::string ligne = args[0] + (unLien ? ", a link" : ", a file of the member's");
      // The member's loop, in a process of the member's own.
      const pid_t echangeur = fork();
      ASSERT_GE(echangeur, 0);
      if (echangeur == 0) {
        if (setgroups(0, nullptr) != 0 || setresgid(groupe_, groupe_, groupe_) != 0 ||
            setresuid(membre_, membre_, membre_) != 0)
          _exit(1);
        const int d = open(donnees_.path().c_str(), O_PATH | O_DIRECTORY);
        for (;;) syscall(SYS_renameat2, d, "parcoursGolf.bin", d, "leurre", 2 /* RENAME_EXCHANGE */);
      }
      const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
      int tours = 0;
      while (std::chrono::steady_clock::now() < fin) {
        const transcript::Result r = outil(args, std::nullopt);
        EXPECT_NE(r.signal, SIGSEGV) << ligne;
        ++tours;
      }
      kill(echangeur, SIGKILL);
      waitpid(echangeur, nullptr, 0);
      EXPECT_GT(tours, 10) << ligne;
      EXPECT_EQ(victimes(), avant) << ligne;
      EXPECT_EQ(transcript::readFile(racine.string()), "racine\n") << ligne;
      // Whichever name each has now, the game's file is root's and the
      // group's with its mode, and the member's entry is as it was.
      for (const char* nom : {"parcoursGolf.bin", "leurre"}) {
        const Etat e = etatDe(donnees_.path() / nom);
        if (e.inode == inodeDesParcours) {
          EXPECT_EQ(e, (Etat{0, groupe_, 0664, inodeDesParcours})) << ligne;
        } else {
          EXPECT_EQ(e, leurreAvant) << ligne;
          if (!unLien) {
            EXPECT_EQ(octets(nom), "a moi\n") << ligne;
          }
        }
      }
    }
    // The names put back as the package laid them.
    if (etat("parcoursGolf.bin").inode != inodeDesParcours) {
      ASSERT_EQ(syscall(SYS_renameat2, AT_FDCWD, (donnees_.path() / "parcoursGolf.bin").c_str(),
                        AT_FDCWD, leurre.c_str(), 2),
                0);
    }
  }
}

// --- A rewrite that fails midway ---------------------------------------------------

// A member restores a save larger than a file-size limit lets the file
// grow: root's file gets its old bytes back, and only then is it said to be
// unchanged, with its owner, group and mode.  With the limit below even the
// old size, the bytes past it were never reached, and the file is unchanged.
TEST_F(AdminUsers, AFailedRewriteWritesTheOldBytesBack) {
  transcript::TempDir copies("admin-save", transcript::Reach::everyUser);
  installer(copies.path(), membre_, groupe_, 0755);
  const std::string copie = (copies.path() / "golf").string();
  fs::create_directory(copie);
  installer(copie, membre_, groupe_, 0755);
  for (const auto& [nom, octetsDeLaCopie] :
       {std::pair<std::string, std::string>{"parcoursGolf.bin", parcoursNumerotes(20)},
        {"scores.bin", anne}}) {
    const std::string chemin = copie + "/" + nom;
    FILE* f = std::fopen(chemin.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(octetsDeLaCopie.data(), 1, octetsDeLaCopie.size(), f);
    std::fclose(f);
    installer(chemin, membre_, groupe_, 0644);
  }
  const Etat avant = etat("parcoursGolf.bin");
  // The states kept before the rewrite (two files of 688 and 944 bytes) fit
  // in the first limit; the second stops the command at its state, before
  // any rewrite.
  const std::string refus = "fairway-admin : restauration depuis " + copie + " impossible : ";
  for (const auto& [limite, sortie, erreur] :
       {std::tuple<std::size_t, std::string, std::string>{
            3 * un.size(), "Le fichier ./parcoursGolf.bin n'est pas changé.\n",
            refus + "./parcoursGolf.bin : " + std::strerror(EFBIG) + "\n"},
        {un.size() / 2, "Rien n'est changé.\n",
         refus + "l'état d'avant ne peut être gardé : ./etats/000002.parcoursGolf.bin : " +
             std::strerror(EFBIG) + "\n"}}) {
    transcript::Run run{(bin_.path() / "fairway-admin-test").string()};
    run.args = {"restaure", copie};
    run.directory = donnees_.path();
    run.user = membre();
    run.fileSizeLimit = static_cast<long long>(limite);
    const transcript::Result r = transcript::run(run);
    EXPECT_EQ(r.out, sortie) << limite << transcript::describe(r);
    EXPECT_EQ(r.err, erreur) << limite;
    EXPECT_EQ(r.status, 1) << limite;
    EXPECT_EQ(octets("parcoursGolf.bin"), un + deux) << limite;
    EXPECT_EQ(etat("parcoursGolf.bin"), avant) << limite;
    EXPECT_EQ(octets("scores.bin"), anne + bob) << limite;
  }
}

// --- A stopped session -------------------------------------------------------------

// A session that takes lock `verrou` and is stopped once it holds it (one
// that lets SIGTERM pass by when `sourdeATerm`); its pid.
pid_t sessionArreteeQuiTient(const fs::path& verrou, bool sourdeATerm) {
  const pid_t session = fork();
  if (session < 0) return session;
  if (session == 0) {
    if (sourdeATerm) signal(SIGTERM, SIG_IGN);
    const int fd = open(verrou.c_str(), O_RDWR);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
    for (;;) pause();
  }
  // The lock taken before the session is stopped.
  for (int i = 0; i < 200; ++i) {
    const int essai = open(verrou.c_str(), O_RDWR);
    const bool pris = flock(essai, LOCK_EX | LOCK_NB) != 0;
    close(essai);
    if (pris) break;
    usleep(10000);
  }
  kill(session, SIGSTOP);
  int etat = 0;
  waitpid(session, &etat, WUNTRACED);
  return session;
}

// A session stopped while it holds the courses' lock: the listing says so
// and names what to type; debloque, for root only, resumes it, and, since
// it still holds the lock after the game's wait, ends it; the other file is
// free.
TEST_F(AdminUsers, AStoppedHolderIsToldAndEnded) {
  const pid_t session = sessionArreteeQuiTient(donnees_.path() / "parcoursGolf.bin.lock", false);
  ASSERT_GT(session, 0);
  int etatSession = 0;
  const std::string qui = detenteurDeTest(session);

  const transcript::Result liste = outil({"liste", "parcours"}, membre());
  EXPECT_NE(liste.out.find("Le fichier ./parcoursGolf.bin est occupe par une autre session" + qui +
                           " : il est lu sans l'attendre.\nCette session est arrêtée (suspendue)"),
            std::string::npos)
      << transcript::describe(liste);
  EXPECT_NE(liste.out.find("fairway-admin debloque"), std::string::npos);

  const transcript::Result refus = outil({"debloque"}, membre());
  EXPECT_EQ(refus.err, "fairway-admin : déblocage des fichiers du jeu impossible : réservé à root, "
                       "seul à pouvoir relancer ou terminer la session d'un autre joueur\n");
  EXPECT_EQ(refus.status, 1);

  const transcript::Result r = outil({"debloque"}, std::nullopt);
  EXPECT_EQ(r.out, "Fichier des parcours : tenu par une session arrêtée" + qui + ", relancée.\n" +
                       "Fichier des parcours : la session" + qui +
                       " le tenait encore après 300 ms, elle est terminée (SIGTERM) ; les tables "
                       "restent entières, seule la partie en cours de ce joueur est perdue.\n"
                       "Fichier des scores : aucune session ne le tient.\n")
      << transcript::describe(r);
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(waitpid(session, &etatSession, 0), session);
  EXPECT_TRUE(WIFSIGNALED(etatSession) && WTERMSIG(etatSession) == SIGTERM);
  EXPECT_EQ(octets("parcoursGolf.bin"), un + deux);
}

// A stopped session that lets SIGTERM pass by: debloque does not call it
// ended, it names the pid to end by force and fails.
TEST_F(AdminUsers, AHolderThatOutlivesSigtermIsNamedForKill) {
  const pid_t session = sessionArreteeQuiTient(donnees_.path() / "parcoursGolf.bin.lock", true);
  ASSERT_GT(session, 0);
  int etatSession = 0;
  const std::string qui = detenteurDeTest(session);

  const transcript::Result r = outil({"debloque"}, std::nullopt);
  EXPECT_EQ(r.out, "Fichier des parcours : tenu par une session arrêtée" + qui + ", relancée.\n" +
                       "Fichier des parcours : la session" + qui +
                       " le tenait encore après 300 ms et le tient toujours malgré SIGTERM : "
                       "terminez-la (kill -KILL " + std::to_string(session) +
                       "), puis retirez les enregistrements endommagés (fairway-admin retire "
                       "abimes).\n"
                       "Fichier des scores : aucune session ne le tient.\n")
      << transcript::describe(r);
  EXPECT_EQ(r.status, 1);
  kill(session, SIGKILL);
  ASSERT_EQ(waitpid(session, &etatSession, 0), session);
  EXPECT_EQ(octets("parcoursGolf.bin"), un + deux);
}

// The system names the process that took a lock, though it is gone and a
// child it made keeps the lock: debloque says it could end nothing, and
// the child goes on holding the lock.
TEST_F(AdminUsers, AHolderThatIsGoneIsNotSaidEnded) {
  int tube[2];
  ASSERT_EQ(pipe(tube), 0);
  const pid_t preneur = fork();
  ASSERT_GE(preneur, 0);
  if (preneur == 0) {
    const int verrou = open((donnees_.path() / "parcoursGolf.bin.lock").c_str(), O_RDWR);
    if (verrou < 0 || flock(verrou, LOCK_EX) != 0) _exit(1);
    const pid_t enfant = fork();
    if (enfant == 0) {
      for (;;) pause();
    }
    _exit(write(tube[1], &enfant, sizeof enfant) == sizeof enfant ? 0 : 1);
  }
  close(tube[1]);
  int etat = 0;
  ASSERT_EQ(waitpid(preneur, &etat, 0), preneur);
  ASSERT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
  pid_t enfant = 0;
  ASSERT_EQ(read(tube[0], &enfant, sizeof enfant), static_cast<ssize_t>(sizeof enfant));
  close(tube[0]);

  const transcript::Result r = outil({"debloque"}, std::nullopt);
  const std::string qui = " (processus " + std::to_string(preneur) + ")";
  EXPECT_EQ(r.out, "Fichier des scores : aucune session ne le tient.\n") << transcript::describe(r);
  EXPECT_EQ(r.err, "fairway-admin : déblocage des fichiers du jeu impossible : la session" + qui +
                       " qui tient ./parcoursGolf.bin n'a pu être terminée : " +
                       std::strerror(ESRCH) + "\n")
      << transcript::describe(r);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(kill(enfant, 0), 0);  // untouched, the lock still its
  kill(enfant, SIGKILL);
}

}  // namespace
