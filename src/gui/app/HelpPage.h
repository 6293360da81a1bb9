#pragma once

#include <QString>

// Where the help page is: beside the program in a build tree, in share/trovix/ beside the
// program's bin/ when installed, or in the desktop's data folders. Empty when none exists.
QString findHelpPage(const QString& programDir);
