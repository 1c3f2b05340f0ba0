#include "golf.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "arith.h"
#include "clock.h"
#include "console.h"
#include "fileio.h"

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

// Ends the program after a file failure, with the system error number as
// status (the message is printed first, by the caller).
[[noreturn]] void terminer(int erreur) { std::exit(erreur != 0 ? erreur : EXIT_FAILURE); }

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

// Opens a data file for reading and waits until no other session is changing
// it.  A score is added in place, so a file opened during an addition holds
// it whole once the lock is ours; a course file is only ever replaced whole.
int ouvrirPourLire(const char* chemin, fileio::File& fichier, fileio::Lock& verrou) {
  if (const int erreur = fileio::openForReading(chemin, fichier)) return erreur;
  const int erreur = verrou.acquire(chemin);
  // A directory this user may not write in cannot hold the lock file, and
  // no save of this session can change it either: read it as it is.
  if (erreur == EACCES || erreur == EROFS || erreur == EPERM) return 0;
  return erreur;
}

// Where a save failed, which chooses its message.
enum class Etape { ouverture, ecriture, fermeture };

struct Echec {
  Etape etape = Etape::ouverture;
  int erreur = 0;  // 0 when the save went through
};

// Adds `nouveau` to the course file as it is now, under the lock: other
// sessions may have added theirs since this one read the file.  Every record
// already there is written again byte for byte, damaged ones too, so a save
// loses nothing but a trailing fragment too short to be a course.  `relus`
// receives the sound courses that the file then holds, as many as the table
// takes; `ajoute` says whether there was room for the new one.  The objects
// that hold the lock and the new file go before the caller reports a
// failure, so no new file is left behind.
Echec ajouterParcours(const typeParcours& nouveau, tableParcours& relus, int& nbRelus,
                      bool& ajoute) {
  ajoute = false;
  nbRelus = 0;
  fileio::Lock verrou;
  if (const int erreur = verrou.acquire(fichierParcours)) return {Etape::ouverture, erreur};
  fileio::Replacement remplacant;
  if (const int erreur = remplacant.begin(fichierParcours)) return {Etape::ecriture, erreur};
  long long nbSains = 0;
  fileio::File actuel;
  const int ouverture = fileio::openForReading(fichierParcours, actuel);
  // A course file removed since the start is made again, with the new course.
  if (ouverture != 0 && ouverture != ENOENT) return {Etape::ouverture, ouverture};
  if (actuel) {
    int ecriture = 0;
    std::size_t reste = 0;
    const int lecture = lireEnregistrements<typeParcours>(
        actuel.get(), reste, [&](const typeParcours& p, long long) {
          if (ecriture == 0) ecriture = fileio::write(remplacant.stream(), &p, sizeof p);
          if (!parcoursValide(p)) return;
          if (nbRelus < nbMaxParcours)
            relus[static_cast<std::size_t>(nbRelus++)] = std::make_unique<typeParcours>(p);
          ++nbSains;
        });
    if (lecture != 0) return {Etape::ecriture, lecture};
    if (ecriture != 0) return {Etape::ecriture, ecriture};
    if (const int erreur = actuel.close()) return {Etape::ecriture, erreur};
  }
  // A full file stays as it is: the new file is dropped unused.
  if (nbSains >= nbMaxParcours) return {};
  if (const int erreur = fileio::write(remplacant.stream(), &nouveau, sizeof nouveau))
    return {Etape::ecriture, erreur};
  if (const int erreur = remplacant.commit()) return {Etape::fermeture, erreur};
  relus[static_cast<std::size_t>(nbRelus++)] = std::make_unique<typeParcours>(nouveau);
  ajoute = true;
  return {};
}

// Appends `sc` to the score file under the lock, unless the file already
// holds as many sound scores as the table takes (`garde` says which).  Stray
// bytes after the last whole record (a write cut short) would shift this
// record and every later one, which no load could read again: the record
// goes where the last whole one ends.  A failed write is cut back, so the file
// keeps whole records only.
Echec ajouterScore(const typeScore& sc, bool& garde) {
  garde = false;
  fileio::Lock verrou;
  if (const int erreur = verrou.acquire(fichierScores)) return {Etape::ouverture, erreur};
  {
    fileio::File actuel;
    const int ouverture = fileio::openForReading(fichierScores, actuel);
    if (ouverture != 0 && ouverture != ENOENT) return {Etape::ouverture, ouverture};
    if (actuel) {
      int nbSains = 0;
      std::size_t reste = 0;
      const int lecture = lireEnregistrements<typeScore>(
          actuel.get(), reste, [&](const typeScore& s, long long) {
            if (scoreValide(s) && nbSains < nbMaxScores) ++nbSains;
          });
      if (lecture != 0) return {Etape::ecriture, lecture};
      if (const int erreur = actuel.close()) return {Etape::ecriture, erreur};
      if (nbSains >= nbMaxScores) return {};
    }
  }
  fileio::File fichier;
  if (const int erreur = fileio::open(fichierScores, "ab", fichier))
    return {Etape::ouverture, erreur};
  struct stat etat {};
  if (::fstat(::fileno(fichier.get()), &etat) != 0) return {Etape::ecriture, errno};
  constexpr off_t tailleScore = static_cast<off_t>(sizeof(typeScore));
  const off_t avant = etat.st_size - etat.st_size % tailleScore;
  if (avant != etat.st_size && ::ftruncate(::fileno(fichier.get()), avant) != 0)
    return {Etape::ecriture, errno};
  Echec echec;
  if (const int erreur = fileio::write(fichier.get(), &sc, sizeof sc)) {
    echec = {Etape::ecriture, erreur};
  } else if (const int vidage = fileio::flush(fichier.get())) {
    echec = {Etape::fermeture, vidage};
  } else if (::fsync(::fileno(fichier.get())) != 0) {
    echec = {Etape::fermeture, errno};
  } else if (const int fermeture = fichier.close()) {
    echec = {Etape::fermeture, fermeture};
  }
  if (echec.erreur != 0) {
    // Closing may still write what the stream held: the file is cut back
    // only after, while the lock is still ours.
    fichier = fileio::File();
    static_cast<void>(::truncate(fichierScores, avant));
    return echec;
  }
  garde = true;
  return {};
}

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
  const Echec echec = ajouterParcours(nouveau, relus, nbRelus, ajoute);
  if (echec.erreur != 0) {
    const char* const texte = std::strerror(echec.erreur);
    switch (echec.etape) {
      case Etape::ouverture: std::printf("%s\n", texte); break;
      case Etape::ecriture: std::printf(" pb sauvegarde parcours%s\n", texte); break;
      case Etape::fermeture: std::printf(" pb fermeture sauvegarde parcours%s\n", texte); break;
    }
    terminer(echec.erreur);
  }
  if (!ajoute) {
    std::printf("Le fichier des parcours contient deja %d parcours : le parcours %s n'est pas "
                "enregistre.\n",
                nbMaxParcours, nouveau.nom);
  }
  tab = std::move(relus);
  return nbRelus;
}

int chargerParcours(tableParcours& tab) {
  fileio::File fichier;
  fileio::Lock verrou;
  if (const int erreur = ouvrirPourLire(fichierParcours, fichier, verrou)) {
    std::printf("%s\n", std::strerror(erreur));
    terminer(erreur);
  }
  int nbParcours = 0;
  bool enTrop = false;
  std::size_t reste = 0;
  const int lecture = lireEnregistrements<typeParcours>(
      fichier.get(), reste, [&](const typeParcours& p, long long numero) {
        if (!parcoursValide(p)) {
          std::printf("Le fichier des parcours est endommage a l'enregistrement %lld : il est "
                      "ignore, et garde tel quel dans le fichier.\n",
                      numero);
        } else if (nbParcours < nbMaxParcours) {
          tab[static_cast<std::size_t>(nbParcours++)] = std::make_unique<typeParcours>(p);
        } else if (!enTrop) {
          enTrop = true;
          std::printf("Le fichier des parcours contient plus de %d parcours : seuls les %d "
                      "premiers sont charges.\n",
                      nbMaxParcours, nbMaxParcours);
        }
      });
  if (lecture != 0) {
    std::printf(" pb lecture charger parcours%s\n", std::strerror(lecture));
    terminer(lecture);
  }
  if (reste > 0) {
    std::printf("Le fichier des parcours se termine par %zu octets qui ne forment pas un "
                "parcours entier : ils sont ignores, et la prochaine creation de parcours les "
                "effacera.\n",
                reste);
  }
  if (const int erreur = fichier.close()) {
    std::printf(" pb fermeture charger parcours%s\n", std::strerror(erreur));
    terminer(erreur);
  }
  return nbParcours;
}

bool sauvegarderScore(const typeScore& sc) {
  bool garde = false;
  const Echec echec = ajouterScore(sc, garde);
  if (echec.erreur != 0) {
    const char* const texte = std::strerror(echec.erreur);
    switch (echec.etape) {
      case Etape::ouverture: std::printf("%s\n", texte); break;
      case Etape::ecriture: std::printf("Probleme sauvegarde scores%s\n", texte); break;
      case Etape::fermeture: std::printf("Probleme fermeture sauvegarde scores%s\n", texte); break;
    }
    terminer(echec.erreur);
  }
  if (!garde) {
    std::printf("Le fichier des scores contient deja %d scores : ce score n'est pas "
                "enregistre.\n",
                nbMaxScores);
  }
  return garde;
}

int chargerLesScores(tableScores& tab) {
  fileio::File fichier;
  fileio::Lock verrou;
  if (const int erreur = ouvrirPourLire(fichierScores, fichier, verrou)) {
    std::printf("%s\n", std::strerror(erreur));
    terminer(erreur);
  }
  int nbScores = 0;
  bool enTrop = false;
  std::size_t reste = 0;
  const int lecture = lireEnregistrements<typeScore>(
      fichier.get(), reste, [&](const typeScore& s, long long numero) {
        if (!scoreValide(s)) {
          std::printf("Le fichier des scores est endommage a l'enregistrement %lld : il est "
                      "ignore, et garde tel quel dans le fichier.\n",
                      numero);
        } else if (nbScores < nbMaxScores) {
          tab[static_cast<std::size_t>(nbScores++)] = std::make_unique<typeScore>(s);
        } else if (!enTrop) {
          enTrop = true;
          std::printf("Le fichier des scores contient plus de %d scores : seuls les %d premiers "
                      "sont charges.\n",
                      nbMaxScores, nbMaxScores);
        }
      });
  if (lecture != 0) {
    std::printf("Probleme lecture chargement scores%s\n", std::strerror(lecture));
    terminer(lecture);
  }
  if (reste > 0) {
    std::printf("Le fichier des scores se termine par %zu octets qui ne forment pas un score "
                "entier : ils sont ignores, et le prochain score enregistre prendra leur "
                "place.\n",
                reste);
  }
  if (const int erreur = fichier.close()) {
    std::printf("Probleme fermeture chargement scores%s\n", std::strerror(erreur));
    terminer(erreur);
  }
  return nbScores;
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
