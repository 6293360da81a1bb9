#pragma once

#include <QIcon>
#include <QString>

// Icons drawn for this program and built into it; never taken from the desktop theme, so the
// window looks the same everywhere. name is the file stem under :/icons (e.g. "key-add").
QIcon loadIcon(const QString& name);
