// The file layer shared by every program that keeps or writes files.
//
// A save, as every program that writes a user's file makes it:
//
//   fileio::Replacement next;
//   int error = next.begin("personnes.txt");  // the name looked at, a new file made beside it
//   if (error == 0) error = fileio::write(next.stream(), bytes, size);
//   if (error == 0) error = next.commit();  // every byte on disk, then the new file takes the name
//   if (error != 0)  // whatever failed, the old file is exactly as it was
//     report::fail(words, {.error = error,
//                          .reason = fileio::reasonOfSaving(error),  // file_failures.h
//                          .what = "enregistrement de personnes.txt"});
//
// A Replacement dropped without a commit (a return, an exception, the end of
// the input told through the report) removes its new file, and so does a
// signal that ends the program.  Ask begin() before the dialogue that
// prepares the bytes, so that a name that cannot be saved is told first.
//
// This header is the one place where the layer's contract is written; the
// rooms' headers and BEHAVIOUR.md point here.  Every routine that can fail
// returns 0 or the system error number, marked [[nodiscard]] so that no
// failure goes unseen; the program turns that number into its own French
// message and status (file_failures.h has the words for the layer's own
// numbers).  The rules it enforces:
//
// - a file opened by name for reading is a regular file: a directory, a
//   device or a pipe is refused before anything is read (or written);
// - no open waits: a pipe that nobody reads is refused at once;
// - an output named after a descriptor, spelt as the kernel spells it
//   (/dev/stdout, /dev/fd/3, /proc/self/fd/3...), is that descriptor,
//   written as it is: never replaced, emptied or reopened;
// - a save trusts nothing it finds at its name that is neither the saver's
//   nor root's, in any directory: what it does with each kind of entry is
//   the table below (Replacement), whatever the system's protection settings
//   say; it decides on what the kernel opened and works from those
//   descriptors, never from a name looked at again;
// - a read by name (openForReading, open in a reading mode) walks its name
//   as a save does: a link, FIFO, device or socket that belongs to neither
//   the reader (the effective user) nor root, at the name or in place of a
//   directory on the path, is never followed nor opened (othersEntry), in
//   any directory and whoever reads, root included; the reader's own links
//   and root's are followed, and any regular file is read as the kernel
//   allows, another user's too; the file read is the very one the walk
//   opened (reopened through its descriptor), never a name looked up again;
// - elsewhere (a shared data file, a lock) only the kernel follows links,
//   applying its own refusals (fs.protected_symlinks) at every step, and the
//   layer works from the descriptors of what it opened;
// - a written file is flushed and closed with both checked;
// - a file is replaced by writing a new one beside it and renaming it over
//   the old one once every byte is safely on disk, so that a failure at any
//   point leaves the old file exactly as it was;
// - a read-modify-write of a file that several sessions share runs under an
//   exclusive lock, so that no session overwrites another's change;
// - the new file of a replacement has no name until it takes the old one's
//   (where the file system cannot make such a file, its hidden name is
//   removed by every signal whose default action ends the program, and by
//   an exhausted memory), so that no ending leaves it behind.
//
// The rooms: fileio_streams.cpp (streams, descriptor names),
// fileio_places.cpp (where the kernel found a file, what a save may trust),
// fileio_replacement.cpp (saves), fileio_temporaries.cpp (the named new
// files, which the report removes at every end), fileio_append.cpp (shared
// data files and appends), fileio_rewrite.cpp (a shared install's data file
// opened and checked, and rewritten in place), fileio_lock.cpp (locks),
// fileio_layout.cpp (the owners and modes of a shared directory's entries),
// file_failures.cpp (the layer's own error numbers told in French).
#pragma once

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "sharedmodes.h"

namespace fileio {

// Error numbers of our own, for what the system does not refuse itself.
inline constexpr int notRegularFile = EINVAL;  // a device, a pipe or a socket
// What the system says of a pipe (or a socket) opened for writing while no
// program reads it.
inline constexpr int noReader = ENXIO;
// A name that no longer holds what the kernel opened a moment before (a file
// or a link put in its place, or a file where there was none): the save ends
// there rather than land anywhere else.
inline constexpr int nameChanged = EEXIST;
// What stands at a save's or a read's name, or on the way to it, belongs to
// another user than the saver (or reader) and root, and may not be used (see
// Replacement): it is not touched.  The system's own EPERM (an immutable file)
// is told by a save as EACCES, so that this number says only that.
inline constexpr int othersEntry = EPERM;

// An open descriptor, closed when the object goes (the close's result is
// not looked at: a written file's close is checked through its File).
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) noexcept : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { reset(); }

  int get() const noexcept { return fd_; }
  explicit operator bool() const noexcept { return fd_ >= 0; }
  // Gives the descriptor up without closing it.
  int release() noexcept {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes the descriptor held, if any, and holds `fd` instead.
  void reset(int fd = -1) noexcept;

 private:
  int fd_ = -1;
};

// An open stream, closed when the handle goes (a close whose result matters
// goes through close()).
class File {
 public:
  File() = default;
  explicit File(std::FILE* stream) : stream_(stream) {}

  std::FILE* get() const { return stream_.get(); }
  explicit operator bool() const { return stream_ != nullptr; }

  // Flushes and closes the stream.
  [[nodiscard]] int close();

 private:
  struct Closer {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
  };
  std::unique_ptr<std::FILE, Closer> stream_;
};

// Opens an existing regular file for reading (binary): EISDIR for a
// directory, notRegularFile for anything else that is not a regular file
// (never opened), othersEntry for another user's link or special file on
// the way.
[[nodiscard]] int openForReading(const char* path, File& file);

// The descriptor that `path` names, spelt exactly as the kernel spells it
// (/dev/stdin, /dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N,
// /proc/thread-self/fd/N, /proc/<this process>/fd/N, N without a leading
// zero), or -1 for any other name.  Whether that descriptor is open is not
// looked at.
int descriptorNamed(const char* path);

// fopen with the error number kept (the mode as fopen's), which never waits:
// a pipe opened for writing with no reader is refused with noReader at once.
// In a writing mode a descriptor's name (see descriptorNamed) gives a
// duplicate of that descriptor: nothing is created or emptied, and the bytes
// go where the descriptor's go (after what it holds when it appends, into a
// pipe when it is one).  In a reading mode, a name that is no descriptor's
// is walked as openForReading walks it (othersEntry for another user's link,
// FIFO, device or socket on the way); in a writing mode, any other name, a
// link to a descriptor's name included, is opened by the kernel as it is.
[[nodiscard]] int open(const char* path, const char* mode, File& file);

// Reads up to `size` bytes; `got` tells how many came.  0 with got < size is
// the end of the file.
[[nodiscard]] int read(std::FILE* stream, void* bytes, std::size_t size, std::size_t& got);

// Writes every byte, or says why not.
[[nodiscard]] int write(std::FILE* stream, const void* bytes, std::size_t size);

[[nodiscard]] int flush(std::FILE* stream);

// The error number of a stream whose error indicator is set (as the call
// that failed left errno, EIO when it left none), 0 while it has none.
[[nodiscard]] int errorOf(std::FILE* stream);

// fseek, with the error number kept.
[[nodiscard]] int seek(std::FILE* stream, long offset, int whence);

// The size in bytes of the file open on `stream`, as it is now.
[[nodiscard]] int sizeOf(std::FILE* stream, long long& size);

// Which file is open on `stream` (its device and inode) and how it was last
// changed (its size, the times of its last write and of its last change):
// two versions that differ say that the file was written, or replaced, in
// between.
struct Version {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long long size = 0;
  long long modified = 0;  // nanoseconds since the epoch
  long long changed = 0;
  bool operator==(const Version&) const = default;
};
[[nodiscard]] int versionOf(std::FILE* stream, Version& version);

// The bytes from the stream's position to the end the file has now (0 when
// the position lies past it): a reader that stops there ends even on a file
// that grows meanwhile.
[[nodiscard]] int bytesLeft(std::FILE* stream, std::uint64_t& bytes);

// Copies what is left of `from` (from its current position to its end) to
// `to` at its current position, with the kernel's in-place copy where the
// two files allow it and plain reads and writes otherwise.  The holes of a
// sparse source stay holes where `to` is a regular file written from its end
// and not appending, as cp keeps them; the bytes are the same either way.
// Both streams are left just past what was copied.
[[nodiscard]] int copyRest(std::FILE* from, std::FILE* to);

// A new version of a file, written beside it and put in its place by
// commit().  Dropped without commit (or after a failed one), it goes and the
// old file stays as it was.
//
// What a save does with what it finds at the name
// ------------------------------------------------
// begin() walks the name a step at a time, each step opened by the kernel
// without following it and looked at through its descriptor (never a look
// before an open), and acts on what it found as this table says.  One rule
// holds in every directory, whoever owns it and whoever may write in it
// (the saver's own, a sticky one like /tmp, one that others may write
// without the sticky bit, another user's, a group's set-group-id one),
// whatever fs.protected_symlinks, fs.protected_fifos and
// fs.protected_regular are set to.  An entry is "trusted" when it belongs
// to the saver (the effective user) or to root; only a trusted link, FIFO,
// device or socket is ever followed or opened.
//
//   Found at the name                       What the save does
//   --------------------------------------  ----------------------------------------
//   nothing                                 makes a new file there
//   the saver's regular file                replaces it if the effective ids may
//                                           write it (EACCES otherwise)
//   a hard link (a file of several names)   replaces that name only: the other
//                                           names keep the old file as it was
//   another user's regular file (root's     never written into: its name only is
//     too, when someone else saves)         replaced by the saver's new file, where
//                                           the kernel lets the saver replace that
//                                           name; where it does not: EACCES for a
//                                           directory the saver may not write,
//                                           othersEntry for a name the directory
//                                           keeps to its owner (as /tmp does)
//   a regular file with no write bit        refuses: EACCES, even for root
//   a trusted link                          follows it: the file it leads to is
//                                           replaced in the directory holding it,
//                                           and the link keeps pointing at it
//   another user's link, at the name or     refuses: othersEntry, never followed
//     in place of a directory on the path
//   a link that names nothing               refuses: ENOENT, nothing made behind it
//   a trusted FIFO, device or socket        writes into it as it is: nothing made,
//     (a user's own pipe, /dev/null)        emptied or replaced; a pipe or socket
//                                           that nobody reads: noReader at once
//   another user's FIFO, device or socket   refuses: othersEntry, never opened
//   a directory                             refuses: EISDIR
//   a descriptor's name (/dev/stdout,       writes into that descriptor as open()
//     /dev/fd/N, /proc/self/fd/N)           does (see descriptorNamed)
//   at commit, anything but what begin()    ends the save: nameChanged, nothing
//     found (removed, replaced, a link or   written at the name
//     a file put where nothing was)
//
// The new file belongs to the saver, whatever was found: never to the owner
// of an entry at the name (its group is the one the system gives a new file
// in that directory, the directory's own where it is set-group-id).  In
// place of the saver's own file it takes that file's permission bits, the
// 0777 part only: never a set-user-id, set-group-id or sticky bit, which
// would hand someone an executable that runs as the saver.  Made where
// nothing was, or in place of another user's file, it gets 0666 less the
// umask: a mode that someone else chose never opens the saver's data to them.
//
// The golf game's shared data files are the one exception: no Replacement
// saves them; they are changed in place under their locks (openShared,
// Append and Lock below) and keep the owner, group and mode that the
// package's layout gives them.
//
// Until commit() the new file has no name (O_TMPFILE, in the directory that
// holds the target): a program killed meanwhile, even by SIGKILL, leaves
// nothing.  commit() syncs it and gives it the target's name through
// linkat(/proc/self/fd/N): straight to the name when it was free (never
// replacing what appeared there since), else to a short hidden name renamed
// over the old file, with the ending signals held off for those two calls.
// Where the file system cannot make an unnamed file, it is made exclusively
// under a short hidden name (at most 17 bytes, so that the longest names
// work) from the start; while it exists it is listed for
// report::removeNewFiles(), and every signal whose default action ends the
// program (unless ignored or handled by the program) removes it before it
// ends the program as that default action does, a core dump included; with
// no such file the signals keep their own actions.
class Replacement {
 public:
  Replacement() = default;
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  ~Replacement();

  [[nodiscard]] int begin(const char* target);
  // A new file `name` of the directory open on `directory`, with `mode`:
  // nothing may stand at the name (nameChanged otherwise), and nothing that
  // comes there meanwhile is ever replaced nor followed (fileio_layout.cpp).
  [[nodiscard]] int beginNew(int directory, const char* name, unsigned mode);
  std::FILE* stream() const { return file_.get(); }
  // Flushes, syncs, sets the mode and gives the new file the target's name.
  [[nodiscard]] int commit();
  // Whether the file open on `fd` is the old file that begin() found at the
  // name, the one whose name commit() gives to the new file.
  bool replaces(int fd) const;

 private:
  void discard();
  int makeNewFile();
  int nameTheNewFile(int fd);  // the unnamed file, open on `fd`
  int renameTheNewFile();      // the file with a hidden name
  int renameRefusal() const;

  File file_;
  Descriptor directory_;   // the directory holding the real file
  std::string name_;       // the real file's name in it
  std::string temporary_;  // the new file's hidden name in it, where it has one
  bool unnamed_ = false;   // the new file has no name yet (neither: writing directly)
  int listed_ = -1;        // its place among the temporaries
  unsigned mode_ = 0;
  bool replacing_ = false;  // an old file stands at the name: the one below
  bool othersFile_ = false; // and it is not the saver's
  unsigned long long device_ = 0;
  unsigned long long inode_ = 0;
  // That old file, held open so that its inode number stays its own (a file
  // put in its place never takes the number over) until the commit.
  Descriptor old_;
};

// --- Data files that several sessions share ---------------------------------
//
// Such a file is changed in place, under the lock of its lock file: records
// are added at the end of the last whole one, and the records already there
// stay byte for byte.  Nothing is ever replaced by a file made by the
// session, which in a shared directory would belong to whoever saved last.

// How a shared data file and its lock file are opened.
struct Sharing {
  // A user's own data file may be a link to a file elsewhere, and is followed
  // by the kernel.  In a directory that others write in, a link could lead a
  // save into anyone's file: there a link in place of the data file is
  // refused (ELOOP).  A lock file that is a link is always refused.
  bool followLinks = true;
  // Whether a missing lock file is made, and a missing data file when it is
  // opened for writing (otherwise they are ENOENT).  What is made gets the
  // shared modes (shared::dataMode, shared::lockMode) whatever the umask, so
  // that the other sessions can use it.
  bool createMissing = true;
};

// Opens a shared data file, a regular file only (EISDIR, notRegularFile), for
// reading or for reading and writing in place.  A file opened for writing
// that has no write bit at all is refused (EACCES), even to a user whom the
// system would let write it.
[[nodiscard]] int openShared(const char* path, const Sharing& sharing, bool forWriting,
                             File& file);

// Records added at the end of a shared data file opened for writing, once
// its records have been read.  begin() cuts away a trailing fragment (bytes
// after the last whole record, a write cut short) and places the stream
// where the last whole record ends; commit() flushes, syncs and closes.
// Dropped without a commit, or after a failed one, the file is cut back to
// its whole records, so that it never keeps part of a record.
class Append {
 public:
  Append() = default;
  Append(const Append&) = delete;
  Append& operator=(const Append&) = delete;
  ~Append();

  // Takes the file over.
  [[nodiscard]] int begin(File& file, std::size_t recordSize);
  std::FILE* stream() const { return file_.get(); }
  [[nodiscard]] int commit();

 private:
  void cutBack();

  File file_;
  Descriptor cut_;       // the file's own descriptor, kept to cut it once the stream is closed
  long long whole_ = 0;  // where the last whole record ended at begin()
};

// Opens a data file of a shared install (one that root's administrator
// changes in place) once, through its directory and without following a
// link, and checks what was opened before anything is read: a regular file
// (EISDIR, notRegularFile), not a link (ELOOP), with one name only, whose
// owner and group are its directory's, as the package lays them out
// (othersEntry otherwise: a file put there by someone else, or a second
// name of a file elsewhere).  Everything afterwards works from that
// descriptor, so that no entry swapped at the name meanwhile is ever
// touched.  A file opened for writing with no write bit at all is EACCES.
[[nodiscard]] int openInstalled(const char* path, bool forWriting, File& file);

// A shared data file rewritten whole in place, under its lock (the caller's),
// as the tool of the data's administrator changes it: the file keeps its
// inode, so its owner, group and mode stay the installation's, whoever
// rewrites it, and nothing is made or renamed in its directory.
//
//   fileio::Rewrite rewrite;
//   if (int e = rewrite.begin(file)) ...;         // reads the bytes it holds
//   ... rewrite.old() ...                          // decide on the new bytes
//   if (int e = rewrite.commit(bytes)) { rewrite.unchanged() ... }
//
// begin() takes the file over (opened for reading and writing) and reads it
// whole from its start.  commit() writes the new bytes from the start, cuts
// the file there and syncs it, with the ending signals (and the stop signals
// that can be held, so that the lock is never held stopped) held off until
// the file is whole again.  Should any of that fail, the old bytes are
// written back the same way, the file is read again, and unchanged() says
// whether it holds exactly its old bytes: only then is it unchanged.  A crash
// of the machine or a SIGKILL during those writes can still leave it
// otherwise.  The stream is closed by commit(), its close checked.
class Rewrite {
 public:
  Rewrite() = default;
  Rewrite(const Rewrite&) = delete;
  Rewrite& operator=(const Rewrite&) = delete;

  [[nodiscard]] int begin(File& file);
  const std::string& old() const { return old_; }
  [[nodiscard]] int commit(const std::string& bytes);
  // After a failed commit(): the file holds its old bytes, checked.
  bool unchanged() const { return unchanged_; }

 private:
  File file_;
  std::string old_;
  bool unchanged_ = true;
};

// The session that held a lock, as the system shows it (/proc/locks, then
// the owner of /proc/<pid>): pid 0 and uid -1 where it does not.
struct LockHolder {
  long pid = 0;
  long uid = -1;
};

// An exclusive advisory lock guarding a shared data file, held until the
// object goes.  It is taken on a lock file beside the data file (named after
// it, with ".lock" added), which stays in place.  When the data file is a
// link that the sharing follows, the lock file is beside the real file, in
// the directory the kernel shows holding the very file it opened, so that
// sessions reaching one file under different names share one lock; a data
// file that is missing yet has its lock beside its name.  A lock file that
// is a link is refused (ELOOP).  A lock held elsewhere is waited for, at
// most `patience`: then acquire() gives up with EWOULDBLOCK.
class Lock {
 public:
  static constexpr std::chrono::milliseconds defaultPatience{5000};

  Lock() = default;
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
  ~Lock();

  [[nodiscard]] int acquire(const char* dataFile, const Sharing& sharing = {},
                            std::chrono::milliseconds patience = defaultPatience);
  // The lock file of the last acquire(), to name it when it failed.
  const std::string& path() const { return path_; }
  // After an acquire() that gave up with EWOULDBLOCK: who held the lock then.
  const LockHolder& holder() const { return holder_; }

 private:
  Descriptor file_;  // the lock file, locked; closing it releases the lock
  std::string path_;
  LockHolder holder_;
};

// --- The layout of a shared directory -----------------------------------------
//
// A shared directory and its entries have the owner, the group and the mode
// an install gave them; a file removed or remade by hand loses them.  These
// look at them and give them back, working from descriptors only: the
// directory is opened without following a link at its name, each entry is
// opened in it without following a link (a link, a file of several names or
// anything but a regular file is refused, never changed), and a missing one
// is created exclusively, so that nothing planted at its name is followed.

// What an entry must be: its owner, its group and its mode (set-id and sticky
// bits included).
struct Layout {
  unsigned owner = 0;
  unsigned group = 0;
  unsigned mode = 0;
};

// What was found of an entry.
struct Found {
  bool missing = false;  // nothing at the name
  unsigned owner = 0;
  unsigned group = 0;
  unsigned mode = 0;
  bool sameAs(const Layout& layout) const {
    return !missing && owner == layout.owner && group == layout.group && mode == layout.mode;
  }
};

// Opens the directory `path` (for looking at its entries), refusing a link
// at its last name (ELOOP) unless `followLink`, and anything but a directory
// (ENOTDIR).
[[nodiscard]] int openDirectory(const char* path, Descriptor& directory, bool followLink = false);
// Opens the directory `name` of the directory open on `parent` in the same
// way, made first with `mode` when it is missing (`made` then true).
[[nodiscard]] int openSubdirectory(int parent, const char* name, unsigned mode,
                                   Descriptor& directory, bool& made);

// What the directory open on `directory` is.
[[nodiscard]] int lookAtDirectory(int directory, Found& found);
// What directory `name` of the directory open on `parent` is, or `missing`
// (refused as openSubdirectory refuses).
[[nodiscard]] int lookAtSubdirectory(int parent, const char* name, Found& found);
// What regular file `name` of that directory is: `missing`, or its owner,
// group and mode; ELOOP for a link, notRegularFile (EISDIR for a
// directory) for anything else, EMLINK for a file of several names.
[[nodiscard]] int lookAtEntry(int directory, const char* name, Found& found);

// Gives the directory itself the layout's owner, group and mode; `found`
// says what it was.
[[nodiscard]] int repairDirectory(int directory, const Layout& layout, Found& found);
// Makes regular file `name` (empty) when it is missing and gives it the
// layout's owner, group and mode; `found` says what was there (lookAtEntry's
// refusals stand, nothing changed).
[[nodiscard]] int repairEntry(int directory, const char* name, const Layout& layout,
                              Found& found);

// The names of the directory's entries ("." and ".." left out), in no order.
[[nodiscard]] int namesIn(int directory, std::vector<std::string>& names);
// Opens regular file `name` of the directory for reading, as lookAtEntry
// finds it.
[[nodiscard]] int openEntryForReading(int directory, const char* name, File& file);
// Removes entry `name` of the directory (a link itself, never what it leads to).
[[nodiscard]] int removeEntry(int directory, const char* name);

// The ids of user `name` and of group `name`; ENOENT when there is none.
[[nodiscard]] int userId(const char* name, unsigned& id);
[[nodiscard]] int groupId(const char* name, unsigned& id);

}  // namespace fileio
