// How a program tells a failure and ends: the statuses, the reasons it
// gives for the file layer's own error numbers, its lines, and the ends,
// each run in a child process.
#include "report.h"

#include "file_failures.h"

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
  EXPECT_STREQ(fileio::reasonOfOpeningToRead(fileio::notRegularFile),
               "ce n'est pas un fichier ordinaire");
  EXPECT_STREQ(fileio::reasonOfOpeningToRead(ENOENT), std::strerror(ENOENT));
  EXPECT_STREQ(fileio::reasonOfOpeningToRead(0), "le fichier est trop court");
  EXPECT_STREQ(fileio::reasonOfOpeningToWrite(fileio::noReader), "aucun programme ne lit ce tube");
  // The same numbers mean what the system says where the file layer did not
  // give them: a pipe is no reason to refuse a file to read, nor a device one
  // to write.
  EXPECT_STREQ(fileio::reasonOfOpeningToWrite(fileio::notRegularFile),
               std::strerror(fileio::notRegularFile));
  EXPECT_STREQ(fileio::reasonOfOpeningToRead(fileio::noReader), std::strerror(fileio::noReader));
  // A save's refusals, in words of their own; its other failures as any write's.
  EXPECT_STREQ(fileio::reasonOfSaving(fileio::othersEntry),
               "ce nom appartient à un autre utilisateur : rien n'est écrit");
  EXPECT_STREQ(fileio::reasonOfSaving(fileio::nameChanged),
               "le fichier a été changé par une autre session pendant l'enregistrement : rien "
               "n'est écrit");
  EXPECT_STREQ(fileio::reasonOfSaving(fileio::noReader), "aucun programme ne lit ce tube");
  EXPECT_STREQ(fileio::reasonOfSaving(ENOSPC), std::strerror(ENOSPC));
}

// The line that filework, memberdesk and bitmapseek each have.
constexpr report::Line errorNumberLines[] = {{"Erreur fichier : erreur n'{error}"}};
constexpr report::Words fileErrorWords{.lines = errorNumberLines};

TEST(ReportLine, ErrorNumberOnStandardOutput) {
  testing::internal::CaptureStdout();
  report::tell(fileErrorWords, {.error = 21});
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Erreur fichier : erreur n'21\n");
}

// --- One routine tells every program's failures, in its own words ---

// What tell() printed on standard output and on standard error.
struct Told {
  std::string out;
  std::string err;
};
Told told(const report::Words& words, const report::Failure& failure) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  report::tell(words, failure);
  std::fflush(stdout);
  Told t;
  t.out = testing::internal::GetCapturedStdout();
  t.err = testing::internal::GetCapturedStderr();
  return t;
}

// The name the tools' line starts with: this process's own, as it was started.
const std::string me = std::string(program_invocation_short_name) + " : ";

TEST(ReportTell, TheProgramsNameIsThatOfTheProcess) {
  EXPECT_STREQ(report::programName(), "fileio_test");
  constexpr report::Line named[] = {{"{program} : {reason}", report::anyStep, report::anyError,
                                     report::Stream::error}};
  EXPECT_EQ(told({.lines = named}, {.reason = "un refus"}).err, "fileio_test : un refus\n");
}

TEST(ReportTell, TheToolsLineAloneOnStandardError) {
  const Told t = told({}, {.error = ENOSPC, .what = "écriture de plain.bmp"});
  EXPECT_EQ(t.out, "");
  EXPECT_EQ(t.err, me + "écriture de plain.bmp impossible : " +
                       std::string(std::strerror(ENOSPC)) + "\n");
  // The program's own reason, and 0 for a file that ended too soon.
  EXPECT_EQ(told({}, {.reason = "c'est le fichier source lui-même", .what = "écriture de a.bmp"})
                .err,
            me + "écriture de a.bmp impossible : c'est le fichier source lui-même\n");
  EXPECT_EQ(told({}, {.what = "lecture de a.bmp"}).err,
            me + "lecture de a.bmp impossible : le fichier est trop court\n");
  // A failure that says nothing of what could not be done has no such line.
  EXPECT_EQ(told({}, {.error = ENOENT}).err, "");
}

TEST(ReportTell, TheFileErrorLineOnStandardOutputAlone) {
  // filework and memberdesk.
  const Told t = told(fileErrorWords, {.error = EISDIR});
  EXPECT_EQ(t.out, "Erreur fichier : erreur n'" + std::to_string(EISDIR) + "\n");
  EXPECT_EQ(t.err, "");
}

TEST(ReportTell, BothLinesWhereAProgramGivesBoth) {
  // bitmapseek: the line the class knows, then the cause.
  const report::Words seek{.lines = errorNumberLines};
  const Told t = told(seek, {.error = ENOENT, .what = "lecture de ./imgBMP/image256Couleurs.bmp"});
  EXPECT_EQ(t.out, "Erreur fichier : erreur n'" + std::to_string(ENOENT) + "\n");
  EXPECT_EQ(t.err, me + "lecture de ./imgBMP/image256Couleurs.bmp impossible : " +
                       std::string(std::strerror(ENOENT)) + "\n");
}

// The bitmap tools' lines: one a file that cannot be used, one a step.
enum ToolStep : int { firstFile, firstFileNamed, secondFile, copyStep };
constexpr report::Line toolLines[] = {
    {"Impossible car le premier fichier est invalide.", firstFile},
    {"Impossible car le premier fichier est invalide. {file}", firstFileNamed},
    {"Impossible car le second fichier est invalide.", secondFile},
    {"Erreur lors de : {step}.{error}", copyStep},
};

TEST(ReportTell, TheLineOfTheStepThatFailed) {
  const report::Words tools{.lines = toolLines};
  Told t = told(tools, {.error = 0, .what = "lecture de p.bmp", .step = copyStep,
                        .stepWords = "copie palette"});
  EXPECT_EQ(t.out, "Erreur lors de : copie palette.0\n");
  EXPECT_EQ(t.err, me + "lecture de p.bmp impossible : le fichier est trop court\n");
  t = told(tools, {.step = firstFileNamed, .file = "imgRLE.bmp"});
  EXPECT_EQ(t.out, "Impossible car le premier fichier est invalide. imgRLE.bmp\n");
  EXPECT_EQ(t.err, "");
  EXPECT_EQ(told(tools, {.step = secondFile}).out,
            "Impossible car le second fichier est invalide.\n");
  // A failure of no step of the program's: the cause alone.
  t = told(tools, {.error = EFBIG, .what = "écriture de x.bmp"});
  EXPECT_EQ(t.out, "");
  EXPECT_NE(t.err, "");
}

// A game's table of messages: chosen by the step and the error number, the
// first line that matches told.
enum GameStep : int { opening, waiting, reading };
constexpr report::Line gameLines[] = {
    {"Le fichier {file} est occupe par une autre session : reessayez plus tard.", waiting},
    {"Le fichier {file} est introuvable : l'installation du jeu doit le creer.", opening, ENOENT},
    {"Le fichier {file} est un lien symbolique : le jeu ne le suit pas.", opening, ELOOP},
    {"{system}", opening},
    {"{step}{system}", reading},
};

TEST(ReportTell, AProgramsTableOfMessages) {
  const report::Words game{.lines = gameLines};
  EXPECT_EQ(told(game, {.error = ENOENT, .step = opening, .file = "scores.bin"}).out,
            "Le fichier scores.bin est introuvable : l'installation du jeu doit le creer.\n");
  EXPECT_EQ(told(game, {.error = ELOOP, .step = opening, .file = "scores.bin"}).out,
            "Le fichier scores.bin est un lien symbolique : le jeu ne le suit pas.\n");
  EXPECT_EQ(told(game, {.error = EACCES, .step = opening, .file = "scores.bin"}).out,
            std::string(std::strerror(EACCES)) + "\n");
  EXPECT_EQ(told(game, {.error = EWOULDBLOCK, .step = waiting, .file = "scores.bin"}).out,
            "Le fichier scores.bin est occupe par une autre session : reessayez plus tard.\n");
  EXPECT_EQ(told(game, {.error = EIO, .step = reading, .stepWords = " pb lecture scores..."}).out,
            " pb lecture scores..." + std::string(std::strerror(EIO)) + "\n");
  const Told t = told(game, {.error = EIO, .step = 99});
  EXPECT_EQ(t.out, "");
  EXPECT_EQ(t.err, "");  // the game gives no line on standard error
}

TEST(ReportTell, TheLinesSharedByTablesComeAfterTheRoutinesOwn) {
  constexpr report::Line own[] = {{"{step}{system}", reading}};
  constexpr report::Line shared[] = {
      {"Le fichier {file} est un lien symbolique.", opening, ELOOP},
      {"{system}"},
  };
  const report::Words words{.lines = own, .commonLines = shared};
  // One line only: the routine's, though the shared {system} matches too.
  EXPECT_EQ(told(words, {.error = EIO, .step = reading, .stepWords = "lecture : "}).out,
            "lecture : " + std::string(std::strerror(EIO)) + "\n");
  EXPECT_EQ(told(words, {.error = ELOOP, .step = opening, .file = "f"}).out,
            "Le fichier f est un lien symbolique.\n");
  EXPECT_EQ(told(words, {.error = EIO, .step = waiting}).out,
            std::string(std::strerror(EIO)) + "\n");
}

TEST(ReportTell, ALineOnStandardErrorWhereTheOutputIsTheProgramsWork) {
  constexpr report::Line lines[] = {
      {"atelier : {option} prend « {argument} »", report::anyStep, report::anyError,
       report::Stream::error}};
  const Told t = told({.lines = lines}, {.option = "--help", .argument = "x"});
  EXPECT_EQ(t.out, "");
  EXPECT_EQ(t.err, "atelier : --help prend « x »\n");
}

TEST(ReportTell, TheSystemsTextAndBracesThatAreText) {
  constexpr report::Line system[] = {{"Impossible : {system}"}};
  EXPECT_EQ(told({.lines = system}, {.error = EPERM}).out,
            "Impossible : " + std::string(std::strerror(EPERM)) + "\n");
  constexpr report::Line braces[] = {{"{x} {error} {"}};
  EXPECT_EQ(told({.lines = braces}, {.error = 5}).out, "{x} 5 {\n");
}

// The words of a line for a sentence of the program's own: the line
// chosen as tell() chooses it, its text with no line end.
TEST(ReportTell, TheFirstMatchingLineFilledAsText) {
  const report::Failure link{.error = ELOOP, .step = opening, .file = "scores.bin"};
  const report::Line* line = report::firstMatch(gameLines, link);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(report::filled(*line, link),
            "Le fichier scores.bin est un lien symbolique : le jeu ne le suit pas.");
  const report::Failure other{.error = EACCES, .step = opening, .file = "scores.bin"};
  line = report::firstMatch(gameLines, other);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(report::filled(*line, other), std::strerror(EACCES));
  EXPECT_EQ(report::firstMatch(gameLines, {.error = EIO, .step = 99}), nullptr);
  constexpr report::Line braces{"{x} {error} {file}{"};
  EXPECT_EQ(report::filled(braces, {.error = 5, .file = "f"}), "{x} 5 f{");
}

TEST(ReportTellDeathTest, FailTellsThenEndsWithTheStatus) {
  EXPECT_EXIT(report::fail({}, {.error = ENOSPC, .what = "écriture de f"}, 28), ExitedWithCode(28),
              testing::Eq(me + "écriture de f impossible : " + std::string(std::strerror(ENOSPC)) +
                          "\n"));
  EXPECT_EXIT(report::fail(fileErrorWords, {.error = ENOENT}), ExitedWithCode(1),
              testing::Eq(""));
}

TEST(ReportStatusDeathTest, TheEndAtEndOfInputTellsARecordedFailure) {
  EXPECT_EXIT(report::endAtEndOfInput(), ExitedWithCode(0), testing::Eq(""));
  EXPECT_EXIT(
      {
        report::recordFailure();
        report::endAtEndOfInput();
      },
      ExitedWithCode(1), testing::Eq(""));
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
        report::takeChargeOfTheEnd();  // as the start-up does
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

}  // namespace
