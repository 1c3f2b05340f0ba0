// Runs the harness's tables cannot set up: a scene prepared by the shell
// before the program starts (standard output closed, a pipe or a link to a
// device in place of a file), and a check of every file the run leaves, so
// that a partial copy or a temporary file beside it is seen.
//
//   SCENE_TABLE(TintScenes, "bitmaptint", {
//       {.name = "source_is_a_pipe", .script = "mkfifo tube && exec \"$0\" \"$@\"", ...},
//   });
//   SCENE_TABLE(FileworkScenes, "filework_here", {
//       {.name = "stdout_closed", .script = scene::stdoutClosed, .input = "2\n...", ...},
//   });
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "transcript.h"

namespace scene {

struct Case {
  std::string name = {};
  // Shell commands that prepare the scene and then start the program as
  // "$0" "$@"; empty to start it directly.
  std::string script = {};
  std::vector<std::string> args = {};
  std::string input = {};
  std::string out = {};
  int status = 0;
  transcript::Files files = {};
  transcript::Files left = {};  // every regular file afterwards, no more, no less
  std::optional<std::string> err = {};
  std::optional<long long> fileSizeLimit = {};
};

// The script that starts the program with its standard output closed.
inline const std::string stdoutClosed = "exec >&-; exec \"$0\" \"$@\"";

using Row = transcript::RowOf<Case>;

transcript::Result run(const std::string& program, const Case& c);
void expectCase(const Row& row);

}  // namespace scene

class SceneTest : public testing::TestWithParam<scene::Row> {};

#define SCENE_TABLE(Suite, Program, ...)                                                   \
  static std::vector<::scene::Row> Suite##Scenes() {                                       \
    return ::transcript::withProgram(Program, std::vector<::scene::Case> __VA_ARGS__);     \
  }                                                                                        \
  INSTANTIATE_TEST_SUITE_P(Suite, SceneTest, testing::ValuesIn(Suite##Scenes()),          \
                           ::transcript::rowName<::scene::Case>)
