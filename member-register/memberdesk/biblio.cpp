#include "biblio.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "console.h"
#include "fileio.h"
#include "report.h"
#include "text.h"

namespace {

using console::Read;

// The texts of each activity, indexed by its value.
constexpr const char* nomsActivite[] = {"Natation", "Basketball", "Handball", "Squash", "Tennis"};
constexpr const char* motsTableau[] = {"Natation ", "Basket ", "Hand ", "Squash ", "Tennis "};
constexpr const char* motsFichier[] = {"NATATION", "BASKETBALL", "HANDBALL", "SQUASH", "TENNIS"};

// Columns of the name and first-name cells of the boxed table.
constexpr std::size_t largeurCelluleNom = 20;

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

// The readers of the dialogues; end of input ends the program (with the
// run's status).  Text where a number is asked is never taken as the answers
// that follow it: it is refused with its line, and the same question comes
// again.
void demanderEntier(const char* invite, int& champ) { champ = console::askInt(invite); }

// A word the export could not write back as it is (empty, or holding a
// control character) is refused and asked again; the field keeps what it
// held until a word is taken.
void demanderMot(const char* invite, char (&champ)[50]) { console::askRecordWord(invite, champ); }

// The record has five activity places: a larger count is refused and asked
// again, so that no place past the fifth is ever counted.
void demanderNombreActivites(const char* invite, typeAdherent& adherent) {
  for (;;) {
    const int nombre = console::askInt(invite);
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
    nouveau.numCarte = console::askInt("Numero d'adherent :");
    if (!inscrits.carteDejaPrise(nouveau.numCarte)) return;
    std::printf("Ce numéro de carte existe déjà.\n");
  }
}

void choisirSports(typeAdherent& adherent) {
  for (int place = 0; place < placesEnUsage(adherent); ++place) {
    std::printf("Quel sport voulez-vous faire ?\n1- Natation\n2- Basket\n3- Hand\n4- Squash\n"
                "5- Tennis\n");
    const int numSport = console::askInt("Votre choix : ");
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

// A name as it may be shown on anyone's terminal.  The register takes no
// name holding a control character, typed or read from a file; the screen
// is guarded all the same where names reach it.
std::string nomAffichable(const char* nom) { return text::shownSafely(nom); }

// A name right-aligned in its cell.  The blanks are counted by characters,
// not bytes, so that an accented name keeps the borders of every other row;
// a name wider than the cell is printed whole.
void afficherCelluleNom(const char* nom) {
  const std::string affiche = nomAffichable(nom);
  const std::size_t caracteres = text::countCharacters(affiche);
  const int blancs =
      caracteres < largeurCelluleNom ? static_cast<int>(largeurCelluleNom - caracteres) : 0;
  std::printf("║%*s%s", blancs, "", affiche.c_str());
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

// The typed name followed by ".txt".  A name longer than the 45 bytes that
// leave room for ".txt" is refused, never cut: two long names would name the
// same file, and the second export would replace the first.
void demanderNomFichier(const char* invite, char (&nomFichier)[50]) {
  for (;;) {
    std::printf("%s", invite);
    char nomTape[sizeof nomFichier - 4];
    console::Word lu;
    console::quitAtEnd(console::readWord(nomTape, lu));
    if (lu.cut) {
      std::printf("Nom de fichier trop long : %zu octets au plus.\n", sizeof nomTape - 1);
    } else if (!console::isRecordWord(nomTape, lu.length)) {
      std::printf("Nom de fichier refusé : il doit avoir au moins un caractère et aucun "
                  "caractère de contrôle.\n");
    } else {
      std::snprintf(nomFichier, sizeof nomFichier, "%s.txt", nomTape);
      return;
    }
  }
}

constexpr const char* memoireInsuffisante = "Mémoire insuffisante.\n";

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

// The member file as the import reads it: straight from its stream, one
// field at a time, the blanks before each field skipped here so that every
// line end is counted (the readers would pass them unseen).  The line of the
// next field is then known before it is read, and memory holds the stream's
// buffer only, whatever the size of the file.
class FichierDesMembres {
 public:
  // 0 or the error number of the open.
  int ouvrir(const char* nomFichier) { return fileio::openForReading(nomFichier, fichier_); }

  // Skips the blanks before the next field: the byte it begins with, left
  // in the stream, or EOF at the end of the file (or at a failed read).
  int prochainOctet() { return garderErreur(console::skipBlanks(fichier_.get(), finsDeLigne_)); }
  // The line of the next field, once its blanks are skipped.
  std::size_t ligne() const { return 1 + finsDeLigne_; }

  Read entier(int& valeur) {
    prochainOctet();
    return garderErreur(console::readInt(valeur, fichier_.get()));
  }
  Read mot(char (&mot)[50], console::Word& lu) {
    prochainOctet();
    return garderErreur(console::readWord(mot, lu, fichier_.get()));
  }

  // 0, or the error number of the read that failed: the file ended there.
  int erreur() const { return erreur_; }

  // 0 or the error number of the first read, or of the close, that failed.
  int fermer() {
    const int erreurFermeture = fichier_.close();
    return erreur_ != 0 ? erreur_ : erreurFermeture;
  }

 private:
  // The error number is taken at once, before anything printed can change it.
  template <typename Resultat>
  Resultat garderErreur(Resultat resultat) {
    if (erreur_ == 0) erreur_ = fileio::errorOf(fichier_.get());
    return resultat;
  }

  fileio::File fichier_;
  std::size_t finsDeLigne_ = 0;  // passed so far
  int erreur_ = 0;
};

sport sportDuMot(const char* mot) {
  for (int valeur = NATATION; valeur <= TENNIS; ++valeur) {
    if (std::strcmp(mot, motsFichier[valeur]) == 0) return static_cast<sport>(valeur);
  }
  return sportNonChoisi;
}

// A card number begins with a digit or a sign.
bool commenceUnNombre(int octet) { return std::isdigit(octet) || octet == '+' || octet == '-'; }

// The activity words are the rest of the member's line.  Reading them all,
// whatever the count says, keeps the next member's fields in step: a line
// may hold fewer words than its count (places never chosen write nothing)
// or, written by other hands, more than five.  Words still missing from the
// count may follow on the next lines, as long as no card number comes first.
void lireActivites(FichierDesMembres& fichier, typeAdherent& adherent) {
  char tempoSport[50];
  int motsPris = 0;  // words taken for this member, up to its count
  bool surSaLigne = true;
  for (;;) {
    const std::size_t ligne = fichier.ligne();
    const int octet = fichier.prochainOctet();
    if (octet == EOF) break;
    if (fichier.ligne() != ligne) surSaLigne = false;
    if (!surSaLigne && (motsPris >= adherent.nbActivite || commenceUnNombre(octet))) break;
    console::Word lu;
    if (fichier.mot(tempoSport, lu) != Read::value) break;
    if (motsPris < adherent.nbActivite) {
      if (motsPris < nbActiviteMax) adherent.activite[motsPris] = sportDuMot(tempoSport);
      ++motsPris;
    }
  }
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

// A name of the file, which the register must be able to hold: one with a
// control character makes its member unreadable.
bool lireNom(FichierDesMembres& fichier, char (&nom)[50]) {
  console::Word lu;
  return fichier.mot(nom, lu) == Read::value && console::isRecordWord(nom, lu.length);
}

Lecture lireAdherent(FichierDesMembres& fichier, typeAdherent& adherent) {
  const Read carte = fichier.entier(adherent.numCarte);
  if (carte == Read::end) return Lecture::finDuFichier;
  const bool lu = carte == Read::value && lireNom(fichier, adherent.nom) &&
                  lireNom(fichier, adherent.prenom) &&
                  fichier.entier(adherent.dateDeNaissance.jour) == Read::value &&
                  fichier.entier(adherent.dateDeNaissance.mois) == Read::value &&
                  fichier.entier(adherent.dateDeNaissance.annee) == Read::value &&
                  fichier.entier(adherent.nbActivite) == Read::value;
  if (!lu) return Lecture::illisible;
  std::printf("%d\n", adherent.nbActivite);
  lireActivites(fichier, adherent);
  return Lecture::fiche;
}

// Reads the members of the file into `lus`, except those whose card number
// `inscrits` or `lus` holds already; false when it stops at a member it
// cannot read.
bool lireLesAdherents(FichierDesMembres& fichier, const tableAdherents& inscrits,
                      tableAdherents& lus) {
  for (;;) {
    fichier.prochainOctet();
    const std::size_t ligne = fichier.ligne();
    auto nouveau = adherentVierge();
    const Lecture lecture = lireAdherent(fichier, *nouveau);
    // A failed read ends the stream: it is no member cut short.
    if (lecture == Lecture::finDuFichier || fichier.erreur() != 0) return true;
    if (lecture == Lecture::illisible) {
      std::printf("Fiche illisible ligne %zu : l'import s'arrête là, "
                  "les fiches lues avant elle sont gardées.\n", ligne);
      return false;
    }
    if (inscrits.carteDejaPrise(nouveau->numCarte) || lus.carteDejaPrise(nouveau->numCarte)) {
      std::printf("Fiche de la ligne %zu ignorée : le numéro de carte %d existe déjà.\n", ligne,
                  nouveau->numCarte);
      continue;
    }
    lus.ajouter(std::move(nouveau));
  }
}

bool exporter(const tableAdherents& ad, int nb, const char* nomFichier) {
  // The register goes to a new file beside the old one, which it replaces
  // only once every byte is written: a full disk or any other failure leaves
  // the old file as it was.
  fileio::Replacement nouvelleVersion;
  int erreur = nouvelleVersion.begin(nomFichier);
  for (int i = 0; i < nb && erreur == 0; ++i)
    erreur = ecrireAdherent(nouvelleVersion.stream(), ad[i]);
  if (erreur == 0) erreur = nouvelleVersion.commit();
  if (!testerOuvertureFichier(erreur)) {
    signalerExportAbandonne(nomFichier);
    return false;
  }
  return true;
}

// The members of the file wait apart until it has been read to its end, so
// that a failed read, or memory running short, leaves the register as it was.
int importer(tableAdherents& ad, int nb, const char* nomFichier, bool& importComplet) {
  FichierDesMembres fichier;
  if (!testerOuvertureFichier(fichier.ouvrir(nomFichier))) return nb;
  tableAdherents lus;
  const bool jusquALaFin = lireLesAdherents(fichier, ad, lus);
  if (!testerOuvertureFichier(fichier.fermer())) return nb;
  const int ajoutes = lus.taille();
  ad.ajouterTous(lus);
  importComplet = jusquALaFin;
  return nb + ajoutes;
}

}  // namespace

void tableAdherents::ajouter(std::unique_ptr<typeAdherent> adherent) {
  fiches_.push_back(std::move(adherent));
  try {
    cartesPrises_.insert(fiches_.back()->numCarte);
  } catch (...) {
    fiches_.pop_back();
    throw;
  }
}

void tableAdherents::ajouterTous(tableAdherents& autres) {
  // Room first, then the card numbers: once both are in, moving the records
  // cannot fail.
  fiches_.reserve(fiches_.size() + autres.fiches_.size());
  try {
    for (const auto& fiche : autres.fiches_) cartesPrises_.insert(fiche->numCarte);
  } catch (...) {
    for (const auto& fiche : autres.fiches_) cartesPrises_.erase(fiche->numCarte);
    throw;
  }
  for (auto& fiche : autres.fiches_) fiches_.push_back(std::move(fiche));
  autres.vider();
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
  // The line end closes the heading: a day asked again comes on a line of its own.
  std::printf("Date de naissance :\n");
  demanderEntier("\tJour :", nouveau->dateDeNaissance.jour);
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
    std::printf("\nNom : %s", nomAffichable(fiche.nom).c_str());
    std::printf("\nPrenom : %s", nomAffichable(fiche.prenom).c_str());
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
  try {
    return exporter(ad, nb, nomFichier);
  } catch (const std::bad_alloc&) {
    // The new file went with the unwinding; the old one was never touched.
    std::printf("%s", memoireInsuffisante);
    signalerExportAbandonne(nomFichier);
    return false;
  }
}

int chargerAdherents(tableAdherents& ad, int nb, bool& importComplet) {
  importComplet = false;
  char nomFichier[50];
  demanderNomFichier("Nom du fichier txt à ouvrir :", nomFichier);
  try {
    return importer(ad, nb, nomFichier, importComplet);
  } catch (const std::bad_alloc&) {
    // The members read so far went with the unwinding, and the memory they held.
    std::printf("%sImport abandonné : les adhérents en mémoire sont restés tels qu'ils "
                "étaient.\n", memoireInsuffisante);
    importComplet = false;
    return nb;
  }
}

void signalerMemoireInsuffisante() {
  std::printf("%sLes adhérents en mémoire sont restés tels qu'ils étaient.\n",
              memoireInsuffisante);
}

// The one place that tells a file failure, in the line that the class knows.
bool testerOuvertureFichier(int erreur) {
  static constexpr report::Line ligneErreurFichier[] = {{"Erreur fichier : erreur n'{error}"}};
  if (erreur == 0) return true;
  report::tell({.lines = ligneErreurFichier}, {.error = erreur});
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

int lireNumeroCarte(const char* invite) { return console::askInt(invite); }
