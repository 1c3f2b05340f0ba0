// How a program tells a failure and ends: the statuses, the reasons it
// gives for the file layer's own error numbers, its lines, and the ends,
// each run in a child process.
#include "report.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <vector>

#include "fileio.h"
#include "transcript.h"

namespace fs = std::filesystem;
using testing::ExitedWithCode;

namespace {

TEST(ReportStatus, FileFailureOneCommandLineTwoFairwayTheErrorNumber) {
  EXPECT_EQ(report::fileFailure, 1);
  EXPECT_EQ(report::badCommandLine, 2);
  EXPECT_EQ(report::statusOfErrorNumber(ENOENT), ENOENT);
  EXPECT_EQ(report::statusOfErrorNumber(ENOSPC), ENOSPC);
  // A failure without a number must not end as a success.
  EXPECT_EQ(report::statusOfErrorNumber(0), report::fileFailure);
}

TEST(ReportReason, TheFileLayersOwnNumbersInWords) {
  EXPECT_STREQ(report::reasonOf(0), "le fichier est trop court");
  EXPECT_STREQ(report::reasonOf(ENOSPC), std::strerror(ENOSPC));
  EXPECT_STREQ(report::reasonOfOpeningToRead(fileio::notRegularFile),
               "ce n'est pas un fichier ordinaire");
  EXPECT_STREQ(report::reasonOfOpeningToRead(ENOENT), std::strerror(ENOENT));
  EXPECT_STREQ(report::reasonOfOpeningToRead(0), "le fichier est trop court");
  EXPECT_STREQ(report::reasonOfOpeningToWrite(fileio::noReader), "aucun programme ne lit ce tube");
  // The same numbers mean what the system says where the file layer did not
  // give them: a pipe is no reason to refuse a file to read, nor a device one
  // to write.
  EXPECT_STREQ(report::reasonOfOpeningToWrite(fileio::notRegularFile),
               std::strerror(fileio::notRegularFile));
  EXPECT_STREQ(report::reasonOfOpeningToRead(fileio::noReader), std::strerror(fileio::noReader));
}

TEST(ReportLine, ImpossibleOnStandardError) {
  testing::internal::CaptureStderr();
  report::impossible("bitmaptint", "lecture de a.bmp", "le fichier est trop court");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "bitmaptint : lecture de a.bmp impossible : le fichier est trop court\n");
}

TEST(ReportLine, ErrorNumberOnStandardOutput) {
  testing::internal::CaptureStdout();
  report::errorNumberLine(21);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Erreur fichier : erreur n'21\n");
}

TEST(ReportStatusDeathTest, UsageOnStandardErrorAndStatusTwo) {
  EXPECT_EXIT(report::usage("Usage : outil <fichier>"), ExitedWithCode(2),
              testing::Eq("Usage : outil <fichier>\n"));
}

TEST(ReportStatusDeathTest, ErrorNumberAsStatus) {
  EXPECT_EXIT(report::endWithErrorNumber(ENOSPC), ExitedWithCode(ENOSPC), testing::Eq(""));
  EXPECT_EXIT(report::endWithErrorNumber(0), ExitedWithCode(1), testing::Eq(""));
}

// exit() runs no destructor of the caller's: the end itself removes the new
// file of a replacement under way, and the old file stays.
class ReportEnd : public testing::Test {
 protected:
  void SetUp() override { std::ofstream(path("data"), std::ios::binary) << "old"; }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir_)) found.push_back(entry.path().filename());
    return found;
  }
  transcript::TempDir scratch_{"report"};
  const fs::path& dir_ = scratch_.path();
};

using ReportFilesDeathTest = ReportEnd;

TEST_F(ReportFilesDeathTest, EndRemovesTheNewFileOfAReplacementUnderWay) {
  EXPECT_EXIT(
      {
        report::takeChargeOfTheEnd(fileio::removeTemporaries);  // as the start-up does
        fileio::Replacement next;
        if (next.begin(path("data").c_str()) != 0) std::_Exit(99);
        if (fileio::write(next.stream(), "new", 3) != 0) std::_Exit(98);
        report::end(report::fileFailure);
      },
      ExitedWithCode(1), testing::Eq(""));
  EXPECT_EQ(names(), std::vector<std::string>{"data"});
  std::ifstream in(path("data"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
}

void tellOnStandardError(int error, const char* reason) {
  std::fprintf(stderr, "erreur %d : %s\n", error, reason);
}

TEST_F(ReportFilesDeathTest, FailFastTellsWithTheReasonAndEndsWithFileFailure) {
  const report::FailFast onFailure(tellOnStandardError);
  fileio::File file;
  const std::string missing = path("missing");
  EXPECT_EXIT(onFailure.openForReading(missing.c_str(), file), ExitedWithCode(1),
              testing::Eq("erreur " + std::to_string(ENOENT) + " : " + std::strerror(ENOENT) +
                          "\n"));
  EXPECT_EXIT(onFailure.openForReading(dir_.c_str(), file), ExitedWithCode(1),
              testing::Eq("erreur " + std::to_string(EISDIR) + " : " + std::strerror(EISDIR) +
                          "\n"));
  EXPECT_EXIT(onFailure.openForReading("/dev/null", file), ExitedWithCode(1),
              testing::Eq("erreur " + std::to_string(fileio::notRegularFile) +
                          " : ce n'est pas un fichier ordinaire\n"));
  // A write stream read from fails as the system says.
  std::FILE* writeOnly = std::fopen(path("data").c_str(), "a");
  ASSERT_NE(writeOnly, nullptr);
  char byte = 0;
  EXPECT_EXIT(onFailure.read(writeOnly, &byte, 1), ExitedWithCode(1),
              testing::Eq("erreur " + std::to_string(EBADF) + " : " + std::strerror(EBADF) +
                          "\n"));
  std::fclose(writeOnly);
}

TEST_F(ReportEnd, FailFastGoesOnWhileNothingFails) {
  const report::FailFast onFailure(tellOnStandardError);
  fileio::File file;
  onFailure.openForReading(path("data").c_str(), file);
  ASSERT_TRUE(file);
  EXPECT_EQ(onFailure.sizeOf(file.get()), 3);
  onFailure.seek(file.get(), 1, SEEK_SET);
  char bytes[4] = {};
  EXPECT_EQ(onFailure.read(file.get(), bytes, sizeof bytes), 2u);  // the end: no failure
  EXPECT_STREQ(bytes, "ld");
  onFailure.check(file.get());
  onFailure.endOn(0);
}

}  // namespace
