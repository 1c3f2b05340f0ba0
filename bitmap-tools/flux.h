// Files of the bitmap tools: the bitmap they read and the copy they write,
// over the common file layer.
#pragma once

#include <string>

#include "fileio.h"

// Opens a bitmap to read.  Only a regular file is taken: the tools read a
// bitmap to its end (a device has none) and read its headers twice (a pipe
// would lose the bytes read for the printout).
[[nodiscard]] int ouvrirBitmap(const char* nom, fileio::File& bitmap);

enum class Ouverture { reussie, premierInvalide, secondInvalide };

struct SourceEtCopie {
  fileio::File source;
  fileio::Replacement copie;  // takes the place of the file of that name once complete
};

// Opens the source, and only then begins the copy: a source that cannot be
// read, or holds fewer than `tailleMinimale` bytes, leaves a file of the
// copy's name as it was.  A copy naming the source itself (by any path, or
// by the name of a descriptor open on it) is refused, the source staying as
// it is.  A null name is a missing command-line argument.  A failure is told
// on standard error, and the result says which file it was (the source when
// neither can be used); the caller prints its own line.
//
// Writes to the copy are not buffered, so that a write that fails is seen by
// the call that made it.
Ouverture ouvrirSourceEtCopie(const char* programme, const char* nomSource, const char* nomCopie,
                              SourceEtCopie& fichiers, long tailleMinimale = 0);

// Prints the tools' line for a failed opening, with `sourceNommee` after the
// first file's line when given, and says whether both files are open.
bool ouvertureReussie(Ouverture resultat, const char* sourceNommee = nullptr);

// What an error number means to the user, in a few words; 0 stands for a
// file that ended too soon.
const char* raisonDe(int erreur);
// The same for the failed opening of a bitmap to read.
const char* raisonDeLOuverture(int erreur);

// One line on standard error: "<programme> : <quoi> impossible : <raison>".
void signalerErreur(const char* programme, const std::string& quoi, const char* raison);
