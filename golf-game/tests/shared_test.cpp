// The data files of a shared install (fairway-shared-test: the files of the
// working directory as the package lays them out) and the locks of both
// kinds of install: the game makes no file there and follows no link, says
// which file is missing, gives up on a lock held too long, and holds none
// while it waits for the player.
#include <fcntl.h>
#include <sys/file.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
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
// A lock held elsewhere past the patience: who holds it (the test itself,
// unless another process is named), and the question.
const std::string question = "Attendre encore ? (O/N) ";
std::string occupe(const std::string& fichier, long pid = getpid()) {
  return "Le fichier ./" + fichier + " est occupe par une autre session" + detenteurDeTest(pid) +
         ".\n" + question;
}
// What a session that gives up says was not recorded.
const std::string parcoursPasCharges = "Les parcours ne sont pas charges : reessayez plus tard.\n";
const std::string scoresPasCharges = "Les scores ne sont pas charges : reessayez plus tard.\n";
std::string parcoursPasEnregistre(const std::string& nom) {
  return "Le parcours " + nom + " n'est pas enregistre : reessayez plus tard.\n";
}
std::string scorePasEnregistre(const std::string& joueur) {
  return "Le score de " + joueur + " n'est pas enregistre : reessayez plus tard.\n";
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

struct Attente {
  std::string nom;
  std::string verrou;     // the lock file held
  bool apresChargement;   // taken while the session waits at its menu
  std::string entree;
  std::string sortie;
};

void PrintTo(const Attente& cas, std::ostream* os) { *os << cas.nom; }

class LockHeldTooLong : public testing::TestWithParam<Attente> {};

// The session waits a moment for a lock held elsewhere, then says who holds
// it and asks whether to wait again: O waits again, and any other answer, or
// the end of input, gives up, says what was not recorded and ends, the files
// untouched.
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

const std::string tourAnne = tourSeul("Anne", "infernale\n", true);

INSTANTIATE_TEST_SUITE_P(
    Files, LockHeldTooLong,
    testing::Values(
        Attente{"course_file_at_the_start", "parcoursGolf.bin.lock", false, "Q\n",
                occupe("parcoursGolf.bin") + parcoursPasCharges},
        Attente{"score_file_at_the_start", "scores.bin.lock", false, "Q\n",
                occupe("scores.bin") + scoresPasCharges},
        Attente{"course_file_at_its_save", "parcoursGolf.bin.lock", true, creerNouveau,
                menu(true, true) + creation + occupe("parcoursGolf.bin") +
                    parcoursPasEnregistre("Nouveau")},
        Attente{"score_file_at_its_save", "scores.bin.lock", true, entreeSeul("Anne", 0) + "Q\n",
                tourAnne + occupe("scores.bin") + scorePasEnregistre("Anne")},
        Attente{"score_file_given_up_with_n", "scores.bin.lock", true,
                entreeSeul("Anne", 0) + "n\nJ\n",
                tourAnne + occupe("scores.bin") + scorePasEnregistre("Anne")},
        // The line end after the answer is no answer: the question is put again
        // after each wait, and the rest of an answer's line is dropped.
        Attente{"still_held_after_waiting_again", "scores.bin.lock", true,
                entreeSeul("Anne", 0) + "O\n\n  oui\nnon\n",
                tourAnne + occupe("scores.bin") + occupe("scores.bin") + occupe("scores.bin") +
                    scorePasEnregistre("Anne")},
        // Each "oui" waits once: the "ui" of the first is no answer to the
        // second question.
        Attente{"oui_twice_waits_twice", "scores.bin.lock", true,
                entreeSeul("Anne", 0) + "oui\noui\nnon\n",
                tourAnne + occupe("scores.bin") + occupe("scores.bin") + occupe("scores.bin") +
                    scorePasEnregistre("Anne")},
        Attente{"end_of_input_at_the_question_of_a_score", "scores.bin.lock", true,
                entreeSeul("Anne", 0),
                tourAnne + occupe("scores.bin") + "\n" + scorePasEnregistre("Anne")},
        Attente{"end_of_input_at_the_question_of_a_course", "parcoursGolf.bin.lock", true,
                "C\nNouveau\n0\n",
                menu(true, true) + creation + occupe("parcoursGolf.bin") + "\n" +
                    parcoursPasEnregistre("Nouveau")},
        Attente{"end_of_input_at_the_question_of_the_start", "scores.bin.lock", false, "",
                occupe("scores.bin") + "\n" + scoresPasCharges}),
    nomDuCas<Attente>);

// --- A round finished while another session holds the score file --------------

// Starts a session in `dossier` and waits until it has loaded both files.
std::unique_ptr<SessionPilotee> lancerEtCharger(const Dossier& dossier) {
  auto session =
      std::make_unique<SessionPilotee>(dossier, Session{"\n", {}, "1766300000123", partage});
  while (!session->aToutLu()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return session;
}

// What the test does while the player is asked: the holder lets go.
struct Detenteur {
  virtual ~Detenteur() = default;
  virtual long pid() const = 0;
  virtual void lacher() = 0;
};

// A second process holding the lock: the test itself.
struct TenuParLeTest : Detenteur {
  TenuParLeTest(const Dossier& dossier, const std::string& verrou) : tenu(std::in_place, dossier, verrou) {}
  long pid() const override { return getpid(); }
  void lacher() override { tenu.reset(); }
  std::optional<Tenu> tenu;
};

// Another player's session stopped (SIGSTOP) while it reads a score file
// under the lock.  It plays in a directory of its own, whose score file is
// long enough for a load to be caught under way and whose lock file is the
// player's own, hard-linked.
struct SessionArretee : Detenteur {
  SessionArretee(const Dossier& joueur, const std::string& verrou) {
    ailleurs.ecrire("parcoursGolf.bin", "");
    ailleurs.ecrire("parcoursGolf.bin.lock", "");
    std::string scores;
    for (int i = 0; i < 100000; ++i) scores += scoreDuo("Long", 0);
    ailleurs.ecrire("scores.bin", scores);
    const std::string lien = ailleurs.chemin(verrou);
    if (::link(joueur.chemin(verrou).c_str(), lien.c_str()) != 0) {
      ADD_FAILURE() << "cannot link " << lien;
      return;
    }
    // Its load holds the lock a short while: each try watches the kernel's
    // table of locks until it shows the session, stops the session and sees
    // that it still holds the lock.
    for (int essai = 0; essai < 50 && !session; ++essai) {
      auto s = std::make_unique<SessionPilotee>(ailleurs,
                                                Session{"\n", {}, "1766300000123", partage});
      while (!s->aToutLu()) {
        if (detenteurDuVerrou(lien) != s->pid()) continue;
        s->arreter();
        if (detenteurDuVerrou(lien) == s->pid()) {
          session = std::move(s);
        } else {
          s->reprendre();
        }
        break;
      }
    }
    if (!session) ADD_FAILURE() << "no session could be stopped holding the lock";
  }
  long pid() const override { return session ? session->pid() : 0; }
  void lacher() override {
    if (!session) return;
    session->reprendre();
    // It goes on with its load, lets the lock go and reads its menu's answer.
    while (!session->aToutLu()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const Fin fin = session->finir();
    EXPECT_TRUE(finitAvec(fin, 0)) << decrire(fin);
  }
  Dossier ailleurs;
  std::unique_ptr<SessionPilotee> session;
};

struct Partie {
  std::string nom;
  bool sessionArretee;  // the holder: a stopped session, or a second process
  std::string verrou;
  std::string entree;   // what the player types before the question
  std::string avant;    // what the session prints up to the question
  std::string apres;    // after the answer O, once the holder let go
  std::string parcoursApres;
  std::string scoresApres;
  std::string relecture;  // a later session's input, and what it shows
  std::string relu;
  std::string reponse = "O\n";  // the answer's line, after which Q quits
};

void PrintTo(const Partie& cas, std::ostream* os) { *os << cas.nom; }

class HeldUntilTheAnswer : public testing::TestWithParam<Partie> {};

// What the player typed or played stays in memory while the game asks, the
// lock is not the session's meanwhile, and once the holder has let go the
// answer O records it.
TEST_P(HeldUntilTheAnswer, RecordsWhatWasPlayedOnceTheHolderLetsGo) {
  const Partie& cas = GetParam();
  Dossier dossier;
  const transcript::Files avant = installes(duo, scoreDuo("Old", 0));
  for (const auto& [nom, octets] : avant) dossier.ecrire(nom, octets);
  const auto joueur = lancerEtCharger(dossier);
  std::unique_ptr<Detenteur> detenteur;
  if (cas.sessionArretee) {
    detenteur = std::make_unique<SessionArretee>(dossier, cas.verrou);
  } else {
    detenteur = std::make_unique<TenuParLeTest>(dossier, cas.verrou);
  }
  ASSERT_NE(detenteur->pid(), 0);
  joueur->ecrire(cas.entree);
  ASSERT_TRUE(joueur->attendre(question)) << joueur->sortie();
  for (const auto& [nom, octets] : avant) EXPECT_EQ(dossier.lire(nom), octets) << nom;
  // While it asks, the session holds neither lock.
  EXPECT_NE(detenteurDuVerrou(dossier.chemin("parcoursGolf.bin.lock")), joueur->pid());
  EXPECT_NE(detenteurDuVerrou(dossier.chemin("scores.bin.lock")), joueur->pid());
  const std::string fichier = cas.verrou.substr(0, cas.verrou.size() - 5);
  EXPECT_EQ(joueur->sortie(), cas.avant + occupe(fichier, detenteur->pid()));
  detenteur->lacher();
  joueur->ecrire(cas.reponse + "Q\n");
  const Fin fin = joueur->finir();
  EXPECT_EQ(fin.sortie, cas.avant + occupe(fichier, detenteur->pid()) + cas.apres)
      << decrire(fin);
  EXPECT_TRUE(finitAvec(fin, 0)) << decrire(fin);
  EXPECT_EQ(dossier.lire("parcoursGolf.bin"), cas.parcoursApres);
  EXPECT_EQ(dossier.lire("scores.bin"), cas.scoresApres);

  const Fin relecture = jouer(dossier, {cas.relecture, {}, "1766300000123", partage});
  EXPECT_EQ(relecture.sortie, cas.relu) << decrire(relecture);
  EXPECT_TRUE(finitAvec(relecture, 0)) << decrire(relecture);
}

const std::string carteOld = carte("Old", "Duo", "infernale\n", {3, 4}, {1, 2});
const std::string carteAnne = carte("Anne", "Duo", "infernale\n", {3, 4}, {1, 2});

std::vector<Partie> parties() {
  std::vector<Partie> cas;
  for (const bool arretee : {false, true}) {
    const std::string qui = arretee ? "stopped_session" : "second_process";
    cas.push_back({"round_while_a_" + qui + "_holds_the_scores", arretee, "scores.bin.lock",
                   entreeSeul("Anne", 0), tourAnne, menu(true, true), duo,
                   scoreDuo("Old", 0) + scoreDuo("Anne", 0), "Z\nG\nQ\n",
                   menu(true, true) + classementQuestion + carteOld + carteAnne +
                       menu(true, true)});
  }
  // One answer a line: "oui" waits once, and nothing of its "ui" reaches the
  // menu (where each letter would show the menu again).
  cas.push_back({"answer_oui_waits_once_and_its_rest_is_dropped", false, "scores.bin.lock",
                 entreeSeul("Anne", 0), tourAnne, menu(true, true), duo,
                 scoreDuo("Old", 0) + scoreDuo("Anne", 0), "Z\nG\nQ\n",
                 menu(true, true) + classementQuestion + carteOld + carteAnne + menu(true, true),
                 "oui\n"});
  cas.push_back({"course_while_a_second_process_holds_the_courses", false,
                 "parcoursGolf.bin.lock", creerNouveau.substr(0, creerNouveau.size() - 2),
                 menu(true, true) + creation, menu(true, true), duo + nouveau,
                 scoreDuo("Old", 0), "V\n1\nQ\n",
                 menu(true, true) + "0 - Duo\n1 - Nouveau\n" +
                     "Numero du parcours a afficher :" +
                     "\nnom du parcours Nouveau\nnombre de trous 0\n" + menu(true, true)});
  return cas;
}

INSTANTIATE_TEST_SUITE_P(Files, HeldUntilTheAnswer, testing::ValuesIn(parties()),
                         nomDuCas<Partie>);

// A holder whose user has no entry of its own is named by its number: as
// root, a child process with such a uid holds the lock.
TEST(LockHeldTooLong, ByAUserWithoutANameShowsItsNumber) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to hold the lock as a user without a name";
  uid_t sansNom = 47000;
  while (getpwuid(sansNom) != nullptr) ++sansNom;
  Dossier dossier;
  for (const auto& [nom, octets] : installes(duo)) dossier.ecrire(nom, octets);
  int tube[2];
  ASSERT_EQ(pipe2(tube, O_CLOEXEC), 0);
  const int fd = ::open(dossier.chemin("scores.bin.lock").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const pid_t enfant = fork();
  ASSERT_GE(enfant, 0);
  if (enfant == 0) {
    // Holds the lock until the test closes its end of the pipe.
    close(tube[1]);
    char octet = 0;
    if (setresuid(sansNom, sansNom, sansNom) != 0 || flock(fd, LOCK_EX) != 0) _exit(1);
    while (read(tube[0], &octet, 1) > 0) {
    }
    _exit(0);
  }
  ::close(fd);
  ::close(tube[0]);
  while (detenteurDuVerrou(dossier.chemin("scores.bin.lock")) != enfant) {
    int etat = 0;
    ASSERT_EQ(waitpid(enfant, &etat, WNOHANG), 0) << "the holder ended";
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const Fin fin = jouer(dossier, {"N\n", {}, "1766300000123", partage});
  ::close(tube[1]);
  int etat = 0;
  waitpid(enfant, &etat, 0);
  EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0) << "the holder failed: " << etat;
  EXPECT_EQ(fin.sortie, "Le fichier ./scores.bin est occupe par une autre session (utilisateur " +
                            std::to_string(sansNom) + ", processus " + std::to_string(enfant) +
                            ").\n" + question + scoresPasCharges)
      << decrire(fin);
  EXPECT_TRUE(finitAvec(fin, 11)) << decrire(fin);
}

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

// --- Data files that are no regular files -----------------------------------------

struct PasOrdinaire {
  std::string nom;
  std::string programme;
  std::string fichier;   // replaced by a named pipe, or by a link to a device
  bool peripherique;     // a link to /dev/null instead of a pipe
  bool apresChargement;  // put there while the session waits at its menu
  std::string sortie;
};

void PrintTo(const PasOrdinaire& cas, std::ostream* os) { *os << cas.nom; }

class NotARegularFile : public testing::TestWithParam<PasOrdinaire> {};

std::string pasOrdinaire(const std::string& fichier) {
  return "Le fichier ./" + fichier + " n'est pas un fichier ordinaire : le jeu ne s'en sert pas.\n";
}

// A pipe or a device in place of a data file or a lock file is named, and
// the game ends with EINVAL, at once: it never waits on the pipe.
TEST_P(NotARegularFile, IsNamedAndLeftAlone) {
  const PasOrdinaire& cas = GetParam();
  Dossier dossier;
  for (const auto& [nom, octets] : installes(un)) dossier.ecrire(nom, octets);
  const auto changer = [&] {
    std::filesystem::remove(dossier.chemin(cas.fichier));
    if (cas.peripherique) {
      dossier.lier(cas.fichier, "/dev/null");
    } else {
      ASSERT_EQ(mkfifo(dossier.chemin(cas.fichier).c_str(), 0664), 0);
    }
  };
  if (!cas.apresChargement) changer();
  const Fin fin = jouer(dossier, {creerNouveau, {}, "1766300000123", cas.programme},
                        cas.apresChargement ? std::function<void()>(changer) : nullptr);
  EXPECT_EQ(fin.sortie, cas.sortie) << decrire(fin);
  EXPECT_TRUE(finitAvec(fin, 22)) << decrire(fin);  // EINVAL
  if (cas.fichier != "parcoursGolf.bin") {
    EXPECT_EQ(dossier.lire("parcoursGolf.bin"), un);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, NotARegularFile,
    testing::Values(
        PasOrdinaire{"course_file_pipe", "fairway-test", "parcoursGolf.bin", false, false,
                     pasOrdinaire("parcoursGolf.bin")},
        PasOrdinaire{"score_file_pipe", "fairway-test", "scores.bin", false, false,
                     pasOrdinaire("scores.bin")},
        PasOrdinaire{"score_file_link_to_a_device", "fairway-test", "scores.bin", true, false,
                     pasOrdinaire("scores.bin")},
        PasOrdinaire{"course_file_pipe_put_at_the_menu", "fairway-test", "parcoursGolf.bin",
                     false, true, menu(true, false) + creation + pasOrdinaire("parcoursGolf.bin")},
        PasOrdinaire{"shared_score_file_pipe", partage, "scores.bin", false, false,
                     pasOrdinaire("scores.bin")},
        PasOrdinaire{"shared_course_lock_pipe", partage, "parcoursGolf.bin.lock", false, false,
                     pasOrdinaire("parcoursGolf.bin.lock")},
        PasOrdinaire{"shared_course_file_pipe_put_at_the_menu", partage, "parcoursGolf.bin",
                     false, true, menu(true, false) + creation + pasOrdinaire("parcoursGolf.bin")}),
    nomDuCas<PasOrdinaire>);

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
