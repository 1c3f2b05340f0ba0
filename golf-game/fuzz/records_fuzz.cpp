// The course file and the score file on arbitrary bytes: whatever the file
// holds, the load ends, keeps only sound records within the table's bounds,
// and a save that follows keeps every whole record of the file as it was,
// damaged ones included, with the new record after them.
//
// Built twice: with FUZZ_SCORES for the score file, without for the course file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fairway/golf.h"
#include "scratch.h"

namespace {

void checkCourse(const typeParcours& course) {
  if (std::memchr(course.nom, '\0', sizeof course.nom) == nullptr) std::abort();
  if (course.nbTrou < 0 || course.nbTrou > nbMaxTrous) std::abort();
}

// What a save must leave: the whole records that were there, then the new one.
template <typename Record>
void checkSaved(const std::string& before, const std::string& after, const Record& added) {
  if (after == before) return;  // a full file takes nothing more
  const std::size_t whole = before.size() / sizeof(Record) * sizeof(Record);
  if (after.size() != whole + sizeof(Record)) std::abort();
  if (after.compare(0, whole, before, 0, whole) != 0) std::abort();
  if (std::memcmp(after.data() + whole, &added, sizeof(Record)) != 0) std::abort();
}

typeParcours sampleCourse() {
  typeParcours course{};
  std::strcpy(course.nom, "Étretat");
  course.nbTrou = nbMaxTrous;
  for (int hole = 0; hole < nbMaxTrous; ++hole) course.listeTrous[hole] = {hole + 1, 350.0f, 4, 8};
  return course;
}

#ifdef FUZZ_SCORES
const char* const dataFile = "scores.bin";

void loadAndSave() {
  tableScores table;
  Lectures lu;
  int count = 0;
  if (chargerLesScores(table, count, lu)) return;
  if (count < 0 || count > nbMaxScores) std::abort();
  for (int place = 0; place < count; ++place) {
    if (std::memchr(table[place]->nomJoueur, '\0', tailleNom) == nullptr) std::abort();
    checkCourse(table[place]->parcoursJoue);
  }
  classement(table, count);
  typeScore score{};
  std::strcpy(score.nomJoueur, "Zoé");
  score.difficulte = 3;
  score.parcoursJoue = sampleCourse();
  for (int& strokes : score.points) strokes = 5;
  const std::string before = scratch::readFile(dataFile);
  bool saved = false;
  if (sauvegarderScore(score, saved, lu)) return;
  if (saved) checkSaved(before, scratch::readFile(dataFile), score);
}
#else
const char* const dataFile = "parcoursGolf.bin";

void loadAndSave() {
  tableParcours table;
  Lectures lu;
  int count = 0;
  if (chargerParcours(table, count, lu)) return;
  if (count < 0 || count > nbMaxParcours) std::abort();
  for (int place = 0; place < count; ++place) checkCourse(*table[place]);
  afficherLesParcours(table, count);
  if (count == nbMaxParcours) return;
  table[count] = std::make_unique<typeParcours>(sampleCourse());
  const std::string before = scratch::readFile(dataFile);
  int saved = count + 1;
  if (sauvegarderParcours(table, saved, lu)) return;
  checkSaved(before, scratch::readFile(dataFile), sampleCourse());
}
#endif

}  // namespace

// The game's colours, as in the game.
constinit const bool couleursSurUnTerminalSeulement = false;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  scratch::enterDirectory("fairway-fuzz");
  scratch::writeFile("parcoursGolf.bin", nullptr, 0);
  scratch::writeFile("scores.bin", nullptr, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  scratch::writeFile(dataFile, data, size);
  loadAndSave();
  return 0;
}
