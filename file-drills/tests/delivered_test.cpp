// The delivered program on the directories the build prepared: the sample
// texts (or whatever the machine holds there) are found and read.
#include <fstream>
#include <sstream>
#include <string>

#include "filework_menu.h"
#include "transcript.h"

namespace {

std::string contenu(const std::string& chemin) {
  std::ifstream in(chemin, std::ios::binary);
  std::ostringstream octets;
  octets << in.rdbuf();
  return octets.str();
}

TEST(FileworkDelivered, EchoesTheClassText) {
  const std::string texte = contenu(CLASS_DIR "/fichierTexte1.txt");
  ASSERT_FALSE(texte.empty()) << "the build leaves a sample in " CLASS_DIR;
  // Only the bytes a to z count; those of accented letters do not.
  int lettres = 0;
  for (const char octet : texte) lettres += octet >= 'a' && octet <= 'z' ? 1 : 0;
  const auto r = transcript::run({"filework", {}, "1\n"});
  EXPECT_EQ(r.status, 0) << transcript::describe(r);
  EXPECT_EQ(r.out, menu + texte + "\n" + std::to_string(lettres) +
                       " caracteres minuscules non accentués dans ce fichier.\n");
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
