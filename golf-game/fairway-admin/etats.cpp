#include "etats.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "fairway/enregistrements.h"
#include "fileio.h"
#include "text.h"

#ifndef FAIRWAY_DATA_DIR
#error "FAIRWAY_DATA_DIR must name the game's data directory"
#endif

namespace administration::etats {
namespace {

// On the shared install the states are root's and the group's, as the data
// are; a player's own copy keeps them to the player.
#ifdef FAIRWAY_GROUP
constexpr unsigned modeDuDossier = shared::statesMode;
constexpr unsigned modeDesCopies = 0640;
#else
constexpr unsigned modeDuDossier = 0700;
constexpr unsigned modeDesCopies = 0600;
#endif

// The files a state may hold, in the order they are kept and given back.
constexpr const char* nomsDesDonnees[] = {"parcoursGolf.bin", "scores.bin"};

// Far more than a full table of either file: a larger copy is no state of
// the tool's.
constexpr std::size_t tailleMaximale = 16u << 20;

Refus systeme(const std::string& quoi, int erreur) {
  return {text::shownSafely(quoi) + " : " + std::strerror(erreur), erreur};
}

std::string nomDeLaCopie(long long numero, const std::string& nom) {
  char chiffres[32];
  std::snprintf(chiffres, sizeof chiffres, "%06lld.", numero);
  return chiffres + nom;
}

// The state's number and the data file's name that `entree` is a copy of;
// false for any other entry.
bool lireLeNom(const std::string& entree, long long& numero, std::string& nom) {
  const std::size_t point = entree.find('.');
  if (point == 0 || point == std::string::npos || point > 15) return false;
  numero = 0;
  for (std::size_t i = 0; i < point; ++i) {
    if (entree[i] < '0' || entree[i] > '9') return false;
    numero = numero * 10 + (entree[i] - '0');
  }
  nom = entree.substr(point + 1);
  return numero > 0 && std::any_of(std::begin(nomsDesDonnees), std::end(nomsDesDonnees),
                                   [&](const char* n) { return nom == n; });
}

// The states directory, made when missing, and the states it holds: for
// each number, the names of the data files it has copies of.
struct Dossier {
  fileio::Descriptor fd;
  std::map<long long, std::vector<std::string>> etats;
};

Refus ouvrir(Dossier& dossierOuvert) {
  // The data directory as the game reaches it: through a link only in a
  // player's own copy.
  fileio::Descriptor donnees;
  if (const int erreur = fileio::openDirectory(
          FAIRWAY_DATA_DIR, donnees, enregistrements::partageDesFichiers().followLinks))
    return systeme(FAIRWAY_DATA_DIR, erreur);
  bool fait = false;
  if (const int erreur = fileio::openSubdirectory(donnees.get(), shared::statesDirectory,
                                                  modeDuDossier, dossierOuvert.fd, fait))
    return systeme(dossier(), erreur);
  std::vector<std::string> entrees;
  if (const int erreur = fileio::namesIn(dossierOuvert.fd.get(), entrees))
    return systeme(dossier(), erreur);
  for (const std::string& entree : entrees) {
    long long numero = 0;
    std::string nom;
    if (lireLeNom(entree, numero, nom)) dossierOuvert.etats[numero].push_back(nom);
  }
  return {};
}

// Removes every copy of state `numero`.
Refus effacer(const Dossier& dossierOuvert, long long numero, const std::vector<std::string>& noms) {
  for (const std::string& nom : noms) {
    const std::string entree = nomDeLaCopie(numero, nom);
    if (const int erreur = fileio::removeEntry(dossierOuvert.fd.get(), entree.c_str());
        erreur != 0 && erreur != ENOENT)
      return systeme(dossier() + "/" + entree, erreur);
  }
  return {};
}

int ecrire(int fd, const std::string& entree, const std::string& octets) {
  fileio::Replacement copie;
  if (const int erreur = copie.beginNew(fd, entree.c_str(), modeDesCopies)) return erreur;
  if (const int erreur = fileio::write(copie.stream(), octets.data(), octets.size())) return erreur;
  return copie.commit();
}

Refus lire(const Dossier& dossierOuvert, const std::string& entree, std::string& octets) {
  fileio::File fichier;
  if (const int erreur = fileio::openEntryForReading(dossierOuvert.fd.get(), entree.c_str(), fichier)) {
    // A link put among the states is no state of the tool's, and is not followed.
    if (erreur == ELOOP)
      return {text::shownSafely(dossier() + "/" + entree) +
                  " : c'est un lien symbolique, que l'annulation ne suit pas",
              erreur};
    return systeme(dossier() + "/" + entree, erreur);
  }
  std::vector<char> tampon(64 * 1024);
  for (;;) {
    std::size_t lus = 0;
    if (const int erreur = fileio::read(fichier.get(), tampon.data(), tampon.size(), lus))
      return systeme(dossier() + "/" + entree, erreur);
    octets.append(tampon.data(), lus);
    if (octets.size() > tailleMaximale) return systeme(dossier() + "/" + entree, EFBIG);
    if (lus < tampon.size()) return {};
  }
}

}  // namespace

std::string dossier() { return std::string(FAIRWAY_DATA_DIR) + "/" + shared::statesDirectory; }

Refus garder(const std::vector<Copie>& copies) {
  if (copies.empty()) return {};
  Dossier dossierOuvert;
  if (Refus refus = ouvrir(dossierOuvert)) return refus;
  long long numero = dossierOuvert.etats.empty() ? 1 : dossierOuvert.etats.rbegin()->first + 1;
  std::vector<std::string> faits;
  // A name taken meanwhile (another administrator's state) moves this one
  // to the next number.
  for (std::size_t k = 0; k < copies.size();) {
    const std::string entree = nomDeLaCopie(numero, copies[k].nom);
    const int erreur = ecrire(dossierOuvert.fd.get(), entree, copies[k].octets);
    if (erreur == fileio::nameChanged && faits.empty() && numero < 1000000000) {
      ++numero;
      continue;
    }
    if (erreur != 0) {
      static_cast<void>(effacer(dossierOuvert, numero, faits));
      return systeme(dossier() + "/" + entree, erreur);
    }
    faits.push_back(copies[k].nom);
    ++k;
  }
  dossierOuvert.etats[numero] = faits;
  // The oldest go, the last statesKept stay.  The new state is kept: one
  // that cannot go now goes at a later command.
  int gardes = 0;
  for (auto it = dossierOuvert.etats.rbegin(); it != dossierOuvert.etats.rend(); ++it) {
    if (++gardes > shared::statesKept) static_cast<void>(effacer(dossierOuvert, it->first, it->second));
  }
  return {};
}

Refus dernier(long long& numero, std::vector<Copie>& copies) {
  numero = 0;
  copies.clear();
  Dossier dossierOuvert;
  if (Refus refus = ouvrir(dossierOuvert)) return refus;
  if (dossierOuvert.etats.empty()) return {};
  const auto& [n, noms] = *dossierOuvert.etats.rbegin();
  for (const char* nom : nomsDesDonnees) {
    if (std::find(noms.begin(), noms.end(), nom) == noms.end()) continue;
    Copie copie{nom, ""};
    if (Refus refus = lire(dossierOuvert, nomDeLaCopie(n, nom), copie.octets)) return refus;
    copies.push_back(std::move(copie));
  }
  numero = n;
  return {};
}

Refus oublier(long long numero, int& restent) {
  Dossier dossierOuvert;
  if (Refus refus = ouvrir(dossierOuvert)) return refus;
  restent = static_cast<int>(dossierOuvert.etats.size());
  const auto trouve = dossierOuvert.etats.find(numero);
  if (trouve == dossierOuvert.etats.end()) return {};
  if (Refus refus = effacer(dossierOuvert, numero, trouve->second)) return refus;
  --restent;
  return {};
}

}  // namespace administration::etats
