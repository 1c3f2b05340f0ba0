// How every run ends and how every program tells a failure.  The bottom of
// the common layer: it needs nothing of the file layer's, so that the console
// (and every program, delivered module or not) ends through it.
//
// The end of a run, in one place:
// - the statuses: success (0), fileFailure (1) after a file that could not be
//   opened, read or written (or memory that ran short, or an output lost),
//   badCommandLine (2) after a command line the program cannot take, and in
//   fairway the system's error number itself, which its players and scripts
//   know (statusOfErrorNumber);
// - end(status) ends the program, endAtEndOfInput() ends it when its input
//   is over (with fileFailure once a failure was recorded, success
//   otherwise), endForLackOfMemory() when memory ran out;
// - the start-up hands this module, once and before main, what removes the
//   new files of the replacements under way (takeChargeOfTheEnd): from then
//   on every way out removes them and checks the standard output and error —
//   a return from main, exit(), end(), the end of input, a standard output
//   that cannot be written at the end, an allocation that fails with nothing
//   to catch it.
//
// The telling of a failure, in one routine, tell(): given the program's own
// words (Words), it prints the program's line on standard output, where its
// users know one ("Erreur fichier : erreur n'2", "Impossible car le premier
// fichier est invalide.", fairway's file messages), and the tools' line on
// standard error, "<programme> : <quoi> impossible : <raison>", where the
// program gives one.
#pragma once

#include <cstddef>
#include <cstdio>
#include <span>
#include <string>

namespace fileio {
class File;
}

namespace report {

inline constexpr int success = 0;
inline constexpr int fileFailure = 1;
inline constexpr int badCommandLine = 2;

// The status of a program that ends with the error number of its failure:
// that number, or fileFailure when there is none (0 would say success).
int statusOfErrorNumber(int error);

// --- The end of a run ------------------------------------------------------

// Removes the new files of the replacements under way: safe in a signal
// handler and when memory is exhausted (it allocates nothing, ends nothing).
using Cleanup = void (*)() noexcept;

// Called once by the start-up of every program, before main.  From then on:
// - every end of the run (a return from main, exit(), end(),
//   endAtEndOfInput()) runs `removeNewFiles`, then writes out and closes
//   standard output and checks it and standard error: an output that could
//   not be written turns a success into fileFailure (see the README);
// - an allocation that fails with nothing to catch it ends the program with
//   endForLackOfMemory(), even when the exception itself cannot be made.
//   One that a program catches (memberdesk keeps its register) stays its own.
void takeChargeOfTheEnd(Cleanup removeNewFiles);

// Removes the new files (nothing before takeChargeOfTheEnd).  Signal-safe.
void removeNewFiles() noexcept;

// A failure the run must end with, though the dialogue goes on (a member
// file that could not be written): the run then ends with fileFailure
// however it ends, at the end of input too.
void recordFailure();
// fileFailure once a failure was recorded, success otherwise.
int statusSoFar();

// Ends the program with `status`, as exit() does: the new files of the
// replacements under way are removed (exit() runs no destructor of the
// caller's), what was printed is written out and standard output checked.
// End only where no fileio::Append of the caller's is under way (its
// destructor would cut the file back).
[[noreturn]] void end(int status);

// The end at the end of input: statusSoFar() as the status.
[[noreturn]] void endAtEndOfInput();

// The end of fairway after a file failure, its message printed: the error
// number as status.
[[noreturn]] void endWithErrorNumber(int error);

// A command line the program cannot take: `usageLine` as a line on standard
// error, then the end with badCommandLine.
[[noreturn]] void usage(const char* usageLine);

// Memory ran out: "<programme> : mémoire insuffisante, le programme
// s'arrête" on standard error, the new files removed, status fileFailure.
// Allocates nothing.
[[noreturn]] void endForLackOfMemory() noexcept;

// --- Telling a failure -----------------------------------------------------

// Matches every step, or every error number, in a Line.
inline constexpr int anyStep = -1;
inline constexpr int anyError = -1;

// One failure as the program that met it sees it.
struct Failure {
  int error = 0;  // the system's error number; 0 for a file that ended too soon
  // The reason in a few words; null for reasonOf(error).
  const char* reason = nullptr;
  // What could not be done, for the tools' line ("lecture de a.bmp"); empty
  // when the program has no line on standard error for this failure.
  std::string what = {};
  // The program's own step that failed, to choose its line (Line::step);
  // anyStep for a failure of none of them, which only a line for every
  // step matches.
  int step = anyStep;
  // The program's own words for that step ("copie palette", or the start of
  // a message, " pb sauvegarde parcours..."), filling {step} in a line.
  const char* stepWords = "";
  std::string file = {};  // the file concerned, filling {file}
};

// A line of a program's own on standard output.  Its text is printed with
// its blanks filled and a line end added:
//   {error}   the error number, in decimal;
//   {reason}  the failure's reason (Failure::reason, or reasonOf(error));
//   {system}  the system's text of the error number;
//   {file}    Failure::file;   {step}  Failure::stepWords.
// It is the line of a failure whose step and error match its own (anyStep
// and anyError match every one).
struct Line {
  const char* text;
  int step = anyStep;
  int error = anyError;
};

// A program's words for its failures.
struct Words {
  // Gives the tools' line on standard error, "<program> : <what> impossible
  // : <reason>", for every failure that says what could not be done; none
  // when null.
  const char* program = nullptr;
  // The lines on standard output, the first that matches a failure chosen;
  // no line for a failure that none matches.
  std::span<const Line> lines = {};
};

// The line of the file drills and the member register.
inline constexpr Line errorNumberLines[] = {{"Erreur fichier : erreur n'{error}"}};
inline constexpr Words fileErrorWords{.lines = errorNumberLines};

// Tells `failure` in the program's `words`: its line on standard output (if
// one matches), then the tools' line on standard error (if the program gives
// one and the failure says what could not be done).
void tell(const Words& words, const Failure& failure);

// Tells `failure` and ends with `status`.
[[noreturn]] void fail(const Words& words, const Failure& failure, int status = fileFailure);

// What an error number means to the user, in a few words; 0 stands for a
// file that ended before the bytes it must hold.
const char* reasonOf(int error);
// The same for a file opened to be read, where the file layer's
// notRegularFile stands for a device, a pipe or a socket.
const char* reasonOfOpeningToRead(int error);
// The same for a file opened to be written, where noReader means a pipe
// that nobody reads.
const char* reasonOfOpeningToWrite(int error);
// The same for a save (fileio::Replacement's begin and commit), where the
// file layer's refusals of what it found at the name (fileio.h's table) have
// words of their own.
const char* reasonOfSaving(int error);

// The tools' line alone: "<program> : <what> impossible : <reason>".
void impossible(const char* program, const std::string& what, const char* reason);


// --- Failing fast over the file layer (built with the file layer) ----------

// The file layer for a program that ends at its first file failure: each
// routine does what the file layer's does and, when it fails, calls
// `tell(error, reason)` (the program's own lines, with the reason in a few
// words) and ends with fileFailure.
class FailFast {
 public:
  using Teller = void (*)(int error, const char* reason);
  explicit constexpr FailFast(Teller tell) : tell_(tell) {}

  void openForReading(const char* path, fileio::File& file) const;
  // Returns how many bytes came: fewer than `size` at the end of the file.
  std::size_t read(std::FILE* stream, void* bytes, std::size_t size) const;
  void seek(std::FILE* stream, long offset, int whence) const;
  // The size of the file in bytes.
  long long sizeOf(std::FILE* stream) const;
  // A stream whose error indicator is set (its writes or reads failed).
  void check(std::FILE* stream) const;

  // Tells the failure of `error` and ends; nothing when `error` is 0.
  void endOn(int error) const;
  [[noreturn]] void fail(int error, const char* reason) const;

 private:
  Teller tell_;
};

}  // namespace report
