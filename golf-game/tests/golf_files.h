// Test helpers for the golf game: the bytes of its records, built by hand from
// their layout, and the fixed pieces of its dialogue.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace golf {

// --- Records ----------------------------------------------------------------

struct Trou {
  float distance;
  int par;
  int nbMaxCoups;
};

std::string int32(std::int32_t value);  // 4 bytes, little-endian
std::string float32(float value);       // IEEE single, little-endian
std::string nom50(const std::string& nom);  // the name, then zeros up to 50 bytes

// A course record (344 bytes): name at 0, padding at 50, hole count at 52,
// holes at 56 + 16 k (number, distance, par, limit), unused holes zero.
std::string parcours(const std::string& nom, const std::vector<Trou>& trous);
// Courses P0, P1, ... of one hole each, and the list the game shows of them.
std::string parcoursNumerotes(int nb);
std::string listeNumerotee(int nb);
// The same with any hole count written at 52 (and no hole).
std::string parcoursNbTrou(const std::string& nom, std::int32_t nbTrou);
// A score record (472 bytes): player at 0, padding at 50, difficulty at 52,
// the course record at 56, strokes at 400 + 4 k, unused strokes zero.
std::string score(const std::string& joueur, int difficulte, const std::string& parcoursJoue,
                  const std::vector<int>& points);

// --- Dialogue ---------------------------------------------------------------

extern const std::string rouge, jaune, cyan, blanc;
extern const std::string egaux49;  // the line of 49 equals signs, with its line end
// The text as the game prints it without colours (NO_COLOR): the four
// sequences taken out, every other byte as it is.
std::string sansCouleurs(std::string texte);

// The menu with the entries that the counts allow, ending with the prompt.
std::string menu(bool avecParcours, bool avecScores);
// The hole line, the distance given as printed ("152.50").
std::string ligneTrou(int numero, const std::string& distance, int par, int nbMaxCoups);
// A stroke's header and the club menu.
std::string coup(int numero);
// The distance left, as printed ("12.5").
std::string reste(const std::string& distance);
extern const std::string depasse, abandon;
// What ends a hole: three line ends, the result line, three line ends.
std::string finTrou(const std::string& resultat);
// k strokes that leave the ball at `distance` until the limit k ends the hole.
std::string coupsJusquALaLimite(int k, const std::string& distance);

// A score card.  `libelle` is the difficulty label with its line end, or
// nothing for an unknown difficulty.
std::string carte(const std::string& joueur, const std::string& nomParcours,
                  const std::string& libelle, const std::vector<int>& pars,
                  const std::vector<int>& points);

// --- A round on course Duo ----------------------------------------------------

// Hole 1 is holed by any first letter at difficulty 0 or more; hole 2 lasts
// two strokes.
extern const std::string duo;
extern const std::string lignesDuo1, lignesDuo2;  // the hole lines
extern const std::string trou1, trou2;            // each hole played with x
// A one-player round on Duo, the only course of the file, from the menu to the card.
std::string tourSeul(const std::string& joueur, const std::string& libelle, bool scoresAvant);
// The same round from the course list on, after the menu's letter.
std::string partieSeul(const std::string& joueur, const std::string& libelle);
std::string entreeSeul(const std::string& joueur, int difficulte);
// The score record such a round saves.
std::string scoreDuo(const std::string& joueur, int difficulte);

// Prompts of the menu entries.
extern const std::string jouerQuestion, classementQuestion, afficherQuestion;

// The questions of a course creation: name and hole count, then each hole's.
extern const std::string creation;
std::string questionsTrou(int numero);

// --- What a load says of the files ----------------------------------------------

// A record that is not sound, by its number from 1.
std::string parcoursEndommage(int numero);
std::string scoreEndommage(int numero);
// Bytes after the last whole record.
std::string fragmentParcours(int octets);
std::string fragmentScores(int octets);

// A stroke length as the game draws it when the clock reads `ms`
// milliseconds since the epoch: srand seeded with the milliseconds modulo
// 2^32, then min + (max - min) x rand() / 2^31 in single precision.
float longueurCoup(std::uint64_t ms, float min, float max);
// "%.1f" or "%.2f" of a float.
std::string texte1(float value);
std::string texte2(float value);

}  // namespace golf
