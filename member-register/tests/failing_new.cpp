// Kept apart from the tests, so that the compiler sees no new and delete of
// its own inlined together with these.
#include "failing_new.h"

#include <cstdlib>
#include <new>

namespace {
long allocationsBeforeFailure = -1;  // -1: none fails
bool failureMet = false;
}  // namespace

namespace failingnew {
void arm(long allocations) {
  allocationsBeforeFailure = allocations;
  failureMet = false;
}
void disarm() { allocationsBeforeFailure = -1; }
bool failed() { return failureMet; }
}  // namespace failingnew

void* operator new(std::size_t size) {
  if (allocationsBeforeFailure >= 0 && allocationsBeforeFailure-- == 0) {
    failureMet = true;
    throw std::bad_alloc();
  }
  if (void* block = std::malloc(size != 0 ? size : 1)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
