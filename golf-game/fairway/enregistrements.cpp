#include "enregistrements.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "confinement.h"
#include "console.h"
#include "report.h"
#include "text.h"

namespace enregistrements {
namespace {

// --- How the data files are shared -------------------------------------------

#ifdef FAIRWAY_GROUP
// Installed for every player of the machine: the data directory and its four
// files (the two data files and their locks) belong to the group
// FAIRWAY_GROUP, which the game holds only around its file work.  A file the
// game made there would belong to the player, who could then change it at
// will: the game makes none, and follows no link there.
constexpr bool donneesPartagees = true;
constexpr fileio::Sharing partage{.followLinks = false, .createMissing = false};
#else
// A player's own install: the data files may be links to files elsewhere,
// and what is missing is made.
constexpr bool donneesPartagees = false;
constexpr fileio::Sharing partage{};
#endif

// How long a session waits for another one to finish with a file before it
// asks the player.
#ifdef FAIRWAY_LOCK_WAIT_MS
constexpr std::chrono::milliseconds attenteVerrou{FAIRWAY_LOCK_WAIT_MS};
#else
constexpr std::chrono::milliseconds attenteVerrou = fileio::Lock::defaultPatience;
#endif

// --- The failure messages -----------------------------------------------------

constexpr report::Line lignesOuverture[] = {
#ifdef FAIRWAY_GROUP
    // In the shared directory the player can do nothing about a missing file
    // or a link: they are named.
    ligne(Etape::ouverture, "Le fichier {file} est introuvable : l'installation du jeu doit le creer.",
          ENOENT),
    ligne(Etape::ouverture, "Le fichier {file} est un lien symbolique : le jeu ne le suit pas.", ELOOP),
    ligne(Etape::ouverture,
          "Le fichier {file} n'est pas celui de l'installation du jeu (un autre proprietaire, un "
          "autre groupe ou un second nom) : le jeu ne s'en sert pas.",
          fileio::othersEntry),
#endif
    ligne(Etape::ouverture,
          "Le fichier {file} n'est pas un fichier ordinaire : le jeu ne s'en sert pas.",
          fileio::notRegularFile),
    {"{system}"},
};

// --- Who holds a lock ----------------------------------------------------------

// The name of user `uid`, or its number when it has no entry.
std::string nomUtilisateur(long uid) {
  const long conseille = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> tampon(conseille > 0 ? static_cast<std::size_t>(conseille) : 1024);
  passwd entree{};
  passwd* trouve = nullptr;
  for (;;) {
    const int erreur =
        getpwuid_r(static_cast<uid_t>(uid), &entree, tampon.data(), tampon.size(), &trouve);
    if (erreur != ERANGE || tampon.size() >= (1u << 20)) break;
    tampon.resize(tampon.size() * 2);
  }
  if (trouve == nullptr || trouve->pw_name == nullptr) return std::to_string(uid);
  return text::shownSafely(trouve->pw_name);
}

}  // namespace

const fileio::Sharing& partageDesFichiers() { return partage; }

std::chrono::milliseconds patienceDuVerrou() { return attenteVerrou; }

std::string detenteur(const fileio::LockHolder& qui) {
  if (qui.pid <= 0) return "";
  std::string texte = " (";
  if (qui.uid >= 0) texte += "utilisateur " + nomUtilisateur(qui.uid) + ", ";
  return texte + "processus " + std::to_string(qui.pid) + ")";
}

// Constant: set before any other initialisation of the game's.
constinit const Messages messagesOuverture = lignesOuverture;

report::Failure Echec::pourLeRapport() const {
  return {.error = erreur, .step = static_cast<int>(etape), .file = text::shownSafely(fichier)};
}

void confiner(const char* dossier) {
  if (!donneesPartagees) return;
  const fileio::Descriptor donnees(open(dossier, O_PATH | O_DIRECTORY | O_CLOEXEC));
  [[maybe_unused]] const bool confine = confinement::limitTo({donnees.get()});
}

std::string occupe(const std::string& fichier, const fileio::LockHolder& qui) {
  return "Le fichier " + text::shownSafely(fichier) + " est occupe par une autre session" +
         detenteur(qui);
}

std::string enMots(const Echec& echec) {
  std::string phrase;
  if (echec.etape == Etape::attente) {
    phrase = occupe(echec.fichier, echec.detenteur);
  } else {
    const report::Failure echecDuRapport = echec.pourLeRapport();
    if (const report::Line* l = report::firstMatch(lignesOuverture, echecDuRapport))
      phrase = report::filled(*l, echecDuRapport);
  }
  if (!phrase.empty() && phrase.back() == '.') phrase.pop_back();
  if (phrase.starts_with("Le ")) phrase[0] = 'l';
  return phrase;
}

Echec ouvrirEnEntier(const char* chemin, bool pourEcrire, fileio::File& fichier) {
  const int erreur = donneesPartagees ? fileio::openInstalled(chemin, pourEcrire, fichier)
                                      : fileio::openShared(chemin, partage, pourEcrire, fichier);
  if (erreur != 0) return {Etape::ouverture, erreur, chemin};
  return {};
}

int lireTout(std::FILE* flux, std::string& octets) {
  std::vector<char> tampon(64 * 1024);
  for (;;) {
    std::size_t lus = 0;
    if (const int erreur = fileio::read(flux, tampon.data(), tampon.size(), lus)) return erreur;
    octets.append(tampon.data(), lus);
    if (lus < tampon.size()) return 0;
  }
}

int Contenu::nbSains() const {
  int nb = 0;
  for (const Enregistrement& e : enregistrements) nb += e.sain ? 1 : 0;
  return nb;
}

Contenu decouper(const std::string& octets, std::size_t taille,
                 bool (*sain)(const std::string& enregistrement)) {
  Contenu contenu;
  std::size_t debut = 0;
  for (; octets.size() - debut >= taille; debut += taille) {
    std::string un = octets.substr(debut, taille);
    const bool bon = sain(un);
    contenu.enregistrements.push_back({std::move(un), bon});
  }
  contenu.reste = octets.substr(debut);
  return contenu;
}

bool attendreEncore(const Echec& echec, const std::string& siAbandon, Arret& arret) {
  if (echec.etape != Etape::attente || echec.erreur == 0) return false;
  std::printf("%s.\n", occupe(echec.fichier, echec.detenteur).c_str());
  std::fputs("Attendre encore ? (O/N) ", stdout);
  std::fflush(stdout);
  char reponse = 0;
  const console::Read lu = console::readCharSkippingBlanks(reponse);
  if (lu == console::Read::value) {
    // One answer a line: the rest of it is no later answer.
    console::discardLine();
    if (std::toupper(static_cast<unsigned char>(reponse)) == 'O') return true;
  } else {
    std::printf("\n");
  }
  std::printf("%s", siAbandon.c_str());
  arret = {report::statusOfErrorNumber(echec.erreur)};
  return false;
}

namespace detail {

Echec verrouiller(const char* chemin, fileio::Lock& verrou, std::chrono::milliseconds patience) {
  const int erreur = verrou.acquire(chemin, partage, patience);
  if (erreur == EWOULDBLOCK) return {Etape::attente, erreur, chemin, verrou.holder()};
  if (erreur != 0) return {Etape::ouverture, erreur, verrou.path()};
  return {};
}

Echec ouvrirPourLire(const char* chemin, fileio::File& fichier, fileio::Lock& verrou,
                     std::chrono::milliseconds patience) {
  if (const int erreur = fileio::openShared(chemin, partage, false, fichier))
    return {Etape::ouverture, erreur, chemin};
  Echec echec = verrouiller(chemin, verrou, patience);
  // In a player's own directory that this user may not write in, the lock
  // file cannot be made, and no save of this session can change the file
  // either: it is read as it is.
  const int e = echec.erreur;
  if (!donneesPartagees && echec.etape == Etape::ouverture &&
      (e == EACCES || e == EROFS || e == EPERM))
    return {};
  return echec;
}

Echec ouvrirPourAjouter(const char* chemin, fileio::File& fichier) {
  if (const int erreur = fileio::openShared(chemin, partage, true, fichier))
    return {Etape::ouverture, erreur, chemin};
  return {};
}

Arret direBilan(const Bilan& bilan, int capacite, const Fichier& fichier, int& nbCharges) {
  nbCharges = bilan.nbCharges;
  const char* const nom = fichier.enregistrements;
  for (std::size_t i = 0; i <= bilan.endommages.size(); ++i) {
    if (bilan.enTrop == i) {
      std::printf("Le fichier des %s contient plus de %d %s : seuls les %d premiers sont "
                  "charges.\n",
                  nom, capacite, nom, capacite);
    }
    if (i < bilan.endommages.size()) {
      std::printf("Le fichier des %s est endommage a l'enregistrement %lld : il est ignore, et "
                  "garde tel quel dans le fichier.\n",
                  nom, bilan.endommages[i]);
    }
  }
  const auto echoue = [&]() -> Arret {
    report::tell({.lines = fichier.echecsChargement, .commonLines = messagesOuverture},
                 bilan.echec.pourLeRapport());
    return {report::statusOfErrorNumber(bilan.echec.erreur)};
  };
  // A close that failed comes after the file was read to its end: what the
  // read found is told first.
  if (bilan.echec.erreur != 0 && bilan.echec.etape != Etape::fermeture) return echoue();
  if (bilan.reste > 0) {
    std::printf("Le fichier des %s se termine par %zu octets qui ne forment pas %s entier : ils "
                "sont ignores, et %s.\n",
                nom, bilan.reste, fichier.unEnregistrement, fichier.apresLeFragment);
  }
  if (bilan.echec.erreur != 0) return echoue();
  return {};
}

}  // namespace detail
}  // namespace enregistrements
