// The layout of the game's shared files: the data directory, its two data
// files, their lock files and the states directory, each with the owner, the
// group and the mode the package gives it (cmake/SharedData.cmake, through
// sharedmodes.h).  A file removed, or remade by hand (`touch` gives 0644),
// stops every save of the game's: `repare` gives the layout back, and a
// listing says what differs from it.
//
// The repair works through the file layer's descriptors (fileio.h, "The
// layout of a shared directory"): it follows no link, makes a missing file
// exclusively, and leaves alone (and tells) a link, a file of several names
// or anything but a regular file.  It changes no record.
#pragma once

#include <string>

namespace administration::remise {

// After a listing: one line for each entry that differs from the layout
// (missing, another owner, group or mode, not a plain file), with the file
// and the command that mends it.  Nothing on a player's own copy, which has
// no layout to keep.  The lines are set apart by a blank line from a text
// printed before them (`apresUnTexte`), and only then.
void avertir(bool apresUnTexte);

// What to add to the reason of a data or lock file that could not be opened
// because it is missing: the command that makes it again (" : lancez
// fairway-admin repare (en root)"), on the shared install; "" otherwise.
std::string remede(int erreur);

// Makes what is missing (empty data and lock files, the states directory)
// and gives each entry the layout's owner, group and mode; says what it
// found and did, entry by entry.  On the shared install, root's only.
int reparer();

}  // namespace administration::remise
