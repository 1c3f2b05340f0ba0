// The report's routines over the file layer, built into the file layer's
// library: the reasons for its own error numbers, and failing fast.
#include "fileio.h"
#include "report.h"

namespace report {

const char* reasonOfOpeningToRead(int error) {
  return error == fileio::notRegularFile ? "ce n'est pas un fichier ordinaire" : reasonOf(error);
}

const char* reasonOfOpeningToWrite(int error) {
  return error == fileio::noReader ? "aucun programme ne lit ce tube" : reasonOf(error);
}

// Saving's own two errors are tried first; the rest pass down through reasonOfOpeningToWrite to
// reasonOf, so noReader gets the pipe's reason one step down.
const char* reasonOfSaving(int error) {
  if (error == fileio::othersEntry)
    return "ce nom appartient à un autre utilisateur dans un répertoire partagé : rien n'est écrit";
  if (error == fileio::nameChanged)
    return "le fichier a été changé par une autre session pendant l'enregistrement : rien n'est "
           "écrit";
  return reasonOfOpeningToWrite(error);
}

// Calls fail itself rather than endOn, which would take the words from reasonOf and lose the
// reason kept for a file that is not regular.
void FailFast::openForReading(const char* path, fileio::File& file) const {
  if (const int error = fileio::openForReading(path, file))
    fail(error, reasonOfOpeningToRead(error));
}

// The count starts at zero and is filled by fileio::read; endOn looks at the error before the
// count goes back to the caller.
std::size_t FailFast::read(std::FILE* stream, void* bytes, std::size_t size) const {
  std::size_t got = 0;
  endOn(fileio::read(stream, bytes, size, got));
  return got;
}

void FailFast::seek(std::FILE* stream, long offset, int whence) const {
  endOn(fileio::seek(stream, offset, whence));
}

long long FailFast::sizeOf(std::FILE* stream) const {
  long long size = 0;
  endOn(fileio::sizeOf(stream, size));
  return size;
}

void FailFast::check(std::FILE* stream) const { endOn(fileio::errorOf(stream)); }

// Zero means no error and passes straight through.
void FailFast::endOn(int error) const {
  if (error != 0) fail(error, reasonOf(error));
}

// tell_ comes before end, so that the reason is given before the ending starts.
void FailFast::fail(int error, const char* reason) const {
  tell_(error, reason);
  end(fileFailure);
}

}  // namespace report
