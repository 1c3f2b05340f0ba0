// Files of the bitmap tools: the bitmap they read and the copy they write,
// over the common file layer.  A bitmap is read only when it is a regular
// file: the tools read a bitmap to its end (a device has none) and read its
// headers twice (a pipe would lose the bytes read for the printout).
#pragma once

#include <cstdio>

#include "file_failures.h"
#include "fileio.h"
#include "report.h"

// The bitmap tools' words for their failures (report::tell): the line of
// the step that failed on standard output, which the class knows, and the
// tools' line "<programme> : <quoi> impossible : <raison>" on standard error.
enum EtapeDesOutils : int {
  premierFichier,        // "Impossible car le premier fichier est invalide."
  premierFichierNomme,   // the same, the source named after it (Failure::file)
  secondFichier,         // "Impossible car le second fichier est invalide."
  etapeDeLaCopie,        // "Erreur lors de : <étape>.<numéro>" (Failure::stepWords)
};
// Once the copy is found to go where standard output goes, the lines go to
// standard error with the rest of the tool's own text (sortieDuTexte).
report::Words motsDesOutils();

// Where the tool's own text goes, its printout as the lines of its failures:
// standard output, or standard error once ouvrirSourceEtCopie found the copy
// to go where standard output goes (/dev/stdout, /dev/fd/1, a pipe or a
// device by a name of its own), so that what arrives there is the copy
// alone, byte for byte what the tool writes to a file.
std::FILE* sortieDuTexte();

struct SourceEtCopie {
  fileio::File source;
  fileio::Replacement copie;  // takes the place of the file of that name once complete
};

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
bool ouvrirSourceEtCopie(const char* nomSource, const char* nomCopie, SourceEtCopie& fichiers,
                         Exigences exigences = {});
