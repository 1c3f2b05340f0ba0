#include "golf.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "arith.h"
#include "clock.h"
#include "console.h"
#include "fileio.h"
#include "privilege.h"
#include "report.h"

#ifndef FAIRWAY_DATA_DIR
#error "FAIRWAY_DATA_DIR must name the data directory"
#endif

namespace {

const char* const fichierParcours = FAIRWAY_DATA_DIR "/parcoursGolf.bin";
const char* const fichierScores = FAIRWAY_DATA_DIR "/scores.bin";

const char* const rouge = "\033[1;31m";
const char* const jaune = "\033[1;33m";
const char* const cyan = "\033[1;36m";
const char* const blanc = "\033[1;37m";

const char* const libellesDifficulte[] = {"infernale", "tres difficile", "difficile",
                                          "normale",   "facile",         "tres facile"};

// --- Reading the answers ---------------------------------------------------

void lireNom(char (&nom)[tailleNom]) { console::quitAtEnd(console::readWord(nom)); }

// --- Records read from the files ---------------------------------------------

// A record read from a file indexes its holes and prints its names: it is
// taken only when its hole count fits the table and its names end in the field.
bool nomTermine(const char (&nom)[tailleNom]) {
  return std::memchr(nom, '\0', sizeof nom) != nullptr;
}

bool parcoursValide(const typeParcours& p) {
  return nomTermine(p.nom) && p.nbTrou >= 0 && p.nbTrou <= nbMaxTrous;
}

bool scoreValide(const typeScore& s) {
  return nomTermine(s.nomJoueur) && parcoursValide(s.parcoursJoue);
}

// Reads `flux` to its end one record at a time and hands each whole record to
// `recu(enregistrement, numero)`, numbered from 1.  Records have a fixed size,
// so a damaged one does not hide those after it.  Returns 0 or the error
// number of a failed read; `reste` receives the count of bytes after the last
// whole record.
template <typename Record, typename Recu>
int lireEnregistrements(std::FILE* flux, std::size_t& reste, Recu recu) {
  for (long long numero = 1;; ++numero) {
    Record enregistrement{};
    std::size_t lus = 0;
    if (const int erreur = fileio::read(flux, &enregistrement, sizeof enregistrement, lus))
      return erreur;
    if (lus < sizeof enregistrement) {
      reste = lus;
      return 0;
    }
    recu(enregistrement, numero);
  }
}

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

// How long a session waits for another one to finish with a file.
#ifdef FAIRWAY_LOCK_WAIT_MS
constexpr std::chrono::milliseconds attenteVerrou{FAIRWAY_LOCK_WAIT_MS};
#else
constexpr std::chrono::milliseconds attenteVerrou = fileio::Lock::defaultPatience;
#endif

// Where a file routine failed, which chooses its message.
enum class Etape { ouverture, attente, lecture, ecriture, fermeture };

struct Echec {
  Etape etape = Etape::ouverture;
  int erreur = 0;            // 0 when the routine went through
  std::string fichier = {};  // the file that could not be opened or locked
};

// The messages of one routine's read, write and close failures, each
// followed by the system's text.
struct Libelles {
  const char* lecture;
  const char* ecriture;
  const char* fermeture;
};

// Prints the message of a failure and ends the program.  A file that cannot
// be opened gets the system's text alone; in the shared directory a missing
// file and a link are named, since the player can do nothing about them.
[[noreturn]] void echouer(const Echec& echec, const Libelles& libelles) {
  const char* const texte = std::strerror(echec.erreur);
  const char* const fichier = echec.fichier.c_str();
  switch (echec.etape) {
    case Etape::attente:
      std::printf("Le fichier %s est occupe par une autre session : reessayez plus tard.\n",
                  fichier);
      break;
    case Etape::ouverture:
      if (donneesPartagees && echec.erreur == ENOENT) {
        std::printf("Le fichier %s est introuvable : l'installation du jeu doit le creer.\n",
                    fichier);
      } else if (donneesPartagees && echec.erreur == ELOOP) {
        std::printf("Le fichier %s est un lien symbolique : le jeu ne le suit pas.\n", fichier);
      } else {
        std::printf("%s\n", texte);
      }
      break;
    case Etape::lecture: std::printf("%s%s\n", libelles.lecture, texte); break;
    case Etape::ecriture: std::printf("%s%s\n", libelles.ecriture, texte); break;
    case Etape::fermeture: std::printf("%s%s\n", libelles.fermeture, texte); break;
  }
  report::endWithErrorNumber(echec.erreur);
}

// Takes the lock of `chemin` for the caller, waiting at most attenteVerrou.
Echec verrouiller(const char* chemin, fileio::Lock& verrou) {
  const int erreur = verrou.acquire(chemin, partage, attenteVerrou);
  if (erreur == EWOULDBLOCK) return {Etape::attente, erreur, chemin};
  if (erreur != 0) return {Etape::ouverture, erreur, verrou.path()};
  return {};
}

// Opens a data file for reading and waits until no other session is changing
// it.  Records are only added in place, so a file opened during an addition
// holds it whole once the lock is ours.
Echec ouvrirPourLire(const char* chemin, fileio::File& fichier, fileio::Lock& verrou) {
  if (const int erreur = fileio::openShared(chemin, partage, false, fichier))
    return {Etape::ouverture, erreur, chemin};
  Echec echec = verrouiller(chemin, verrou);
  // In a player's own directory that this user may not write in, the lock
  // file cannot be made, and no save of this session can change the file
  // either: it is read as it is.
  const int e = echec.erreur;
  if (!donneesPartagees && echec.etape == Etape::ouverture &&
      (e == EACCES || e == EROFS || e == EPERM))
    return {};
  return echec;
}

// What a load found in a file, read under the lock and told once the lock
// is gone and the group given up.
struct Bilan {
  int nbCharges = 0;
  std::vector<long long> endommages;   // the records skipped, by number
  std::optional<std::size_t> enTrop;   // the table was full after this many of them
  std::size_t reste = 0;               // bytes after the last whole record
  Echec echec;
};

// Fills `tab` with the sound records of `chemin`, as many as it takes.
template <typename Record, std::size_t Taille, typename Valide>
Bilan lireFichier(const char* chemin, std::array<std::unique_ptr<Record>, Taille>& tab,
                  Valide valide) {
  Bilan bilan;
  const privilege::GroupHeld groupe;
  fileio::File fichier;
  fileio::Lock verrou;
  bilan.echec = ouvrirPourLire(chemin, fichier, verrou);
  if (bilan.echec.erreur != 0) return bilan;
  const int lecture = lireEnregistrements<Record>(
      fichier.get(), bilan.reste, [&](const Record& r, long long numero) {
        if (!valide(r)) {
          bilan.endommages.push_back(numero);
        } else if (bilan.nbCharges < static_cast<int>(Taille)) {
          tab[static_cast<std::size_t>(bilan.nbCharges++)] = std::make_unique<Record>(r);
        } else if (!bilan.enTrop) {
          bilan.enTrop = bilan.endommages.size();
        }
      });
  if (lecture != 0) {
    bilan.echec = {Etape::lecture, lecture};
  } else if (const int erreur = fichier.close()) {
    bilan.echec = {Etape::fermeture, erreur};
  }
  return bilan;
}

// How a load speaks of its file.
struct Textes {
  const char* enregistrements;  // "parcours"
  const char* unEnregistrement; // "un parcours"
  const char* apres;            // what becomes of a trailing fragment
  Libelles echecs;
};

// Tells what the load found, in the order of the file, and ends the program
// when it failed; returns the count of records loaded.
int direBilan(const Bilan& bilan, int capacite, const Textes& textes) {
  for (std::size_t i = 0; i <= bilan.endommages.size(); ++i) {
    if (bilan.enTrop == i) {
      std::printf("Le fichier des %s contient plus de %d %s : seuls les %d premiers sont "
                  "charges.\n",
                  textes.enregistrements, capacite, textes.enregistrements, capacite);
    }
    if (i < bilan.endommages.size()) {
      std::printf("Le fichier des %s est endommage a l'enregistrement %lld : il est ignore, et "
                  "garde tel quel dans le fichier.\n",
                  textes.enregistrements, bilan.endommages[i]);
    }
  }
  if (bilan.echec.erreur != 0 && bilan.echec.etape != Etape::fermeture)
    echouer(bilan.echec, textes.echecs);
  if (bilan.reste > 0) {
    std::printf("Le fichier des %s se termine par %zu octets qui ne forment pas %s entier : ils "
                "sont ignores, et %s.\n",
                textes.enregistrements, bilan.reste, textes.unEnregistrement, textes.apres);
  }
  if (bilan.echec.erreur != 0) echouer(bilan.echec, textes.echecs);
  return bilan.nbCharges;
}

// Adds `nouveau` at the end of the data file `chemin` as it is now, under
// the lock: other sessions may have added theirs since this one read it.
// The records already there stay byte for byte, damaged ones too; stray
// bytes after the last whole one (a write cut short) would shift this record
// and every later one, which no load could read again, so they go.  A file
// that already holds `capacite` sound records is left as it is (`ajoute`
// says which); `recu` sees each of its sound records.  The lock, the file
// and the group are all given up before the caller says anything.
template <typename Record, typename Valide, typename Recu>
Echec ajouter(const char* chemin, const Record& nouveau, int capacite, Valide valide, Recu recu,
              bool& ajoute) {
  ajoute = false;
  const privilege::GroupHeld groupe;
  fileio::Lock verrou;
  if (Echec echec = verrouiller(chemin, verrou); echec.erreur != 0) return echec;
  fileio::File fichier;
  if (const int erreur = fileio::openShared(chemin, partage, true, fichier))
    return {Etape::ouverture, erreur, chemin};
  int nbSains = 0;
  std::size_t reste = 0;
  const int lecture =
      lireEnregistrements<Record>(fichier.get(), reste, [&](const Record& r, long long) {
        if (!valide(r)) return;
        recu(r);
        if (nbSains < capacite) ++nbSains;
      });
  if (lecture != 0) return {Etape::ecriture, lecture};
  if (nbSains >= capacite) return {};
  fileio::Append ajout;
  if (const int erreur = ajout.begin(fichier, sizeof nouveau)) return {Etape::ecriture, erreur};
  if (const int erreur = fileio::write(ajout.stream(), &nouveau, sizeof nouveau))
    return {Etape::ecriture, erreur};
  if (const int erreur = ajout.commit()) return {Etape::fermeture, erreur};
  ajoute = true;
  return {};
}

const Libelles echecsChargerParcours = {" pb lecture charger parcours", "",
                                        " pb fermeture charger parcours"};
const Libelles echecsSauverParcours = {" pb sauvegarde parcours", " pb sauvegarde parcours",
                                       " pb fermeture sauvegarde parcours"};
const Libelles echecsChargerScores = {"Probleme lecture chargement scores", "",
                                      "Probleme fermeture chargement scores"};
const Libelles echecsSauverScores = {"Probleme sauvegarde scores", "Probleme sauvegarde scores",
                                     "Probleme fermeture sauvegarde scores"};

// --- Hole play --------------------------------------------------------------

struct Club {
  char lettre;
  float min;
  float max;
};
const Club clubs[] = {{'D', 190, 210}, {'B', 150, 190}, {'F', 30, 150}, {'P', 1, 30}};

const Club* clubDeLettre(char lettre) {
  for (const Club& club : clubs) {
    if (club.lettre == lettre) return &club;
  }
  return nullptr;
}

void afficherResultat(int ecart) {
  switch (ecart) {
    case CONDOR: std::printf("%s CONDOR !!!! %d\n%s", jaune, ecart, blanc); break;
    case ALBATROS: std::printf("%s ALBATROS!!! %d\n%s", jaune, ecart, blanc); break;
    case EAGLE: std::printf("%sEAGLE!! %d%s\n", jaune, ecart, blanc); break;
    case BIRDIE: std::printf("%sBIRDIE! %d%s\n", jaune, ecart, blanc); break;
    case PAR: std::printf("PAR %d\n", ecart); break;
    case BOGEY: std::printf("%sBOGEY +%d%s\n", rouge, ecart, blanc); break;
    case DOUBLE_BOGEY: std::printf("%sDOUBLE_BOGEY +%d%s\n", rouge, ecart, blanc); break;
    case TRIPLE_BOGEY: std::printf("%sTRIPLE_BOGEY +%d%s\n", rouge, ecart, blanc); break;
    default: std::printf("%s+%d%s\n", rouge, ecart, blanc); break;
  }
}

// --- Rounds and cards -------------------------------------------------------

// The distance within which a player of difficulty d holes the ball.
float tolerance(int difficulte) {
  return static_cast<float>(static_cast<double>(static_cast<float>(difficulte)) * 3.0 + 1.0);
}

int totalCoups(const typeScore& s) {
  int total = 0;
  for (int k = 0; k < s.parcoursJoue.nbTrou; ++k) total = arith::wrapAdd(total, s.points[k]);
  return total;
}

int totalPar(const typeParcours& p) {
  int total = 0;
  for (int k = 0; k < p.nbTrou; ++k) total = arith::wrapAdd(total, p.listeTrous[k].par);
  return total;
}

void afficherSeparateur(int nbTrou) {
  std::printf("--------------");
  for (int k = 0; k <= nbTrou; ++k) std::printf("----");
  std::printf("\n");
}

// A fresh score of course `p`: every byte without meaning is zero.
std::unique_ptr<typeScore> nouveauScore(const typeParcours& p) {
  auto sc = std::make_unique<typeScore>();
  std::memcpy(&sc->parcoursJoue, &p, sizeof p);
  return sc;
}

}  // namespace

char lireLettre() {
  char c = 0;
  console::quitAtEnd(console::readCharSkippingBlanks(c));
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// --- Courses ----------------------------------------------------------------

int creerParcours(tableParcours& tab, int nbParcours) {
  if (nbParcours >= nbMaxParcours) {
    std::printf("Impossible de creer un parcours : le maximum de %d parcours est atteint.\n",
                nbMaxParcours);
    return nbParcours;
  }
  // Built aside and put in the table only once complete: a dialogue cut short
  // by the end of input leaves nothing half-made behind.
  auto p = std::make_unique<typeParcours>();
  std::printf("\nnom du parcours ");
  lireNom(p->nom);
  p->nbTrou = console::askInt("nombre de trous ");
  while (p->nbTrou < 0 || p->nbTrou > nbMaxTrous) {
    std::printf("Un parcours a de 0 a %d trous.\n", nbMaxTrous);
    p->nbTrou = console::askInt("nombre de trous ");
  }
  for (int k = 0; k < p->nbTrou; ++k) {
    typeTrou& trou = p->listeTrous[k];
    std::printf("numero du trou : %d\n", k + 1);
    trou.numero = k + 1;
    trou.distance = console::askFloat("distance (en metre) : ");
    trou.par = console::askInt("valeur du par : ");
    trou.nbMaxCoups = console::askInt("nombre maximum de coups pour ce trou : ");
  }
  tab[static_cast<std::size_t>(nbParcours)] = std::move(p);
  return nbParcours + 1;
}

void afficherLesParcours(const tableParcours& tab, int nbParcours) {
  for (int i = 0; i < nbParcours; ++i)
    std::printf("%d - %s\n", i, tab[static_cast<std::size_t>(i)]->nom);
}

void afficherUnParcours(const tableParcours& tab, int nro) {
  const typeParcours& p = *tab[static_cast<std::size_t>(nro)];
  std::printf("\nnom du parcours %s\n", p.nom);
  std::printf("nombre de trous %d\n", p.nbTrou);
  for (int k = 0; k < p.nbTrou; ++k) afficherInfoTrou(p.listeTrous[k]);
}

void afficherInfoTrou(typeTrou unTrou) {
  std::printf("[Trou numero %d |", unTrou.numero);
  std::printf(" Distance %.2f metres |", static_cast<double>(unTrou.distance));
  std::printf(" Par %d |", unTrou.par);
  std::printf(" %d coups maximum]\n", unTrou.nbMaxCoups);
}

// --- Files ------------------------------------------------------------------

int sauvegarderParcours(tableParcours& tab, int nbParcours) {
  if (nbParcours <= 0) return nbParcours;
  const typeParcours nouveau = *tab[static_cast<std::size_t>(nbParcours - 1)];
  tableParcours relus;
  int nbRelus = 0;
  bool ajoute = false;
  const Echec echec = ajouter(
      fichierParcours, nouveau, nbMaxParcours, parcoursValide,
      [&](const typeParcours& p) {
        if (nbRelus < nbMaxParcours)
          relus[static_cast<std::size_t>(nbRelus++)] = std::make_unique<typeParcours>(p);
      },
      ajoute);
  if (echec.erreur != 0) echouer(echec, echecsSauverParcours);
  if (ajoute) {
    relus[static_cast<std::size_t>(nbRelus++)] = std::make_unique<typeParcours>(nouveau);
  } else {
    std::printf("Le fichier des parcours contient deja %d parcours : le parcours %s n'est pas "
                "enregistre.\n",
                nbMaxParcours, nouveau.nom);
  }
  tab = std::move(relus);
  return nbRelus;
}

int chargerParcours(tableParcours& tab) {
  const Textes textes = {"parcours", "un parcours",
                         "la prochaine creation de parcours les effacera", echecsChargerParcours};
  return direBilan(lireFichier(fichierParcours, tab, parcoursValide), nbMaxParcours, textes);
}

bool sauvegarderScore(const typeScore& sc) {
  bool garde = false;
  const Echec echec =
      ajouter(fichierScores, sc, nbMaxScores, scoreValide, [](const typeScore&) {}, garde);
  if (echec.erreur != 0) echouer(echec, echecsSauverScores);
  if (!garde) {
    std::printf("Le fichier des scores contient deja %d scores : ce score n'est pas "
                "enregistre.\n",
                nbMaxScores);
  }
  return garde;
}

int chargerLesScores(tableScores& tab) {
  const Textes textes = {"scores", "un score", "le prochain score enregistre prendra leur place",
                         echecsChargerScores};
  return direBilan(lireFichier(fichierScores, tab, scoreValide), nbMaxScores, textes);
}

// --- Hole play --------------------------------------------------------------

float aleatoire(float maxAlea) {
  const std::uint32_t nbmilli = wallclock::millisecondStamp(wallclock::now());
  std::srand(nbmilli);
  const float a = static_cast<float>(std::rand());
  const float b = maxAlea * a / 2147483648.0f;
  return b;
}

float lancement(float min, float max) { return aleatoire(max - min) + min; }

int jouerTrou(typeTrou t, float difficulte) {
  int fin = 1;
  float dist = t.distance;
  int nbCoups = 1;
  while (fin == 1) {
    std::printf("=============== coups nro %d\n", nbCoups);
    std::printf("choix du club : \n[D]river\n[B]ois\n[F]er\n[P]utter\n");
    const char choix = lireLettre();
    // Any other letter is a stroke that leaves the ball where it lies.
    if (const Club* club = clubDeLettre(choix)) dist -= lancement(club->min, club->max);
    if (dist <= 0) {
      dist = -dist;
      if (dist > difficulte) std::printf("%svous avez depasse le trou%s\n", rouge, blanc);
    }
    if (dist <= difficulte && dist >= 0) fin = 0;
    if (nbCoups == t.nbMaxCoups) {
      if (fin == 1)
        std::printf("%sNombre de coups maxi atteint!! abandon de ce trou%s\n", rouge, blanc);
      fin = 0;
    }
    if (fin == 1) {
      nbCoups = arith::wrapAdd(nbCoups, 1);
      std::printf("=================================================\n");
      std::printf("il vous reste %.1f metres avant le trou\n", static_cast<double>(dist));
      std::printf("=================================================\n");
    }
  }
  std::printf("\n\n\n");
  afficherResultat(arith::wrapSub(nbCoups, t.par));
  std::printf("\n\n\n");
  return nbCoups;
}

// --- Rounds, cards and ranking -----------------------------------------------

std::unique_ptr<typeScore> jouerParcours(const typeParcours& p, bool garderLeScore) {
  auto sc = nouveauScore(p);
  std::printf("votre nom :");
  lireNom(sc->nomJoueur);
  sc->difficulte = console::askInt("difficulte [0-infernale .. 5-tres facile]");
  const float niveau = tolerance(sc->difficulte);
  std::printf("parcour %s\n", p.nom);
  for (int i = 0; i < p.nbTrou; ++i) {
    afficherInfoTrou(p.listeTrous[i]);
    sc->points[i] = jouerTrou(p.listeTrous[i], niveau);
  }
  afficherScore(*sc);
  if (!garderLeScore) {
    std::printf("Le tableau des scores est plein (%d scores) : ce score n'est pas enregistre.\n",
                nbMaxScores);
    return nullptr;
  }
  if (!sauvegarderScore(*sc)) return nullptr;
  return sc;
}

void jouerParcoursADeux(const typeParcours& p) {
  auto scP1 = nouveauScore(p);
  auto scP2 = nouveauScore(p);
  std::printf("Nom player 1 :");
  lireNom(scP1->nomJoueur);
  scP1->difficulte = console::askInt("difficulte player 1 [0-infernale .. 5-tres facile]");
  std::printf("Nom player 2 :");
  lireNom(scP2->nomJoueur);
  scP2->difficulte = console::askInt("difficulte player 2 [0-infernale .. 5-tres facile]");
  const float niveauP1 = tolerance(scP1->difficulte);
  const float niveauP2 = tolerance(scP2->difficulte);
  std::printf("parcour %s\n", p.nom);
  for (int i = 0; i < p.nbTrou; ++i) {
    afficherInfoTrou(p.listeTrous[i]);
    std::printf("%s", scP1->nomJoueur);
    scP1->points[i] = jouerTrou(p.listeTrous[i], niveauP1);
    std::printf("%s", scP2->nomJoueur);
    scP2->points[i] = jouerTrou(p.listeTrous[i], niveauP2);
  }
  afficherScore(*scP1);
  afficherScore(*scP2);
}

void afficherScore(const typeScore& s) {
  const typeParcours& p = s.parcoursJoue;
  std::printf("score de%s %s:%s\n", cyan, s.nomJoueur, blanc);
  std::printf("parcours : %s     difficulte : ", p.nom);
  // An unknown difficulty has no label, nor a line end.
  if (s.difficulte >= 0 && s.difficulte <= 5) std::printf("%s\n", libellesDifficulte[s.difficulte]);
  afficherSeparateur(p.nbTrou);
  std::printf("nro Trou      ");
  for (int k = 0; k < p.nbTrou; ++k) {
    if (k + 1 <= 9) {
      std::printf("| %.1d ", k + 1);
    } else {
      std::printf("| %.2d", k + 1);
    }
  }
  std::printf("|TOT\n");
  afficherSeparateur(p.nbTrou);
  std::printf("valeur du par ");
  for (int k = 0; k < p.nbTrou; ++k) std::printf("| %.1d ", p.listeTrous[k].par);
  std::printf("| %.2d\n", totalPar(p));
  afficherSeparateur(p.nbTrou);
  std::printf("score         ");
  for (int k = 0; k < p.nbTrou; ++k) {
    std::printf("| ");
    if (s.points[k] > p.listeTrous[k].par) {
      std::printf("%s", rouge);
    } else if (s.points[k] < p.listeTrous[k].par) {
      std::printf("%s", jaune);
    }
    std::printf("%.1d %s", s.points[k], blanc);
  }
  std::printf("| %.2d\n", totalCoups(s));
  afficherSeparateur(p.nbTrou);
}

// An exchange sort: a score moves only in front of a strictly larger total,
// so equal totals are never exchanged with each other.
void classement(tableScores& tab, int nbScore) {
  for (int i = 0; i < nbScore; ++i) {
    auto& place = tab[static_cast<std::size_t>(i)];
    int sommei = totalCoups(*place);
    for (int j = i; j < nbScore; ++j) {
      auto& autre = tab[static_cast<std::size_t>(j)];
      const int sommej = totalCoups(*autre);
      if (sommej < sommei) {
        std::swap(place, autre);
        sommei = sommej;
      }
    }
  }
}

// --- Menu -------------------------------------------------------------------

void afficherMenu(int nbParcours, int nbScores) {
  if (nbParcours > 0) {
    std::printf("[J] Jouer un parcours\n");
    std::printf("[D] Jouer un parcours avec 2 joueurs\n");
    std::printf("[V] Afficher un parcours\n");
  }
  if (nbScores > 0) std::printf("[Z] Classement\n");
  std::printf("[C] Creer un parcours\n");
  std::printf("[Q] Quitter\n");
  std::printf("Votre choix :");
}
