// Seams of the file layer for its tests.  They are compiled into every build
// (so that the tests try the very code that programs run) and no program
// includes this header or calls them: until a test sets one, nothing here
// changes what a save does.
#pragma once

namespace fileio::testing {

using Hook = void (*)();

// Called by Replacement::commit() once the new file is written, synced and
// closed, just before it takes the target's name: a test changes the name
// there (removes the target, puts another file or a link in its place), as
// another session could.  Null (the default) for none.
void setBeforeCommit(Hook hook);

// True: every new file is made under a hidden name from the start, as on a
// file system that cannot make an unnamed one (false, the default).
void setNamedNewFiles(bool named);

}  // namespace fileio::testing
