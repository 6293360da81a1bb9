#include "ExpiredLook.h"

#include "app/AppIcons.h"
#include "tree/TreeCtrl.h"

#include <QBrush>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace ExpiredLook {

namespace {

const QColor kBadge(0xC6, 0x28, 0x28);

// A round clock face in the lower right corner, with a white rim to part it from the key.
QPixmap withBadge(QPixmap pixmap)
{
    const qreal size = pixmap.width() / pixmap.devicePixelRatio();
    const qreal diameter = size * 0.6;
    const QRectF face(size - diameter, size - diameter, diameter, diameter);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal rim = qMax<qreal>(1.0, size / 16.0);
    painter.setPen(QPen(Qt::white, rim));
    painter.setBrush(kBadge);
    painter.drawEllipse(face.adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2));
    // The hands at a quarter past: up and to the right.
    const QPointF centre = face.center();
    const qreal hand = diameter * 0.3;
    painter.setPen(QPen(Qt::white, rim, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, centre - QPointF(0, hand));
    painter.drawLine(centre, centre + QPointF(hand * 0.8, 0));
    return pixmap;
}

} // namespace

QIcon keyIcon()
{
    const QIcon key = loadIcon(QStringLiteral("key"));
    QIcon icon;
    for (const QSize& size : key.availableSizes())
        icon.addPixmap(withBadge(key.pixmap(size)));
    return icon;
}

QColor textColor(const QPalette& palette)
{
    // Dark red on light windows, a light red on dark ones: at least 4.5:1 against the base.
    return palette.color(QPalette::Base).lightness() >= 128 ? QColor(0xB7, 0x1C, 0x1C)
                                                            : QColor(0xFF, 0x8A, 0x80);
}

void apply(TreeCtrl& tree, const QPalette& palette)
{
    tree.setExpiredLook(keyIcon(), QBrush(textColor(palette)));
}

} // namespace ExpiredLook
