// The file layer's own error numbers told in words, for a program's
// failure line (report::Failure::reason): where the file layer refused a
// file, the system's text would say something false.  What each number
// means is written in fileio.h.
#pragma once

namespace fileio {

// The reason for a file that could not be opened to be read, where the file
// layer's notRegularFile stands for a device, a pipe or a socket and
// othersEntry for another user's link or special file on the way; any other
// number as report::reasonOf tells it.
const char* reasonOfOpeningToRead(int error);
// The same for a file opened to be written, where noReader means a pipe
// that nobody reads.
const char* reasonOfOpeningToWrite(int error);
// The same for a save (Replacement's begin and commit), where the layer's
// refusals of what it found at the name (fileio.h's table) have words of
// their own.
const char* reasonOfSaving(int error);

}  // namespace fileio
