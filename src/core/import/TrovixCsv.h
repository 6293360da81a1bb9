#pragma once

#include <QString>
#include <QStringList>

// The columns of Trovix's own CSV export, and its way of writing an entry's folder: the
// names from "My Passwords" down, joined by "/", with "\/" and "\\" standing for a slash
// or a backslash inside a name (as command-line paths write them).
namespace TrovixCsv {

// Group, Title, Username, Password, URL, Notes, Custom, Period, Modified, Last changed
const QStringList& header();

// The folder names below the root from a Group text. A leading "My Passwords" is the root
// and dropped; a text without it is taken as names below the root all the same. A stray
// backslash stands for itself.
QStringList splitGroup(const QString& group);

} // namespace TrovixCsv
