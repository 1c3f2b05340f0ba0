/*
 * Holds the expected layout of the game's data directory, its files, their locks and the states
 * directory in one table, and either tells what differs from it or puts it right. avertir only
 * looks, and prints one warning for each entry that differs; reparer looks at the same entries in
 * the same order, makes or corrects them, and prints what became of each. Both open the data
 * directory once and reach the entries through that descriptor, with regarder to look and remettre
 * to change. Without the shared layout avertir and remede do nothing, and reparer makes only what
 * is missing.
 */
#include "remise.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "file_failures.h"
#include "fileio.h"
#include "report.h"
#include "text.h"

#ifndef FAIRWAY_DATA_DIR
#error "FAIRWAY_DATA_DIR must name the game's data directory"
#endif

namespace administration::remise {
namespace {

// The shared install keeps the package's layout; a player's own copy, or a
// test's, has none but its files' being there.
#if defined(FAIRWAY_GROUP) && defined(FAIRWAY_SHARED_LAYOUT)
constexpr bool disposition = true;
constexpr const char* groupeDuJeu = FAIRWAY_GROUP;
#else
constexpr bool disposition = false;
// Never looked up: the lookups of this group are reached only when disposition is true.
constexpr const char* groupeDuJeu = "";
#endif
// The states directory's mode, as etats.cpp makes it.
#ifdef FAIRWAY_GROUP
constexpr unsigned modeDesEtats = shared::statesMode;
#else
// Depends on FAIRWAY_GROUP alone, as in etats.cpp, and not on disposition. The two files must
// agree, since either may be the one that makes the directory.
constexpr unsigned modeDesEtats = 0700;
#endif

constexpr const char* commande = "fairway-admin repare";

// An entry of the layout: the data directory itself (no name), a file, or
// the states directory.
struct Entree {
  const char* nom;
  unsigned mode;
  bool dossier;
};
// The data directory must stay first: reparer names entrees[0] when that directory can't be
// opened. The order is also that of the repairs and of the lines printed.
constexpr Entree entrees[] = {
    {nullptr, shared::directoryMode, true},
    {"parcoursGolf.bin", shared::dataMode, false},
    {"parcoursGolf.bin.lock", shared::lockMode, false},
    {"scores.bin", shared::dataMode, false},
    {"scores.bin.lock", shared::lockMode, false},
    {shared::statesDirectory, modeDesEtats, true},
};

std::string chemin(const Entree& entree) {
  // The null name has to be caught before the concatenation below, which can't take one.
  if (entree.nom == nullptr) return text::shownSafely(FAIRWAY_DATA_DIR);
  return text::shownSafely(std::string(FAIRWAY_DATA_DIR) + "/" + entree.nom);
}
std::string quoi(const Entree& entree) {
  return (entree.dossier ? "le dossier " : "le fichier ") + chemin(entree);
}

// The entry returned by getpwuid belongs to the C library and may be overwritten by the next call,
// so the name is copied at once. An id without an account is shown as its number.
std::string nomDUtilisateur(unsigned uid) {
  const passwd* entree = getpwuid(static_cast<uid_t>(uid));
  return entree != nullptr ? text::shownSafely(entree->pw_name) : std::to_string(uid);
}
std::string nomDeGroupe(unsigned gid) {
  const group* entree = getgrgid(static_cast<gid_t>(gid));
  return entree != nullptr ? text::shownSafely(entree->gr_name) : std::to_string(gid);
}
// "root:games, 0664"; "droits 0664" where no owner is kept.
std::string enMots(unsigned proprietaire, unsigned groupe, unsigned mode) {
  // At least four octal digits, so 0664 gives "0664" and 02775 gives "2775". The longest 32-bit
  // value takes 11 digits, which fits.
  char droits[16];
  std::snprintf(droits, sizeof droits, "%04o", mode);
  if (!disposition) return std::string("droits ") + droits;
  return nomDUtilisateur(proprietaire) + ":" + nomDeGroupe(groupe) + ", " + droits;
}
std::string enMots(const fileio::Found& trouve) {
  return enMots(trouve.owner, trouve.group, trouve.mode);
}
std::string enMots(const fileio::Layout& voulu) {
  return enMots(voulu.owner, voulu.group, voulu.mode);
}

// Why an entry is left alone, and what to do first.
std::string pourquoiLaisse(int erreur) {
  // These texts end without a full stop because the callers add to them, mostly ", puis lancez" or
  // ", puis relancez" and the command.
  if (erreur == ELOOP) return "c'est un lien symbolique, que le jeu ne suit pas : retirez-le";
  if (erreur == EMLINK)
    return "ce fichier a d'autres noms ailleurs : remplacez-le par une copie (cp, puis mv)";
  if (erreur == EISDIR || erreur == fileio::notRegularFile || erreur == ENOTDIR)
    return "ce n'est pas ce que le jeu y attend : retirez-le";
  return std::strerror(erreur);
}

void direImpossible(const std::string& ce, const std::string& raison) {
  report::tell({}, {.reason = raison.c_str(), .what = ce});
}

// The owner and group the layout gives; false (told) when they are unknown.
bool proprietaires(fileio::Layout& voulu) {
  // ENOENT stands for a name that doesn't exist, which "introuvable" already says; only another
  // error has its own text added.
  if (const int erreur = fileio::userId(shared::owner, voulu.owner)) {
    direImpossible("réparation", std::string("l'utilisateur ") + shared::owner + " est introuvable" +
                                     (erreur == ENOENT ? "" : std::string(" : ") + std::strerror(erreur)));
    return false;
  }
  if (const int erreur = fileio::groupId(groupeDuJeu, voulu.group)) {
    direImpossible("réparation", std::string("le groupe ") + groupeDuJeu + " est introuvable" +
                                     (erreur == ENOENT ? "" : std::string(" : ") + std::strerror(erreur)));
    return false;
  }
  return true;
}

// What `entree` is, looked at in the data directory open on `donnees`.
int regarder(int donnees, const Entree& entree, fileio::Found& trouve) {
  // The order matters: the data directory has no name to pass on, so it is taken first. remettre
  // sorts the entries in the same way, and a new kind of entry has to be added to both.
  if (entree.nom == nullptr) return fileio::lookAtDirectory(donnees, trouve);
  if (!entree.dossier) return fileio::lookAtEntry(donnees, entree.nom, trouve);
  return fileio::lookAtSubdirectory(donnees, entree.nom, trouve);
}

// Gives `entree` the layout `voulu`, made first when missing.
int remettre(int donnees, const Entree& entree, const fileio::Layout& voulu,
             fileio::Found& trouve) {
  if (entree.nom == nullptr) return fileio::repairDirectory(donnees, voulu, trouve);
  if (!entree.dossier) return fileio::repairEntry(donnees, entree.nom, voulu, trouve);
  fileio::Descriptor dossier;
  bool fait = false;
  // The states directory may be missing, so it is opened or made first, and fait tells which.
  if (const int erreur = fileio::openSubdirectory(donnees, entree.nom, voulu.mode, dossier, fait))
    return erreur;
  fileio::Found avant;
  // Run on a directory just made as well, because making it sets only a mode, not the owner and
  // group wanted.
  if (const int erreur = fileio::repairDirectory(dossier.get(), voulu, avant)) return erreur;
  // For a directory just made, avant describes the new one; it is replaced by "missing" so that
  // reparer says it was created rather than in order or corrected.
  trouve = fait ? fileio::Found{.missing = true} : avant;
  return 0;
}

}  // namespace

std::string remede(int erreur) {
  // The repair is suggested only for something missing on a shared install. The text starts with
  // its own separator, so a caller can append it to a message as it is, empty or not.
  if (!disposition || erreur != ENOENT) return "";
  return std::string(" : lancez ") + commande + " (en root)";
}

void avertir(bool apresUnTexte) {
  if (!disposition) return;
  fileio::Layout voulu;
  // Without a known owner and group there is nothing to compare with, so the listing gets no
  // warning; reparer is the one that tells this failure.
  if (fileio::userId(shared::owner, voulu.owner) != 0 ||
      fileio::groupId(groupeDuJeu, voulu.group) != 0)
    return;
  fileio::Descriptor donnees;
  if (fileio::openDirectory(FAIRWAY_DATA_DIR, donnees) != 0) return;
  // Asks for one blank line between the text before and the first warning, and for none when
  // everything is in order.
  bool separer = apresUnTexte;
  for (const Entree& entree : entrees) {
    voulu.mode = entree.mode;
    fileio::Found trouve;
    const int erreur = regarder(donnees.get(), entree, trouve);
    if (erreur == 0 && trouve.sameAs(voulu)) continue;
    if (separer) std::printf("\n");
    separer = false;
    // Tested before missing, since a failed look leaves nothing in trouve to rely on.
    if (erreur != 0) {
      std::printf("Attention : %s : %s, puis lancez %s (en root).\n", chemin(entree).c_str(),
                  pourquoiLaisse(erreur).c_str(), commande);
    } else if (trouve.missing) {
      std::printf("Attention : %s est introuvable : lancez %s (en root).\n", quoi(entree).c_str(),
                  commande);
    } else {
      std::printf("Attention : %s est %s au lieu de %s : lancez %s (en root).\n",
                  quoi(entree).c_str(), enMots(trouve).c_str(), enMots(voulu).c_str(), commande);
    }
  }
}

int reparer() {
  // Without the shared layout, what is made belongs to the user who runs the tool and to that
  // user's group.
  fileio::Layout voulu{static_cast<unsigned>(geteuid()), static_cast<unsigned>(getegid()), 0};
  if (disposition) {
    if (!proprietaires(voulu)) return report::fileFailure;
    // Giving files to another owner takes that privilege, so another user is turned away before
    // anything is opened or changed.
    if (geteuid() != static_cast<uid_t>(voulu.owner)) {
      direImpossible("réparation des fichiers du jeu",
                     std::string("réservée à ") + shared::owner +
                         ", qui seul peut leur redonner leur propriétaire : sudo " + commande);
      return report::fileFailure;
    }
  }
  fileio::Descriptor donnees;
  if (const int erreur = fileio::openDirectory(FAIRWAY_DATA_DIR, donnees)) {
    direImpossible("réparation de " + chemin(entrees[0]), pourquoiLaisse(erreur));
    return report::fileFailure;
  }
  int statut = report::success;
  for (const Entree& entree : entrees) {
    fileio::Found trouve;
    int erreur = regarder(donnees.get(), entree, trouve);
    const char* const Ce = entree.dossier ? "Dossier" : "Fichier";
    if (erreur == 0 && !disposition && !trouve.missing) {
      // A copy without a layout: what is there stays as it is.
      std::printf("%s %s : présent, laissé tel quel.\n", Ce, chemin(entree).c_str());
      continue;
    }
    voulu.mode = entree.mode;
    if (!disposition && trouve.missing) {
      // What is made in a setgid directory takes its group, as the game's own files do.
      fileio::Found dossier;
      // A directory with the setgid bit passes its group on to new entries. Asking for the user's
      // own group instead would move the new file out of it.
      if (fileio::lookAtDirectory(donnees.get(), dossier) == 0 && (dossier.mode & S_ISGID) != 0)
        voulu.group = dossier.group;
    }
    // Nothing is changed when the look failed. remettre fills trouve again with the entry as it
    // was before the repair, and the messages below depend on that.
    if (erreur == 0) erreur = remettre(donnees.get(), entree, voulu, trouve);
    if (erreur != 0) {
      direImpossible("réparation de " + chemin(entree), pourquoiLaisse(erreur) +
                                                            ", puis relancez " + commande);
      // One failure doesn't stop the loop: the other entries are still repaired, and the status
      // keeps the failure to the end.
      statut = report::fileFailure;
    } else if (trouve.missing) {
      std::printf("%s %s : créé%s (%s).\n", Ce, chemin(entree).c_str(), entree.dossier ? "" : " vide",
                  enMots(voulu).c_str());
    } else if (trouve.sameAs(voulu)) {
      std::printf("%s %s : en ordre (%s).\n", Ce, chemin(entree).c_str(), enMots(voulu).c_str());
    } else {
      // The second text is the layout found before the change, for example "remis à root:games,
      // 0664 (il était root:root, 0644)".
      std::printf("%s %s : remis à %s (il était %s).\n", Ce, chemin(entree).c_str(),
                  enMots(voulu).c_str(), enMots(trouve).c_str());
    }
  }
  return statut;
}

}  // namespace administration::remise
