#include "golf.h"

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

#ifndef FAIRWAY_DATA_DIR
#error "FAIRWAY_DATA_DIR must name the data directory"
#endif

namespace {

const char* const fichierParcours = FAIRWAY_DATA_DIR "/parcoursGolf.bin";
// A new course file is written here first and renamed over the old one only
// once it is whole, so that a failed save keeps the courses saved before.
const char* const fichierParcoursNouveau = FAIRWAY_DATA_DIR "/parcoursGolf.bin.nouveau";
const char* const fichierScores = FAIRWAY_DATA_DIR "/scores.bin";

const char* const rouge = "\033[1;31m";
const char* const jaune = "\033[1;33m";
const char* const cyan = "\033[1;36m";
const char* const blanc = "\033[1;37m";

const char* const libellesDifficulte[] = {"infernale", "tres difficile", "difficile",
                                          "normale",   "facile",         "tres facile"};

struct FermerFichier {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using Fichier = std::unique_ptr<std::FILE, FermerFichier>;

// Closes the file now, for the caller to see whether the close worked.
int fermer(Fichier& f) { return std::fclose(f.release()); }

// Prints `message` with the system's text for `erreur` and ends the program
// with that error number.
[[noreturn]] void echecFichier(const char* message, int erreur) {
  std::printf(message, std::strerror(erreur));
  std::exit(erreur != 0 ? erreur : EXIT_FAILURE);
}

// --- Reading the answers ---------------------------------------------------

void lireNom(char (&nom)[tailleNom]) { console::quitAtEnd(console::readWord(nom)); }

// --- Loading ---------------------------------------------------------------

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

struct FichierEnregistrements {
  const char* chemin;
  const char* echecLecture;
  const char* echecFermeture;
  const char* tropDEnregistrements;
  const char* enregistrementEndommage;  // with the record's number, from 1
};

// Fills `tab` from index 0 with the whole records of the file and returns how
// many were read.  A trailing fragment shorter than a record is ignored.
template <typename Record, std::size_t N>
int chargerEnregistrements(std::array<std::unique_ptr<Record>, N>& tab,
                           const FichierEnregistrements& fichier,
                           bool (*valide)(const Record&)) {
  Fichier f(std::fopen(fichier.chemin, "r"));
  if (!f) echecFichier("%s\n", errno);
  int nb = 0;
  while (!std::feof(f.get())) {
    if (nb == static_cast<int>(N)) {
      Record enTrop{};
      if (std::fread(&enTrop, sizeof enTrop, 1, f.get()) == 1) {
        std::printf("%s", fichier.tropDEnregistrements);
      } else if (!std::feof(f.get())) {
        echecFichier(fichier.echecLecture, errno);
      }
      break;
    }
    auto enregistrement = std::make_unique<Record>();
    if (std::fread(enregistrement.get(), sizeof(Record), 1, f.get()) == 1) {
      if (!valide(*enregistrement)) {
        std::printf(fichier.enregistrementEndommage, nb + 1);
        break;
      }
      tab[static_cast<std::size_t>(nb)] = std::move(enregistrement);
      ++nb;
    } else if (!std::feof(f.get())) {
      echecFichier(fichier.echecLecture, errno);
    }
  }
  if (fermer(f) != 0) echecFichier(fichier.echecFermeture, errno);
  return nb;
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

void sauvegarderParcours(const tableParcours& tab, int nbParcours) {
  Fichier f(std::fopen(fichierParcoursNouveau, "w+"));
  if (!f) echecFichier("%s\n", errno);
  for (int i = 0; i < nbParcours; ++i) {
    if (std::fwrite(tab[static_cast<std::size_t>(i)].get(), sizeof(typeParcours), 1, f.get()) !=
        1) {
      const int erreur = errno;
      f.reset();
      std::remove(fichierParcoursNouveau);
      echecFichier(" pb sauvegarde parcours%s\n", erreur);
    }
  }
  if (fermer(f) != 0) {
    const int erreur = errno;
    std::remove(fichierParcoursNouveau);
    echecFichier(" pb fermeture sauvegarde parcours%s\n", erreur);
  }
  if (std::rename(fichierParcoursNouveau, fichierParcours) != 0) {
    const int erreur = errno;
    std::remove(fichierParcoursNouveau);
    echecFichier(" pb sauvegarde parcours%s\n", erreur);
  }
}

int chargerParcours(tableParcours& tab) {
  static const FichierEnregistrements fichier{
      fichierParcours,
      " pb lecture charger parcours%s\n",
      " pb fermeture charger parcours%s\n",
      "Le fichier des parcours contient plus de 20 parcours : seuls les 20 premiers sont "
      "charges.\n",
      "Le fichier des parcours est endommage a l'enregistrement %d : ni celui-ci ni les "
      "suivants ne sont charges, et la prochaine creation de parcours reecrira le fichier "
      "sans eux.\n"};
  return chargerEnregistrements(tab, fichier, parcoursValide);
}

void sauvegarderScore(const typeScore& sc) {
  Fichier f(std::fopen(fichierScores, "a"));
  if (!f) echecFichier("%s\n", errno);
  // A record only partly added would shift every later one: on failure the
  // file is cut back to the scores it held.
  std::fseek(f.get(), 0, SEEK_END);
  long avant = std::ftell(f.get());
  // Stray bytes after the last whole record (a write cut short) would shift
  // this record and every later one, which no load could read again: the
  // record goes where the last whole one ends.
  constexpr long tailleScore = static_cast<long>(sizeof(typeScore));
  if (avant > 0 && avant % tailleScore != 0) {
    avant -= avant % tailleScore;
    if (::ftruncate(::fileno(f.get()), avant) != 0) {
      const int erreur = errno;
      f.reset();
      echecFichier("Probleme sauvegarde scores%s\n", erreur);
    }
  }
  const auto revenirAvant = [avant]() {
    if (avant >= 0) static_cast<void>(::truncate(fichierScores, avant));
  };
  if (std::fwrite(&sc, sizeof sc, 1, f.get()) != 1) {
    const int erreur = errno;
    f.reset();
    revenirAvant();
    echecFichier("Probleme sauvegarde scores%s\n", erreur);
  }
  if (fermer(f) != 0) {
    const int erreur = errno;
    revenirAvant();
    echecFichier("Probleme fermeture sauvegarde scores%s\n", erreur);
  }
}

int chargerLesScores(tableScores& tab) {
  static const FichierEnregistrements fichier{
      fichierScores,
      "Probleme lecture chargement scores%s\n",
      "Probleme fermeture chargement scores%s\n",
      "Le fichier des scores contient plus de 50 scores : seuls les 50 premiers sont "
      "charges.\n",
      "Le fichier des scores est endommage a l'enregistrement %d : ni celui-ci ni les "
      "suivants ne sont charges.\n"};
  return chargerEnregistrements(tab, fichier, scoreValide);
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
  if (garderLeScore) {
    sauvegarderScore(*sc);
  } else {
    std::printf("Le tableau des scores est plein (%d scores) : ce score n'est pas enregistre.\n",
                nbMaxScores);
  }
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
