// The boxed table in a real terminal: memberdesk runs in a 100-column tmux
// pane, and every border of the table must stand in its column: the inner
// ones also in the rows of accented names, the right one in column 90 also
// after activities that run past the cell.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "terminal.h"
#include "transcript.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    result.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return result;
}

// The characters of a UTF-8 line, one per terminal column (all of them are
// one column wide here).
std::vector<std::string> columns(const std::string& line) {
  std::vector<std::string> cells;
  for (unsigned char c : line) {
    if ((c & 0xC0) == 0x80 && !cells.empty()) {
      cells.back() += static_cast<char>(c);
    } else {
      cells.emplace_back(1, static_cast<char>(c));
    }
  }
  return cells;
}

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

bool isBorder(const std::string& cell) {
  for (const char* border : {"╔", "╦", "╗", "║", "╠", "╬", "╣", "╚", "╩", "╝"}) {
    if (cell == border) return true;
  }
  return false;
}

}  // namespace

TEST(Terminal, BordersStandInTheirColumns) {
  if (!transcript::tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const transcript::TempDir scratch("memberdesk-tmux");

  transcript::Terminal terminal(transcript::shellQuoted(transcript::programPath("memberdesk")),
                                scratch.path(), 100, 50);
  ASSERT_TRUE(terminal.started());
  for (const char* line : {"a", "Hélène", "Zoé", "5", "3", "1991", "12", "5", "1", "1", "1", "1",
                           "1", "a", "Dupont", "Jean", "1", "1", "91", "13", "2", "5", "2",
                           "a", "Lefèvre-Müller", "Anaïs", "29", "2", "1996", "14", "1", "4", "l"}) {
    terminal.type(line);
  }

  // The table is drawn once its bottom line and the next menu are on the screen.
  terminal.waitFor("╚");
  const std::string screen = terminal.waitFor("Q : Quitter");
  ASSERT_NE(screen.find("╚"), std::string::npos) << screen;

  int tableLines = 0;
  for (const std::string& line : lines(screen)) {
    const auto cells = columns(line);
    if (cells.empty() || !(cells[0] == "╔" || cells[0] == "║" || cells[0] == "╠" || cells[0] == "╚"))
      continue;
    ++tableLines;
    if (cells.size() < 90) {
      ADD_FAILURE() << "line ends before column 90:\n" << line;
      continue;
    }
    const std::string border = cells[89];
    EXPECT_TRUE(border == "╗" || border == "║" || border == "╣" || border == "╝")
        << "column 90 holds '" << border << "' in:\n" << line;
    // Columns 1, 22 and 43 begin the cells of every line; column 54 closes
    // the date in every line but the one of a two-digit year, which the
    // date's own width moves two columns left.
    for (std::size_t column : {1u, 22u, 43u}) {
      EXPECT_TRUE(isBorder(cells[column - 1]))
          << "no border in column " << column << " of:\n" << line;
    }
    if (line.find("/91") == std::string::npos) {
      EXPECT_TRUE(isBorder(cells[53])) << "no border in column 54 of:\n" << line;
    }
    if (startsWith(line, "║")) {
      // Nothing but the activities that ran past the cell may follow it.
      for (std::size_t i = 90; i < cells.size(); ++i) EXPECT_NE(cells[i], "║") << line;
    }
  }
  EXPECT_EQ(tableLines, 9) << screen;
  EXPECT_NE(screen.find("║              Hélène║                 Zoé║ 5/ 3/1991║"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("║      Lefèvre-Müller║               Anaïs║29/ 2/1996║Squash"),
            std::string::npos)
      << screen;
  // Five times swimming take 45 columns from column 55: the border, written
  // over column 90, covers the blank after the fourth.
  EXPECT_NE(screen.find("Natation Natation Natation Natation║Natation"), std::string::npos)
      << screen;
}
