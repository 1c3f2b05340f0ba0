// A second wall behind a program's own checks: once it knows where its work
// lies, a program that acts for others (the setgid game on its shared data,
// root's administrator tool) gives up, for the rest of its run, every file
// access outside those directories, so that a fault that follows a link to
// /etc or to someone's home reaches nothing there.
//
// It rests on the kernel's Landlock, best effort: where the kernel has none
// (or the program runs under a system that refuses it), nothing changes and
// nothing is said.  What stays reachable:
// - the directories given, and everything beneath them, for reading and
//   writing;
// - for reading only, what the C library still opens during a run: the
//   locale and message catalogues, character-set converters, the user and
//   group databases and their libraries, the time zone, and /proc (a lock's
//   holder, a process's state).
// Descriptors already open (the standard streams, a file opened before)
// keep working as they are.
#pragma once

#include <initializer_list>

namespace confinement {

// Confines the program to the directories open on `directories` (each a
// descriptor, O_PATH is enough; -1 entries are passed over).  True when the
// kernel took it; a directory the kernel takes no rule for (a descriptor
// that is not open) leaves the program unconfined, rather than shut out of
// its own work.
bool limitTo(std::initializer_list<int> directories);

}  // namespace confinement
