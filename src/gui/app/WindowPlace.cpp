/*
 * Decides where a stored window rectangle may go on the screens there are now. It is kept as it is
 * when the screens together cover it. Otherwise it is clamped onto the one screen it overlaps
 * most, if enough of it shows there. availableScreens gives the screens' available areas that
 * placeOnScreens takes.
 */
#include "WindowPlace.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>

#include <algorithm>

namespace {

// Enough of the window to find it and drag it back: a 64 x 32 corner, or all of a smaller one.
bool enoughShown(const QRect& overlap, const QRect& window)
{
    return overlap.width() >= std::min(64, window.width()) &&
           overlap.height() >= std::min(32, window.height());
}

qint64 area(const QRect& r)
{
    return r.isValid() ? qint64(r.width()) * r.height() : 0;
}

} // namespace

std::optional<QRect> placeOnScreens(const QRect& stored, const QList<QRect>& screens,
                                    const QMargins& frame)
{
    if (!stored.isValid() || screens.isEmpty())
        return std::nullopt;
    QRegion all;
    for (const QRect& screen : screens)
        all += screen;
    // Subtracting every screen leaves nothing only when each pixel lies on some screen, so a
    // window spanning two side-by-side screens stays where it was.
    if (QRegion(stored).subtracted(all).isEmpty())
        return stored;

    // The strict > keeps the earlier screen on a tie; with no overlap anywhere, best is the first
    // screen and the check below rejects it.
    const QRect* best = nullptr;
    for (const QRect& screen : screens)
        if (!best || area(screen & stored) > area(*best & stored))
            best = &screen;
    // For example, an 800 x 600 window with only a 50 x 600 strip on its best screen fails, since
    // 50 < 64.
    if (!enoughShown(*best & stored, stored))
        return std::nullopt;
    const QRect room = best->marginsRemoved(frame);
    if (!room.isValid())
        return std::nullopt;
    QRect placed = stored;
    placed.setWidth(std::min(placed.width(), room.width()));
    placed.setHeight(std::min(placed.height(), room.height()));
    // right() is left + width - 1, so the last allowed left is right - width + 1: a room from 8 to
    // 1911 and a width of 1000 gives a left in [8, 912]. The shrink above keeps the upper bound at
    // or above the lower one, as std::clamp needs.
    placed.moveLeft(std::clamp(placed.left(), room.left(), room.right() - placed.width() + 1));
    placed.moveTop(std::clamp(placed.top(), room.top(), room.bottom() - placed.height() + 1));
    return placed;
}

QList<QRect> availableScreens()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}
