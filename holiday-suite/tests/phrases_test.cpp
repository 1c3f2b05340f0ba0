#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "holiday.h"
#include "holidaykit/phrases.h"
#include "transcript.h"

namespace {

const std::string countQuestion = "Combien de phrases voulez-vous générer ?";
const std::string question = holiday::menu + holiday::clear + countQuestion;

// A seed from which the C library's generator draws one of its 64 largest
// values, which the scaling to 8 carries up to 8 itself.
constexpr std::uint32_t largestAt = 22100322;

std::map<std::string, std::string> clockAt(std::uint64_t ms) {
  return {{"FAKE_CLOCK_MS", std::to_string(ms)}};
}

std::string fragment(int column, unsigned index) { return phrasesLangueDeBois[column][index]; }

// The fragment index drawn at `ms`, as the generator and the single-precision
// scaling give it; the rare draws that reach 8 take the last fragment.
unsigned drawnAt(std::uint64_t ms) {
  std::srand(static_cast<unsigned>(ms));
  const float a = static_cast<float>(std::rand());
  const unsigned index = static_cast<unsigned>(8.0f * a / 2147483648.0f);
  return index > 7 ? 7 : index;
}

// The sentences printed from the clock reading `ms` on: four draws a
// sentence, 250 ms apart, the last column drawn first.
std::string sentencesFrom(std::uint64_t ms, int count) {
  std::string text;
  for (int n = 1; n <= count; ++n) {
    const unsigned fin = drawnAt(ms);
    const unsigned verbe = drawnAt(ms + 250);
    const unsigned sujet = drawnAt(ms + 500);
    const unsigned ouverture = drawnAt(ms + 750);
    ms += 1000;
    text += std::to_string(n) + " :\n" + fragment(0, ouverture) + fragment(1, sujet) +
            fragment(2, verbe) + fragment(3, fin) + "\n";
  }
  return text;
}

// Whether `sentence` is one fragment of each column, in column order.
bool isOneFragmentPerColumn(const std::string& sentence, int column = 0) {
  if (column == nbColonnes) return sentence.empty();
  for (int i = 0; i < nbFragments; ++i) {
    const std::string f = fragment(column, static_cast<unsigned>(i));
    if (sentence.compare(0, f.size(), f) == 0 &&
        isOneFragmentPerColumn(sentence.substr(f.size()), column + 1))
      return true;
  }
  return false;
}

bool startsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

TRANSCRIPT_TABLE(WaffleCount, "holidaykit-test", {
    {"none", {}, "3\n0\n", question},
    {"negative_count", {}, "3\n-4\n", question},
    // Text is no count: the question comes again, and its answer counts.
    {"text_asks_the_count_again", {}, "3\ntrois 2\n1\n",
     question + holiday::notANumber + countQuestion +
         sentencesFrom(1700000000123, 1),
     0, {}, {}, {}, clockAt(1700000000123)},
    {"end_of_input", {}, "3\n", question},
    {"one_sentence", {}, "3\n1\n", question + sentencesFrom(1700000000123, 1), 0, {}, {}, {},
     clockAt(1700000000123)},
    {"counted_sentences", {}, "3\n6\n", question + sentencesFrom(86399999, 6), 0, {}, {}, {},
     clockAt(86399999)},
    // The millisecond stamp wraps past 2^32.
    {"stamp_wraps", {}, "3\n4\n", question + sentencesFrom(4294967295ull * 1000 + 999, 4), 0, {},
     {}, {}, clockAt(4294967295ull * 1000 + 999)},
});

TEST(WaffleGenerator, LargestDrawTakesTheLastFragment) {
  std::srand(largestAt);
  ASSERT_GE(std::rand(), 2147483584) << "the seed no longer draws one of the largest values";
  const transcript::Result r = transcript::run({"holidaykit-test", {}, "3\n1\n", {}, clockAt(largestAt)});
  EXPECT_EQ(r.status, 0) << transcript::describe(r);
  ASSERT_TRUE(startsWith(r.out, question + "1 :\n")) << r.out;
  const std::string sentence = r.out.substr(question.size() + 4);
  EXPECT_TRUE(endsWith(sentence, fragment(3, 7) + "\n")) << sentence;
  EXPECT_EQ(r.out, question + sentencesFrom(largestAt, 1));
}

TEST(WaffleGenerator, SentencesWithTheRealClock) {
  const transcript::Result r = transcript::run({"holidaykit", {}, "3\n2\n"});
  ASSERT_EQ(r.status, 0) << transcript::describe(r);
  ASSERT_TRUE(startsWith(r.out, question)) << r.out;
  std::string rest = r.out.substr(question.size());
  for (const char* counter : {"1 :\n", "2 :\n"}) {
    ASSERT_TRUE(startsWith(rest, counter)) << rest;
    const std::size_t lineEnd = rest.find('\n', 4);
    ASSERT_NE(lineEnd, std::string::npos) << rest;
    const std::string sentence = rest.substr(4, lineEnd - 4);
    EXPECT_TRUE(isOneFragmentPerColumn(sentence)) << sentence;
    rest = rest.substr(lineEnd + 1);
  }
  EXPECT_EQ(rest, "");
}

// Any four fragments, one a column, must make a sentence: a capital at the
// start, each column leading into the next with a blank, a full stop at the end.
TEST(WaffleTable, FragmentsJoinIntoSentences) {
  EXPECT_EQ(fragment(0, 0), "Mesdames, mesieurs, ");
  EXPECT_EQ(fragment(1, 0), "la conjoncture actuelle ");
  EXPECT_EQ(fragment(2, 0), "doit s'intégrer à la finalisation globale ");
  EXPECT_EQ(fragment(3, 0),
            "d'un projet porteur de véritable espoirs, notamment pour les plus démunis.");
  for (int c = 0; c < nbColonnes; ++c) {
    for (unsigned i = 0; i < nbFragments; ++i) {
      const std::string f = fragment(c, i);
      SCOPED_TRACE(f);
      EXPECT_LT(std::strlen(phrasesLangueDeBois[c][i]), std::size_t{tailleFragment});
      EXPECT_NE(f.find_first_not_of(' '), std::string::npos);
      if (c < 3) {
        EXPECT_TRUE(endsWith(f, " ")) << "column " << c + 1;
        EXPECT_FALSE(endsWith(f, "  "));
      }
      if (c == 0) {
        EXPECT_TRUE(f[0] >= 'A' && f[0] <= 'Z');
        if (i > 0) {
          EXPECT_TRUE(endsWith(f, " que "));
        }
      }
      if (c == 1) {
        EXPECT_TRUE(startsWith(f, "la ") || startsWith(f, "le ") || startsWith(f, "l'"));
      }
      if (c == 3) {
        EXPECT_TRUE(startsWith(f, "d'un ") || startsWith(f, "d'une ") || startsWith(f, "de "));
        EXPECT_TRUE(endsWith(f, "."));
        EXPECT_EQ(f.find('.'), f.size() - 1);
      }
      for (unsigned j = 0; j < i; ++j) EXPECT_NE(f, fragment(c, j));
    }
  }
}
