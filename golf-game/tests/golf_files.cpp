/*
 * Builds, without calling the game, the record bytes and screen text that the tests plant or
 * expect. Records are assembled from int32, float32 and nom50, then padded to a fixed size, and a
 * score embeds a whole course record. Dialogue grows the same way: small pieces such as coup and
 * reste join into holes, then into a full round with its card. The Duo constants and functions
 * describe one and the same round as typed input, printed text and saved record, so a change to
 * one must be carried into the others. String constants built from others must stay below them,
 * since initialisation follows definition order.
 */
#include "golf_files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace golf {

std::string int32(std::int32_t value) {
  // Shifting the unsigned copy keeps negative values well defined: -1 gives four 0xff bytes, and
  // 344 (0x158) gives 58 01 00 00.
  const auto u = static_cast<std::uint32_t>(value);
  std::string bytes;
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((u >> shift) & 0xff);
  return bytes;
}

std::string float32(float value) {
  std::uint32_t bits = 0;
  // Copies the bit pattern rather than converting the value: 0.5f is 0x3f000000, written 00 00 00
  // 3f.
  std::memcpy(&bits, &value, sizeof bits);
  return int32(static_cast<std::int32_t>(bits));
}

std::string nom50(const std::string& nom) {
  // The limit counts bytes, not letters, and a name of 50 bytes or more leaves no terminating zero
  // in the field.
  std::string field = nom.substr(0, 50);
  field.resize(50, '\0');
  return field;
}

std::string parcoursNbTrou(const std::string& nom, std::int32_t nbTrou) {
  std::string bytes = nom50(nom) + std::string(2, '\0') + int32(nbTrou);
  bytes.resize(344, '\0');
  return bytes;
}

std::string parcours(const std::string& nom, const std::vector<Trou>& trous) {
  // 50 name bytes, 2 of padding and 4 of count put the first hole at 56. The record then has room
  // for (344 - 56) / 16 = 18 holes.
  std::string bytes = nom50(nom) + std::string(2, '\0') + int32(static_cast<int>(trous.size()));
  int numero = 1;
  for (const Trou& t : trous)
    bytes += int32(numero++) + float32(t.distance) + int32(t.par) + int32(t.nbMaxCoups);
  bytes.resize(344, '\0');
  return bytes;
}

std::string parcoursNumerotes(int nb) {
  std::string bytes;
  for (int i = 0; i < nb; ++i) bytes += parcours("P" + std::to_string(i), {{50, 3, 4}});
  return bytes;
}

std::string listeNumerotee(int nb) {
  std::string text;
  for (int i = 0; i < nb; ++i) text += std::to_string(i) + " - P" + std::to_string(i) + "\n";
  return text;
}

std::string score(const std::string& joueur, int difficulte, const std::string& parcoursJoue,
                  const std::vector<int>& points) {
  // parcoursJoue is inserted as it is, so it must be exactly 344 bytes for the strokes to start at
  // 56 + 344 = 400. The remaining 72 bytes hold 18 strokes.
  std::string bytes = nom50(joueur) + std::string(2, '\0') + int32(difficulte) + parcoursJoue;
  for (int p : points) bytes += int32(p);
  bytes.resize(472, '\0');
  return bytes;
}

const std::string rouge = "\033[1;31m";
const std::string jaune = "\033[1;33m";
const std::string cyan = "\033[1;36m";
const std::string blanc = "\033[1;37m";
const std::string egaux49 = std::string(49, '=') + "\n";

std::string sansCouleurs(std::string texte) {
  for (const std::string& sequence : {rouge, jaune, cyan, blanc}) {
    // The search resumes at the erased position, not after it, because the following text has slid
    // there; two adjacent sequences are thus both removed.
    for (std::size_t at = texte.find(sequence); at != std::string::npos;
         at = texte.find(sequence, at))
      texte.erase(at, sequence.size());
  }
  return texte;
}

std::string menu(bool avecParcours, bool avecScores) {
  std::string text;
  if (avecParcours)
    text += "[J] Jouer un parcours\n[D] Jouer un parcours avec 2 joueurs\n[V] Afficher un parcours\n";
  if (avecScores) text += "[Z] Classement\n";
  return text + "[C] Creer un parcours\n[Q] Quitter\nVotre choix :";
}

std::string ligneTrou(int numero, const std::string& distance, int par, int nbMaxCoups) {
  return "[Trou numero " + std::to_string(numero) + " | Distance " + distance + " metres | Par " +
         std::to_string(par) + " | " + std::to_string(nbMaxCoups) + " coups maximum]\n";
}

std::string coup(int numero) {
  return "=============== coups nro " + std::to_string(numero) +
         "\nchoix du club : \n[D]river\n[B]ois\n[F]er\n[P]utter\n";
}

std::string reste(const std::string& distance) {
  return egaux49 + "il vous reste " + distance + " metres avant le trou\n" + egaux49;
}

const std::string depasse = rouge + "vous avez depasse le trou" + blanc + "\n";
const std::string abandon = rouge + "Nombre de coups maxi atteint!! abandon de ce trou" + blanc + "\n";

std::string finTrou(const std::string& resultat) { return "\n\n\n" + resultat + "\n\n\n"; }

std::string coupsJusquALaLimite(int k, const std::string& distance) {
  std::string text;
  // Strokes before the k-th are followed by the distance left, the k-th by the abandon line
  // instead. With k = 2: stroke 1, distance, stroke 2, abandon.
  for (int n = 1; n <= k; ++n) text += coup(n) + (n < k ? reste(distance) : abandon);
  return text;
}

namespace {
std::string deuxChiffres(int n) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", n);
  return buffer;
}
}  // namespace

std::string carte(const std::string& joueur, const std::string& nomParcours,
                  const std::string& libelle, const std::vector<int>& pars,
                  const std::vector<int>& points) {
  // Each row starts with a 14-character label, then 4 characters per hole and 4 for the total: two
  // holes give 14 + 4 x 3 = 26 dashes.
  const std::string separateur = std::string(14 + 4 * (pars.size() + 1), '-') + "\n";
  std::string text = "score de" + cyan + " " + joueur + ":" + blanc + "\n";
  text += "parcours : " + nomParcours + "     difficulte : " + libelle;
  text += separateur + "nro Trou      ";
  // From hole 10 on, the second digit takes the place of the trailing space, which keeps the
  // column 4 wide.
  for (std::size_t k = 1; k <= pars.size(); ++k)
    text += k <= 9 ? "| " + std::to_string(k) + " " : "| " + std::to_string(k);
  text += "|TOT\n" + separateur + "valeur du par ";
  int totalPar = 0;
  for (int p : pars) {
    text += "| " + std::to_string(p) + " ";
    totalPar += p;
  }
  text += "| " + deuxChiffres(totalPar) + "\n" + separateur + "score         ";
  int total = 0;
  // points is indexed by the holes of pars, so it needs at least as many entries. Over par is red,
  // under par yellow, and white follows every score, even one at par that had no colour.
  for (std::size_t k = 0; k < pars.size(); ++k) {
    text += "| ";
    if (points[k] > pars[k]) text += rouge;
    if (points[k] < pars[k]) text += jaune;
    text += std::to_string(points[k]) + " " + blanc;
    total += points[k];
  }
  return text + "| " + deuxChiffres(total) + "\n" + separateur;
}

// Both holes end at -2: one stroke on par 3, and two on par 4, where the limit stops the hole with
// the ball still at 100 metres.
const std::string duo = parcours("Duo", {{0.5f, 3, 4}, {100, 4, 2}});
const std::string lignesDuo1 = ligneTrou(1, "0.50", 3, 4);
const std::string lignesDuo2 = ligneTrou(2, "100.00", 4, 2);
const std::string trou1 = coup(1) + finTrou(jaune + "EAGLE!! -2" + blanc + "\n");
const std::string trou2 =
    coupsJusquALaLimite(2, "100.0") + finTrou(jaune + "EAGLE!! -2" + blanc + "\n");

std::string tourSeul(const std::string& joueur, const std::string& libelle, bool scoresAvant) {
  return menu(true, scoresAvant) + partieSeul(joueur, libelle);
}
std::string partieSeul(const std::string& joueur, const std::string& libelle) {
  // The prompts run together because typed answers, with their line ends, are not part of the
  // output. The text stops at the card; callers add the menu that follows.
  return "0 - Duo\n" + jouerQuestion +
         "votre nom :difficulte [0-infernale .. 5-tres facile]parcour Duo\n" + lignesDuo1 +
         trou1 + lignesDuo2 + trou2 + carte(joueur, "Duo", libelle, {3, 4}, {1, 2});
}
std::string entreeSeul(const std::string& joueur, int difficulte) {
  // Three x strokes: one for hole 1, two for hole 2. There is no Q, so the input ends back at the
  // menu.
  return "J\n0\n" + joueur + "\n" + std::to_string(difficulte) + "\nx\nx\nx\n";
}
std::string scoreDuo(const std::string& joueur, int difficulte) {
  return score(joueur, difficulte, duo, {1, 2});
}

const std::string jouerQuestion = "Numero du parcours sur lequel vous voulez jouer :";
const std::string classementQuestion = "classement [G]lobale ou selon un circuit [P]articulier?\n";
const std::string afficherQuestion = "Numero du parcours a afficher :";

const std::string creation = "\nnom du parcours nombre de trous ";
std::string questionsTrou(int numero) {
  return "numero du trou : " + std::to_string(numero) +
         "\ndistance (en metre) : valeur du par : nombre maximum de coups pour ce trou : ";
}

std::string parcoursEndommage(int numero) {
  return "Le fichier des parcours est endommage a l'enregistrement " + std::to_string(numero) +
         " : il est ignore, et garde tel quel dans le fichier.\n";
}
std::string scoreEndommage(int numero) {
  return "Le fichier des scores est endommage a l'enregistrement " + std::to_string(numero) +
         " : il est ignore, et garde tel quel dans le fichier.\n";
}
std::string fragmentParcours(int octets) {
  // octets is what remains after the whole 344-byte records: a file of 700 bytes leaves 700 - 688
  // = 12.
  return "Le fichier des parcours se termine par " + std::to_string(octets) +
         " octets qui ne forment pas un parcours entier : ils sont ignores, et la prochaine "
         "creation de parcours les effacera.\n";
}
std::string fragmentScores(int octets) {
  return "Le fichier des scores se termine par " + std::to_string(octets) +
         " octets qui ne forment pas un score entier : ils sont ignores, et le prochain score "
         "enregistre prendra leur place.\n";
}

float longueurCoup(std::uint64_t ms, float min, float max) {
  // Reseeds the test process's own rand on each call, so equal instants give equal lengths. For
  // 1766300000123 the seed is 1068441467.
  std::srand(static_cast<unsigned>(ms % 4294967296u));
  const float r = static_cast<float>(std::rand());
  // Keep this order of operations in single precision: the tests at the exact tolerance depend on
  // the last bit of the result.
  return (max - min) * r / 2147483648.0f + min;
}

std::string texte1(float value) {
  char buffer[64];
  // 64 bytes are enough for any finite float: 39 digits, a sign, the point, the decimals and the
  // final zero.
  std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
  return buffer;
}

std::string texte2(float value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
  return buffer;
}

}  // namespace golf
