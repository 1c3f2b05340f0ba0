#include "file_failures.h"

#include "fileio.h"
#include "report.h"

namespace fileio {

const char* reasonOfOpeningToRead(int error) {
  return error == notRegularFile ? "ce n'est pas un fichier ordinaire" : report::reasonOf(error);
}

const char* reasonOfOpeningToWrite(int error) {
  return error == noReader ? "aucun programme ne lit ce tube" : report::reasonOf(error);
}

}  // namespace fileio
