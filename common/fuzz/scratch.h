// Files for the fuzz targets whose parsers read files by name: each target
// works in a scratch directory of its own and rewrites its input file there
// on every run.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace scratch {

// Makes and enters a fresh directory, in memory where the machine has
// /dev/shm: the programs sync what they save, which a disk makes slow.
inline void enterDirectory(const char* tag) {
  struct stat info{};
  const std::string base = stat("/dev/shm", &info) == 0 && access("/dev/shm", W_OK) == 0
                               ? "/dev/shm"
                               : "/tmp";
  std::string dir = base + "/" + tag + "-XXXXXX";
  if (mkdtemp(dir.data()) == nullptr || chdir(dir.c_str()) != 0) std::abort();
}

inline void writeFile(const char* name, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  if (std::fclose(file) != 0) std::abort();
}

inline std::string readFile(const char* name) {
  std::string bytes;
  std::FILE* file = std::fopen(name, "rb");
  if (file == nullptr) std::abort();
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  std::fclose(file);
  return bytes;
}

inline bool exists(const char* name) {
  struct stat info{};
  return stat(name, &info) == 0;
}

}  // namespace scratch
