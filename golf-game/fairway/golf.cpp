#include "golf.h"

#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "arith.h"
#include "clock.h"
#include "console.h"
#include "enregistrements.h"
#include "text.h"

#ifndef FAIRWAY_DATA_DIR
#error "FAIRWAY_DATA_DIR must name the data directory"
#endif

namespace {

// The colours, or nothing at all where NO_COLOR asks for none: every other
// byte stays as it is.
const char* couleur(const char* sequence) { return enCouleur() ? sequence : ""; }
const char* const rouge = couleur("\033[1;31m");
const char* const jaune = couleur("\033[1;33m");
const char* const cyan = couleur("\033[1;36m");
const char* const blanc = couleur("\033[1;37m");

const char* const libellesDifficulte[] = {"infernale", "tres difficile", "difficile",
                                          "normale",   "facile",         "tres facile"};

// A name the player types is shown later on other players' screens: it is
// read with console::askRecordWord, the one rule for words typed into a
// record, and asked again until it is UTF-8 text that no terminal acts on.
// A name read back from a file may hold anything: it is shown with what a
// terminal would act on, and bytes that are no UTF-8 text, made visible.  A
// name of plain text is shown as it is.
std::string montrable(const char* nom) { return text::shownSafely(nom); }

}  // namespace

void confinerAuxDonnees() { enregistrements::confiner(FAIRWAY_DATA_DIR); }

bool enCouleur() {
  const char* const sansCouleur = std::getenv("NO_COLOR");
  if (sansCouleur != nullptr && *sansCouleur != '\0') return false;
  return !couleursSurUnTerminalSeulement || isatty(STDOUT_FILENO) == 1;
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
  std::printf("\n");
  console::askRecordWord("nom du parcours ", p->nom);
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
    std::printf("%d - %s\n", i, montrable(tab[static_cast<std::size_t>(i)]->nom).c_str());
}

void afficherUnParcours(const tableParcours& tab, int nro) {
  const typeParcours& p = *tab[static_cast<std::size_t>(nro)];
  std::printf("\nnom du parcours %s\n", montrable(p.nom).c_str());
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

namespace {

// A record read from a file indexes its holes and prints its names: it is
// taken only when its hole count fits the table and its names end in the
// field.  A name the game wrote is a record word (console.h), so one that is
// not (an empty one, as in a record of zeros a crash leaves) was written by
// something else, and the record is damaged.
bool nomDuJeu(const char (&nom)[tailleNom]) {
  const void* fin = std::memchr(nom, '\0', sizeof nom);
  return fin != nullptr &&
         console::isRecordWord(nom, static_cast<std::size_t>(static_cast<const char*>(fin) - nom));
}

}  // namespace

bool parcoursValide(const typeParcours& p) {
  return nomDuJeu(p.nom) && p.nbTrou >= 0 && p.nbTrou <= nbMaxTrous;
}

bool scoreValide(const typeScore& s) {
  return nomDuJeu(s.nomJoueur) && parcoursValide(s.parcoursJoue);
}

namespace {

using enregistrements::Etape;
using enregistrements::ligne;

// Each routine's read, write and close failures, followed by the system's text
// (report::tell fills {system}).
constexpr report::Line echecsChargerParcours[] = {
    ligne(Etape::lecture, " pb lecture charger parcours{system}"),
    ligne(Etape::fermeture, " pb fermeture charger parcours{system}"),
};
constexpr report::Line echecsSauverParcours[] = {
    ligne(Etape::lecture, " pb sauvegarde parcours{system}"),
    ligne(Etape::ecriture, " pb sauvegarde parcours{system}"),
    ligne(Etape::fermeture, " pb fermeture sauvegarde parcours{system}"),
};
constexpr report::Line echecsChargerScores[] = {
    ligne(Etape::lecture, "Probleme lecture chargement scores{system}"),
    ligne(Etape::fermeture, "Probleme fermeture chargement scores{system}"),
};
constexpr report::Line echecsSauverScores[] = {
    ligne(Etape::lecture, "Probleme sauvegarde scores{system}"),
    ligne(Etape::ecriture, "Probleme sauvegarde scores{system}"),
    ligne(Etape::fermeture, "Probleme fermeture sauvegarde scores{system}"),
};

const enregistrements::Fichier fichierParcours = {
    FAIRWAY_DATA_DIR "/parcoursGolf.bin",
    "parcours",
    "un parcours",
    "la prochaine creation de parcours les effacera",
    "Les parcours ne sont pas charges : reessayez plus tard.\n",
    echecsChargerParcours,
    echecsSauverParcours};

const enregistrements::Fichier fichierScores = {
    FAIRWAY_DATA_DIR "/scores.bin",
    "scores",
    "un score",
    "le prochain score enregistre prendra leur place",
    "Les scores ne sont pas charges : reessayez plus tard.\n",
    echecsChargerScores,
    echecsSauverScores};

}  // namespace

Arret sauvegarderParcours(tableParcours& tab, int& nbParcours, Lectures& lu) {
  if (nbParcours <= 0) return {};
  const typeParcours nouveau = *tab[static_cast<std::size_t>(nbParcours - 1)];
  tableParcours relus;
  int nbRelus = 0;
  bool ajoute = false;
  if (const Arret arret = enregistrements::ajouter(
          fichierParcours, nouveau, nbMaxParcours, parcoursValide,
          [&](const typeParcours& p) {
            if (nbRelus < nbMaxParcours)
              relus[static_cast<std::size_t>(nbRelus++)] = std::make_unique<typeParcours>(p);
          },
          "Le parcours " + montrable(nouveau.nom) + " n'est pas enregistre : reessayez plus tard.\n",
          ajoute, lu.parcours, true))
    return arret;
  if (ajoute) {
    relus[static_cast<std::size_t>(nbRelus++)] = std::make_unique<typeParcours>(nouveau);
  } else {
    std::printf("Le fichier des parcours contient deja %d parcours : le parcours %s n'est pas "
                "enregistre.\n",
                nbMaxParcours, montrable(nouveau.nom).c_str());
  }
  tab = std::move(relus);
  nbParcours = nbRelus;
  return {};
}

namespace {

// The table of `fichier` filled again when the file changed since `vu`.
template <typename Record, std::size_t Taille, typename Valide>
Arret recharger(const enregistrements::Fichier& fichier,
                std::array<std::unique_ptr<Record>, Taille>& tab, int& nb, Valide valide,
                enregistrements::Vu& vu) {
  std::array<std::unique_ptr<Record>, Taille> relus;
  std::optional<int> nbRelus;
  if (const Arret arret = enregistrements::rechargerSiChange(fichier, relus, valide, vu, nbRelus))
    return arret;
  if (nbRelus) {
    tab = std::move(relus);
    nb = *nbRelus;
  }
  return {};
}

// Said when the score table is full, after what became of the score: the
// places that only the class's administrator can free.
void direQuiLibereDesPlaces() {
  std::printf("L'enseignant peut liberer des places avec fairway-admin.\n");
}

}  // namespace

Arret chargerParcours(tableParcours& tab, int& nb, Lectures& lu) {
  return enregistrements::charger(fichierParcours, tab, parcoursValide, lu.parcours, nb);
}

Arret rechargerParcours(tableParcours& tab, int& nb, Lectures& lu) {
  return recharger(fichierParcours, tab, nb, parcoursValide, lu.parcours);
}

Arret sauvegarderScore(const typeScore& sc, bool& garde, Lectures& lu) {
  if (const Arret arret = enregistrements::ajouter(
          fichierScores, sc, nbMaxScores, scoreValide, [](const typeScore&) {},
          "Le score de " + montrable(sc.nomJoueur) + " n'est pas enregistre : reessayez plus "
                                                     "tard.\n",
          garde, lu.scores, false))
    return arret;
  if (!garde) {
    std::printf("Le fichier des scores contient deja %d scores : ce score n'est pas "
                "enregistre.\n",
                nbMaxScores);
    direQuiLibereDesPlaces();
  }
  return {};
}

Arret chargerLesScores(tableScores& tab, int& nb, Lectures& lu) {
  return enregistrements::charger(fichierScores, tab, scoreValide, lu.scores, nb);
}

Arret rechargerLesScores(tableScores& tab, int& nb, Lectures& lu) {
  return recharger(fichierScores, tab, nb, scoreValide, lu.scores);
}

// --- Hole play --------------------------------------------------------------

namespace {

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

}  // namespace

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

namespace {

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

Arret jouerParcours(const typeParcours& p, bool garderLeScore, std::unique_ptr<typeScore>& garde,
                    Lectures& lu) {
  auto sc = nouveauScore(p);
  console::askRecordWord("votre nom :", sc->nomJoueur);
  sc->difficulte = console::askInt("difficulte [0-infernale .. 5-tres facile]");
  const float niveau = tolerance(sc->difficulte);
  std::printf("parcour %s\n", montrable(p.nom).c_str());
  for (int i = 0; i < p.nbTrou; ++i) {
    afficherInfoTrou(p.listeTrous[i]);
    sc->points[i] = jouerTrou(p.listeTrous[i], niveau);
  }
  afficherScore(*sc);
  if (!garderLeScore) {
    std::printf("Le tableau des scores est plein (%d scores) : ce score n'est pas enregistre.\n",
                nbMaxScores);
    direQuiLibereDesPlaces();
    return {};
  }
  bool enregistre = false;
  if (const Arret arret = sauvegarderScore(*sc, enregistre, lu)) return arret;
  if (enregistre) garde = std::move(sc);
  return {};
}

void jouerParcoursADeux(const typeParcours& p) {
  auto scP1 = nouveauScore(p);
  auto scP2 = nouveauScore(p);
  console::askRecordWord("Nom player 1 :", scP1->nomJoueur);
  scP1->difficulte = console::askInt("difficulte player 1 [0-infernale .. 5-tres facile]");
  console::askRecordWord("Nom player 2 :", scP2->nomJoueur);
  scP2->difficulte = console::askInt("difficulte player 2 [0-infernale .. 5-tres facile]");
  const float niveauP1 = tolerance(scP1->difficulte);
  const float niveauP2 = tolerance(scP2->difficulte);
  std::printf("parcour %s\n", montrable(p.nom).c_str());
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
  std::printf("score de%s %s:%s\n", cyan, montrable(s.nomJoueur).c_str(), blanc);
  std::printf("parcours : %s     difficulte : ", montrable(p.nom).c_str());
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

char lireLettre() {
  char c = 0;
  console::quitAtEnd(console::readCharSkippingBlanks(c));
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
