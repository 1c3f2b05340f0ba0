// Export then import on any register the program can hold: the fuzz input is
// read as the answers of entry dialogues, through the readers and acceptance
// rules of the entry (words bounded by their field and refused when the export
// could not write them back, at most five activities, card numbers held once,
// sports 1 to 5 or none), until it runs out.  The register is exported,
// imported by a fresh register, and must come back whole: the same members in
// the same order, with the same fields and the same activities, and an export
// of the new register gives the same bytes.
#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "console.h"
#include "memberdesk/biblio.h"
#include "scratch.h"

namespace {

using console::Read;

class Answers {
 public:
  Answers(const std::uint8_t* data, std::size_t size)
      : bytes_(reinterpret_cast<const char*>(data), size),
        in_(bytes_.empty() ? nullptr : fmemopen(bytes_.data(), bytes_.size(), "r")) {}
  ~Answers() {
    if (in_ != nullptr) std::fclose(in_);
  }
  Answers(const Answers&) = delete;
  Answers& operator=(const Answers&) = delete;

  // A word the register can hold, the refused ones skipped as the dialogue
  // asks again; false at the end.
  bool word(char (&field)[50]) {
    if (in_ == nullptr) return false;
    for (;;) {
      console::Word read;
      if (console::readWord(field, read, in_) == Read::end) return false;
      if (console::isRecordWord(field, read.length)) return true;
    }
  }
  // A number; text in its place is dropped with the rest of its line, as
  // the dialogue asks again; false at the end.
  bool number(int& value) {
    if (in_ == nullptr) return false;
    for (;;) {
      const Read r = console::readInt(value, in_);
      if (r == Read::value) return true;
      if (r == Read::end) return false;
      console::discardLine(in_);
    }
  }

 private:
  std::string bytes_;
  std::FILE* in_;
};

// One member as its entry dialogue would make it; nullptr at the end.
std::unique_ptr<typeAdherent> enter(Answers& answers, const tableAdherents& table) {
  auto member = std::make_unique<typeAdherent>();
  std::fill(std::begin(member->activite), std::end(member->activite), sportNonChoisi);
  if (!answers.word(member->nom) || !answers.word(member->prenom)) return nullptr;
  if (!answers.number(member->dateDeNaissance.jour) ||
      !answers.number(member->dateDeNaissance.mois) ||
      !answers.number(member->dateDeNaissance.annee))
    return nullptr;
  do {
    if (!answers.number(member->numCarte)) return nullptr;
  } while (table.carteDejaPrise(member->numCarte));
  do {
    if (!answers.number(member->nbActivite)) return nullptr;
  } while (member->nbActivite > nbActiviteMax);
  for (int place = 0; place < member->nbActivite; ++place) {
    int choice = 0;
    if (!answers.number(choice)) return nullptr;
    if (choice >= 1 && choice <= 5) member->activite[place] = static_cast<sport>(choice - 1);
  }
  return member;
}

// The activities a member shows: the sports of its counted places, in order
// (a place never chosen shows nothing, and the file holds nothing for it).
std::vector<sport> shownSports(const typeAdherent& member) {
  std::vector<sport> sports;
  for (int place = 0; place < std::min(member.nbActivite, nbActiviteMax); ++place) {
    if (member.activite[place] >= NATATION && member.activite[place] <= TENNIS)
      sports.push_back(member.activite[place]);
  }
  return sports;
}

bool sameMember(const typeAdherent& a, const typeAdherent& b) {
  return a.numCarte == b.numCarte && std::strcmp(a.nom, b.nom) == 0 &&
         std::strcmp(a.prenom, b.prenom) == 0 && a.dateDeNaissance.jour == b.dateDeNaissance.jour &&
         a.dateDeNaissance.mois == b.dateDeNaissance.mois &&
         a.dateDeNaissance.annee == b.dateDeNaissance.annee && a.nbActivite == b.nbActivite &&
         shownSports(a) == shownSports(b);
}

// The dialogues of the export and the import ask for the file's name.
void answerFileName() {
  if (std::freopen("reponse", "r", stdin) == nullptr) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  scratch::enterDirectory("round-trip-fuzz");
  const char answer[] = "membres\n";
  scratch::writeFile("reponse", reinterpret_cast<const std::uint8_t*>(answer), sizeof answer - 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Answers answers(data, size);
  tableAdherents table;
  while (auto member = enter(answers, table)) table.ajouter(std::move(member));

  answerFileName();
  if (!sauvegardeAdherents(table, table.taille())) std::abort();
  const std::string written = scratch::readFile("membres.txt");

  answerFileName();
  tableAdherents back;
  bool complete = false;
  if (chargerAdherents(back, 0, complete) != table.taille() || !complete) std::abort();
  for (int place = 0; place < table.taille(); ++place) {
    if (!sameMember(table[place], back[place])) std::abort();
  }

  answerFileName();
  if (!sauvegardeAdherents(back, back.taille())) std::abort();
  if (scratch::readFile("membres.txt") != written) std::abort();
  return 0;
}
