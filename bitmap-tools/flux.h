// Streams of the bitmap tools that copy a source file into a new file.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>

struct FermerFichier {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using Fichier = std::unique_ptr<std::FILE, FermerFichier>;

enum class Ouverture { reussie, premierInvalide, secondInvalide };

struct SourceEtCopie {
  Ouverture etat = Ouverture::premierInvalide;
  Fichier source;  // opened for reading
  Fichier copie;   // created, or emptied, for writing
};

// Opens the source, and only then the copy: a mistyped source name must not
// empty a file that happens to carry the copy's name.  A copy naming the source
// itself (by any path) counts as a copy that cannot be opened, since emptying
// it would lose the source before it is read.  A null name is a missing
// command-line argument.
//
// Writes to the copy are not buffered, so that a write that fails is seen by
// the call that made it.
SourceEtCopie ouvrirSourceEtCopie(const char* nomSource, const char* nomCopie);

inline constexpr const char* messagePremierInvalide =
    "Impossible car le premier fichier est invalide.";
inline constexpr const char* messageSecondInvalide =
    "Impossible car le second fichier est invalide.";

// Prints the line of the file that could not be opened; true when both are open.
bool signalerOuverture(Ouverture etat);

// Bytes moved by one block write: as many as asked unless the write failed.
struct Ecriture {
  std::size_t faits = 0;
  std::size_t demandes = 0;
};

// Blocks of this size carry the pixel data: the memory used does not grow
// with the size of the picture.
inline constexpr std::size_t tailleBloc = 128 * 1024;

// Copies the rest of `source` to `copie` block by block, up to the end of the
// source or the first write that falls short, and returns that last write.
Ecriture copierLaSuite(std::FILE* source, std::FILE* copie);
