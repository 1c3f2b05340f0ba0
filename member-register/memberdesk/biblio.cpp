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

// The readers of the dialogues: end of input ends the program; a number
// prompt given text leaves its field as it was and the text in the input.
void demanderEntier(const char* invite, int& champ) {
  std::printf("%s", invite);
  console::quitAtEnd(console::readInt(champ));
}

// A word the export could not write back as it is (empty, or holding a
// control character) is refused and asked again; the field keeps what it
// held until a word is taken.
void demanderMot(const char* invite, char (&champ)[50]) {
  for (;;) {
    std::printf("%s", invite);
    char mot[sizeof champ];
    console::Word lu;
    console::quitAtEnd(console::readWord(mot, lu));
    if (motStockable(mot, lu.length)) {
      std::memcpy(champ, mot, sizeof champ);
      return;
    }
    std::printf("Mot refusé : il doit avoir au moins un caractère et aucun caractère de "
                "contrôle.\n");
  }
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
    } else if (!motStockable(nomTape, lu.length)) {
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

// The member file read as a stream through the checked reads: memory holds
// one piece of it at a time, whatever its size.  The stream is handed the
// file in pieces cut so that no piece holds a line end after a byte that is
// not a blank: the next word met in the stream then stands after every line
// end handed so far, and their count numbers its line.
class FichierEnFlux {
 public:
  FichierEnFlux() = default;
  FichierEnFlux(const FichierEnFlux&) = delete;
  FichierEnFlux& operator=(const FichierEnFlux&) = delete;

  // 0 or the error number of the open.
  int ouvrir(const char* nomFichier) {
    if (const int erreur = fileio::openForReading(nomFichier, fichier_)) return erreur;
    errno = 0;
    std::FILE* flux = fopencookie(this, "r", {&lire, nullptr, nullptr, nullptr});
    if (flux == nullptr) return errno != 0 ? errno : ENOMEM;
    flux_ = fileio::File(flux);
    return 0;
  }
  std::FILE* flux() const { return flux_.get(); }

  // Skips the blanks before the next word and tells on which line it stands.
  std::size_t ligneDuProchainMot() {
    int octet;
    while ((octet = std::getc(flux_.get())) != EOF && std::isspace(octet)) {
    }
    if (octet != EOF) std::ungetc(octet, flux_.get());
    return 1 + finsDeLigne_;
  }

  // 0, or the error number of the read that failed: the stream ended there.
  int erreur() const { return erreur_; }

  // 0 or the error number of the first read, or of the file's close, that
  // failed.  The stream itself only hands on what was read: it has nothing
  // to flush, and what it still holds once the import stops early goes.
  int fermer() {
    flux_ = fileio::File();
    const int erreurFichier = fichier_.close();
    return erreur_ != 0 ? erreur_ : erreurFichier;
  }

 private:
  static ssize_t lire(void* moi, char* octets, std::size_t taille) {
    return static_cast<FichierEnFlux*>(moi)->donner(octets, taille);
  }

  // The next piece: the blanks and line ends first, then bytes up to the
  // next line end.
  ssize_t donner(char* octets, std::size_t taille) {
    if (erreur_ != 0) return -1;
    if (debut_ == fin_) {
      std::size_t lus = 0;
      erreur_ = fileio::read(fichier_.get(), tampon_, sizeof tampon_, lus);
      if (erreur_ != 0) return -1;
      debut_ = 0;
      fin_ = lus;
    }
    const char* morceau = tampon_ + debut_;
    const std::size_t disponibles = std::min(taille, fin_ - debut_);
    std::size_t donnes = 0;
    for (; donnes < disponibles && std::isspace(static_cast<unsigned char>(morceau[donnes]));
         ++donnes) {
      if (morceau[donnes] == '\n') ++finsDeLigne_;
    }
    while (donnes < disponibles && morceau[donnes] != '\n') ++donnes;
    std::memcpy(octets, morceau, donnes);
    debut_ += donnes;
    return static_cast<ssize_t>(donnes);
  }

  fileio::File fichier_;
  fileio::File flux_;  // closed before the file it reads
  char tampon_[1 << 16];
  std::size_t debut_ = 0;
  std::size_t fin_ = 0;
  std::size_t finsDeLigne_ = 0;  // in the pieces handed to the stream
  int erreur_ = 0;
};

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

// A name of the file, which the register must be able to hold.
bool lireNom(std::FILE* pFich, char (&nom)[50]) {
  console::Word lu;
  return console::readWord(nom, lu, pFich) == Read::value && motStockable(nom, lu.length);
}

Lecture lireAdherent(std::FILE* pFich, typeAdherent& adherent) {
  const Read carte = console::readInt(adherent.numCarte, pFich);
  if (carte == Read::end) return Lecture::finDuFichier;
  const bool lu = carte == Read::value && lireNom(pFich, adherent.nom) &&
                  lireNom(pFich, adherent.prenom) &&
                  console::readInt(adherent.dateDeNaissance.jour, pFich) == Read::value &&
                  console::readInt(adherent.dateDeNaissance.mois, pFich) == Read::value &&
                  console::readInt(adherent.dateDeNaissance.annee, pFich) == Read::value &&
                  console::readInt(adherent.nbActivite, pFich) == Read::value;
  if (!lu) return Lecture::illisible;
  std::printf("%d\n", adherent.nbActivite);
  lireActivites(pFich, adherent);
  return Lecture::fiche;
}

// Reads the members of the file into `lus`, except those whose card number
// `inscrits` or `lus` holds already; false when it stops at a member it
// cannot read.
bool lireLesAdherents(FichierEnFlux& fichier, const tableAdherents& inscrits,
                      tableAdherents& lus) {
  for (;;) {
    const std::size_t ligne = fichier.ligneDuProchainMot();
    auto nouveau = adherentVierge();
    const Lecture lecture = lireAdherent(fichier.flux(), *nouveau);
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
  if (!testerOuvertureFichier(nouvelleVersion.begin(nomFichier))) {
    signalerExportAbandonne(nomFichier);
    return false;
  }
  int erreur = 0;
  for (int i = 0; i < nb && erreur == 0; ++i)
    erreur = ecrireAdherent(nouvelleVersion.stream(), ad[i]);
  if (erreur == 0) erreur = nouvelleVersion.commit();
  if (erreur != 0) {
    report::errorNumberLine(erreur);
    signalerExportAbandonne(nomFichier);
    return false;
  }
  return true;
}

// The members of the file wait apart until it has been read to its end, so
// that a failed read, or memory running short, leaves the register as it was.
int importer(tableAdherents& ad, int nb, const char* nomFichier, bool& importComplet) {
  FichierEnFlux fichier;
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

bool motStockable(const char* mot, std::size_t octets) {
  if (octets == 0) return false;
  for (std::size_t i = 0; i < octets; ++i) {
    const auto octet = static_cast<unsigned char>(mot[i]);
    if (octet < 0x20 || octet == 0x7F) return false;
    // The controls U+0080 to U+009F: 0xC2, then 0x80 to 0x9F.
    if (octet == 0xC2 && i + 1 < octets) {
      const auto suivant = static_cast<unsigned char>(mot[i + 1]);
      if (suivant >= 0x80 && suivant <= 0x9F) return false;
    }
  }
  return true;
}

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

bool testerOuvertureFichier(int erreurOuverture) {
  if (erreurOuverture == 0) return true;
  report::errorNumberLine(erreurOuverture);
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
