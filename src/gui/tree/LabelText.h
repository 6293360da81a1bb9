#pragma once

#include <QString>

// What the tree draws of a label: its first line, at most kMaxShownLabel characters, with
// "…" where it was cut. A row shows one line and only the start of it; laying out all of a
// name of megabytes (pasted, or read from a vault) at every paint would freeze the window.
// The name itself is never shortened.
inline constexpr qsizetype kMaxShownLabel = 512;
QString shownLabel(const QString& label);
