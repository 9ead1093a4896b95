#include "workspace/ui/TreeIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace aw::ui {

namespace {

QPixmap draw(int image) {
    const int size = 16;
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const bool open = image % 2 == 0;
    const int kind = (image + 1) / 2; // 1..8
    const QColor ink(0x30, 0x30, 0x30);
    switch (kind) {
    case 1:
    case 2: {
        // A folder: evaluated chapters yellow, the others grey.
        const QColor fill = kind == 1 ? QColor(0xF2, 0xC1, 0x4E) : QColor(0xB8, 0xB8, 0xB8);
        p.setPen(QPen(ink, 0.8));
        p.setBrush(fill.darker(110));
        p.drawRect(QRectF(1.5, 3.5, 6, 2));
        p.setBrush(fill);
        if (open) {
            QPainterPath path;
            path.moveTo(1.5, 13.5);
            path.lineTo(4, 6.5);
            path.lineTo(14.5, 6.5);
            path.lineTo(12.5, 13.5);
            path.closeSubpath();
            p.drawRect(QRectF(1.5, 5, 12, 8.5));
            p.drawPath(path);
        } else {
            p.drawRect(QRectF(1.5, 5, 13, 8.5));
        }
        break;
    }
    case 3:
    case 6:
    case 7:
    case 8: {
        // Features: a sheet with a mark for the feature type.
        const QColor colours[] = {{}, {}, {}, QColor(0x4A, 0x7E, 0xC8), {}, {}, QColor(0x3C, 0x9A, 0x4B),
                                  QColor(0xC8, 0x6E, 0x2A), QColor(0x8A, 0x4C, 0xB4)};
        p.setPen(QPen(ink, 0.8));
        p.setBrush(open ? QColor(0xFF, 0xFF, 0xE0) : Qt::white);
        p.drawRect(QRectF(2.5, 1.5, 11, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(colours[kind]);
        p.drawRect(QRectF(4.5, 4, 7, 2));
        p.drawRect(QRectF(4.5, 8, 7, 2));
        if (kind == 7) {
            p.setPen(QPen(colours[kind], 1.6));
            p.drawLine(QPointF(5, 12), QPointF(7, 13.5));
            p.drawLine(QPointF(7, 13.5), QPointF(11, 10.5));
        }
        break;
    }
    case 4:
    case 5: {
        // Feature values: a bullet, filled for rated values.
        p.setPen(QPen(ink, 1));
        p.setBrush(kind == 5 ? (open ? QColor(0x2E, 0x8B, 0x57) : QColor(0x6C, 0xB8, 0x8A)) : Qt::white);
        p.drawEllipse(QRectF(4, 4, 8, 8));
        break;
    }
    default:
        break;
    }
    return pm;
}

} // namespace

QIcon treeIcon(int image) {
    static QHash<int, QIcon> cache;
    auto it = cache.find(image);
    if (it == cache.end()) {
        it = cache.insert(image, QIcon(draw(image)));
    }
    return *it;
}

} // namespace aw::ui
