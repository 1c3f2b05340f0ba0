// Files of the bitmap tools: the bitmap they read and the copy they write,
// over the common file layer.  A bitmap is read only when it is a regular
// file: the tools read a bitmap to its end (a device has none) and read its
// headers twice (a pipe would lose the bytes read for the printout).
#pragma once

#include "fileio.h"

struct SourceEtCopie {
  fileio::File source;
  fileio::Replacement copie;  // takes the place of the file of that name once complete
};

// Which file of the command line cannot be used.
enum class Invalide { premier, second };

// The tools' line on standard output for a file that cannot be used; the
// first file's names `sourceNommee` after it when given.
void direFichierInvalide(Invalide fichier, const char* sourceNommee = nullptr);

struct Exigences {
  long tailleMinimale = 0;      // a source shorter than this is refused
  bool nommerLaSource = false;  // the first file's line names the source
};

// Opens the source, and only then begins the copy: a source that cannot be
// read, or holds fewer bytes than required, leaves a file of the copy's name
// as it was.  A copy naming the source itself (by any path, or by the name
// of a descriptor open on it) is refused, the source staying as it is.  A
// null name is a missing command-line argument.  A failure is told on
// standard error and by the tools' line of that file (the source when
// neither can be used), and the result is false.
//
// Writes to the copy are not buffered, so that a write that fails is seen by
// the call that made it.
bool ouvrirSourceEtCopie(const char* programme, const char* nomSource, const char* nomCopie,
                         SourceEtCopie& fichiers, Exigences exigences = {});
