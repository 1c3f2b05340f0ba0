#include <cstdint>
#include <cstdlib>
#include <string>

#include "transcript.h"

namespace {

const std::string prompt = "Entrer une valeur :";
const std::string larger = prompt + "La valeur à trouver est plus grande.\n";
const std::string smaller = prompt + "La valeur à trouver est plus petite.\n";
const std::string notANumber = prompt + "Saisie incorrecte : un nombre est attendu.\n";

std::string found(int guesses) {
  return prompt + "Vous avez trouvé en " + std::to_string(guesses) + " essai(s).";
}

// The number hidden when the clock reads `seconds`: the generator seeded with
// the whole seconds, its first value modulo 100.
int hiddenAt(std::int64_t seconds) {
  std::srand(static_cast<unsigned>(seconds));
  return std::rand() % 100;
}

std::string allValues() {
  std::string input;
  for (int v = 0; v < 100; ++v) input += std::to_string(v) + "\n";
  return input;
}

std::map<std::string, std::string> clockAt(std::int64_t seconds) {
  return {{"FAKE_CLOCK_MS", std::to_string(seconds * 1000 + 999)}};
}

constexpr std::int64_t at = 1700000000;
const int hidden = hiddenAt(at);
const std::string hiddenText = std::to_string(hidden);

std::string climbTo(int value) {
  std::string text;
  for (int v = 0; v < value; ++v) text += larger;
  return text + found(value + 1);
}

}  // namespace

TRANSCRIPT_TABLE(Guessnumber, "guessnumber-test", {
    {"found_at_once", {}, hiddenText + "\n", found(1), 0, {}, {}, {}, clockAt(at)},
    {"out_of_range_guesses_compared", {}, "150\n-1\n" + hiddenText + "\n",
     smaller + larger + found(3), 0, {}, {}, {}, clockAt(at)},
    {"closer_and_closer", {}, std::to_string(hidden - 1) + " " + std::to_string(hidden + 1) + "\n" + hiddenText + "\n",
     larger + smaller + found(3), 0, {}, {}, {}, clockAt(at)},
    // Text is no guess: it is told, its line dropped, and the prompt comes again.
    {"text_asks_again", {}, "cinquante 0\n" + hiddenText + "\n",
     notANumber + found(1), 0, {}, {}, {}, clockAt(at)},
    {"end_of_input_after_text", {}, "cinquante\n", notANumber + prompt, 0, {}, {}, {}, clockAt(at)},
    {"every_value_in_turn", {}, allValues(), climbTo(hidden), 0, {}, {}, {}, clockAt(at)},
    {"end_of_input", {}, "150\n", smaller + prompt, 0, {}, {}, {}, clockAt(at)},
    {"no_input", {}, "", prompt, 0, {}, {}, {}, clockAt(at)},
});

// With the real clock: answering 0, 1, 2, ... climbs to the hidden number and
// the closing count is the number of answers given.
TEST(Guessnumber, EveryValueInTurnWithTheRealClock) {
  const transcript::Result r = transcript::run({"guessnumber", {}, allValues()});
  ASSERT_EQ(r.status, 0) << transcript::describe(r);
  std::string rest = r.out;
  int guesses = 0;
  while (rest.compare(0, larger.size(), larger) == 0) {
    rest = rest.substr(larger.size());
    ++guesses;
  }
  EXPECT_LT(guesses, 100);
  EXPECT_EQ(rest, found(guesses + 1));
}

// The clock's seconds past 2^32 seed like their low 32 bits.
TEST(Guessnumber, SecondsReducedToThirtyTwoBits) {
  const std::int64_t later = (std::int64_t{1} << 32) + 12345;
  const int value = hiddenAt(12345);
  const transcript::Result r =
      transcript::run({"guessnumber-test", {}, allValues(), {}, clockAt(later)});
  EXPECT_EQ(r.out, climbTo(value)) << transcript::describe(r);
}
