#include "biblio.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "console.h"

namespace {

using console::Read;

// Files are closed when they go out of scope, whatever the way out.
struct FermerFichier {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using Fichier = std::unique_ptr<std::FILE, FermerFichier>;

// The texts of each activity, indexed by its value.
constexpr const char* nomsActivite[] = {"Natation", "Basketball", "Handball", "Squash", "Tennis"};
constexpr const char* motsTableau[] = {"Natation ", "Basket ", "Hand ", "Squash ", "Tennis "};
constexpr const char* motsFichier[] = {"NATATION", "BASKETBALL", "HANDBALL", "SQUASH", "TENNIS"};

const char* const tropDActivites = "Pas plus de 5 activités par adhérent.\n";

void signalerErreurFichier(int numero) { std::printf("Erreur fichier : erreur n'%d\n", numero); }

bool estUnSport(sport s) { return s >= NATATION && s <= TENNIS; }

// The activity places that count for a member: none for a negative count.
int placesEnUsage(const typeAdherent& a) { return std::clamp(a.nbActivite, 0, nbActiviteMax); }

// A fresh record: empty texts, zero numbers, no sport chosen anywhere.
std::unique_ptr<typeAdherent> adherentVierge() {
  auto a = std::make_unique<typeAdherent>();
  std::fill(std::begin(a->activite), std::end(a->activite), sportNonChoisi);
  return a;
}

// The readers of the dialogues: end of input ends the program; a number
// prompt given text leaves its field as it was and the text in the input.
void lireMot(char (&champ)[50]) { console::quitAtEnd(console::readWord(champ)); }
void lireEntier(int& champ) { console::quitAtEnd(console::readInt(champ)); }

void demanderEntier(const char* invite, int& champ) {
  std::printf("%s", invite);
  lireEntier(champ);
}

void demanderMot(const char* invite, char (&champ)[50]) {
  std::printf("%s", invite);
  lireMot(champ);
}

// The record has five activity places: a larger count is refused and asked
// again, so that no place past the fifth is ever counted.
void demanderNombreActivites(const char* invite, typeAdherent& a) {
  for (;;) {
    std::printf("%s", invite);
    int nombre = a.nbActivite;
    if (console::quitAtEnd(console::readInt(nombre)) == Read::notNumber) return;
    if (nombre <= nbActiviteMax) {
      a.nbActivite = nombre;
      return;
    }
    std::printf("%s", tropDActivites);
  }
}

void choisirSports(typeAdherent& a) {
  for (int i = 0; i < placesEnUsage(a); ++i) {
    std::printf("Quel sport voulez-vous faire ?\n1- Natation\n2- Basket\n3- Hand\n4- Squash\n"
                "5- Tennis\n");
    int numSport = 0;
    demanderEntier("Votre choix : ", numSport);
    if (numSport >= 1 && numSport <= 5) a.activite[i] = static_cast<sport>(numSport - 1);
  }
}

// One member's editing dialogue, until the choice 5.
void modifierUnAdherent(typeAdherent& a) {
  int choix = 0;
  do {
    std::printf("Quel paramètre voulez-vous modifier ?\n1- Nom\n2- Prenom\n3- Date de naissance\n"
                "4- Nombre d'activité\n5- Quitter\n");
    std::printf("Votre choix :");
    // Text that is not a number would be met again at every turn: drop its line.
    if (!console::readIntOrDiscard(choix)) {
      std::printf("%s", console::notANumberMessage);
      choix = 0;
      continue;
    }
    switch (choix) {
      case 1:
        demanderMot("Nouveau nom :", a.nom);
        break;
      case 2:
        demanderMot("Nouveau prenom :", a.prenom);
        break;
      case 3:
        demanderEntier("Nouveau jour de naissance :", a.dateDeNaissance.jour);
        demanderEntier("Nouveau mois de naissance :", a.dateDeNaissance.mois);
        demanderEntier("Nouvelle annee de naissance :", a.dateDeNaissance.annee);
        break;
      case 4:
        // Only the count changes: places counted again keep what they held.
        demanderNombreActivites("Nouveau nombre d'activite :", a);
        break;
      default:
        break;
    }
  } while (choix != 5);
}

void afficherRangee(const typeAdherent& a) {
  std::printf("║%20s", a.nom);
  std::printf("║%20s", a.prenom);
  std::printf("║%2d/%2d/%2d║", a.dateDeNaissance.jour, a.dateDeNaissance.mois,
              a.dateDeNaissance.annee);
  for (int i = 0; i < placesEnUsage(a); ++i) {
    if (estUnSport(a.activite[i])) std::printf("%s", motsTableau[a.activite[i]]);
  }
  // Back to the first column, then to the 90th: the right border lines up
  // whatever the widths of the cells before it.
  std::printf("\033[100D");
  std::printf("\033[89C");
  std::printf("║\n");
}

// The typed name, bounded so that ".txt" still fits, followed by ".txt".
void demanderNomFichier(const char* invite, char (&nomFichier)[50]) {
  std::printf("%s", invite);
  char nomTape[sizeof nomFichier - 4];
  console::quitAtEnd(console::readWord(nomTape));
  std::snprintf(nomFichier, sizeof nomFichier, "%s.txt", nomTape);
}

// One member's line; false as soon as a write fails.
bool ecrireAdherent(std::FILE* pFich, const typeAdherent& a) {
  if (std::fprintf(pFich, "%d %s %s %d %d %d %d ", a.numCarte, a.nom, a.prenom,
                   a.dateDeNaissance.jour, a.dateDeNaissance.mois, a.dateDeNaissance.annee,
                   a.nbActivite) < 0) {
    return false;
  }
  for (int j = 0; j < placesEnUsage(a); ++j) {
    if (estUnSport(a.activite[j]) && std::fprintf(pFich, "%s ", motsFichier[a.activite[j]]) < 0)
      return false;
  }
  return std::fputc('\n', pFich) != EOF;
}

sport sportDuMot(const char* mot) {
  for (int s = NATATION; s <= TENNIS; ++s) {
    if (std::strcmp(mot, motsFichier[s]) == 0) return static_cast<sport>(s);
  }
  return sportNonChoisi;
}

// The next word on the current line, if there is one before the line end
// (which is then consumed).
bool motSuivantSurLaLigne(std::FILE* pFich, char (&mot)[50]) {
  int c;
  while ((c = std::getc(pFich)) != EOF && c != '\n' && std::isspace(c)) {
  }
  if (c == EOF || c == '\n') return false;
  std::ungetc(c, pFich);
  return console::readWord(mot, pFich) == Read::value;
}

// The next word of the file, past any line ends, unless it could start the
// next member: a card number begins with a digit or a sign.
bool motSuivantAvantUnNombre(std::FILE* pFich, char (&mot)[50]) {
  int c;
  while ((c = std::getc(pFich)) != EOF && std::isspace(c)) {
  }
  if (c == EOF) return false;
  std::ungetc(c, pFich);
  if (std::isdigit(c) || c == '+' || c == '-') return false;
  return console::readWord(mot, pFich) == Read::value;
}

// The activity words are the rest of the member's line.  Reading them all,
// whatever the count says, keeps the next member's fields in step: a line
// may hold fewer words than its count (places never chosen write nothing)
// or, written by other hands, more than five.  Words still missing from the
// count may follow on the next lines, as long as no card number comes first.
void lireActivites(std::FILE* pFich, typeAdherent& a) {
  char tempoSport[50];
  int place = 0;  // words taken for this member, up to its count
  auto garder = [&a, &place](const char* mot) {
    if (place < a.nbActivite) {
      if (place < nbActiviteMax) a.activite[place] = sportDuMot(mot);
      ++place;
    }
  };
  while (motSuivantSurLaLigne(pFich, tempoSport)) garder(tempoSport);
  while (place < a.nbActivite && motSuivantAvantUnNombre(pFich, tempoSport)) garder(tempoSport);
  if (a.nbActivite > nbActiviteMax) {
    std::printf("Adhérent %d : %d activités dans le fichier, seules les 5 premières sont gardées.\n",
                a.numCarte, a.nbActivite);
    a.nbActivite = nbActiviteMax;
  }
}

// The next member of the file, or nothing once its seven leading fields
// cannot all be read.
std::unique_ptr<typeAdherent> lireAdherent(std::FILE* pFich) {
  auto a = adherentVierge();
  const bool lu = console::readInt(a->numCarte, pFich) == Read::value &&
                  console::readWord(a->nom, pFich) == Read::value &&
                  console::readWord(a->prenom, pFich) == Read::value &&
                  console::readInt(a->dateDeNaissance.jour, pFich) == Read::value &&
                  console::readInt(a->dateDeNaissance.mois, pFich) == Read::value &&
                  console::readInt(a->dateDeNaissance.annee, pFich) == Read::value &&
                  console::readInt(a->nbActivite, pFich) == Read::value;
  if (!lu) return nullptr;
  std::printf("%d\n", a->nbActivite);
  lireActivites(pFich, *a);
  return a;
}

}  // namespace

std::unique_ptr<typeAdherent> creerUnAdherent() {
  auto nouveau = adherentVierge();
  demanderMot("Nom :", nouveau->nom);
  demanderMot("Prenom :", nouveau->prenom);
  std::printf("Date de naissance :");
  demanderEntier("\n\tJour :", nouveau->dateDeNaissance.jour);
  demanderEntier("\tMois :", nouveau->dateDeNaissance.mois);
  demanderEntier("\tAnnee :", nouveau->dateDeNaissance.annee);
  demanderEntier("Numero d'adherent :", nouveau->numCarte);
  demanderNombreActivites("Nombre d'activite :", *nouveau);
  choisirSports(*nouveau);
  return nouveau;
}

int ajouterUnAdherent(tableAdherents& tab, int nb) {
  tab.push_back(creerUnAdherent());
  return nb + 1;
}

void afficherUnAdherent(const tableAdherents& adherent, int numeroCarte, int nb) {
  for (int j = 0; j < nb; ++j) {
    const typeAdherent& a = *adherent[j];
    if (a.numCarte != numeroCarte) continue;
    std::printf("\nNom : %s", a.nom);
    std::printf("\nPrenom : %s", a.prenom);
    std::printf("\nDate de naissance : %d/%d/%d", a.dateDeNaissance.jour, a.dateDeNaissance.mois,
                a.dateDeNaissance.annee);
    std::printf("\nNombre d'activite : %d\n", a.nbActivite);
    for (int i = 0; i < placesEnUsage(a); ++i) afficherActivite(a.activite[i]);
  }
}

void afficherActivite(sport listSport) {
  if (estUnSport(listSport)) std::printf("%s\n", nomsActivite[listSport]);
}

int supprimerUnAdherent(tableAdherents& tab, int nro, int nb) {
  const auto fin = tab.begin() + nb;
  // Of several members sharing the number, the first one goes.
  const auto trouve =
      std::find_if(tab.begin(), fin, [nro](const auto& a) { return a->numCarte == nro; });
  if (trouve == fin) return nb;
  tab.erase(trouve);
  return nb - 1;
}

int supprimerAdherents(tableAdherents& tab, int nb) {
  tab.erase(tab.begin(), tab.begin() + nb);
  return 0;
}

void modifierFiche(tableAdherents& tab, int nro, int nb) {
  for (int j = 0; j < nb; ++j) {
    if (tab[j]->numCarte == nro) modifierUnAdherent(*tab[j]);
  }
}

void afficherAdherents(const tableAdherents& ad, int nb) {
  std::printf("╔════════════════════╦════════════════════╦══════════╦═══════════════════════════════════╗\n");
  std::printf("║Nom                 ║Prenom              ║Naissance ║Activités                          ║\n");
  for (int j = 0; j < nb; ++j) {
    std::printf("╠════════════════════╬════════════════════╬══════════╬═══════════════════════════════════╣\n");
    afficherRangee(*ad[j]);
  }
  std::printf("╚════════════════════╩════════════════════╩══════════╩═══════════════════════════════════╝\n");
}

void sauvegardeAdherents(const tableAdherents& ad, int nb) {
  char nomFichier[50];
  demanderNomFichier("Nom du fichier de sauvegarde :", nomFichier);
  Fichier pFich(std::fopen(nomFichier, "w+"));
  if (!testerOuvertureFichier(pFich.get(), errno)) return;
  // A lost write must not pass for a saved register: stop at the first one
  // and say so; the register itself is untouched.
  int erreur = 0;
  for (int i = 0; i < nb && erreur == 0; ++i) {
    if (!ecrireAdherent(pFich.get(), *ad[i])) erreur = errno;
  }
  if (std::fclose(pFich.release()) == EOF && erreur == 0) erreur = errno;
  if (erreur != 0) signalerErreurFichier(erreur);
}

int chargerAdherents(tableAdherents& ad, int nb) {
  char nomFichier[50];
  demanderNomFichier("Nom du fichier txt à ouvrir :", nomFichier);
  Fichier pFich(std::fopen(nomFichier, "r"));
  if (!testerOuvertureFichier(pFich.get(), errno)) return nb;
  while (auto nouveau = lireAdherent(pFich.get())) {
    ad.push_back(std::move(nouveau));
    ++nb;
  }
  // A read that failed (a directory, a device error) is no end of file.
  if (std::ferror(pFich.get())) signalerErreurFichier(errno);
  return nb;
}

bool testerOuvertureFichier(const std::FILE* pFich, int erreurOuverture) {
  if (pFich != nullptr) return true;
  signalerErreurFichier(erreurOuverture);
  return false;
}

void effacerEcran() {
  std::printf("%c[2J", 27);
  std::printf("\033[100A");
  std::printf("\033[100D");
  std::printf("BASE DE DONNEE COMPLEXE SPORTIF\n\n");
}

void afficherMenu(int compteurAdherent) {
  std::printf("Que voulez-vous faire ?\n");
  if (compteurAdherent == 0) {
    std::printf("A- Ajouter une fiche adherent\nQ- Quitter\n");
  } else {
    std::printf("A : Ajouter une fiche adherent\nS : Supprimer une fiche\nM : Modifier une fiche\n"
                "V : Voir le contenu d'une fiche\nL : Voir le contenu de l'ensemble des fiches\n"
                "E : Supprimer toutes les fiches\nX : Exporter adherents\nQ : Quitter\n");
  }
  std::printf("Votre choix :");
}

int lireNumeroCarte(const char* invite, int numeroCarte) {
  demanderEntier(invite, numeroCarte);
  return numeroCarte;
}
