// How every run ends and how every program tells a failure.  The bottom of
// the common layer: it needs nothing of the file layer's (what tells a
// file's failure in words of the file layer lives beside it, in
// file_failures.h), so that the console, and every program, delivered module
// or not, ends through it.
//
// The end of a run.  This is the one account of it; the README and the
// start-up (startup.cpp) point here.
// - The statuses: success (0); fileFailure (1) after a file that could not
//   be opened, read or written, memory that ran short, or an output lost;
//   badCommandLine (2) after a command line the program cannot take; and in
//   fairway the system's error number itself, which its players and scripts
//   know (statusOfErrorNumber).
// - The ways out: end(status) as exit() does; endAtEndOfInput() when the
//   input is over (fileFailure once a failure was recorded, success
//   otherwise; on a terminal, after a line end); endForLackOfMemory() when
//   memory ran out; a return from main.
// - On a terminal, a run that ends (a return from main, end(), the end of
//   input) after a text left within a line writes one line end first, so
//   that the shell's prompt starts a line of its own; standard output is
//   then a stream that follows where the cursor stands (a colour or a move
//   within the line leaves it there).  Into a file or a pipe nothing
//   changes: the bytes are the program's own.
// - The start-up hands this module the end of the run, once and before main
//   (takeChargeOfTheEnd), and the file layer hands it what removes the new
//   files of the replacements under way (takeChargeOfNewFiles).  From then
//   on every way out removes them, writes out standard output and checks it
//   and standard error.  An output that could not be written is told on
//   standard error, "<programme> : écriture sur la sortie standard
//   impossible : <raison>" (the reason "une écriture a échoué" when the write
//   that failed was earlier in the run), and turns a success into
//   fileFailure; a failure status the program was ending with stays.  A
//   reader that went away ends the program by SIGPIPE, quietly, as any shell
//   tool; where SIGPIPE is ignored, with no message but fileFailure.  A
//   message that standard error could not carry cannot be told: the status
//   says so.  An allocation that fails with nothing to catch it ends the
//   program with endForLackOfMemory().
// - A signal whose default action ends the program, caught while new files
//   exist (or by a program's own handler), removes them, then ends the
//   program as that action does (endAsSignalled): the status a shell shows
//   is 128 + the signal's number, also where the kernel drops the signal a
//   process sends itself (the first process of a PID namespace).
//
// The telling of a failure, in one routine, tell(): given the program's own
// words (Words, a table of its lines), it prints the program's line where
// its users know one ("Erreur fichier : erreur n'2", "Impossible car le
// premier fichier est invalide.", fairway's file messages), and the tools'
// line on standard error, "<programme> : <quoi> impossible : <raison>",
// where the failure says what could not be done.  <programme> is always the
// process's own name as it was started (programName), never a string of the
// program's.  A program has no other way of telling a failure: to change a
// message, change its line in the program's table.
//
// The style of the messages of the workspace's own (those of no class
// exercise): a failure of the run itself is told on standard error as
// "<programme> : <message>", with no full stop at the end (the system's
// texts they often end with have none); a sentence of the dialogue, on
// standard output, ends with a full stop.
#pragma once

#include <signal.h>

#include <span>
#include <string>

namespace report {

inline constexpr int success = 0;
inline constexpr int fileFailure = 1;
inline constexpr int badCommandLine = 2;

// The status of a program that ends with the error number of its failure:
// that number, or fileFailure when there is none (0 would say success).
int statusOfErrorNumber(int error);

// --- The end of a run ------------------------------------------------------

// The program's name as its users started it (the last part of argv[0]),
// for "<programme> : <message>": never written into a program's own texts,
// so that a program installed or run under another name says that name.
const char* programName() noexcept;

// Called once by the start-up of every program, before main: from then on
// every end of the run removes the new files handed over below and checks
// the standard streams (see the end of a run above).  An allocation that
// fails with nothing to catch it ends the program with endForLackOfMemory(),
// even when the exception itself cannot be made; one that a program catches
// (memberdesk keeps its register) stays its own.
void takeChargeOfTheEnd();

// Removes the new files of the replacements under way: safe in a signal
// handler and when memory is exhausted (it allocates nothing, ends nothing).
using Cleanup = void (*)() noexcept;

// The file layer's, once it lists a new file: from then on every end of the
// run, by a signal too, runs `removeThem` first.  Signal-safe.
void takeChargeOfNewFiles(Cleanup removeThem) noexcept;

// Removes the new files of the replacements under way (nothing before the
// file layer handed them over), for a program that ends without unwinding.
// Signal-safe.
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

// The end at the end of input, the one way a program ends there: one line
// end first when standard output is a terminal (the prompt the input ended
// at has none), then statusSoFar() as the status.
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

// --- The signals that end a program ----------------------------------------

// Whether `signal`'s default action ends the program (the real-time signals
// included; not those that stop it, let it go on or do nothing): the one
// list of them.
bool endsTheProgram(int signal) noexcept;

// Every signal that endsTheProgram, as a set.  Signal-safe.
sigset_t endingSignals() noexcept;

// Holds off every signal that ends the program for as long as it lives
// (while a new file is listed or renamed).
class EndingSignalsHeld {
 public:
  EndingSignalsHeld() noexcept;
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t saved_{};
};

// For a signal handler that must end the program as the signal's default
// action does: removes the new files, then ends the program by the signal
// raised again with that action (a core dump included); where the kernel
// drops a signal that a process sends itself (the first process of a PID
// namespace), with status 128 + `signal`, as a shell tells that signal's end.
// Never returns.  Signal-safe.
[[noreturn]] void endAsSignalled(int signal) noexcept;

// --- Telling a failure -----------------------------------------------------

// Matches every step, or every error number, in a Line.
inline constexpr int anyStep = -1;
inline constexpr int anyError = -1;

// One failure as the program that met it sees it: what fills the blanks of
// its line (Line tells which member fills which blank).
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
  std::string file = {};      // the file concerned, filling {file}
  std::string option = {};    // the command line's option concerned, filling {option}
  std::string argument = {};  // the command line's word refused, filling {argument}
};

// Where a line goes: standard output, beside the dialogue, where the
// program's users expect its messages; standard error for a program whose
// standard output is its work (atelier's list, a tool's printout).
enum class Stream { output, error };

// A line of a program's own.  Its text is printed with its blanks filled
// and a line end added:
//   {program}  programName();
//   {error}    the error number, in decimal;
//   {reason}   the failure's reason (Failure::reason, or reasonOf(error));
//   {system}   the system's text of the error number;
//   {step}     Failure::stepWords;  {file}, {option}, {argument}: the
//              Failure's member of that name.
// It is the line of a failure whose step and error match its own (anyStep
// and anyError match every one).
struct Line {
  const char* text;
  int step = anyStep;
  int error = anyError;
  Stream stream = Stream::output;
};

// A program's words for its failures.
struct Words {
  // The program's lines, the first that matches a failure chosen; no line
  // for a failure that none matches.
  std::span<const Line> lines = {};
  // Lines that several of the program's tables share (every file's open in
  // fairway), tried after `lines`.
  std::span<const Line> commonLines = {};
};

// The first line of `lines` that matches `failure`; null when none does.
const Line* firstMatch(std::span<const Line> lines, const Failure& failure);

// The text of `line` with its blanks filled from `failure`, as tell() prints
// it but without the line end: for a program that carries a line's words
// within a sentence of its own (fairway-admin saying what the game says).
std::string filled(const Line& line, const Failure& failure);

// Tells `failure` in the program's `words`: its line (the first that
// matches), then, when the failure says what could not be done, the tools'
// line on standard error, "<programme> : <what> impossible : <reason>".
void tell(const Words& words, const Failure& failure);

// Tells `failure` and ends with `status`.
[[noreturn]] void fail(const Words& words, const Failure& failure, int status = fileFailure);

// What an error number means to the user, in a few words; 0 stands for a
// file that ended before the bytes it must hold.
const char* reasonOf(int error);

}  // namespace report
