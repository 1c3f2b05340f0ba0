// What the rooms of the file layer share among themselves, and nobody else:
// the small helpers over descriptors, where the kernel found a file, the
// table of new files and the opening of the shared files' entries.  Not part
// of the layer's contract (fileio.h); no program includes it.
#pragma once

#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "fileio.h"
#include "report.h"

namespace fileio::detail {

// --- Descriptors and streams (fileio_streams.cpp) ----------------------------

// The error number of a failed call; a few stdio failures leave errno unset.
int lastError();

// A descriptor opened without waiting (a pipe with nobody at the other end
// is refused rather than waited on) is made to wait as usual for its reads
// and writes.
int waitAsUsual(int fd);

// 0 when `fd` is open on a regular file (its status then in `info`),
// EISDIR for a directory, notRegularFile for a device, a pipe or a socket.
int regularFile(int fd, struct stat& info);

// `file` becomes a stream on `fd`, which is closed when that fails.
int streamOn(Descriptor fd, const char* mode, File& file);

// --- Where the kernel found a file (fileio_places.cpp) -----------------------

bool sameFile(const struct stat& one, const struct stat& other);
std::string directoryOf(const std::string& path);
std::string nameOf(const std::string& path);

// A file as the kernel opened it by its name: the directory that holds it
// and its name there.
struct Place {
  Descriptor directory;
  std::string name;
  std::string directoryPath;  // as given, or as the kernel shows it behind a link
};

// Finds where the file that the kernel opened (`opened`, status `info`) for
// the entry `name` of `directory` lies: that entry itself when it is the very
// file; behind a link, the directory that the kernel shows holding it
// (/proc/self/fd), whose entry must be that same file.  Anything else is a
// name that changed between the two looks.
int locate(Place& place, int opened, const struct stat& info);

// Opens the directory that holds `path` (the kernel resolving every step of
// it) and names the entry there.
int placeOf(const char* path, Place& place);

// What a save (or a read) finds at a name: the directory that holds the entry, and the
// entry itself as the kernel opened it, without following it.
struct Entry {
  Descriptor directory;
  struct stat directoryInfo{};
  std::string name;
  Descriptor opened;  // none when nothing stands at the name
  struct stat info{};
};

// Whether a save or a read may follow or open an entry other than a
// directory or a regular file (a link, a FIFO, a device, a socket): only the
// effective user's and root's, in any directory (fileio.h's table).
bool trusted(const struct stat& entry);

// Walks `path` a step at a time, each step opened relative to the one before
// without following a link, and follows a link only where it is trusted
// (othersEntry otherwise), as the kernel resolves a name: at most 40 links,
// ENOTDIR, EACCES and ENOENT as it gives them.  At the end, `entry` holds
// the last step as opened, or nothing when its name is free in a directory
// of the path; a link that names nothing is ENOENT, never a free name.
int findEntry(const char* path, Entry& entry);

// --- The new files of the replacements under way (fileio_temporaries.cpp) ----

namespace temporaries {

// Holds off the ending signals for as long as it lives (the report's).
using Held = report::EndingSignalsHeld;

// Lists a new file, with the signals held off since it was created; the
// result is its place, or -1 when the table is full.
int enter(int directory, const std::string& name);

// Takes a file off the list, with the signals held off.
void leave(int place);

// A name for a new file that nobody else guesses: short, whatever the
// length of the name it replaces, and hidden.
std::string temporaryName();

}  // namespace temporaries

// --- Shared data files (fileio_append.cpp) -----------------------------------

// Opens `name` in `directory` with `flags`, making it with `mode` when it is
// missing and `create` holds.  The mode is set on the new file itself,
// whatever the umask.  0 and the descriptor in `opened`, or the error number.
int openOrMake(int directory, const std::string& name, int flags, bool create, unsigned mode,
               Descriptor& opened);

}  // namespace fileio::detail
