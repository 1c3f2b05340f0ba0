// The tennis club's members: the record, the sign-up dialogue and the look-up
// by badge number.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

struct typeAdherent {
  char nom[50];       // one word of at most 49 bytes
  char prenom[50];    // same rules
  char numCarte[50];  // the badge number, kept as typed: the key for look-ups
  std::uint32_t numActivite;
};
static_assert(offsetof(typeAdherent, prenom) == 50);
static_assert(offsetof(typeAdherent, numCarte) == 100);
static_assert(offsetof(typeAdherent, numActivite) == 152);
static_assert(sizeof(typeAdherent) == 156);

// The register: members in sign-up order, at most maxAdherents of them.
inline constexpr std::size_t maxAdherents = 5000;
using tableAdherents = std::array<std::unique_ptr<typeAdherent>, maxAdherents>;

// Asks for a new member's details and returns the new record.
std::unique_ptr<typeAdherent> nouvelAdherent();

// Shows every one of the first `nbAdherent` members whose badge number is
// exactly `numCarteAdherent`, in sign-up order.
void afficherUnAdherent(const tableAdherents& adherent, const char* numCarteAdherent,
                        std::size_t nbAdherent);
