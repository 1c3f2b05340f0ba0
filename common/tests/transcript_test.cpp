// The harness itself, on the shell: how runs end, what they leave behind.
#include "transcript.h"

#include <gtest/gtest-spi.h>

#include <csignal>

namespace {

transcript::Result shell(const std::string& script, transcript::Run extra = {"/bin/sh"}) {
  extra.program = "/bin/sh";
  extra.args = {"-c", script};
  return transcript::run(extra);
}

TEST(Harness, PassesInputAndCollectsOutputStatusAndFiles) {
  transcript::Run r{"/bin/sh"};
  r.input = "bonjour\n";
  r.files = {{"sub/seed.txt", "graine"}};
  const auto result = shell("read w; echo \"$w\"; echo err >&2; cat sub/seed.txt > copie; exit 3", r);
  EXPECT_EQ(result.out, "bonjour\n");
  EXPECT_EQ(result.err, "err\n");
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.files.at("copie"), "graine");
  EXPECT_EQ(result.files.at("sub/seed.txt"), "graine");
}

TEST(Harness, ReportsTheSignalThatEndedARun) {
  const auto result = shell("kill -SEGV $$");
  EXPECT_EQ(result.signal, SIGSEGV);
  EXPECT_FALSE(result.timedOut);
}

TEST(Harness, KillsARunAtItsTimeLimit) {
  transcript::Run r{"/bin/sh"};
  r.timeout = std::chrono::milliseconds(200);
  const auto result = shell("sleep 5", r);
  EXPECT_TRUE(result.timedOut);
}

// The limit makes a write fail for a program that ignores SIGXFSZ, as every
// program of the workspace does, and kills one that does not.
TEST(Harness, FileSizeLimitMakesWritesFail) {
  transcript::Run r{"/bin/sh"};
  r.fileSizeLimit = 4;
  const auto result = shell("trap '' XFSZ; printf 'abcdefgh' > f || echo refused", r);
  EXPECT_EQ(result.out, "refused\n");
  EXPECT_EQ(result.files.at("f"), "abcd");
}

TEST(Harness, FileSizeLimitKillsAProgramThatDoesNotIgnoreIt) {
  transcript::Run r{"/bin/sh"};
  r.fileSizeLimit = 4;
  const auto result = shell("printf 'abcdefgh' > f; echo survived", r);
  EXPECT_EQ(result.signal, SIGXFSZ) << transcript::describe(result);
}

// The prefix "" makes `read` fail and the script end with status 3; the junk
// variant (the word made 300 bytes long) ends with status 0.
const transcript::Case statusOnEmptyInput{
    "status", {"-c", "read w || exit 3"}, "mot\n", "", 0};

TEST(Harness, RobustnessRunsMustEndWithStatusZero) {
  EXPECT_NONFATAL_FAILURE(transcript::expectRobust("/bin/sh", statusOnEmptyInput),
                          "exit status 3");
}

TEST(Harness, RobustnessRunsMayEndWithTheCasesOwnStatus) {
  transcript::Case expectsThree = statusOnEmptyInput;
  expectsThree.status = 3;
  transcript::expectRobust("/bin/sh", expectsThree);
}

TEST(Harness, InputVariants) {
  EXPECT_EQ(transcript::prefixInputs("1\n2\n3\n"),
            (std::vector<std::string>{"", "1\n", "1\n2\n"}));
  const auto junk = transcript::junkInputs("12 Jean\n-3.5\n");
  ASSERT_EQ(junk.size(), 2u);
  EXPECT_EQ(junk[0], "zz Jean\nzz\n");
  EXPECT_EQ(junk[1], "12 " + std::string(300, 'x') + "\n-3.5\n");
}

}  // namespace
