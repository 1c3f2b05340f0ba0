/*
 * Turns a scene's row into a transcript run, through the shell when it has a script, then checks
 * the ending and the files left.
 */
#include "scene.h"

namespace scene {

transcript::Result run(const std::string& program, const Case& c) {
  transcript::Run what{.program = program, .args = c.args, .input = c.input, .files = c.files};
  what.fileSizeLimit = c.fileSizeLimit;
  if (!c.script.empty()) {
    what.program = "/bin/sh";
    // sh takes the word after the script as $0 and the rest as "$@", so the program's path must
    // precede its arguments.
    what.args = {"-c", c.script, transcript::programPath(program)};
    what.args.insert(what.args.end(), c.args.begin(), c.args.end());
  }
  return transcript::run(what);
}

void expectCase(const Row& row) {
  const Case& c = row.c;
  const transcript::Result r = run(row.program, c);
  transcript::expectEnding(row.program, r, c.out, c.status, c.err);
  EXPECT_EQ(r.files, c.left);
}

}  // namespace scene

TEST_P(SceneTest, Run) { scene::expectCase(GetParam()); }

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SceneTest);
