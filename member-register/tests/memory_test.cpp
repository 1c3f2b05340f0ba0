// Memory running short at every allocation of the export and of the import,
// one after the other: each failure is reported, leaves the files as they
// were (no temporary file beside them) and the register as it was.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "dialogue.h"
#include "failing_new.h"
#include "memberdesk/biblio.h"
#include "transcript.h"

namespace {

namespace fs = std::filesystem;
using namespace dialogue;

// A fresh working directory, entered for the test and removed after it.
class Atelier : public testing::Test {
 protected:
  void SetUp() override {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    ancien_ = fs::current_path();
    std::string modele = (fs::temp_directory_path() / "memberdesk-memoire-XXXXXX").string();
    ASSERT_NE(mkdtemp(modele.data()), nullptr);
    dossier_ = modele;
    fs::current_path(dossier_);
  }
  void TearDown() override {
    fs::current_path(ancien_);
    std::error_code ignore;
    fs::remove_all(dossier_, ignore);
  }

  static void ecrire(const std::string& nom, const std::string& octets) {
    std::ofstream(nom, std::ios::binary) << octets;
  }
  // Every file of the directory, but the test's own.
  static std::set<std::string> fichiers() {
    std::set<std::string> noms;
    for (const auto& entree : fs::directory_iterator("."))
      noms.insert(entree.path().filename().string());
    noms.erase("reponse");
    noms.erase("sortie");
    return noms;
  }

  // Runs `appel` with the answer `reponse` on standard input and what it
  // prints kept in `sortie`.
  template <typename Appel>
  static std::string dialoguer(const std::string& reponse, Appel appel) {
    ecrire("reponse", reponse);
    if (std::freopen("reponse", "r", stdin) == nullptr) std::abort();
    std::fflush(stdout);
    const int sortieDuTest = dup(1);
    const int fichier = open("sortie", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fichier, 1);
    close(fichier);
    appel();
    std::fflush(stdout);
    dup2(sortieDuTest, 1);
    close(sortieDuTest);
    return transcript::readFile("sortie");
  }

  fs::path ancien_;
  fs::path dossier_;
};

std::unique_ptr<typeAdherent> adherent(int carte, const char* nom, int activites) {
  auto fiche = std::make_unique<typeAdherent>();
  std::snprintf(fiche->nom, sizeof fiche->nom, "%s", nom);
  std::snprintf(fiche->prenom, sizeof fiche->prenom, "Zoé");
  fiche->dateDeNaissance = {1, 2, 2000};
  fiche->nbActivite = activites;
  for (int place = 0; place < nbActiviteMax; ++place) fiche->activite[place] = TENNIS;
  fiche->numCarte = carte;
  return fiche;
}

std::string cartesEtNoms(const tableAdherents& table) {
  std::string texte;
  for (int place = 0; place < table.taille(); ++place)
    texte += std::to_string(table[place].numCarte) + " " + table[place].nom + "\n";
  return texte;
}

const std::string ancienFichier = "ancien contenu\n";

TEST_F(Atelier, ExportAtEveryAllocationThatFails) {
  tableAdherents table;
  table.ajouter(adherent(1, "Un", 0));
  table.ajouter(adherent(2, "Deux", 5));
  table.ajouter(adherent(3, "Trois", 1));
  const std::string nouveauFichier = "1 Un Zoé 1 2 2000 0 \n"
                                     "2 Deux Zoé 1 2 2000 5 TENNIS TENNIS TENNIS TENNIS TENNIS \n"
                                     "3 Trois Zoé 1 2 2000 1 TENNIS \n";
  // The allocations after which the file layer left its new file behind.
  for (long echec = 0;; ++echec) {
    SCOPED_TRACE("allocation " + std::to_string(echec));
    ecrire("adh.txt", ancienFichier);
    bool exporte = false;
    const std::string sortie = dialoguer("adh\n", [&] {
      failingnew::arm(echec);
      exporte = sauvegardeAdherents(table, table.taille());
      failingnew::disarm();
    });
    std::set<std::string> restes = fichiers();
    EXPECT_EQ(restes.erase("adh.txt"), 1u);
    for (const std::string& reste : restes) {
      ADD_FAILURE() << "left behind: " << reste;
      fs::remove(reste);
    }
    if (!failingnew::failed()) {
      EXPECT_TRUE(exporte);
      EXPECT_EQ(transcript::readFile("adh.txt"), nouveauFichier);
      EXPECT_GT(echec, 0) << "the export allocates nothing";
      break;
    }
    EXPECT_FALSE(exporte);
    EXPECT_EQ(sortie, sauvegarde + memoireInsuffisante + exportAbandonne("adh.txt"));
    EXPECT_EQ(transcript::readFile("adh.txt"), ancienFichier);
    if (HasFailure()) break;
  }
}

TEST_F(Atelier, ImportAtEveryAllocationThatFails) {
  // The second member's card is held already: it is skipped.
  const std::string fichier = "7 Sept A 1 1 2000 0 \n1 Double B 1 1 2000 0 \n"
                              "8 Huit C 1 1 2000 2 TENNIS SQUASH \n9 Neuf D 1 1 2000 0 \n";
  for (long echec = 0;; ++echec) {
    SCOPED_TRACE("allocation " + std::to_string(echec));
    ecrire("adh.txt", fichier);
    tableAdherents table;
    table.ajouter(adherent(1, "Un", 0));
    table.ajouter(adherent(2, "Deux", 0));
    const std::string avant = cartesEtNoms(table);
    int compte = 0;
    bool complet = true;
    const std::string sortie = dialoguer("adh\n", [&] {
      failingnew::arm(echec);
      compte = chargerAdherents(table, table.taille(), complet);
      failingnew::disarm();
    });
    EXPECT_EQ(transcript::readFile("adh.txt"), fichier);
    if (!failingnew::failed()) {
      EXPECT_TRUE(complet);
      EXPECT_EQ(compte, 5);
      EXPECT_EQ(cartesEtNoms(table), avant + "7 Sept\n8 Huit\n9 Neuf\n");
      EXPECT_GT(echec, 0) << "the import allocates nothing";
      break;
    }
    EXPECT_FALSE(complet);
    EXPECT_EQ(compte, 2);
    EXPECT_EQ(cartesEtNoms(table), avant);
    // The counts of the members read come first, then the message.
    const std::string fin = memoireInsuffisante + importAbandonne;
    ASSERT_GE(sortie.size(), fin.size());
    EXPECT_EQ(sortie.substr(0, ouverture.size()), ouverture);
    EXPECT_EQ(sortie.substr(sortie.size() - fin.size()), fin);
    // Taking the card numbers of the file back must leave them free.
    table.ajouter(adherent(7, "Sept", 0));
    EXPECT_EQ(cartesEtNoms(table), avant + "7 Sept\n");
    if (HasFailure()) break;
  }
}

// What main does with memory running short in the entry: the member typed
// is dropped, the register is as it was and the card number still free.
TEST_F(Atelier, EntryAtEveryAllocationThatFails) {
  for (long echec = 0;; ++echec) {
    SCOPED_TRACE("allocation " + std::to_string(echec));
    tableAdherents table;
    table.ajouter(adherent(1, "Un", 0));
    table.ajouter(adherent(2, "Deux", 0));
    const std::string avant = cartesEtNoms(table);
    int compte = 2;
    bool manque = false;
    dialoguer("Neuf\nZoé\n1\n1\n2000\n9\n1\n5\n", [&] {
      failingnew::arm(echec);
      try {
        compte = ajouterUnAdherent(table, table.taille());
      } catch (const std::bad_alloc&) {
        manque = true;
      }
      failingnew::disarm();
    });
    EXPECT_EQ(manque, failingnew::failed());
    if (!failingnew::failed()) {
      EXPECT_EQ(compte, 3);
      EXPECT_EQ(cartesEtNoms(table), avant + "9 Neuf\n");
      break;
    }
    EXPECT_EQ(compte, 2);
    EXPECT_EQ(cartesEtNoms(table), avant);
    EXPECT_FALSE(table.carteDejaPrise(9));
    if (HasFailure()) break;
  }
}

}  // namespace
