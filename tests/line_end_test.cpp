// The line end at the end of a run, which follows standard output being a
// terminal, and not standard input: on a terminal, a run that ends after a
// text left within a line (a normal end, or the end of the input at a
// prompt) writes one line end first, so that the shell's prompt starts a
// line of its own; into a pipe the bytes are the program's own.  The
// terminal here echoes nothing (its echo of a typed line end would have done
// the same for the cursor: golf-game/tests/signals_test.cpp).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "bmp_bytes.h"
#include "filework_menu.h"
#include "transcript.h"

namespace {

struct LineEnd {
  std::string name;
  std::string program;
  std::string input;
  bool inputOnATerminal;
  bool outputOnATerminal;
  std::string out;
  transcript::Files files = {};
};
void PrintTo(const LineEnd& c, std::ostream* os) { *os << c.name; }

const transcript::Files neighbour = {{"voisin/personne.txt", "Lefèvre\nAmélie\n34\n"}};
const std::string neighbourShown = menu + "Lefèvre\nAmélie\n34";

// The class's bitmap, its first palette entry 0: bitmapseek ends with « 0 ».
transcript::Files classBitmap() {
  const std::string file = bmp::smallBitmap().file();
  return {{"imgBMP/image256Couleurs.bmp", file.substr(0, 54) + std::string(4, '\0') +
                                             file.substr(58)}};
}

class LineEndAtTheEnd : public testing::TestWithParam<LineEnd> {};

TEST_P(LineEndAtTheEnd, FollowsStandardOutput) {
  const LineEnd& c = GetParam();
  const transcript::Result r = transcript::run({.program = c.program,
                                                .input = c.input,
                                                .files = c.files,
                                                .inputOnATerminal = c.inputOnATerminal,
                                                .outputOnATerminal = c.outputOnATerminal});
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.status, 0) << transcript::describe(r);
  EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Programs, LineEndAtTheEnd,
    testing::Values(
        // filework's exercise 4 ends with the neighbour's age.
        LineEnd{"text_within_a_line_output_on_a_terminal_input_piped", "filework_here", "4\n",
                false, true, neighbourShown + "\n", neighbour},
        LineEnd{"text_within_a_line_both_on_the_terminal", "filework_here", "4\n", true, true,
                neighbourShown + "\n", neighbour},
        LineEnd{"text_within_a_line_input_on_a_terminal_output_piped", "filework_here", "4\n",
                true, false, neighbourShown, neighbour},
        LineEnd{"number_within_a_line_output_on_a_terminal", "bitmapseek-here", "", false, true,
                "5\n3\n0\n", classBitmap()},
        // A text that ends its line gets no other.
        LineEnd{"text_with_its_line_end_output_on_a_terminal", "leapyear", "2016\n", false,
                true, "Entrer une année :L'annéé est bissextile.\n"},
        // The end of the input at the prompt.
        LineEnd{"end_of_input_output_on_a_terminal_input_piped", "filework_here", "", false,
                true, menu + "\n"},
        LineEnd{"end_of_input_both_on_the_terminal", "filework_here", "", true, true,
                menu + "\n"},
        LineEnd{"end_of_input_input_on_a_terminal_output_piped", "filework_here", "", true,
                false, menu}),
    [](const testing::TestParamInfo<LineEnd>& row) { return row.param.name; });

}  // namespace
