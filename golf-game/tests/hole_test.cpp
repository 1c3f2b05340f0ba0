// Hole play, through one-player rounds on a course made for each case.
#include <cmath>
#include <string>
#include <vector>

#include "golf_files.h"
#include "transcript.h"

namespace {

using namespace golf;

const std::string debutPartie = "votre nom :difficulte [0-infernale .. 5-tres facile]parcour Essai\n";

std::vector<int> parsDe(const std::vector<Trou>& trous) {
  std::vector<int> pars;
  for (const Trou& t : trous) pars.push_back(t.par);
  return pars;
}

// Anne plays course "Essai" at difficulty `difficulte`, typing `coups`; `jeu`
// is what each hole prints after its hole line.  The score is saved.
transcript::Case partie(const std::string& nom, const std::vector<Trou>& trous, int difficulte,
                        const std::string& libelle, const std::string& coups,
                        const std::vector<std::string>& jeu, const std::vector<int>& points,
                        const std::string& horloge = "1766300000123") {
  const std::string course = parcours("Essai", trous);
  std::string out = menu(true, false) + "0 - Essai\n" + jouerQuestion + debutPartie;
  for (std::size_t k = 0; k < trous.size(); ++k)
    out += ligneTrou(static_cast<int>(k + 1), texte2(trous[k].distance), trous[k].par,
                     trous[k].nbMaxCoups) +
           jeu[k];
  out += carte("Anne", "Essai", libelle, parsDe(trous), points) + menu(true, true);
  transcript::Case c;
  c.name = nom;
  c.input = "J\n0\nAnne\n" + std::to_string(difficulte) + "\n" + coups + "Q\n";
  c.out = out;
  c.files = {{"parcoursGolf.bin", course}, {"scores.bin", ""}};
  c.expectFiles = {{"scores.bin", score("Anne", difficulte, course, points)}};
  c.env = {{"FAKE_CLOCK_MS", horloge}};
  return c;
}

std::string rougeLigne(const std::string& texte) { return rouge + texte + blanc + "\n"; }
std::string jauneLigne(const std::string& texte) { return jaune + texte + blanc + "\n"; }

// The results of holes played in one stroke at par 5 down to par 1, then in
// 2, 3 and 4 strokes at par 1, then in one stroke at par 6.
transcript::Case resultats() {
  const std::vector<Trou> trous = {{0.5f, 5, 3}, {0.5f, 4, 3}, {0.5f, 3, 3},
                                   {0.5f, 2, 3}, {0.5f, 1, 3}, {100, 1, 2},
                                   {100, 1, 3},  {100, 1, 4},  {0.5f, 6, 3}};
  const std::vector<std::string> jeu = {
      coup(1) + finTrou(jaune + " CONDOR !!!! -4\n" + blanc),
      coup(1) + finTrou(jaune + " ALBATROS!!! -3\n" + blanc),
      coup(1) + finTrou(jauneLigne("EAGLE!! -2")),
      coup(1) + finTrou(jauneLigne("BIRDIE! -1")),
      coup(1) + finTrou("PAR 0\n"),
      coupsJusquALaLimite(2, "100.0") + finTrou(rougeLigne("BOGEY +1")),
      coupsJusquALaLimite(3, "100.0") + finTrou(rougeLigne("DOUBLE_BOGEY +2")),
      coupsJusquALaLimite(4, "100.0") + finTrou(rougeLigne("TRIPLE_BOGEY +3")),
      coup(1) + finTrou(rougeLigne("+-5")),
  };
  return partie("results_from_condor_to_plus_minus_5", trous, 0, "infernale\n",
                "x\nx\nx\nx\nx\nx x\nx x x\nx x x x\nx\n", jeu, {1, 1, 1, 1, 1, 2, 3, 4, 1});
}

const std::uint64_t horloge = 1766300000123;  // well past 2^32 milliseconds

// A putter stroke drawn at some instant from `depuis` on, with the distance of
// a hole that this stroke leaves at `ecart` metres (negative: past the hole),
// exactly in single precision.
struct CoupExact {
  std::uint64_t instant;
  float distance;
};
CoupExact coupExact(std::uint64_t depuis, float ecart) {
  for (std::uint64_t t = depuis;; ++t) {
    const float longueur = longueurCoup(t, 1, 30);
    const float distance = longueur + ecart;
    if (distance > 0 && distance - longueur == ecart) return {t, distance};
  }
}

std::vector<transcript::Case> avecHorloge() {
  std::vector<transcript::Case> cases;
  {
    // d plays the driver; r, i, v, e and r are strokes that do not move the ball.
    const float reste1 = 1000.0f - longueurCoup(horloge, 190, 210);
    std::string jeu;
    for (int n = 1; n <= 5; ++n) jeu += coup(n) + reste(texte1(reste1));
    jeu += coup(6) + abandon + finTrou(rougeLigne("BOGEY +1"));
    cases.push_back(partie("word_typed_plays_one_stroke_per_letter", {{1000, 5, 6}}, 0,
                           "infernale\n", "driver\n", {jeu}, {6}));
  }
  {
    // Past the hole by more than the tolerance: the distance back is shown.
    float dist = 100.0f - longueurCoup(horloge, 190, 210);
    dist = -dist;
    const std::string jeu = coup(1) + depasse + reste(texte1(dist)) + coup(2) + abandon +
                            finTrou(jauneLigne("BIRDIE! -1"));
    cases.push_back(
        partie("overshoot_shows_the_distance_back", {{100, 3, 2}}, 5, "tres facile\n",
               "D\nx\n", {jeu}, {2}));
  }
  {
    // Each stroke seeds anew from the clock.
    const float apres1 = 400.0f - longueurCoup(horloge, 30, 150);
    const float apres2 = apres1 - longueurCoup(horloge + 1, 150, 190);
    const std::string jeu = coup(1) + reste(texte1(apres1)) + coup(2) +
                            reste(texte1(apres2)) + coup(3) + abandon +
                            finTrou(jauneLigne("BIRDIE! -1"));
    cases.push_back(partie("each_stroke_reads_the_clock", {{400, 4, 3}}, 2, "difficile\n",
                           "f\nB\nx\n", {jeu}, {3},
                           std::to_string(horloge) + "," + std::to_string(horloge + 1)));
  }
  {
    // Tolerance 4 metres at difficulty 1: a ball left exactly 4 metres short
    // is holed, one left a hair further is not.
    const CoupExact court = coupExact(horloge, 4.0f);
    cases.push_back(partie("left_exactly_at_the_tolerance_is_holed", {{court.distance, 3, 5}}, 1,
                           "tres difficile\n", "p\n",
                           {coup(1) + finTrou(jauneLigne("EAGLE!! -2"))}, {1},
                           std::to_string(court.instant)));
    const float plusLoin = std::nextafter(court.distance, 1000.0f);
    const float resteLoin = plusLoin - longueurCoup(court.instant, 1, 30);
    cases.push_back(partie("left_beyond_the_tolerance_is_not_holed", {{plusLoin, 3, 2}}, 1,
                           "tres difficile\n", "p\nx\n",
                           {coup(1) + reste(texte1(resteLoin)) + coup(2) + abandon +
                            finTrou(jauneLigne("BIRDIE! -1"))},
                           {2}, std::to_string(court.instant)));
    // Past the hole by exactly the tolerance: holed, with no overshoot line.
    const CoupExact long_ = coupExact(horloge, -4.0f);
    cases.push_back(partie("past_by_exactly_the_tolerance_is_holed", {{long_.distance, 4, 5}}, 1,
                           "tres difficile\n", "P\n",
                           {coup(1) + finTrou(jaune + " ALBATROS!!! -3\n" + blanc)}, {1},
                           std::to_string(long_.instant)));
  }
  return cases;
}

const std::string fichierSansLimite = parcours("Essai", {{100, 4, 0}});

}  // namespace

TRANSCRIPT_TABLE(HolePlay, "fairway-test", {
    partie("short_hole_is_holed_by_any_letter", {{0.5f, 1, 3}}, 0, "infernale\n", "x\n",
           {coup(1) + finTrou("PAR 0\n")}, {1}),
    // The limit ends the hole; a ball holed on the last stroke gets no abandon line.
    partie("stroke_limit_abandons_the_hole", {{100, 4, 8}}, 0, "infernale\n",
           "x\nx\nx\nx\nx\nx\nx\nx\n",
           {coupsJusquALaLimite(8, "100.0") + finTrou(rougeLigne("+4"))}, {8}),
    partie("holed_on_the_last_allowed_stroke", {{0.5f, 3, 1}}, 0, "infernale\n", "x\n",
           {coup(1) + finTrou(jauneLigne("EAGLE!! -2"))}, {1}),
    // Difficulty -1 is a tolerance of -2 metres: never holed, and no label.
    partie("negative_tolerance_never_holes", {{0.5f, 2, 2}}, -1, "", "x\nx\n",
           {coup(1) + reste("0.5") + coup(2) + abandon + finTrou("PAR 0\n")}, {2}),
    // Difficulty 7 is a tolerance of 7 x 3 + 1 = 22 metres, and no label.
    partie("difficulty_7_holes_within_22_metres", {{22, 3, 2}}, 7, "", "x\n",
           {coup(1) + finTrou(jauneLigne("EAGLE!! -2"))}, {1}),
    partie("difficulty_7_does_not_hole_beyond_22_metres", {{22.5f, 3, 1}}, 7, "", "x\n",
           {coup(1) + abandon + finTrou(jauneLigne("EAGLE!! -2"))}, {1}),
    resultats(),
    // A hole with no stroke limit goes on until the input ends; nothing is saved.
    {.name = "no_limit_goes_on_until_the_input_ends",
     .input = "J\n0\nAnne\n0\nx\nD\nx\n",
     .out = menu(true, false) + "0 - Essai\n" + jouerQuestion + debutPartie +
            ligneTrou(1, "100.00", 4, 0) + coup(1) + reste("100.0") + coup(2) + depasse +
            reste(texte1(-(100.0f - longueurCoup(horloge, 190, 210)))) + coup(3) +
            reste(texte1(-(100.0f - longueurCoup(horloge, 190, 210)))) + coup(4),
     .files = {{"parcoursGolf.bin", fichierSansLimite}, {"scores.bin", ""}},
     .expectFiles = {{"scores.bin", ""}},
     .env = {{"FAKE_CLOCK_MS", std::to_string(horloge)}}},
});

TRANSCRIPT_TABLE(HolePlayWithTheClock, "fairway-test", (avecHorloge()));
