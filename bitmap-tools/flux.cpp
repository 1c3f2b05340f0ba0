#include "flux.h"

#include <stdio.h>
#include <sys/stat.h>

#include <string>

namespace {

constexpr report::Line lignesDesOutils[] = {
    {"Impossible car le premier fichier est invalide.", premierFichier},
    {"Impossible car le premier fichier est invalide. {file}", premierFichierNomme},
    {"Impossible car le second fichier est invalide.", secondFichier},
    {"Erreur lors de : {step}.{error}", etapeDeLaCopie},
};

bool memeFichier(std::FILE* source, const char* nomCopie) {
  struct stat deLaSource {};
  struct stat deLaCopie {};
  return fstat(fileno(source), &deLaSource) == 0 && stat(nomCopie, &deLaCopie) == 0 &&
         deLaSource.st_dev == deLaCopie.st_dev && deLaSource.st_ino == deLaCopie.st_ino;
}

// The source cannot be used: the tools' line of the first file, then the
// line on standard error when there is a cause to give (none for a missing
// argument).
bool sourceInvalide(const char* programme, const char* nomSource, const char* raison,
                    const Exigences& exigences) {
  const bool nommee = exigences.nommerLaSource && nomSource != nullptr;
  report::tell(motsDesOutils(programme),
               {.reason = raison,
                .what = raison != nullptr ? std::string("lecture de ") + nomSource : "",
                .step = nommee ? premierFichierNomme : premierFichier,
                .file = nommee ? nomSource : ""});
  return false;
}

bool copieInvalide(const char* programme, const char* nomCopie, const char* raison) {
  report::tell(motsDesOutils(programme),
               {.reason = raison,
                .what = raison != nullptr ? std::string("écriture de ") + nomCopie : "",
                .step = secondFichier});
  return false;
}

}  // namespace

report::Words motsDesOutils(const char* programme) {
  return {.program = programme, .lines = lignesDesOutils};
}

void direFichierInvalide(Invalide fichier, const char* sourceNommee) {
  if (fichier == Invalide::second) {
    report::tell(motsDesOutils(nullptr), {.step = secondFichier});
  } else if (sourceNommee != nullptr) {
    report::tell(motsDesOutils(nullptr), {.step = premierFichierNomme, .file = sourceNommee});
  } else {
    report::tell(motsDesOutils(nullptr), {.step = premierFichier});
  }
}

bool ouvrirSourceEtCopie(const char* programme, const char* nomSource, const char* nomCopie,
                         SourceEtCopie& fichiers, Exigences exigences) {
  if (nomSource == nullptr) return sourceInvalide(programme, nomSource, nullptr, exigences);
  if (const int erreur = fileio::openForReading(nomSource, fichiers.source))
    return sourceInvalide(programme, nomSource, report::reasonOfOpeningToRead(erreur), exigences);
  long long taille = 0;
  if (const int erreur = fileio::sizeOf(fichiers.source.get(), taille))
    return sourceInvalide(programme, nomSource, report::reasonOf(erreur), exigences);
  if (taille < exigences.tailleMinimale)
    return sourceInvalide(programme, nomSource, report::reasonOf(0), exigences);
  if (nomCopie == nullptr) return copieInvalide(programme, nomCopie, nullptr);
  if (memeFichier(fichiers.source.get(), nomCopie))
    return copieInvalide(programme, nomCopie, "c'est le fichier source lui-même");
  if (const int erreur = fichiers.copie.begin(nomCopie))
    return copieInvalide(programme, nomCopie, report::reasonOfSaving(erreur));
  std::setvbuf(fichiers.copie.stream(), nullptr, _IONBF, 0);
  return true;
}
