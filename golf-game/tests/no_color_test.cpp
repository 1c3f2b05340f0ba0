// NO_COLOR, set and not empty: the game prints none of its colour sequences,
// and every other byte as it does in colour.  Each row is run twice, in
// colour and with NO_COLOR=1; the second run's output must be the first's
// with the four colour sequences taken out.  An empty NO_COLOR changes
// nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "golf_files.h"
#include "transcript.h"

namespace {

using namespace golf;

struct Partie {
  std::string name;
  std::string input;
  transcript::Files files;
  std::string horloge = "1766300000123";
};

void PrintTo(const Partie& p, std::ostream* os) { *os << p.name; }

transcript::Files fichiers(const std::string& courses, const std::string& scores) {
  return {{"parcoursGolf.bin", courses}, {"scores.bin", scores}};
}

// Holes played in one stroke at par 5 down to 1, then to their limits at par
// 1, then in one stroke at par 6: every result line, yellow, plain and red.
const std::string resultats = parcours(
    "Essai", {{0.5f, 5, 3}, {0.5f, 4, 3}, {0.5f, 3, 3}, {0.5f, 2, 3}, {0.5f, 1, 3}, {100, 1, 2},
              {100, 1, 3}, {100, 1, 4}, {0.5f, 6, 3}});

const std::vector<Partie> parties = {
    {"every_result_line_and_its_card", "J\n0\nAnne\n0\nx\nx\nx\nx\nx\nx x\nx x x\nx x x x\nx\nQ\n",
     fichiers(resultats, "")},
    // The driver passes the hole (the red overshoot line), the limit
    // abandons it (the red abandon line).
    {"overshoot_and_abandon", "J\n0\nAnne\n5\nD\nx\nQ\n",
     fichiers(parcours("Essai", {{100, 3, 2}}), "")},
    {"two_players", "D\n0\nAnne\n0\nBob\n3\nx\nx\nx\nx\nx\nx\nQ\n", fichiers(duo, "")},
    {"ranking_of_every_card", "Z\nG\nQ\n",
     fichiers(duo, scoreDuo("Anne", 0) + score("Bob", 7, duo, {5, 4}) + scoreDuo("Zoe", 2))},
};

transcript::Result jouer(const Partie& p, const std::map<std::string, std::string>& env) {
  transcript::Run run{.program = "fairway-test", .input = p.input, .files = p.files, .env = env};
  run.env["FAKE_CLOCK_MS"] = p.horloge;
  return transcript::run(run);
}

class NoColor : public testing::TestWithParam<Partie> {};

}  // namespace

TEST_P(NoColor, PrintsTheSameBytesLessTheColours) {
  const Partie& p = GetParam();
  const transcript::Result enCouleur = jouer(p, {});
  ASSERT_EQ(enCouleur.status, 0) << transcript::describe(enCouleur);
  // The row shows colours at all, and only those that the game sets.
  ASSERT_NE(enCouleur.out.find(blanc), std::string::npos) << enCouleur.out;
  ASSERT_NE(sansCouleurs(enCouleur.out), enCouleur.out);

  const transcript::Result sans = jouer(p, {{"NO_COLOR", "1"}});
  EXPECT_EQ(sans.status, 0) << transcript::describe(sans);
  EXPECT_EQ(sans.out, sansCouleurs(enCouleur.out));
  EXPECT_EQ(sans.out.find('\033'), std::string::npos) << sans.out;
  EXPECT_EQ(sans.files, enCouleur.files);

  const transcript::Result vide = jouer(p, {{"NO_COLOR", ""}});
  EXPECT_EQ(vide.out, enCouleur.out);
  EXPECT_EQ(vide.files, enCouleur.files);
}

INSTANTIATE_TEST_SUITE_P(Rounds, NoColor, testing::ValuesIn(parties),
                         [](const testing::TestParamInfo<Partie>& rangee) {
                           return rangee.param.name;
                         });
