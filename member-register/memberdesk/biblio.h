// The member register of the sports centre: the member record, the register
// that owns the members, and every routine of the program (entry, editing,
// deletion, the boxed table, the member file, the menu).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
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
  std::int32_t numCarte;  // the key members are found by; not unique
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

// The register: its first `nb` places are the members, in the order in which
// they were added or loaded; each place owns its record.
using tableAdherents = std::vector<std::unique_ptr<typeAdherent>>;

// Entry, showing, deletion and editing.
std::unique_ptr<typeAdherent> creerUnAdherent();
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

// The member file: export, import (appending), and the check made after
// opening it, which reports a failed open and tells the caller to give up.
void sauvegardeAdherents(const tableAdherents& ad, int nb);
int chargerAdherents(tableAdherents& ad, int nb);
bool testerOuvertureFichier(const std::FILE* pFich, int erreurOuverture);

// The screen and the menu.
void effacerEcran();
void afficherMenu(int compteurAdherent);
// Prints `invite` and reads a card number; text that is not a number leaves
// `numeroCarte` as it was (and stays in the input).
int lireNumeroCarte(const char* invite, int numeroCarte);
