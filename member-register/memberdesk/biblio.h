// The member register of the sports centre: the member record, the register
// that owns the members, and every routine of the program (entry, editing,
// deletion, the boxed table, the member file, the menu).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

enum sport : std::int32_t {
  NATATION = 0,
  BASKETBALL = 1,
  HANDBALL = 2,
  SQUASH = 3,
  TENNIS = 4,
};

// What an activity place holds until a sport is chosen for it: shown and
// exported as nothing.
inline constexpr sport sportNonChoisi = static_cast<sport>(-1);

struct date {
  std::int32_t jour;
  std::int32_t mois;
  std::int32_t annee;
};

// A member has room for this many activities.
inline constexpr int nbActiviteMax = 5;

struct typeAdherent {
  char nom[50];
  char prenom[50];
  date dateDeNaissance;
  std::int32_t nbActivite;  // at most nbActiviteMax; a negative count means none
  sport activite[nbActiviteMax];
  std::int32_t numCarte;  // the key members are found by; held by one member only
};

static_assert(sizeof(sport) == 4);
static_assert(sizeof(date) == 12);
static_assert(offsetof(date, mois) == 4 && offsetof(date, annee) == 8);
static_assert(offsetof(typeAdherent, nom) == 0);
static_assert(offsetof(typeAdherent, prenom) == 50);
static_assert(offsetof(typeAdherent, dateDeNaissance) == 100);
static_assert(offsetof(typeAdherent, nbActivite) == 112);
static_assert(offsetof(typeAdherent, activite) == 116);
static_assert(offsetof(typeAdherent, numCarte) == 136);
static_assert(sizeof(typeAdherent) == 140);

// The card numbers a register holds, each once, in one flat table of 32-bit
// places (open addressing, linear probing, never more than half full): eight
// to sixteen bytes a number, where a set of nodes takes some forty, which in
// a large register weighs as much as a quarter of the records themselves.
class ensembleDeCartes {
 public:
  bool contient(std::int32_t carte) const;
  // Should memory run short, the set stays as it was.
  void inserer(std::int32_t carte);
  void retirer(std::int32_t carte) noexcept;
  void vider() noexcept;

 private:
  // The place where the search for `cle` begins.
  std::size_t premiereCase(std::uint32_t cle) const;
  void placer(std::uint32_t cle);

  // 0 marks an empty place: the card number 0 is kept apart, in `zero_`.
  std::vector<std::uint32_t> cases_;
  std::size_t nombre_ = 0;  // the numbers held in `cases_`
  int decalage_ = 32;       // 32 less the log2 of the table's size
  bool zero_ = false;
};

// The register: the members in the order in which they were added or loaded,
// each record owned by its place, and the card numbers they hold.  A card
// number is held by one member only, so the table keeps them apart to check
// a number typed or loaded at once, however large the register.
class tableAdherents {
 public:
  int taille() const { return static_cast<int>(fiches_.size()); }
  typeAdherent& operator[](int place) { return *fiches_[static_cast<std::size_t>(place)]; }
  const typeAdherent& operator[](int place) const {
    return *fiches_[static_cast<std::size_t>(place)];
  }
  bool carteDejaPrise(std::int32_t numCarte) const { return cartesPrises_.contient(numCarte); }

  // The member takes the place after the last; its card number must be free.
  // Should memory run short, the table stays as it was.
  void ajouter(std::unique_ptr<typeAdherent> adherent);
  // The others keep their order.
  void retirer(int place);
  // The first `nombre` members stay, the records after them are released.
  void garderLesPremiers(int nombre) noexcept;
  // Every record is released; the table keeps its room for later additions.
  void vider();

 private:
  std::vector<std::unique_ptr<typeAdherent>> fiches_;
  ensembleDeCartes cartesPrises_;
};

// Entry, showing, deletion and editing.  The entry dialogue refuses a card
// number that a member of `inscrits` already holds.
std::unique_ptr<typeAdherent> creerUnAdherent(const tableAdherents& inscrits);
// Runs the entry dialogue and puts the new member in the place after the
// `nb` members of the table (which grows by that place); returns nb + 1.
int ajouterUnAdherent(tableAdherents& tab, int nb);
void afficherUnAdherent(const tableAdherents& adherent, int numeroCarte, int nb);
void afficherActivite(sport listSport);
int supprimerUnAdherent(tableAdherents& tab, int nro, int nb);
int supprimerAdherents(tableAdherents& tab, int nb);
void modifierFiche(tableAdherents& tab, int nro, int nb);

// The boxed table of the whole register.
void afficherAdherents(const tableAdherents& ad, int nb);

// The member file.  The export replaces the file only once the whole register
// is written; a failure (memory running short included) leaves the file as it
// was and the register in memory.  The import reads the file as a stream and
// appends its members, except those whose card number is already held, up to
// a member it cannot read; a file that cannot be read to its end, or memory
// running short, leaves the register as it was.  Each says whether it did
// its whole work: the export whether the file was written, the import (in
// `importComplet`) whether the file could be read to its end.
bool sauvegardeAdherents(const tableAdherents& ad, int nb);
int chargerAdherents(tableAdherents& ad, int nb, bool& importComplet);
// Given the error number of an open, a read, a write or a close of a member
// file (0 when it succeeded), reports a failure ("Erreur fichier : erreur
// n'<numéro>") and tells the caller to give up.  Every file failure of the
// register is told here.
bool testerOuvertureFichier(int erreur);

// Said when memory runs short in a dialogue: the register stays as it was.
void signalerMemoireInsuffisante();

// The screen and the menu.
void effacerEcran();
void afficherMenu(int compteurAdherent);
// Prints `invite` and reads a card number, asking again as long as the answer
// is not a number.
int lireNumeroCarte(const char* invite);
