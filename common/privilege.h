// The group of a program installed setgid to the group that owns its shared
// data.  The program runs as the user, with the user's own group, and takes
// its group back only around its own file work: opening, locking, reading
// and writing its own files.  It never starts anything, nor opens a path
// that the user typed, while it holds the group.
//
// For a program that is not setgid (a build tree, a user's own install)
// every call here does nothing.  A failure to change groups is fatal: it is
// said in French and ends the program with the error number as status.
#pragma once

#include <sys/types.h>

namespace privilege {

// Gives the group up: the effective group becomes the user's own, and the
// program's group stays saved so that GroupHeld can take it back.  The
// start-up of every program does it first of all, before main.
void giveUpGroup();

// Holds the program's group for the life of the object, then gives it up again.
class GroupHeld {
 public:
  GroupHeld();
  ~GroupHeld();
  GroupHeld(const GroupHeld&) = delete;
  GroupHeld& operator=(const GroupHeld&) = delete;
};

// Whether the program runs with its user's ids alone: real, effective and
// saved ids all the same, for the user and for the group (not set-id).
bool runsAsItsUser();

// Whether the effective user is root, or a member of `group` (the effective
// group or one of the supplementary groups).  A failure to read the groups
// counts as no membership.
bool rootOrMemberOf(gid_t group);

}  // namespace privilege
