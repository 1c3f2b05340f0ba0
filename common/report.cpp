#include "report.h"

#include <cstdlib>
#include <cstring>

namespace report {

int statusOfErrorNumber(int error) { return error != 0 ? error : fileFailure; }

const char* reasonOf(int error) {
  return error == 0 ? "le fichier est trop court" : std::strerror(error);
}

const char* reasonOfOpeningToRead(int error) {
  return error == fileio::notRegularFile ? "ce n'est pas un fichier ordinaire" : reasonOf(error);
}

const char* reasonOfOpeningToWrite(int error) {
  return error == fileio::noReader ? "aucun programme ne lit ce tube" : reasonOf(error);
}

void impossible(const char* program, const std::string& what, const char* reason) {
  std::fprintf(stderr, "%s : %s impossible : %s\n", program, what.c_str(), reason);
}

void errorNumberLine(int error) { std::printf("Erreur fichier : erreur n'%d\n", error); }

void end(int status) {
  fileio::removeTemporaries();
  std::exit(status);
}

void usage(const char* usageLine) {
  std::fprintf(stderr, "%s\n", usageLine);
  end(badCommandLine);
}

void endWithErrorNumber(int error) { end(statusOfErrorNumber(error)); }

void FailFast::openForReading(const char* path, fileio::File& file) const {
  if (const int error = fileio::openForReading(path, file))
    fail(error, reasonOfOpeningToRead(error));
}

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

void FailFast::endOn(int error) const {
  if (error != 0) fail(error, reasonOf(error));
}

void FailFast::fail(int error, const char* reason) const {
  tell_(error, reason);
  end(fileFailure);
}

}  // namespace report
