// 32-bit integer arithmetic as the machine does it, without undefined
// behaviour: sums and products wrap modulo 2^32, and real values are brought
// into the integer range before they are converted.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace arith {

inline int wrapAdd(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline int wrapSub(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

inline int wrapMul(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// Truncation toward zero, saturated at the int range; not-a-number gives 0.
template <typename Real>
int clampToInt(Real value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<Real>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (value <= static_cast<Real>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace arith
