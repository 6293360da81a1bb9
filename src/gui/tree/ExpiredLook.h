#pragma once

#include <QColor>
#include <QIcon>

class QPalette;
class TreeCtrl;

// How the tree marks entries whose password has expired: the key with a small red clock badge,
// and red text. The view paints that text colour only on items that are not selected; a
// selected item keeps the selection's own colours, so it stays readable.
namespace ExpiredLook {

// The entry's key with the badge, painted over each size of the key icon.
QIcon keyIcon();
// A red that reads well on the palette's base colour, light or dark.
QColor textColor(const QPalette& palette);
// Gives the tree the look for the palette the view shows it in.
void apply(TreeCtrl& tree, const QPalette& palette);

} // namespace ExpiredLook
