// Prints the four bytes of one integer with their addresses, in memory order:
// on a little-endian machine the lowest byte comes first.
#include <cstdint>
#include <cstdio>

int main() {
  const std::int32_t val = 0x01020304;
  const char* ptrCar = reinterpret_cast<const char*>(&val);
  for (int i = 0; i < 4; ++i) {
    const auto adresse = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(ptrCar) & 0xFFFFFFFFu);
    const int octet = static_cast<signed char>(*ptrCar);
    std::printf("adr : %X  -> val octet : %X\n", adresse, static_cast<unsigned>(octet));
    ++ptrCar;
  }
  return 0;
}
