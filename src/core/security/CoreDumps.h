#pragma once

// Keeps the program's memory out of core dumps: a crash must not leave the master password and
// the decrypted vault in a file on disk (or in a crash collector's store). Both programs call
// this first thing in main().
namespace CoreDumps {

// Marks the process as not dumpable (which also keeps other processes of the same user from
// attaching a debugger to it) and sets the core file size limit to zero. True when both took.
bool disable();

// What a test reads back: the process is not dumpable and the core size limit is zero.
bool areDisabled();

} // namespace CoreDumps
