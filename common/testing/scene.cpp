#include "scene.h"

namespace scene {

void PrintTo(const Row& row, std::ostream* os) { *os << row.program << ' ' << row.c.name; }

std::vector<Row> withProgram(const std::string& program, const std::vector<Case>& cases) {
  std::vector<Row> rows;
  for (const auto& c : cases) rows.push_back({program, c});
  return rows;
}

std::string rowName(const testing::TestParamInfo<Row>& info) { return info.param.c.name; }

transcript::Result run(const std::string& program, const Case& c) {
  transcript::Run what{.program = program, .args = c.args, .input = c.input, .files = c.files};
  what.fileSizeLimit = c.fileSizeLimit;
  if (!c.script.empty()) {
    what.program = "/bin/sh";
    what.args = {"-c", c.script, transcript::programPath(program)};
    what.args.insert(what.args.end(), c.args.begin(), c.args.end());
  }
  return transcript::run(what);
}

void expectCase(const Row& row) {
  const Case& c = row.c;
  const transcript::Result r = run(row.program, c);
  EXPECT_EQ(r.out, c.out) << "program " << row.program << ": " << transcript::describe(r);
  EXPECT_FALSE(r.timedOut || r.signal != 0) << transcript::describe(r);
  EXPECT_EQ(r.status, c.status) << transcript::describe(r);
  if (c.err) {
    EXPECT_EQ(r.err, *c.err);
  }
  EXPECT_EQ(r.files, c.left);
}

}  // namespace scene

TEST_P(SceneTest, Run) { scene::expectCase(GetParam()); }

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SceneTest);
