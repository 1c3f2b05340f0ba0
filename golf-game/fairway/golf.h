// The golf game: courses of up to 18 holes, holes played stroke by stroke
// against simulated distances, score cards and the ranking of saved rounds.
//
// Courses and scores outlive a run in two files of the data directory, each a
// plain sequence of the records below, byte for byte as they lie in memory
// (little-endian, no header).  Earlier and later runs read the same files, so
// the layouts are fixed.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>

#include "enregistrements.h"
#include "fileio.h"

inline constexpr int nbMaxParcours = 20;
inline constexpr int nbMaxScores = 50;
inline constexpr int nbMaxTrous = 18;
inline constexpr int tailleNom = 50;  // a name keeps at most 49 characters

struct typeTrou {
  int numero;      // 1 for the first hole
  float distance;  // metres from the tee to the hole
  int par;
  int nbMaxCoups;  // the hole is abandoned after this stroke; 0 or less: no limit
};

struct typeParcours {
  char nom[tailleNom];
  int nbTrou;  // 0 to 18
  typeTrou listeTrous[nbMaxTrous];
};

struct typeScore {
  char nomJoueur[tailleNom];
  int difficulte;             // 0 (infernale) to 5 (tres facile), as typed
  typeParcours parcoursJoue;  // the course as it was when the round was played
  int points[nbMaxTrous];     // strokes played on each hole
};

static_assert(sizeof(typeTrou) == 16);
static_assert(offsetof(typeTrou, numero) == 0);
static_assert(offsetof(typeTrou, distance) == 4);
static_assert(offsetof(typeTrou, par) == 8);
static_assert(offsetof(typeTrou, nbMaxCoups) == 12);
static_assert(sizeof(typeParcours) == 344);
static_assert(offsetof(typeParcours, nom) == 0);
static_assert(offsetof(typeParcours, nbTrou) == 52);
static_assert(offsetof(typeParcours, listeTrous) == 56);
static_assert(sizeof(typeScore) == 472);
static_assert(offsetof(typeScore, nomJoueur) == 0);
static_assert(offsetof(typeScore, difficulte) == 52);
static_assert(offsetof(typeScore, parcoursJoue) == 56);
static_assert(offsetof(typeScore, points) == 400);

// A hole's result: strokes played minus par.
enum {
  CONDOR = -4,
  ALBATROS = -3,
  EAGLE = -2,
  BIRDIE = -1,
  PAR = 0,
  BOGEY = 1,
  DOUBLE_BOGEY = 2,
  TRIPLE_BOGEY = 3,
};

// The tables of main: the records they hold live until the program ends.
using tableParcours = std::array<std::unique_ptr<typeParcours>, nbMaxParcours>;
using tableScores = std::array<std::unique_ptr<typeScore>, nbMaxScores>;

// Courses.  Names are typed through the rule for words typed into a record
// (UTF-8 text, no control character) and names read from the files are
// shown safely.
// creerParcours asks for a new course and returns the new count
// (unchanged when the table is full); it does not save.
int creerParcours(tableParcours& tab, int nbParcours);
void afficherLesParcours(const tableParcours& tab, int nbParcours);
void afficherUnParcours(const tableParcours& tab, int nro);
void afficherInfoTrou(typeTrou unTrou);

// What a session last read of its two files: each file is read again, before
// the game shows the courses or the ranking, only when it changed since (what
// other sessions saved, what fairway-admin changed), so that a session alone
// reads each file once.
struct Lectures {
  std::optional<fileio::Version> parcours;
  std::optional<fileio::Version> scores;
};

// Files, through the record files of enregistrements.h.  Several sessions
// may share them: every change of a file is made under its lock, on the file
// as it is at that moment, and records are only ever added at its end.  A
// lock is held only while its file is read or written; one held elsewhere
// for more than a few seconds is told with its holder, and the player waits
// again or gives up, which ends the program saying what was not recorded.
// A record that is not sound is skipped by the loads, named by its number,
// and kept in the file as it is.  Any other file failure prints its message
// and ends the program with the system error number as status, the files
// left whole.  These routines end nothing themselves: each returns the end
// that a failure calls for (Arret), its message printed, for main to end
// the run with.
using enregistrements::Arret;
//
// Every load and save below keeps in `lu` the version of the file it left
// the table matching (Lectures).
//
// sauvegarderParcours adds the course just created, tab[nbParcours - 1], to
// the course file and fills the table again with the courses the file then
// holds (those other sessions added included); `nbParcours` becomes their
// count.  A file that already holds nbMaxParcours courses is left as it is,
// and the new course dropped with a message.
Arret sauvegarderParcours(tableParcours& tab, int& nbParcours, Lectures& lu);
// Whether a record read from a file is sound: its hole count fits the table
// and its names are record words (console::isRecordWord) that end in their
// fields, as every name the game writes is.  The loads skip the others as
// damaged, a record of zeros among them.
bool parcoursValide(const typeParcours& p);
bool scoreValide(const typeScore& s);
// The loads give the count of records loaded in `nb`.
Arret chargerParcours(tableParcours& tab, int& nb, Lectures& lu);
// Adds the score at the end of the score file and says in `garde` whether it
// did: a file that already holds nbMaxScores scores gets none more (with a
// message).
Arret sauvegarderScore(const typeScore& sc, bool& garde, Lectures& lu);
Arret chargerLesScores(tableScores& tab, int& nb, Lectures& lu);
// The table filled again when its file changed since the session read it,
// `nb` its count then; both left as they were when the file is as it was read.
Arret rechargerParcours(tableParcours& tab, int& nb, Lectures& lu);
Arret rechargerLesScores(tableScores& tab, int& nb, Lectures& lu);

// Hole play.
float aleatoire(float maxAlea);
float lancement(float min, float max);
int jouerTrou(typeTrou t, float difficulte);

// Rounds, cards and ranking.  jouerParcours saves the score when
// `garderLeScore` holds (the table has room) and gives it in `garde` once
// saved; nothing when the score is not kept, which it says.
Arret jouerParcours(const typeParcours& p, bool garderLeScore, std::unique_ptr<typeScore>& garde,
                    Lectures& lu);
void jouerParcoursADeux(const typeParcours& p);
void afficherScore(const typeScore& s);
void classement(tableScores& tab, int nbScore);

void afficherMenu(int nbParcours, int nbScores);

// On the shared install, the session's file access is confined to the data
// directory from here on (confinement.h): a fault that followed a link out
// of it would reach nothing.  Elsewhere the data files may be links to a
// player's files anywhere, and nothing is confined.
void confinerAuxDonnees();

// Whether the game prints its colours: unless NO_COLOR is set and not empty,
// for a player whose terminal shows them badly, or the program wants them on
// a terminal only and standard output is none.  Without them the game sets
// no attribute, and so gives none back at its end.
bool enCouleur();

// Each program built with this module says whether its colours go to a
// terminal only: the game's go into a pipe or a file too (its players'
// transcripts keep them), fairway-admin's listing gives plain text there, as
// ls or grep do.  A constant, so that it is set before the colours are
// chosen, as the program starts.
extern const bool couleursSurUnTerminalSeulement;

// Reads one letter, white space skipped, in upper case; the end of input ends
// the program.
char lireLettre();
