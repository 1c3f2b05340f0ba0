#include "flux.h"

#include <stdio.h>
#include <sys/stat.h>

#include <string>

#include "report.h"

namespace {

bool memeFichier(std::FILE* source, const char* nomCopie) {
  struct stat deLaSource {};
  struct stat deLaCopie {};
  return fstat(fileno(source), &deLaSource) == 0 && stat(nomCopie, &deLaCopie) == 0 &&
         deLaSource.st_dev == deLaCopie.st_dev && deLaSource.st_ino == deLaCopie.st_ino;
}

// The source cannot be used: the line on standard error (when there is a
// cause to give), then the tools' line.
bool sourceInvalide(const char* programme, const char* nomSource, const char* raison,
                    const Exigences& exigences) {
  if (raison != nullptr)
    report::impossible(programme, std::string("lecture de ") + nomSource, raison);
  direFichierInvalide(Invalide::premier, exigences.nommerLaSource ? nomSource : nullptr);
  return false;
}

bool copieInvalide(const char* programme, const char* nomCopie, const char* raison) {
  if (raison != nullptr)
    report::impossible(programme, std::string("écriture de ") + nomCopie, raison);
  direFichierInvalide(Invalide::second);
  return false;
}

}  // namespace

void direFichierInvalide(Invalide fichier, const char* sourceNommee) {
  if (fichier == Invalide::second) {
    std::printf("Impossible car le second fichier est invalide.\n");
  } else if (sourceNommee != nullptr) {
    std::printf("Impossible car le premier fichier est invalide. %s\n", sourceNommee);
  } else {
    std::printf("Impossible car le premier fichier est invalide.\n");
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
    return copieInvalide(programme, nomCopie, report::reasonOfOpeningToWrite(erreur));
  std::setvbuf(fichiers.copie.stream(), nullptr, _IONBF, 0);
  return true;
}
