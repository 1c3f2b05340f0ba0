/*
 * Words a file error for the user: each function picks out the file layer's own numbers that
 * matter to its operation and leaves the others to report::reasonOf.
 */
#include "file_failures.h"

#include "fileio.h"
#include "report.h"

namespace fileio {

const char* reasonOfOpeningToRead(int error) {
  if (error == othersEntry) return "ce nom appartient à un autre utilisateur : il n'est pas lu";
  return error == notRegularFile ? "ce n'est pas un fichier ordinaire" : report::reasonOf(error);
}

const char* reasonOfOpeningToWrite(int error) {
  return error == noReader ? "aucun programme ne lit ce tube" : report::reasonOf(error);
}

const char* reasonOfSaving(int error) {
  if (error == othersEntry)
    return "ce nom appartient à un autre utilisateur : rien n'est écrit";
  if (error == nameChanged)
    return "le fichier a été changé par une autre session pendant l'enregistrement : rien n'est "
           "écrit";
  // A save onto a pipe writes to it directly, so the pipe's wording is needed here too.
  return reasonOfOpeningToWrite(error);
}

}  // namespace fileio
