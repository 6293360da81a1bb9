#pragma once

#include <QList>
#include <QMargins>
#include <QRect>

#include <optional>

// Where the main window goes at start: the place it had when it last closed, if that place is
// on a screen there is now. screens are the screens' available areas.
// - Inside the screens: that place, unchanged.
// - Partly off them, but with a good part on one screen: moved (and shrunk if need be) onto
//   that screen, leaving room for the window's frame, so the whole window can be reached.
// - Off every screen, or nothing stored: no place, and the window takes its default one.
std::optional<QRect> placeOnScreens(const QRect& stored, const QList<QRect>& screens,
                                    const QMargins& frame);

// Room for a window frame of the usual desktops, title bar included.
inline constexpr QMargins kFrameAllowance{8, 40, 8, 8};

// The available areas of the screens attached now.
QList<QRect> availableScreens();
