// The work of fairway-admin on the golf game's two data files, the courses
// and the scores of every player of the install: list them, remove one
// record or the damaged ones, empty them, save them to a directory and
// restore them from one.
//
// The rules it keeps, those of the game's own sessions (enregistrements.h):
// - A file is read and changed only under its lock, the game's own, waited
//   for at most the game's patience; a lock held longer is told with the
//   session that holds it, and the command then changes nothing.  No lock is
//   held while anything is printed, and nothing is ever asked.
// - A record is sound or damaged by the game's own test (parcoursValide,
//   scoreValide); the numbers of the sound records are those the game gives
//   them in its tables, from 0; a damaged record is named by its place in
//   the file, from 1, as the game's load names it.
// - A data file is opened once, through its directory and without following
//   a link, and checked (a regular file of the install's owner and group,
//   with one name) before it is read; it is then rewritten in place through
//   that descriptor (fileio::Rewrite), so that it keeps its owner, group and
//   mode and nothing put at its name meanwhile is touched.  A rewrite that
//   fails writes the old bytes back.
// - A save goes only into a directory the tool made, or one of the runner's
//   or root's that nobody else may write in; a restore reads only the
//   runner's or root's regular files, never through a link.  On the shared
//   install the tool's own file access is confined to the data directory
//   and the directory named (confinement.h).
// - A command that changes both files takes both locks before it changes
//   either; a file that cannot be changed is told, and the other one is
//   changed only when it was changed before that failure.
// - Before a command changes a file, the files it changes are kept as they
//   were, under the locks (etats.h); a state that cannot be kept changes
//   nothing.  `annule` gives the newest one back.
#pragma once

#include <string>

namespace administration {

enum class Table { parcours, scores };

// Which files a command works on.
struct Choix {
  bool parcours = true;
  bool scores = true;
};

// Every command returns the status the tool ends with: report::success,
// report::fileFailure when a file could not be read, written or locked (or
// a restore was refused), report::badCommandLine for a record number that
// names no record.

// Refuses a tool installed set-id, and, on the shared install, a user who
// is neither root nor a member of the group that owns the data directory;
// success when the tool may go on.
int verifierLUtilisateur();

// The records of each file, numbered, and whether a session holds it now.
int lister(Choix choix);
// Removes sound record `numero` (the game's number) of `table`.
int retirer(Table table, long long numero);
// Removes the damaged records and the trailing fragments of both files.
int retirerLesAbimes();
int vider(Choix choix);
// Copies both files into `dossier` (made when missing).
int sauver(const std::string& dossier);
// Puts back both files from `dossier`, once both are found sound and fit
// their tables.
int restaurer(const std::string& dossier);
// Puts back the files as the last command that changed them found them (the
// newest state kept, etats.h), then forgets that state.
int annuler();

// Resumes a stopped session that holds a file's lock, and ends it if it
// still holds the lock after the game's patience; for root only.
int debloquer();

// The data directory, for the help.
const char* dossierDesDonnees();

}  // namespace administration
