#include "biblio.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "console.h"
#include "fileio.h"
#include "text.h"

namespace {

using console::Read;

// The texts of each activity, indexed by its value.
constexpr const char* nomsActivite[] = {"Natation", "Basketball", "Handball", "Squash", "Tennis"};
constexpr const char* motsTableau[] = {"Natation ", "Basket ", "Hand ", "Squash ", "Tennis "};
constexpr const char* motsFichier[] = {"NATATION", "BASKETBALL", "HANDBALL", "SQUASH", "TENNIS"};

// Columns of the name and first-name cells of the boxed table.
constexpr std::size_t largeurCelluleNom = 20;

void signalerErreurFichier(int numeroErreur) {
  std::printf("Erreur fichier : erreur n'%d\n", numeroErreur);
}

bool estUnSport(sport activite) { return activite >= NATATION && activite <= TENNIS; }

// The activity places that count for a member: none for a negative count.
int placesEnUsage(const typeAdherent& adherent) {
  return std::clamp(adherent.nbActivite, 0, nbActiviteMax);
}

// A fresh record: empty texts, zero numbers, no sport chosen anywhere.
std::unique_ptr<typeAdherent> adherentVierge() {
  auto adherent = std::make_unique<typeAdherent>();
  std::fill(std::begin(adherent->activite), std::end(adherent->activite), sportNonChoisi);
  return adherent;
}

// The readers of the dialogues: end of input ends the program; a number
// prompt given text leaves its field as it was and the text in the input.
void demanderEntier(const char* invite, int& champ) {
  std::printf("%s", invite);
  console::quitAtEnd(console::readInt(champ));
}

void demanderMot(const char* invite, char (&champ)[50]) {
  std::printf("%s", invite);
  console::quitAtEnd(console::readWord(champ));
}

// The record has five activity places: a larger count is refused and asked
// again, so that no place past the fifth is ever counted.
void demanderNombreActivites(const char* invite, typeAdherent& adherent) {
  for (;;) {
    std::printf("%s", invite);
    int nombre = adherent.nbActivite;
    if (console::quitAtEnd(console::readInt(nombre)) == Read::notNumber) return;
    if (nombre <= nbActiviteMax) {
      adherent.nbActivite = nombre;
      return;
    }
    std::printf("Pas plus de 5 activités par adhérent.\n");
  }
}

// A card number held by a member already is refused and asked again.
void demanderNumeroCarte(const tableAdherents& inscrits, typeAdherent& nouveau) {
  for (;;) {
    std::printf("Numero d'adherent :");
    const Read lu = console::quitAtEnd(console::readInt(nouveau.numCarte));
    if (!inscrits.carteDejaPrise(nouveau.numCarte)) return;
    if (lu == Read::notNumber) {
      // The number kept is taken, and the text would be met again at every
      // turn: drop its line.
      console::discardLine();
      std::printf("%s", console::notANumberMessage);
    } else {
      std::printf("Ce numéro de carte existe déjà.\n");
    }
  }
}

void choisirSports(typeAdherent& adherent) {
  for (int place = 0; place < placesEnUsage(adherent); ++place) {
    std::printf("Quel sport voulez-vous faire ?\n1- Natation\n2- Basket\n3- Hand\n4- Squash\n"
                "5- Tennis\n");
    int numSport = 0;
    demanderEntier("Votre choix : ", numSport);
    if (numSport >= 1 && numSport <= 5) adherent.activite[place] = static_cast<sport>(numSport - 1);
  }
}

// One member's editing dialogue, until the choice 5.
void modifierUnAdherent(typeAdherent& adherent) {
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
        demanderMot("Nouveau nom :", adherent.nom);
        break;
      case 2:
        demanderMot("Nouveau prenom :", adherent.prenom);
        break;
      case 3:
        demanderEntier("Nouveau jour de naissance :", adherent.dateDeNaissance.jour);
        demanderEntier("Nouveau mois de naissance :", adherent.dateDeNaissance.mois);
        demanderEntier("Nouvelle annee de naissance :", adherent.dateDeNaissance.annee);
        break;
      case 4:
        // Only the count changes: places counted again keep what they held.
        demanderNombreActivites("Nouveau nombre d'activite :", adherent);
        break;
      default:
        break;
    }
  } while (choix != 5);
}

// A name right-aligned in its cell.  The blanks are counted by characters,
// not bytes, so that an accented name keeps the borders of every other row;
// a name wider than the cell is printed whole.
void afficherCelluleNom(const char* nom) {
  const std::size_t caracteres = text::countCharacters(nom);
  const int blancs =
      caracteres < largeurCelluleNom ? static_cast<int>(largeurCelluleNom - caracteres) : 0;
  std::printf("║%*s%s", blancs, "", nom);
}

void afficherRangee(const typeAdherent& adherent) {
  afficherCelluleNom(adherent.nom);
  afficherCelluleNom(adherent.prenom);
  std::printf("║%2d/%2d/%2d║", adherent.dateDeNaissance.jour, adherent.dateDeNaissance.mois,
              adherent.dateDeNaissance.annee);
  for (int place = 0; place < placesEnUsage(adherent); ++place) {
    const sport activite = adherent.activite[place];
    if (estUnSport(activite)) std::printf("%s", motsTableau[activite]);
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

void signalerExportAbandonne(const char* nomFichier) {
  std::printf("Export abandonné : le fichier %s est resté tel qu'il était, "
              "les adhérents sont toujours en mémoire.\n", nomFichier);
}

// One member's line; 0 or the error number of the write.
int ecrireAdherent(std::FILE* pFich, const typeAdherent& adherent) {
  // The names hold at most 49 bytes each: the leading fields take at most
  // 160 bytes.
  char champsEnTete[256];
  const int longueur = std::snprintf(
      champsEnTete, sizeof champsEnTete, "%d %s %s %d %d %d %d ", adherent.numCarte, adherent.nom,
      adherent.prenom, adherent.dateDeNaissance.jour, adherent.dateDeNaissance.mois,
      adherent.dateDeNaissance.annee, adherent.nbActivite);
  if (longueur < 0 || static_cast<std::size_t>(longueur) >= sizeof champsEnTete) return EOVERFLOW;
  std::string ligne(champsEnTete, static_cast<std::size_t>(longueur));
  for (int place = 0; place < placesEnUsage(adherent); ++place) {
    if (!estUnSport(adherent.activite[place])) continue;
    ligne += motsFichier[adherent.activite[place]];
    ligne += ' ';
  }
  ligne += '\n';
  return fileio::write(pFich, ligne.data(), ligne.size());
}

// The whole file, through the checked reads: a member is taken from it only
// once every byte has come.  0 or the error number of the open, a read or the
// close.
int lireFichierEntier(const char* nomFichier, std::string& octets) {
  fileio::File fichier;
  if (const int erreur = fileio::openForReading(nomFichier, fichier)) return erreur;
  char morceau[1 << 16];
  for (;;) {
    std::size_t octetsLus = 0;
    if (const int erreur = fileio::read(fichier.get(), morceau, sizeof morceau, octetsLus))
      return erreur;
    if (octetsLus == 0) break;
    octets.append(morceau, octetsLus);
  }
  return fichier.close();
}

// The line numbers of the file's bytes, counted as the reading moves on.
class LignesDuFichier {
 public:
  explicit LignesDuFichier(const std::string& octets) : octets_(octets) {}

  // The line of the byte at `position` (positions never move back).
  std::size_t ligneA(std::size_t position) {
    position = std::min(position, octets_.size());
    if (position > compteJusqua_) {
      ligne_ += static_cast<std::size_t>(
          std::count(octets_.data() + compteJusqua_, octets_.data() + position, '\n'));
      compteJusqua_ = position;
    }
    return ligne_;
  }

 private:
  const std::string& octets_;
  std::size_t compteJusqua_ = 0;
  std::size_t ligne_ = 1;
};

// Skips the blanks before the next word of the file and tells on which line
// it stands.
std::size_t ligneDuProchainMot(std::FILE* pFich, LignesDuFichier& lignes) {
  int octet;
  while ((octet = std::getc(pFich)) != EOF && std::isspace(octet)) {
  }
  if (octet != EOF) std::ungetc(octet, pFich);
  const long position = std::ftell(pFich);
  return lignes.ligneA(position < 0 ? 0 : static_cast<std::size_t>(position));
}

sport sportDuMot(const char* mot) {
  for (int valeur = NATATION; valeur <= TENNIS; ++valeur) {
    if (std::strcmp(mot, motsFichier[valeur]) == 0) return static_cast<sport>(valeur);
  }
  return sportNonChoisi;
}

// The next word on the current line, if there is one before the line end
// (which is then consumed).
bool motSuivantSurLaLigne(std::FILE* pFich, char (&mot)[50]) {
  int octet;
  while ((octet = std::getc(pFich)) != EOF && octet != '\n' && std::isspace(octet)) {
  }
  if (octet == EOF || octet == '\n') return false;
  std::ungetc(octet, pFich);
  return console::readWord(mot, pFich) == Read::value;
}

// The next word of the file, past any line ends, unless it could start the
// next member: a card number begins with a digit or a sign.
bool motSuivantAvantUnNombre(std::FILE* pFich, char (&mot)[50]) {
  int octet;
  while ((octet = std::getc(pFich)) != EOF && std::isspace(octet)) {
  }
  if (octet == EOF) return false;
  std::ungetc(octet, pFich);
  if (std::isdigit(octet) || octet == '+' || octet == '-') return false;
  return console::readWord(mot, pFich) == Read::value;
}

// The activity words are the rest of the member's line.  Reading them all,
// whatever the count says, keeps the next member's fields in step: a line
// may hold fewer words than its count (places never chosen write nothing)
// or, written by other hands, more than five.  Words still missing from the
// count may follow on the next lines, as long as no card number comes first.
void lireActivites(std::FILE* pFich, typeAdherent& adherent) {
  char tempoSport[50];
  int motsPris = 0;  // words taken for this member, up to its count
  auto garder = [&adherent, &motsPris](const char* mot) {
    if (motsPris < adherent.nbActivite) {
      if (motsPris < nbActiviteMax) adherent.activite[motsPris] = sportDuMot(mot);
      ++motsPris;
    }
  };
  while (motSuivantSurLaLigne(pFich, tempoSport)) garder(tempoSport);
  while (motsPris < adherent.nbActivite && motSuivantAvantUnNombre(pFich, tempoSport))
    garder(tempoSport);
  if (adherent.nbActivite > nbActiviteMax) {
    std::printf("Adhérent %d : %d activités dans le fichier, seules les 5 premières sont gardées.\n",
                adherent.numCarte, adherent.nbActivite);
    adherent.nbActivite = nbActiviteMax;
  }
}

enum class Lecture {
  fiche,         // a member was read
  finDuFichier,  // nothing but blanks was left
  illisible,     // its seven leading fields could not all be read
};

Lecture lireAdherent(std::FILE* pFich, typeAdherent& adherent) {
  const Read carte = console::readInt(adherent.numCarte, pFich);
  if (carte == Read::end) return Lecture::finDuFichier;
  const bool lu = carte == Read::value && console::readWord(adherent.nom, pFich) == Read::value &&
                  console::readWord(adherent.prenom, pFich) == Read::value &&
                  console::readInt(adherent.dateDeNaissance.jour, pFich) == Read::value &&
                  console::readInt(adherent.dateDeNaissance.mois, pFich) == Read::value &&
                  console::readInt(adherent.dateDeNaissance.annee, pFich) == Read::value &&
                  console::readInt(adherent.nbActivite, pFich) == Read::value;
  if (!lu) return Lecture::illisible;
  std::printf("%d\n", adherent.nbActivite);
  lireActivites(pFich, adherent);
  return Lecture::fiche;
}

}  // namespace

void tableAdherents::ajouter(std::unique_ptr<typeAdherent> adherent) {
  cartesPrises_.insert(adherent->numCarte);
  fiches_.push_back(std::move(adherent));
}

void tableAdherents::retirer(int place) {
  const auto retiree = fiches_.begin() + place;
  cartesPrises_.erase((*retiree)->numCarte);
  fiches_.erase(retiree);
}

void tableAdherents::vider() {
  fiches_.clear();
  cartesPrises_.clear();
}

std::unique_ptr<typeAdherent> creerUnAdherent(const tableAdherents& inscrits) {
  auto nouveau = adherentVierge();
  demanderMot("Nom :", nouveau->nom);
  demanderMot("Prenom :", nouveau->prenom);
  std::printf("Date de naissance :");
  demanderEntier("\n\tJour :", nouveau->dateDeNaissance.jour);
  demanderEntier("\tMois :", nouveau->dateDeNaissance.mois);
  demanderEntier("\tAnnee :", nouveau->dateDeNaissance.annee);
  demanderNumeroCarte(inscrits, *nouveau);
  demanderNombreActivites("Nombre d'activite :", *nouveau);
  choisirSports(*nouveau);
  return nouveau;
}

int ajouterUnAdherent(tableAdherents& tab, int nb) {
  tab.ajouter(creerUnAdherent(tab));
  return nb + 1;
}

void afficherUnAdherent(const tableAdherents& adherent, int numeroCarte, int nb) {
  for (int j = 0; j < nb; ++j) {
    const typeAdherent& fiche = adherent[j];
    if (fiche.numCarte != numeroCarte) continue;
    std::printf("\nNom : %s", fiche.nom);
    std::printf("\nPrenom : %s", fiche.prenom);
    std::printf("\nDate de naissance : %d/%d/%d", fiche.dateDeNaissance.jour,
                fiche.dateDeNaissance.mois, fiche.dateDeNaissance.annee);
    std::printf("\nNombre d'activite : %d\n", fiche.nbActivite);
    for (int place = 0; place < placesEnUsage(fiche); ++place)
      afficherActivite(fiche.activite[place]);
  }
}

void afficherActivite(sport listSport) {
  if (estUnSport(listSport)) std::printf("%s\n", nomsActivite[listSport]);
}

int supprimerUnAdherent(tableAdherents& tab, int nro, int nb) {
  for (int place = 0; place < nb; ++place) {
    if (tab[place].numCarte != nro) continue;
    tab.retirer(place);
    return nb - 1;
  }
  return nb;
}

// The count is the table's size: releasing the whole table releases them all.
int supprimerAdherents(tableAdherents& tab, [[maybe_unused]] int nb) {
  tab.vider();
  return 0;
}

void modifierFiche(tableAdherents& tab, int nro, int nb) {
  for (int j = 0; j < nb; ++j) {
    if (tab[j].numCarte == nro) modifierUnAdherent(tab[j]);
  }
}

void afficherAdherents(const tableAdherents& ad, int nb) {
  std::printf("╔════════════════════╦════════════════════╦══════════╦═══════════════════════════════════╗\n");
  std::printf("║Nom                 ║Prenom              ║Naissance ║Activités                          ║\n");
  for (int j = 0; j < nb; ++j) {
    std::printf("╠════════════════════╬════════════════════╬══════════╬═══════════════════════════════════╣\n");
    afficherRangee(ad[j]);
  }
  std::printf("╚════════════════════╩════════════════════╩══════════╩═══════════════════════════════════╝\n");
}

bool sauvegardeAdherents(const tableAdherents& ad, int nb) {
  char nomFichier[50];
  demanderNomFichier("Nom du fichier de sauvegarde :", nomFichier);
  // The register goes to a new file beside the old one, which it replaces
  // only once every byte is written: a full disk or any other failure leaves
  // the old file as it was.
  fileio::Replacement nouvelleVersion;
  if (!testerOuvertureFichier(nouvelleVersion.begin(nomFichier))) {
    signalerExportAbandonne(nomFichier);
    return false;
  }
  int erreur = 0;
  for (int i = 0; i < nb && erreur == 0; ++i)
    erreur = ecrireAdherent(nouvelleVersion.stream(), ad[i]);
  if (erreur == 0) erreur = nouvelleVersion.commit();
  if (erreur != 0) {
    signalerErreurFichier(erreur);
    signalerExportAbandonne(nomFichier);
    return false;
  }
  return true;
}

int chargerAdherents(tableAdherents& ad, int nb, bool& importComplet) {
  importComplet = false;
  char nomFichier[50];
  demanderNomFichier("Nom du fichier txt à ouvrir :", nomFichier);
  std::string octets;
  if (!testerOuvertureFichier(lireFichierEntier(nomFichier, octets))) return nb;
  importComplet = true;
  if (octets.empty()) return nb;
  fileio::File pFich(fmemopen(octets.data(), octets.size(), "r"));
  importComplet = testerOuvertureFichier(pFich ? 0 : errno);
  if (!importComplet) return nb;
  LignesDuFichier lignes(octets);
  for (;;) {
    const std::size_t ligne = ligneDuProchainMot(pFich.get(), lignes);
    auto nouveau = adherentVierge();
    const Lecture lecture = lireAdherent(pFich.get(), *nouveau);
    if (lecture == Lecture::finDuFichier) break;
    if (lecture == Lecture::illisible) {
      std::printf("Fiche illisible ligne %zu : l'import s'arrête là, "
                  "les fiches lues avant elle sont gardées.\n", ligne);
      importComplet = false;
      break;
    }
    if (ad.carteDejaPrise(nouveau->numCarte)) {
      std::printf("Fiche de la ligne %zu ignorée : le numéro de carte %d existe déjà.\n", ligne,
                  nouveau->numCarte);
      continue;
    }
    ad.ajouter(std::move(nouveau));
    ++nb;
  }
  return nb;
}

bool testerOuvertureFichier(int erreurOuverture) {
  if (erreurOuverture == 0) return true;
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
