// The delivered program on the directories the build prepared: the sample
// texts (or whatever the machine holds there) are found and read.
#include <fstream>
#include <sstream>
#include <string>

#include "transcript.h"

namespace {

const std::string menu =
    "Quel exercice voulez-vous essayer ?\n"
    "1 - Print fichierTexte.txt et contage caracteres\n"
    "2 - Création d'adherents bas niveau\n"
    "3 - Création d'adherents haut niveau\n"
    "4 - Lecture txt voisin\n"
    "Votre choix : ";

std::string contenu(const std::string& chemin) {
  std::ifstream in(chemin, std::ios::binary);
  std::ostringstream octets;
  octets << in.rdbuf();
  return octets.str();
}

TEST(FileworkDelivered, EchoesTheClassText) {
  const std::string texte = contenu(CLASS_DIR "/fichierTexte1.txt");
  ASSERT_FALSE(texte.empty()) << "the build leaves a sample in " CLASS_DIR;
  const auto r = transcript::run({"filework", {}, "1\n"});
  EXPECT_EQ(r.status, 0) << transcript::describe(r);
  const std::string suite = " caracteres minuscules non accentués dans ce fichier.\n";
  ASSERT_EQ(r.out.substr(0, menu.size() + texte.size() + 1), menu + texte + "\n") << r.out;
  EXPECT_TRUE(r.out.ends_with(suite)) << r.out;
}

TEST(FileworkDelivered, ReadsTheNeighbourFile) {
  std::istringstream fichier(contenu(NEIGHBOUR_DIR "/personne.txt"));
  std::string nom;
  std::string prenom;
  int age = 0;
  ASSERT_TRUE(fichier >> nom >> prenom >> age) << "the build leaves a sample in " NEIGHBOUR_DIR;
  const auto r = transcript::run({"filework", {}, "4\n"});
  EXPECT_EQ(r.status, 0) << transcript::describe(r);
  EXPECT_EQ(r.out, menu + nom + "\n" + prenom + "\n" + std::to_string(age));
}

}  // namespace
