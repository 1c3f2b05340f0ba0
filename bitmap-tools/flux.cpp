#include "flux.h"

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace {

constexpr report::Line lignesDesOutils[] = {
    {"Impossible car le premier fichier est invalide.", premierFichier},
    {"Impossible car le premier fichier est invalide. {file}", premierFichierNomme},
    {"Impossible car le second fichier est invalide.", secondFichier},
    {"Erreur lors de : {step}.{error}", etapeDeLaCopie},
};

// The same lines, on standard error.
template <std::size_t N>
constexpr std::array<report::Line, N> surLErreur(const report::Line (&lignes)[N]) {
  std::array<report::Line, N> deplacees{};
  for (std::size_t i = 0; i < N; ++i) {
    deplacees[i] = lignes[i];
    deplacees[i].stream = report::Stream::error;
  }
  return deplacees;
}
constexpr auto lignesDesOutilsSurLErreur = surLErreur(lignesDesOutils);

// Set once the copy is open, when it goes where standard output goes.
bool copieSurLaSortie = false;

// The same file, by its device and inode: a descriptor's name gives a
// duplicate of that descriptor, a pipe or a device named is opened as it is.
// A regular file is written beside and renamed over, never through standard
// output's descriptor: where standard output is open on the file it
// replaces, what is printed there would go with that file.
bool versLaSortieStandard(const fileio::Replacement& copie) {
  struct stat deLaCopie {};
  struct stat deLaSortie {};
  return (fstat(fileno(copie.stream()), &deLaCopie) == 0 &&
          fstat(STDOUT_FILENO, &deLaSortie) == 0 && deLaCopie.st_dev == deLaSortie.st_dev &&
          deLaCopie.st_ino == deLaSortie.st_ino) ||
         copie.replaces(STDOUT_FILENO);
}

// Compares device and inode, not names, so a link or "./a.bmp" for "a.bmp" is recognised. A failed
// `stat`, as for a copy that does not exist yet, counts as a different file.
bool memeFichier(std::FILE* source, const char* nomCopie) {
  struct stat deLaSource {};
  struct stat deLaCopie {};
  return fstat(fileno(source), &deLaSource) == 0 && stat(nomCopie, &deLaCopie) == 0 &&
         deLaSource.st_dev == deLaCopie.st_dev && deLaSource.st_ino == deLaCopie.st_ino;
}

// Which file of the command line cannot be used, and why: a null reason for
// a missing argument, which has no cause to give on standard error.
struct Invalide {
  bool source = true;
  const char* raison = nullptr;
};

// Opens the source, then begins the copy; what makes one of them unusable.
std::optional<Invalide> ouvrir(const char* nomSource, const char* nomCopie,
                               SourceEtCopie& fichiers, const Exigences& exigences) {
  if (nomSource == nullptr) return Invalide{};
  if (const int erreur = fileio::openForReading(nomSource, fichiers.source))
    return Invalide{.raison = fileio::reasonOfOpeningToRead(erreur)};
  long long taille = 0;
  if (const int erreur = fileio::sizeOf(fichiers.source.get(), taille))
    return Invalide{.raison = report::reasonOf(erreur)};
  // No call has failed here, hence error number 0. With a minimum of 1078, a file of 1077 bytes is
  // refused and one of 1078 passes.
  if (taille < exigences.tailleMinimale) return Invalide{.raison = report::reasonOf(0)};
  if (nomCopie == nullptr) return Invalide{.source = false};
  if (memeFichier(fichiers.source.get(), nomCopie))
    return Invalide{.source = false, .raison = "c'est le fichier source lui-même"};
  // Comes last, so that every refusal above happens before the copy is begun.
  if (const int erreur = fichiers.copie.begin(nomCopie))
    return Invalide{.source = false, .raison = fileio::reasonOfSaving(erreur)};
  return std::nullopt;
}

}  // namespace

report::Words motsDesOutils() {
  if (copieSurLaSortie) return {.lines = lignesDesOutilsSurLErreur};
  return {.lines = lignesDesOutils};
}

std::FILE* sortieDuTexte() { return copieSurLaSortie ? stderr : stdout; }

bool ouvrirSourceEtCopie(const char* nomSource, const char* nomCopie, SourceEtCopie& fichiers,
                         Exigences exigences) {
  const std::optional<Invalide> invalide = ouvrir(nomSource, nomCopie, fichiers, exigences);
  if (!invalide) {
    std::setvbuf(fichiers.copie.stream(), nullptr, _IONBF, 0);
    copieSurLaSortie = versLaSortieStandard(fichiers.copie);
    return true;
  }
  // The source's line names it after the text where the tool asks for it.
  const bool source = invalide->source;
  const bool nommee = source && exigences.nommerLaSource && nomSource != nullptr;
  const char* const raison = invalide->raison;
  std::string quoi;
  if (raison != nullptr)
    quoi = source ? std::string("lecture de ") + nomSource : std::string("écriture de ") + nomCopie;
  report::tell(motsDesOutils(),
               {.reason = raison,
                .what = quoi,
                .step = !source ? secondFichier : nommee ? premierFichierNomme : premierFichier,
                .file = nommee ? nomSource : ""});
  return false;
}
