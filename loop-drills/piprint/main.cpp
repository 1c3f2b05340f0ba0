// Pi from the first eight terms of the Leibniz series.
#include <cstdio>

int main() {
  const float pi = static_cast<float>(
      4 * (1 - 1.0 / 3 + 1.0 / 5 - 1.0 / 7 + 1.0 / 9 - 1.0 / 11 + 1.0 / 13 - 1.0 / 15));
  std::printf("%f", static_cast<double>(pi));
  return 0;
}
