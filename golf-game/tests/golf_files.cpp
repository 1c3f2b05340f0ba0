#include "golf_files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace golf {

std::string int32(std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  std::string bytes;
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((u >> shift) & 0xff);
  return bytes;
}

std::string float32(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return int32(static_cast<std::int32_t>(bits));
}

std::string nom50(const std::string& nom) {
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
  std::string bytes = nom50(nom) + std::string(2, '\0') + int32(static_cast<int>(trous.size()));
  int numero = 1;
  for (const Trou& t : trous)
    bytes += int32(numero++) + float32(t.distance) + int32(t.par) + int32(t.nbMaxCoups);
  bytes.resize(344, '\0');
  return bytes;
}

std::string score(const std::string& joueur, int difficulte, const std::string& parcoursJoue,
                  const std::vector<int>& points) {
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
  const std::string separateur = std::string(14 + 4 * (pars.size() + 1), '-') + "\n";
  std::string text = "score de" + cyan + " " + joueur + ":" + blanc + "\n";
  text += "parcours : " + nomParcours + "     difficulte : " + libelle;
  text += separateur + "nro Trou      ";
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
  for (std::size_t k = 0; k < pars.size(); ++k) {
    text += "| ";
    if (points[k] > pars[k]) text += rouge;
    if (points[k] < pars[k]) text += jaune;
    text += std::to_string(points[k]) + " " + blanc;
    total += points[k];
  }
  return text + "| " + deuxChiffres(total) + "\n" + separateur;
}

const std::string jouerQuestion = "Numero du parcours sur lequel vous voulez jouer :";
const std::string classementQuestion = "classement [G]lobale ou selon un circuit [P]articulier?\n";

float longueurCoup(std::uint64_t ms, float min, float max) {
  std::srand(static_cast<unsigned>(ms % 4294967296u));
  const float r = static_cast<float>(std::rand());
  return (max - min) * r / 2147483648.0f + min;
}

std::string texte1(float value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
  return buffer;
}

std::string texte2(float value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
  return buffer;
}

}  // namespace golf
