// The member import on arbitrary file contents: whatever the file holds, the
// import ends, keeps every record inside its fields, takes no name that the
// export could not write back, holds each card number once, and the register
// it leaves can be shown.
#include <unistd.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "console.h"
#include "memberdesk/biblio.h"
#include "scratch.h"

namespace {

void checkRegister(const tableAdherents& table, int count) {
  if (count != table.taille()) std::abort();
  std::set<std::int32_t> cards;
  for (int place = 0; place < count; ++place) {
    const typeAdherent& member = table[place];
    if (std::memchr(member.nom, '\0', sizeof member.nom) == nullptr) std::abort();
    if (std::memchr(member.prenom, '\0', sizeof member.prenom) == nullptr) std::abort();
    // Names the export could not write back are never taken from a file.
    if (!console::isRecordWord(member.nom, std::strlen(member.nom)) ||
        !console::isRecordWord(member.prenom, std::strlen(member.prenom)))
      std::abort();
    if (member.nbActivite > nbActiviteMax) std::abort();
    if (!cards.insert(member.numCarte).second) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  // The answer to the import's question for the file name, read afresh by
  // every run.
  scratch::enterDirectory("import-fuzz");
  const char answer[] = "membres\n";
  scratch::writeFile("reponse", reinterpret_cast<const std::uint8_t*>(answer), sizeof answer - 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  scratch::writeFile("membres.txt", data, size);
  // The import asks for the file's name on standard input.
  if (std::freopen("reponse", "r", stdin) == nullptr) std::abort();
  tableAdherents table;
  bool complete = false;
  const int count = chargerAdherents(table, 0, complete);
  checkRegister(table, count);
  afficherAdherents(table, count);
  return 0;
}
