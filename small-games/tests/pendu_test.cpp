// The Pendu routines, called through the test-only hangman driver.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gallows_stages.h"
#include "transcript.h"

namespace {

// The question and its two choices run on without a line break, and none follows them:
// afficherMenu leaves its line open, so the single break after it, or after "Erreur", in the
// expected texts comes from the driver.
const std::string menu = "Voulez-vous jouer ?1 - Oui2 - Non";
const std::string pasUnNombre = "Saisie incorrecte : un nombre est attendu.\n";

// A seed from which the C library's generator draws one of its 64 largest
// values, which the single-precision scaling carries up to the bound itself.
constexpr std::uint32_t largestAt = 22100322;

// The environment entry that sets the driver's clock: readings in milliseconds, separated by
// commas when there are several, which successive draws take in order.
std::map<std::string, std::string> clockAt(const std::string& instants) {
  return {{"FAKE_CLOCK_MS", instants}};
}

// Stages are numbered from 1, like the driver's nroErreur, while the table starts at 0. The number
// is not checked, so callers must stay within the stages the table holds; 13 is the highest asked
// for here.
const std::string& stage(int n) { return gallowsStage[n - 1]; }

// The driver's game: the word so far, the letters proposed, the letter prompt.
std::string ask(const std::string& word, const std::string& letters) {
  // `letters` is what was proposed before this turn, repeats included. The prompt ends without a
  // line break and the answer read from the input is not echoed, so whatever the driver prints
  // next follows "Lettre : " directly.
  return "Mot : " + word + "\nLettres proposées : " + letters + "\nLettre : ";
}

// The whole transcript of a lost game on "abc": none of the twelve letters is in the word, so the
// hidden word never changes and each turn moves the gallows one stage on, until stage 13 ends the
// driver's loop.
std::string twelveMisses() {
  std::string text = menu + "\n" + stage(1);
  const std::string letters = "defghijklmno";
  // Each turn shows the letters of the earlier turns only: miss 1 lists none and leads to stage 2,
  // miss 12 lists "defghijklmn" and leads to stage 13.
  for (int miss = 1; miss <= 12; ++miss)
    text += ask("___", letters.substr(0, static_cast<std::size_t>(miss - 1))) + stage(miss + 1);
  return text + "Perdu ! Le mot était abc.\n" + menu + "\n";
}

// What aleatoire draws at `ms`, from the generator and the single-precision
// scaling; the rare draws that reach the bound give the last value.
unsigned drawnAt(std::uint64_t ms, unsigned maxAlea) {
  // The cast keeps the low 32 bits of the time, so 4294967296999, which is 1000 times 2^32 plus
  // 999, seeds like 999.
  std::srand(static_cast<unsigned>(ms));
  // A float keeps 24 significant bits, so a draw of 2147483584 or more rounds up to 2147483648,
  // and the scaling then gives the bound itself.
  const float a = static_cast<float>(std::rand());
  // The product and the quotient must stay in single precision to round as the expected draws do;
  // only the result is widened, so that the comparison with a bound such as 4294967295 is exact.
  const double b = static_cast<double>(static_cast<float>(maxAlea) * a / 2147483648.0f);
  // Without this, bound 0 would satisfy b >= maxAlea, and maxAlea - 1 would wrap to 4294967295.
  if (maxAlea == 0) return 0;
  return b >= maxAlea ? maxAlea - 1 : static_cast<unsigned>(b);
}

}  // namespace

TRANSCRIPT_TABLE(PenduMenu, "pendu_driver", {
    {"yes", {"menu"}, "1\n", menu + "\n=1\n"},
    {"no_without_message", {"menu"}, "2\n", menu + "\n=-2\n"},
    {"other_answer_negated", {"menu"}, "7\n", menu + "Erreur\n=-7\n"},
    {"zero", {"menu"}, "0\n", menu + "Erreur\n=0\n"},
    {"negative_answer", {"menu"}, "-5\n", menu + "Erreur\n=5\n"},
    {"lowest_int_is_its_own_negation", {"menu"}, "-2147483648\n", menu + "Erreur\n=-2147483648\n"},
    // Text is no answer: it is told, its line dropped, and the question comes again.
    {"text_asks_again", {"menu"}, "oui 2\n1\n", menu + pasUnNombre + menu + "\n=1\n"},
    {"end_of_input_after_text", {"menu"}, "oui\n", menu + pasUnNombre + menu + "Erreur\n=0\n"},
    {"end_of_input_is_an_error_answer", {"menu"}, "", menu + "Erreur\n=0\n"},
});

// The driver reduces a comparison to its sign, so these rows do not depend on the size of the
// difference. For initialiser, the dashes laid under the text show where the end was put: "abc"
// ended at 5 prints two of them, and a length of -1 leaves all 46. The draws for bounds 0 and 1
// need no set clock, since every seed gives 0.
TRANSCRIPT_TABLE(PenduRoutines, "pendu_driver", {
    {"same_words", {"compare", "chat", "chat"}, "", "=0\n"},
    {"first_word_sorts_first", {"compare", "chat", "chien"}, "", "=-1\n"},
    {"first_word_sorts_last", {"compare", "chien", "chat"}, "", "=1\n"},
    {"case_counts", {"compare", "Chat", "chat"}, "", "=-1\n"},
    {"prefix_sorts_first", {"compare", "cha", "chat"}, "", "=-1\n"},
    {"empty_words", {"compare", "", ""}, "", "=0\n"},
    {"same_accented_words", {"compare", "été", "été"}, "", "=0\n"},
    {"accent_counts", {"compare", "été", "ete"}, "", "=1\n"},
    // É (C3 89) sorts before é (C3 A9).
    {"accented_capital_counts", {"compare", "Été", "été"}, "", "=-1\n"},

    {"letter_check_is_always_one", {"proposee", "abc", "3", "a"}, "", "=1\n"},
    {"letter_check_ignores_the_letter", {"proposee", "abc", "3", "z"}, "", "=1\n"},
    {"letter_check_with_no_letters", {"proposee", "", "0", "a"}, "", "=1\n"},

    {"word_cut_short", {"initialiser", "abcdef", "3"}, "", "[abc]\n"},
    {"word_made_empty", {"initialiser", "abcdef", "0"}, "", "[]\n"},
    {"word_ended_beyond_its_letters", {"initialiser", "abc", "5"}, "", "[abc--]\n"},
    {"negative_length_changes_nothing", {"initialiser", "abc", "-1"}, "", "[abc" + std::string(46, '-') + "]\n"},
    // Lengths count characters: é is one, of two bytes.
    {"accented_word_cut_short", {"initialiser", "éléphant", "3"}, "", "[élé]\n"},
    {"accented_word_ended_beyond_its_letters", {"initialiser", "éà", "4"}, "", "[éà--]\n"},
    {"characters_of_three_and_four_bytes_kept_whole", {"initialiser", "€\xF0\x9F\x98\x80x", "2"}, "",
     "[€\xF0\x9F\x98\x80]\n"},

    {"first_letters", {"lettres", "abc", "2"}, "", "ab"},
    {"all_letters", {"lettres", "abc", "3"}, "", "abc"},
    {"no_letter", {"lettres", "abc", "0"}, "", ""},
    {"negative_count_prints_nothing", {"lettres", "abc", "-1"}, "", ""},
    {"first_accented_letters", {"lettres", "éléphant", "3"}, "", "élé"},
    {"all_accented_letters", {"lettres", "çà", "2"}, "", "çà"},
    {"letters_of_three_and_four_bytes", {"lettres", "€\xF0\x9F\x98\x80x", "2"}, "", "€\xF0\x9F\x98\x80"},

    {"empty_scene", {"pendu", "1"}, "", stage(1)},
    {"ground", {"pendu", "2"}, "", stage(2)},
    {"beam", {"pendu", "6"}, "", stage(6)},
    {"both_arms", {"pendu", "11"}, "", stage(11)},
    {"hanged", {"pendu", "13"}, "", stage(13)},
    {"stage_0_is_an_empty_line", {"pendu", "0"}, "", "\n"},
    {"stage_14_is_an_empty_line", {"pendu", "14"}, "", "\n"},
    {"stage_minus_1_is_an_empty_line", {"pendu", "-1"}, "", "\n"},

    {"bound_0_draws_0", {"aleatoire", "0", "3"}, "", "0\n0\n0\n"},
    {"bound_1_draws_0", {"aleatoire", "1", "3"}, "", "0\n0\n0\n"},
    {"largest_draw_below_8", {"aleatoire", "8", "1"}, "", "7\n", 0, {}, {}, {}, clockAt(std::to_string(largestAt))},
    {"largest_draw_below_100", {"aleatoire", "100", "1"}, "", "99\n", 0, {}, {}, {}, clockAt(std::to_string(largestAt))},
    {"largest_draw_below_the_largest_bound", {"aleatoire", "4294967295", "1"}, "", "4294967294\n", 0, {}, {}, {},
     clockAt(std::to_string(largestAt))},
});

// A generator seeded once per run would fail here: the second draw would be the next value of the
// sequence instead of a repeat of the first.
TEST(PenduDraw, SeedsAfreshFromTheMillisecondClock) {
  // Checks the premise of the "largest_draw" rows first: with another generator behind rand, this
  // seed might no longer reach the bound, and those rows would stop exercising the cap.
  std::srand(largestAt);
  ASSERT_GE(std::rand(), 2147483584) << "the seed no longer draws one of the largest values";
  // Nothing pauses between draws: readings of the same instant give the same value.
  const std::string instants = "1700000000123,1700000000123,1700000000124,4294967296999";
  const transcript::Result r =
      transcript::run({"pendu_driver", {"aleatoire", "1000", "4"}, "", {}, clockAt(instants)});
  // Each drawnAt call seeds and draws before it returns, so the order in which the operands are
  // evaluated cannot change the expected text.
  EXPECT_EQ(r.out, std::to_string(drawnAt(1700000000123, 1000)) + "\n" +
                       std::to_string(drawnAt(1700000000123, 1000)) + "\n" +
                       std::to_string(drawnAt(1700000000124, 1000)) + "\n" +
                       std::to_string(drawnAt(4294967296999, 1000)) + "\n")
      << transcript::describe(r);
}

// Checks the range alone, not the values. The readings include 22100322, whose draw scales up to
// the bound and has to be brought back under it.
TEST(PenduDraw, StaysBelowTheBound) {
  for (const char* bound : {"1", "2", "7", "8", "1000", "4294967295"}) {
    const transcript::Result r = transcript::run({"pendu_driver", {"aleatoire", bound, "50"}, "", {},
                                                  clockAt("0,1,2,3,250,999,1000,86400000,22100322")});
    ASSERT_EQ(r.status, 0) << transcript::describe(r);
    std::size_t start = 0;
    int lines = 0;
    // Takes one number per ended line; a last line without its break would not be counted.
    for (std::size_t end; (end = r.out.find('\n', start)) != std::string::npos; start = end + 1) {
      EXPECT_LT(std::stoull(r.out.substr(start, end - start)), std::stoull(bound)) << r.out;
      ++lines;
    }
    // Without this count, a run that printed nothing would pass, as the loop above would compare
    // nothing.
    EXPECT_EQ(lines, 50);
  }
}

// A whole game on the routines, with one word (drawn for sure) or two.
TRANSCRIPT_TABLE(PenduGame, "pendu_driver", {
    {"won", {"jeu", "abc"}, "1\na b c\n2\n",
     menu + "\n" + stage(1) + ask("___", "") + stage(1) + ask("a__", "a") + stage(1) +
         ask("ab_", "ab") + stage(1) + "Gagné ! Le mot était bien abc.\n" + menu + "\n"},
    {"letter_again_is_a_miss", {"jeu", "abc"}, "1\na a b c\n2\n",
     menu + "\n" + stage(1) + ask("___", "") + stage(1) + ask("a__", "a") + stage(2) +
         ask("a__", "aa") + stage(2) + ask("ab_", "aab") + stage(2) +
         "Gagné ! Le mot était bien abc.\n" + menu + "\n"},
    {"twelve_misses", {"jeu", "abc"}, "1\ndefghijklmno\n2\n", twelveMisses()},
    {"end_of_input_mid_game", {"jeu", "abc"}, "1\na\n",
     menu + "\n" + stage(1) + ask("___", "") + stage(1) + ask("a__", "a") + "\n" +
         "Perdu ! Le mot était abc.\n" + menu + "Erreur\n"},
    {"no_game", {"jeu", "abc"}, "2\n", menu + "\n"},
    // Eight places for éléphant; é reveals both of its places, e is a miss.
    {"accented_word", {"jeu", "éléphant"}, "1\né l e p h a n t\n2\n",
     menu + "\n" + stage(1) + ask("________", "") + stage(1) + ask("é_é_____", "é") + stage(1) +
         ask("élé_____", "él") + stage(2) + ask("élé_____", "éle") + stage(2) +
         ask("élép____", "élep") + stage(2) + ask("éléph___", "éleph") + stage(2) +
         ask("élépha__", "élepha") + stage(2) + ask("éléphan_", "élephan") + stage(2) +
         "Gagné ! Le mot était bien éléphant.\n" + menu + "\n"},
    {"accented_letters_typed_together", {"jeu", "çà"}, "1\nàç\n2\n",
     menu + "\n" + stage(1) + ask("__", "") + stage(1) + ask("_à", "à") + stage(1) +
         "Gagné ! Le mot était bien çà.\n" + menu + "\n"},
    {"accented_capital_is_another_letter", {"jeu", "é"}, "1\nÉ\n",
     menu + "\n" + stage(1) + ask("_", "") + stage(2) + ask("_", "É") + "\n" +
         "Perdu ! Le mot était é.\n" + menu + "Erreur\n"},
});

// Plays one game per clock reading and checks that the word follows the draw. At largestAt the
// scaling gives 2, one past the two words, so the draw must come back as 1 and pick "ba".
TEST(PenduGame, WordDrawnFromTheClock) {
  const std::string words[2] = {"ab", "ba"};
  for (std::uint64_t ms : {std::uint64_t{0}, std::uint64_t{1700000000123}, std::uint64_t{largestAt}}) {
    // The index is used here as the driver uses it on its arguments, so `words` must keep the
    // order of the command line below.
    const std::string& word = words[drawnAt(ms, 2)];
    // Both letters are typed as one word and taken one a turn; each is in either word, so no miss
    // occurs and the stage stays at 1.
    const transcript::Result r = transcript::run(
        {"pendu_driver", {"jeu", "ab", "ba"}, "1\nab\n2\n", {}, clockAt(std::to_string(ms))});
    // The letter a comes first and opens the first place of "ab" but the second of "ba", which
    // tells the two words apart before the final message.
    const std::string second = word == "ab" ? "a_" : "_a";
    EXPECT_EQ(r.out, menu + "\n" + stage(1) + ask("__", "") + stage(1) + ask(second, "a") + stage(1) +
                         "Gagné ! Le mot était bien " + word + ".\n" + menu + "\n")
        << "clock " << ms;
  }
}
