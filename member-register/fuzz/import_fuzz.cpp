// The member import on arbitrary file contents: whatever the file holds, the
// import ends, keeps every record inside its fields, holds each card number
// once, and the register it leaves can be shown.
#include <unistd.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "memberdesk/biblio.h"

namespace {

void writeFile(const char* name, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  if (std::fclose(file) != 0) std::abort();
}

void checkRegister(const tableAdherents& table, int count) {
  if (count != table.taille()) std::abort();
  std::set<std::int32_t> cards;
  for (int place = 0; place < count; ++place) {
    const typeAdherent& member = table[place];
    if (std::memchr(member.nom, '\0', sizeof member.nom) == nullptr) std::abort();
    if (std::memchr(member.prenom, '\0', sizeof member.prenom) == nullptr) std::abort();
    if (member.nbActivite > nbActiviteMax) std::abort();
    if (!cards.insert(member.numCarte).second) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  // Every run works in a directory of its own, removed by nobody: it holds
  // two small files that each run rewrites.
  char dir[] = "/tmp/import-fuzz-XXXXXX";
  if (mkdtemp(dir) == nullptr || chdir(dir) != 0) std::abort();
  const char answer[] = "membres\n";
  writeFile("reponse", reinterpret_cast<const std::uint8_t*>(answer), sizeof answer - 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  writeFile("membres.txt", data, size);
  // The import asks for the file's name on standard input.
  if (std::freopen("reponse", "r", stdin) == nullptr) std::abort();
  tableAdherents table;
  const int count = chargerAdherents(table, 0);
  checkRegister(table, count);
  afficherAdherents(table, count);
  return 0;
}
