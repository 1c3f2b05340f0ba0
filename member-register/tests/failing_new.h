// The global operator new of the memory tests: it fails, on request, at the
// n-th allocation from the arming.
#pragma once

namespace failingnew {

// The allocation numbered `allocations` from now (0 the next one) throws
// std::bad_alloc; those before it and after it are served as usual.
void arm(long allocations);
void disarm();
// Whether the armed allocation was reached since the last arm().
bool failed();

}  // namespace failingnew
