// How every program tells a failure and ends: one set of statuses, one set
// of reasons for the file layer's error numbers, one line format on standard
// error, and wrappers over the file layer for the programs that end at their
// first file failure.
//
// The rule: a failure is told in French on standard error (a usage line
// too), and the run then ends with
// - fileFailure (1) after a file that could not be opened, read or written
//   (or memory that ran short, or anything else that failed);
// - badCommandLine (2) after a command line the program cannot take;
// - the system's error number itself in fairway, whose players and scripts
//   know its statuses by that number (statusOfErrorNumber).
// The lines that a program's users already know on standard output ("Erreur
// fichier : erreur n'2", fairway's " pb sauvegarde parcours...") stay where
// they are, beside the line on standard error where a program gives one.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "fileio.h"

namespace report {

inline constexpr int fileFailure = 1;
inline constexpr int badCommandLine = 2;

// The status of a program that ends with the error number of its failure:
// that number, or fileFailure when there is none (0 would say success).
int statusOfErrorNumber(int error);

// What an error number means to the user, in a few words; 0 stands for a
// file that ended before the bytes it must hold.
const char* reasonOf(int error);
// The same for a file opened to be read, where the file layer's
// notRegularFile stands for a device, a pipe or a socket.
const char* reasonOfOpeningToRead(int error);
// The same for a file opened to be written, where noReader means a pipe
// that nobody reads.
const char* reasonOfOpeningToWrite(int error);

// One line on standard error: "<program> : <what> impossible : <reason>".
void impossible(const char* program, const std::string& what, const char* reason);

// The line "Erreur fichier : erreur n'<error>" on standard output, which
// the file drills, the member register and the seek reader give.
void errorNumberLine(int error);

// Ends the program with `status`, as exit() does: what was printed is
// written out and standard output checked.  The new file of a replacement
// under way is removed first, since exit() runs no destructor of the
// caller's.  End only where no fileio::Append of the caller's is under way
// (its destructor would cut the file back).
[[noreturn]] void end(int status);

// A command line the program cannot take: `usage` as a line on standard
// error, then the end with badCommandLine.
[[noreturn]] void usage(const char* usageLine);

// The end of fairway after a file failure, its message printed: the error
// number as status.
[[noreturn]] void endWithErrorNumber(int error);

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
