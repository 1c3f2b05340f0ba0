#include "biblio.h"

#include <signal.h>
#include <time.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <string_view>

#include "console.h"
#include "file_failures.h"
#include "fileio.h"
#include "reader.h"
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

// A word no record may keep (empty, no UTF-8 text, or holding a control
// character: console::isRecordWord) is refused and asked again; the field keeps what it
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
// name that a record may not keep, typed or read from a file; the screen
// is guarded all the same where names reach it, and what it would act on is
// shown in ASCII.
std::string nomAffichable(const char* nom) { return text::shownSafely(nom); }

// The mark that ends a name cut to its cell.
constexpr std::string_view marqueDeCoupure = "…";

// A name right-aligned in its cell.  The blanks are counted by the columns
// the name takes on the terminal, not by its bytes nor its characters, so
// that a name with accents, precomposed or combining, or with wide letters
// keeps the borders of every other row.  A name wider than the cell is cut
// on a whole character, its accents with it, and ends with the mark.
void afficherCelluleNom(const char* nom) {
  std::string affiche = nomAffichable(nom);
  if (text::width(affiche) > largeurCelluleNom) {
    affiche.resize(text::cutToWidth(affiche, largeurCelluleNom - text::width(marqueDeCoupure)));
    affiche += marqueDeCoupure;
  }
  std::printf("║%s", text::padToWidth(affiche, largeurCelluleNom).c_str());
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

// The register's failures: the one line that the class knows for a member
// file's open, read, write or close that failed; for the export, that line
// and what became of the file, which is said to be as it was only when it is
// (not when another session changed it meanwhile).  The export's cause goes
// on standard error.
enum EchecDuRegistre : int { operationSurFichier, exportAbandonne };
constexpr report::Line lignesDuRegistre[] = {
    {"Erreur fichier : erreur n'{error}", operationSurFichier},
    {"Erreur fichier : erreur n'{error}\n"
     "Export abandonné : le fichier {file} a été changé par une autre session pendant "
     "l'export, les adhérents sont toujours en mémoire.",
     exportAbandonne, fileio::nameChanged},
    {"Erreur fichier : erreur n'{error}\n"
     "Export abandonné : le fichier {file} est resté tel qu'il était, les adhérents sont "
     "toujours en mémoire.",
     exportAbandonne},
};
constexpr report::Words motsDuRegistre{.lines = lignesDuRegistre};

// A text followed by a blank, as "%s " writes it.
char* ecrireMot(char* ecrit, const char* mot, std::size_t taille) {
  const std::size_t longueur = strnlen(mot, taille);
  std::memcpy(ecrit, mot, longueur);
  ecrit[longueur] = ' ';
  return ecrit + longueur + 1;
}

// One member's line, as "%d %s %s %d %d %d %d " and the activity words write
// it; 0 or the error number of the write.  The line is put together here,
// the formatted writes of the C library taking most of an export's time.
int ecrireAdherent(std::FILE* pFich, const typeAdherent& adherent) {
  // Five numbers of at most 11 characters, two names of at most 50 bytes,
  // each with its blank, five words of at most 11 bytes with theirs ("BASKETBALL "),
  // and the line end.
  char ligne[5 * 12 + 2 * 51 + nbActiviteMax * 11 + 1];
  char* const finLigne = std::end(ligne);
  char* ecrit = std::to_chars(ligne, finLigne, adherent.numCarte).ptr;
  *ecrit++ = ' ';
  ecrit = ecrireMot(ecrit, adherent.nom, sizeof adherent.nom);
  ecrit = ecrireMot(ecrit, adherent.prenom, sizeof adherent.prenom);
  for (const std::int32_t nombre : {adherent.dateDeNaissance.jour, adherent.dateDeNaissance.mois,
                                    adherent.dateDeNaissance.annee, adherent.nbActivite}) {
    ecrit = std::to_chars(ecrit, finLigne, nombre).ptr;
    *ecrit++ = ' ';
  }
  for (int place = 0; place < placesEnUsage(adherent); ++place) {
    const sport activite = adherent.activite[place];
    if (estUnSport(activite)) ecrit = ecrireMot(ecrit, motsFichier[activite], sizeof "BASKETBALL");
  }
  *ecrit++ = '\n';
  return fileio::write(pFich, ligne, static_cast<std::size_t>(ecrit - ligne));
}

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
void lireActivites(reader::FileInput& fichier, typeAdherent& adherent) {
  char tempoSport[50];
  int motsPris = 0;  // words taken for this member, up to its count
  bool surSaLigne = true;
  for (;;) {
    const std::size_t ligne = fichier.line();
    const int octet = fichier.skipBlanks();
    if (octet == EOF) break;
    if (fichier.line() != ligne) surSaLigne = false;
    if (!surSaLigne && (motsPris >= adherent.nbActivite || commenceUnNombre(octet))) break;
    reader::Word lu;
    if (fichier.readWord(tempoSport, sizeof tempoSport, lu) != Read::value) break;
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

// A name of the file, which the register must be able to hold: one that no
// record may keep (console::isRecordWord) makes its member unreadable.
bool lireNom(reader::FileInput& fichier, char (&nom)[50]) {
  reader::Word lu;
  return fichier.readWord(nom, sizeof nom, lu) == Read::value &&
         console::isRecordWord(nom, lu.length);
}

Lecture lireAdherent(reader::FileInput& fichier, typeAdherent& adherent) {
  const Read carte = fichier.readInt(adherent.numCarte);
  if (carte == Read::end) return Lecture::finDuFichier;
  const bool lu = carte == Read::value && lireNom(fichier, adherent.nom) &&
                  lireNom(fichier, adherent.prenom) &&
                  fichier.readInt(adherent.dateDeNaissance.jour) == Read::value &&
                  fichier.readInt(adherent.dateDeNaissance.mois) == Read::value &&
                  fichier.readInt(adherent.dateDeNaissance.annee) == Read::value &&
                  fichier.readInt(adherent.nbActivite) == Read::value;
  if (!lu) return Lecture::illisible;
  std::printf("%d\n", adherent.nbActivite);
  lireActivites(fichier, adherent);
  return Lecture::fiche;
}

// Reads the members of the file into `ad`, except those whose card number
// it holds already; false when it stops at a member it cannot read.
bool lireLesAdherents(reader::FileInput& fichier, tableAdherents& ad) {
  for (;;) {
    fichier.skipBlanks();
    const std::size_t ligne = fichier.line();
    auto nouveau = adherentVierge();
    const Lecture lecture = lireAdherent(fichier, *nouveau);
    // A failed read ends the stream: it is no member cut short.
    if (lecture == Lecture::finDuFichier || fichier.error() != 0) return true;
    if (lecture == Lecture::illisible) {
      std::printf("Fiche illisible ligne %zu : l'import s'arrête là, "
                  "les fiches lues avant elle sont gardées.\n", ligne);
      return false;
    }
    if (ad.carteDejaPrise(nouveau->numCarte)) {
      std::printf("Fiche de la ligne %zu ignorée : le numéro de carte %d existe déjà.\n", ligne,
                  nouveau->numCarte);
      continue;
    }
    ad.ajouter(std::move(nouveau));
  }
}

namespace {

// A named pipe whose reader goes away during the export would end the
// program by SIGPIPE, and the register with it: while it lives, the signal
// is held, the write fails with EPIPE as any other, and the signal that the
// write raised is taken away before it is let through again.
class TubeSansLecteurTenu {
 public:
  TubeSansLecteurTenu() {
    sigemptyset(&tube_);
    sigaddset(&tube_, SIGPIPE);
    sigprocmask(SIG_BLOCK, &tube_, &avant_);
  }
  ~TubeSansLecteurTenu() {
    const timespec aussitot{};
    while (sigtimedwait(&tube_, nullptr, &aussitot) == SIGPIPE) {
    }
    sigprocmask(SIG_SETMASK, &avant_, nullptr);
  }
  TubeSansLecteurTenu(const TubeSansLecteurTenu&) = delete;
  TubeSansLecteurTenu& operator=(const TubeSansLecteurTenu&) = delete;

 private:
  sigset_t tube_{};
  sigset_t avant_{};
};

}  // namespace

bool exporter(const tableAdherents& ad, int nb, const char* nomFichier) {
  // The register goes to a new file beside the old one, which it replaces
  // only once every byte is written: a full disk or any other failure leaves
  // the old file as it was.
  const TubeSansLecteurTenu tube;
  fileio::Replacement nouvelleVersion;
  int erreur = nouvelleVersion.begin(nomFichier);
  for (int i = 0; i < nb && erreur == 0; ++i)
    erreur = ecrireAdherent(nouvelleVersion.stream(), ad[i]);
  if (erreur == 0) erreur = nouvelleVersion.commit();
  if (erreur == 0) return true;
  // What could not be done and why, naming the file, on standard error.
  report::tell(motsDuRegistre, {.error = erreur,
                                .reason = fileio::reasonOfSaving(erreur),
                                .what = "export vers " + nomAffichable(nomFichier),
                                .step = exportAbandonne,
                                .file = nomAffichable(nomFichier)});
  return false;
}

// The places that an import gives back unless it goes through: a failed
// read, or memory running short, leaves the register as it was.
class PlacesDeLImport {
 public:
  explicit PlacesDeLImport(tableAdherents& ad) : ad_(ad), avant_(ad.taille()) {}
  PlacesDeLImport(const PlacesDeLImport&) = delete;
  PlacesDeLImport& operator=(const PlacesDeLImport&) = delete;
  ~PlacesDeLImport() {
    if (!gardees_) ad_.garderLesPremiers(avant_);
  }
  // The members added, whose places stay.
  int garder() {
    gardees_ = true;
    return ad_.taille() - avant_;
  }

 private:
  tableAdherents& ad_;
  int avant_;
  bool gardees_ = false;
};

// The members of the file take their places in the register as they are
// read, and give them back should the import not go through: one table and
// one set of card numbers, however large the file.
int importer(tableAdherents& ad, int nb, const char* nomFichier, bool& importComplet) {
  fileio::File fichier;
  if (const int erreur = fileio::openForReading(nomFichier, fichier);
      erreur == fileio::othersEntry) {
    // No error number the class knows: the reason, naming the file, follows
    // on standard error.
    report::tell(motsDuRegistre, {.error = erreur,
                                  .reason = fileio::reasonOfOpeningToRead(erreur),
                                  .what = "import de " + nomAffichable(nomFichier),
                                  .step = operationSurFichier});
    return nb;
  } else if (!testerOuvertureFichier(erreur)) {
    return nb;
  }
  // A block at a time into the reader's buffer: memory holds that block,
  // whatever the size of the file.
  reader::FileInput entree(fichier.get(), fileio::read);
  PlacesDeLImport places(ad);
  const bool jusquALaFin = lireLesAdherents(entree, ad);
  // The first read that failed, or else the close.
  const int erreurFermeture = fichier.close();
  if (!testerOuvertureFichier(entree.error() != 0 ? entree.error() : erreurFermeture)) return nb;
  importComplet = jusquALaFin;
  return nb + places.garder();
}

}  // namespace

// Fibonacci hashing: card numbers that follow one another, as most do, land
// far apart, and the table's high bits pick the place.
std::size_t ensembleDeCartes::premiereCase(std::uint32_t cle) const {
  return static_cast<std::size_t>((cle * 0x9E3779B1u) >> decalage_);
}

void ensembleDeCartes::placer(std::uint32_t cle) {
  const std::size_t masque = cases_.size() - 1;
  std::size_t place = premiereCase(cle);
  while (cases_[place] != 0) place = (place + 1) & masque;
  cases_[place] = cle;
}

bool ensembleDeCartes::contient(std::int32_t carte) const {
  const auto cle = static_cast<std::uint32_t>(carte);
  if (cle == 0) return zero_;
  if (cases_.empty()) return false;
  const std::size_t masque = cases_.size() - 1;
  for (std::size_t place = premiereCase(cle); cases_[place] != 0; place = (place + 1) & masque) {
    if (cases_[place] == cle) return true;
  }
  return false;
}

void ensembleDeCartes::inserer(std::int32_t carte) {
  const auto cle = static_cast<std::uint32_t>(carte);
  if (cle == 0) {
    zero_ = true;
    return;
  }
  if (contient(carte)) return;
  if (2 * (nombre_ + 1) > cases_.size()) {
    // Should memory run short for the larger table, nothing has changed;
    // once it is made, nothing can fail: it takes the old one's place, then
    // the numbers the old one held.
    std::vector<std::uint32_t> anciennes(std::max<std::size_t>(16, 2 * cases_.size()), 0);
    anciennes.swap(cases_);
    decalage_ = 32 - std::countr_zero(cases_.size());
    for (const std::uint32_t tenue : anciennes) {
      if (tenue != 0) placer(tenue);
    }
  }
  placer(cle);
  ++nombre_;
}

void ensembleDeCartes::retirer(std::int32_t carte) noexcept {
  const auto cle = static_cast<std::uint32_t>(carte);
  if (cle == 0) {
    zero_ = false;
    return;
  }
  if (cases_.empty()) return;
  const std::size_t masque = cases_.size() - 1;
  std::size_t libre = premiereCase(cle);
  for (; cases_[libre] != cle; libre = (libre + 1) & masque) {
    if (cases_[libre] == 0) return;
  }
  // The numbers after it move back into the place freed, each as long as its
  // search, begun at its first place, would otherwise meet the gap.
  for (std::size_t suivante = (libre + 1) & masque; cases_[suivante] != 0;
       suivante = (suivante + 1) & masque) {
    const std::size_t depuisSaPremiere = (suivante - premiereCase(cases_[suivante])) & masque;
    if (depuisSaPremiere >= ((suivante - libre) & masque)) {
      cases_[libre] = cases_[suivante];
      libre = suivante;
    }
  }
  cases_[libre] = 0;
  --nombre_;
}

void ensembleDeCartes::vider() noexcept {
  std::fill(cases_.begin(), cases_.end(), 0u);
  nombre_ = 0;
  zero_ = false;
}

void tableAdherents::ajouter(std::unique_ptr<typeAdherent> adherent) {
  fiches_.push_back(std::move(adherent));
  try {
    cartesPrises_.inserer(fiches_.back()->numCarte);
  } catch (...) {
    fiches_.pop_back();
    throw;
  }
}

void tableAdherents::retirer(int place) {
  const auto retiree = fiches_.begin() + place;
  cartesPrises_.retirer((*retiree)->numCarte);
  fiches_.erase(retiree);
}

void tableAdherents::garderLesPremiers(int nombre) noexcept {
  while (taille() > nombre) {
    cartesPrises_.retirer(fiches_.back()->numCarte);
    fiches_.pop_back();
  }
}

void tableAdherents::vider() {
  fiches_.clear();
  cartesPrises_.vider();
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
    // Told without a Failure, which would take memory again.
    std::printf("%sExport abandonné : le fichier %s est resté tel qu'il était, les adhérents "
                "sont toujours en mémoire.\n",
                memoireInsuffisante, nomFichier);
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
  if (erreur == 0) return true;
  report::tell(motsDuRegistre, {.error = erreur, .step = operationSurFichier});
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
