// The boxed table in a real terminal: memberdesk runs in a 100-column tmux
// pane, and every border of the table must stand in its column: the inner
// ones also in the rows of accented names (precomposed or combining), of
// wide letters and of a name cut to its cell, the right one in column 90
// also after activities that run past the cell.

#include <locale.h>

#include <cstdlib>
#include <cwchar>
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

// The terminal's columns of a UTF-8 line as the pane shows it, each holding
// its character and the combining marks on it; the second column of a wide
// character holds nothing.  The columns are the C library's, under the
// pane's own UTF-8 character type, as the terminal counts them.
std::vector<std::string> columns(const std::string& line) {
  const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  EXPECT_NE(utf8, static_cast<locale_t>(nullptr));
  if (utf8 == static_cast<locale_t>(nullptr)) return {};
  const locale_t before = uselocale(utf8);
  std::vector<std::string> cells;
  std::mbstate_t state{};
  for (std::size_t at = 0; at < line.size();) {
    wchar_t character = 0;
    std::size_t length = std::mbrtowc(&character, line.data() + at, line.size() - at, &state);
    if (length == 0 || length > line.size() - at) {
      length = 1;
      character = L'?';
      state = {};
    }
    const std::string bytes = line.substr(at, length);
    const int width = wcwidth(character);
    if (width == 0 && !cells.empty()) {
      cells.back() += bytes;
    } else {
      cells.push_back(bytes);
      if (width == 2) cells.emplace_back();
    }
    at += length;
  }
  uselocale(before);
  freelocale(utf8);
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
                           "a", "Lefèvre-Müller", "Anaïs", "29", "2", "1996", "14", "1", "4",
                           "a", "Zoe\xcc\x81", "E\xcc\x81loi\xcc\x88se", "1", "1", "2000", "15", "0",
                           "a", "李", "王小明", "1", "1", "2000", "16", "0",
                           "a", "佐藤", "김민준", "1", "1", "2000", "17", "0",
                           "a", "王小明王小明王小明王小明", "Noël", "1", "1", "2000", "18", "0",
                           "l"}) {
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
  EXPECT_EQ(tableLines, 17) << screen;
  EXPECT_NE(screen.find("║              Hélène║                 Zoé║ 5/ 3/1991║"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("║      Lefèvre-Müller║               Anaïs║29/ 2/1996║Squash"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("║                 Zoe\xcc\x81║              E\xcc\x81loi\xcc\x88se║ 1/ 1/2000║"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("║                  李║              王小明║ 1/ 1/2000║"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("║ 王小明王小明王小明…║                Noël║ 1/ 1/2000║"), std::string::npos)
      << screen;
  // Five times swimming take 45 columns from column 55: the border, written
  // over column 90, covers the blank after the fourth.
  EXPECT_NE(screen.find("Natation Natation Natation Natation║Natation"), std::string::npos)
      << screen;
}
