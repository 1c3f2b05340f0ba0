// The states fairway-admin keeps: before every command that changes the
// data files, the files it changes as they were, read under their locks,
// kept in the states directory of the data directory (shared::statesDirectory,
// root's and the group's only on the shared install), so that `annule` can
// give the last of them back.
//
// A state is numbered, one more than the newest kept, and is the copies of
// the files its command changed: "000012.parcoursGolf.bin",
// "000012.scores.bin".  Only the last shared::statesKept states are kept.
// The directory is worked on from its descriptor: a copy is a new file made
// at a free name (fileio::Replacement::beginNew), never through a link, and
// read back without following one.
#pragma once

#include <string>
#include <vector>

namespace administration::etats {

// One data file of a state: its name in the data directory, and its bytes.
struct Copie {
  std::string nom;
  std::string octets;
};

// A failure, in the words of the tool's line on standard error.
struct Refus {
  std::string raison;  // empty when all went well
  int erreur = 0;
  explicit operator bool() const { return !raison.empty(); }
};

// The states directory, as the messages name it.
std::string dossier();

// Keeps `copies` as the newest state, then lets the states before the last
// shared::statesKept go.  Nothing is kept when it fails.
Refus garder(const std::vector<Copie>& copies);

// The newest state: its number (0 when none is kept) and its copies.
Refus dernier(long long& numero, std::vector<Copie>& copies);

// Removes state `numero`; `restent` is how many states are kept after it.
Refus oublier(long long numero, int& restent);

}  // namespace administration::etats
