// Build-time tool: makes the installation data from the sources in data/.
//   aw-datagen database SQLFILE TARGET   runs the SQL script into a new database file
//   aw-datagen symbols FOLDER            draws the value-range symbols
//   aw-datagen icons FOLDER              draws the program, tree, toolbar and grid pictures
//   aw-datagen pictures FOLDER           draws the start picture, the logo and the assistant picture
//   aw-datagen pdf HTMLFILE TARGET       typesets an HTML text as an A4 PDF document
//   aw-datagen demo TEMPLATESQL PROJECTSQL CHECKLIST TARGET
//                                        makes the demo project with its drawn start picture
// Everything but "database" paints text and needs a window system; the build runs the tool on the
// offscreen platform.
#include "DemoProject.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

namespace {

int makeDatabase(const QString& sqlFile, const QString& target) {
    QFile in(sqlFile);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(sqlFile));
        return 1;
    }
    const QByteArray sql = in.readAll();
    QFile::remove(target);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(target.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(target));
        return 1;
    }
    char* error = nullptr;
    const QByteArray script = "BEGIN;\n" + sql + "\nCOMMIT;";
    const int rc = sqlite3_exec(db, script.constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(sqlFile), error ? error : "error");
        sqlite3_free(error);
        sqlite3_close(db);
        QFile::remove(target);
        return 1;
    }
    sqlite3_close(db);
    return 0;
}

// Circles filled in quarters for the value ranges 0..4, a red cross for knock-out results.
int makeSymbols(const QString& folder) {
    QDir().mkpath(folder);
    const int size = 16;
    const QRectF circle(1.5, 1.5, size - 3, size - 3);
    for (int quarters = 0; quarters <= 4; ++quarters) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.2));
        p.setBrush(Qt::white);
        p.drawEllipse(circle);
        if (quarters > 0) {
            p.setBrush(QColor(0x20, 0x20, 0x20));
            if (quarters == 4) {
                p.drawEllipse(circle);
            } else {
                p.drawPie(circle, 90 * 16, -quarters * 90 * 16);
            }
        }
        p.end();
        if (!image.save(folder + QStringLiteral("/Symbol%1.png").arg(quarters))) {
            return 1;
        }
    }
    QImage ko(size, size, QImage::Format_ARGB32);
    ko.fill(Qt::transparent);
    QPainter p(&ko);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xC0, 0x00, 0x00), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3, 3), QPointF(size - 3, size - 3));
    p.drawLine(QPointF(size - 3, 3), QPointF(3, size - 3));
    p.end();
    return ko.save(folder + QStringLiteral("/SymbolKO.png")) ? 0 : 1;
}

// ---- Common drawing helpers ------------------------------------------------------------------

// The program's colours: a calm blue for lines and bands, green for fulfilled items, a warm
// gold for the balance, red for knock-out criteria.
const QColor ink(0x30, 0x30, 0x30);
const QColor brandBlue(0x2B, 0x5C, 0x9E);
const QColor lightBlue(0xDC, 0xE8, 0xF6);
const QColor checkGreen(0x2E, 0x8B, 0x3E);
const QColor gold(0xE0, 0xA5, 0x26);
const QColor koRed(0xC0, 0x1E, 0x1E);
const QColor paleGrey(0xB0, 0xB0, 0xB0);

QImage canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QFont textFont(qreal pixels, bool bold = false, bool condensed = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(qRound(pixels));
    font.setBold(bold);
    if (condensed) {
        font.setStretch(QFont::Condensed);
    }
    return font;
}

// A painter on the image with antialiasing, whose coordinates run from 0 to `units` across the
// image's width: every picture is drawn once and scaled to its sizes.
struct Canvas {
    QImage image;
    QPainter p;
    Canvas(int width, int height, qreal units) : image(canvas(width, height)), p(&image) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(width / units, width / units);
    }
};

bool savePng(QImage image, const QString& path) {
    if (!image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

void checkMark(QPainter& p, QPointF a, QPointF b, QPointF c, const QColor& colour, qreal width) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath path(a);
    path.lineTo(b);
    path.lineTo(c);
    p.drawPath(path);
}

// A sheet of paper with a folded corner in the rectangle.
void sheet(QPainter& p, const QRectF& r, const QColor& fill, const QColor& line, qreal width) {
    const qreal fold = r.width() * 0.28;
    QPainterPath path(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(QPen(line, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(fill);
    p.drawPath(path);
    QPainterPath corner(QPointF(r.right() - fold, r.top()));
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    p.setBrush(fill.darker(112));
    p.drawPath(corner);
}

// The balance of the program mark, centred on `c` with the given half width, in `colour`.
void balance(QPainter& p, QPointF c, qreal half, const QColor& colour, qreal width) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const qreal top = c.y() - half * 0.62;
    const qreal bottom = c.y() + half * 0.78;
    p.drawLine(QPointF(c.x(), top - half * 0.12), QPointF(c.x(), bottom));
    p.drawLine(QPointF(c.x() - half * 0.42, bottom), QPointF(c.x() + half * 0.42, bottom));
    p.drawLine(QPointF(c.x() - half * 0.86, top), QPointF(c.x() + half * 0.86, top));
    for (int side : {-1, 1}) {
        const qreal x = c.x() + side * half * 0.74;
        const qreal panTop = top + half * 0.5;
        p.drawLine(QPointF(x, top), QPointF(x - half * 0.26, panTop));
        p.drawLine(QPointF(x, top), QPointF(x + half * 0.26, panTop));
        QPainterPath pan(QPointF(x - half * 0.34, panTop));
        pan.arcTo(QRectF(x - half * 0.34, panTop - half * 0.22, half * 0.68, half * 0.44), 180, 180);
        pan.closeSubpath();
        p.setBrush(colour);
        p.drawPath(pan);
        p.setBrush(Qt::NoBrush);
    }
}

// ---- The program mark ------------------------------------------------------------------------

// A checklist sheet with ticked rows and, from 24 pixels on, a gold badge with a balance: the
// selection by weighted checklists. Drawn in a 64-unit square.
void programMark(QPainter& p, int pixels) {
    const bool tiny = pixels < 24;
    const qreal line = tiny ? 4.5 : (pixels < 48 ? 3.2 : 2.4);
    const QRectF page = tiny ? QRectF(9, 3, 46, 58) : QRectF(6, 3, 40, 52);
    p.setPen(QPen(brandBlue, line, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::white);
    p.drawRoundedRect(page, 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(brandBlue);
    p.drawRect(QRectF(page.left(), page.top(), page.width(), tiny ? 12 : 9));
    if (tiny) {
        checkMark(p, QPointF(18, 36), QPointF(28, 47), QPointF(46, 22), checkGreen, 7);
        return;
    }
    const int rows = 3;
    for (int i = 0; i < rows; ++i) {
        const qreal y = page.top() + 17 + i * 11.5;
        p.setPen(QPen(ink, pixels < 48 ? 1.6 : 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(page.left() + 5, y - 3.5, 7, 7));
        checkMark(p, QPointF(page.left() + 6, y - 0.5), QPointF(page.left() + 8.5, y + 2.5),
                  QPointF(page.left() + 14, y - 6), checkGreen, pixels < 48 ? 2.8 : 2.2);
        p.setPen(Qt::NoPen);
        p.setBrush(paleGrey);
        p.drawRoundedRect(QRectF(page.left() + 16, y - 1.5, i == 1 ? 14 : 19, 3), 1.5, 1.5);
    }
    const QPointF centre(47, 47);
    p.setPen(QPen(Qt::white, 2.5));
    p.setBrush(gold);
    p.drawEllipse(centre, 15.5, 15.5);
    balance(p, centre + QPointF(0, 0.5), 10.5, Qt::white, pixels < 48 ? 2.6 : 2.0);
}

QImage programIcon(int pixels) {
    Canvas c(pixels, pixels, 64);
    programMark(c.p, pixels);
    c.p.end();
    return c.image;
}

// ---- Tree pictures ---------------------------------------------------------------------------

// Odd numbers closed, the next even number open or selected: 1/2 evaluated chapter, 3/4 chapter
// not evaluated, 5/6 standard feature, 7/8 value without rating, 9/10 rated value, 11/12
// alternative feature, 13/14 yes/no feature, 15/16 incremental feature.
QImage treePicture(int image) {
    const int size = 16;
    QImage pm = canvas(size, size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const bool open = image % 2 == 0;
    const int kind = (image + 1) / 2; // 1..8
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
        const QColor colours[] = {{},
                                  {},
                                  {},
                                  QColor(0x4A, 0x7E, 0xC8),
                                  {},
                                  {},
                                  QColor(0x3C, 0x9A, 0x4B),
                                  QColor(0xC8, 0x6E, 0x2A),
                                  QColor(0x8A, 0x4C, 0xB4)};
        p.setPen(QPen(ink, 0.8));
        p.setBrush(open ? QColor(0xFF, 0xFF, 0xE0) : Qt::white);
        p.drawRect(QRectF(2.5, 1.5, 11, 13));
        const QColor colour = colours[kind];
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRect(QRectF(4.5, 3.5, 7, 1.8));
        if (kind == 3) {
            // Standard: lines of text.
            p.drawRect(QRectF(4.5, 7, 7, 1.8));
            p.drawRect(QRectF(4.5, 10.5, 5, 1.8));
        } else if (kind == 6) {
            // Alternative: one of two choices.
            p.setPen(QPen(colour, 1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(4, 8.5, 3.4, 3.4));
            p.setBrush(colour);
            p.drawEllipse(QRectF(8.6, 8.5, 3.4, 3.4));
        } else if (kind == 7) {
            // Yes/no: a tick.
            checkMark(p, QPointF(4.8, 9.5), QPointF(7, 12), QPointF(11.2, 7), colour, 1.7);
        } else {
            // Increasing: rising steps.
            p.drawRect(QRectF(4.5, 11, 2, 2));
            p.drawRect(QRectF(7, 9, 2, 4));
            p.drawRect(QRectF(9.5, 7, 2, 6));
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
    p.end();
    return pm;
}

// ---- Toolbar pictures (24 units) -------------------------------------------------------------

void folderShape(QPainter& p, bool open) {
    const QColor fill(0xF2, 0xC1, 0x4E);
    p.setPen(QPen(QColor(0x8A, 0x62, 0x10), 1.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(fill.darker(112));
    QPainterPath back(QPointF(2.5, 5.5));
    back.lineTo(9, 5.5);
    back.lineTo(11, 7.5);
    back.lineTo(19.5, 7.5);
    back.lineTo(19.5, 19.5);
    back.lineTo(2.5, 19.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(fill);
    if (open) {
        QPainterPath front(QPointF(2.5, 19.5));
        front.lineTo(6, 10.5);
        front.lineTo(22.5, 10.5);
        front.lineTo(19.5, 19.5);
        front.closeSubpath();
        p.drawPath(front);
    } else {
        p.drawRect(QRectF(2.5, 9.5, 17, 10));
    }
}

void barChart(QPainter& p, const std::vector<std::pair<qreal, QColor>>& bars) {
    p.setPen(QPen(ink, 1.2));
    p.drawLine(QPointF(3, 2.5), QPointF(3, 20.5));
    p.drawLine(QPointF(3, 20.5), QPointF(21.5, 20.5));
    qreal x = 5.5;
    for (const auto& [height, colour] : bars) {
        p.setPen(QPen(colour.darker(140), 0.8));
        p.setBrush(colour);
        p.drawRect(QRectF(x, 20.5 - height, 3.6, height));
        x += 4.6;
    }
}

void roundArrow(QPainter& p, bool forward) {
    p.save();
    if (forward) {
        p.translate(24, 0);
        p.scale(-1, 1);
    }
    const QColor colour(0x2B, 0x6C, 0xB0);
    p.setPen(QPen(colour, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath path(QPointF(6.5, 9.5));
    path.cubicTo(QPointF(10, 5.5), QPointF(19.5, 5.5), QPointF(20, 12.5));
    path.cubicTo(QPointF(20.5, 17.5), QPointF(16, 20), QPointF(11.5, 19.5));
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    QPainterPath head(QPointF(2.5, 5));
    head.lineTo(10.5, 12.5);
    head.lineTo(2.5, 13.5);
    head.closeSubpath();
    p.drawPath(head);
    p.restore();
}

void newPicture(QPainter& p) {
    sheet(p, QRectF(4.5, 2.5, 14, 19), Qt::white, ink, 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    QPainterPath star;
    const QPointF c(17, 17);
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 == 0 ? 5.5 : 2.3;
        const qreal a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF pt = c + QPointF(r * std::cos(a), r * std::sin(a));
        if (i == 0) {
            star.moveTo(pt);
        } else {
            star.lineTo(pt);
        }
    }
    star.closeSubpath();
    p.setPen(QPen(QColor(0x9A, 0x6A, 0x00), 0.8));
    p.drawPath(star);
}

void savePicture(QPainter& p) {
    p.setPen(QPen(QColor(0x1E, 0x3A, 0x66), 1.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(brandBlue);
    QPainterPath disk(QPointF(3.5, 3.5));
    disk.lineTo(18, 3.5);
    disk.lineTo(20.5, 6);
    disk.lineTo(20.5, 20.5);
    disk.lineTo(3.5, 20.5);
    disk.closeSubpath();
    p.drawPath(disk);
    p.setBrush(QColor(0xE8, 0xEC, 0xF2));
    p.drawRect(QRectF(7, 3.5, 10, 6.5));
    p.setBrush(brandBlue);
    p.drawRect(QRectF(13.5, 4.5, 2, 4.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 13, 12, 7.5));
    p.setPen(QPen(paleGrey, 1));
    p.drawLine(QPointF(8, 15.5), QPointF(16, 15.5));
    p.drawLine(QPointF(8, 18), QPointF(16, 18));
}

void printPicture(QPainter& p) {
    p.setPen(QPen(ink, 1.1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 2.5, 11, 8));
    p.setBrush(QColor(0x9A, 0xA4, 0xB0));
    p.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 1.5, 1.5);
    p.setBrush(checkGreen);
    p.drawEllipse(QRectF(17, 10.5, 2.2, 2.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 14.5, 11, 7));
    p.setPen(QPen(paleGrey, 1));
    p.drawLine(QPointF(8.5, 17), QPointF(15.5, 17));
    p.drawLine(QPointF(8.5, 19.3), QPointF(13.5, 19.3));
}

void exportPicture(QPainter& p) {
    const QColor green(0x21, 0x73, 0x46);
    p.setPen(QPen(green.darker(130), 1.1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 3.5, 14, 17));
    p.setPen(QPen(green, 0.9));
    for (qreal y = 7.5; y < 20; y += 3.5) {
        p.drawLine(QPointF(2.5, y), QPointF(16.5, y));
    }
    p.drawLine(QPointF(7.5, 3.5), QPointF(7.5, 20.5));
    p.drawLine(QPointF(12, 3.5), QPointF(12, 20.5));
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawRect(QRectF(2.5, 3.5, 14, 4));
    // The arrow out of the sheet.
    QPainterPath arrow(QPointF(11, 12));
    arrow.lineTo(17, 12);
    arrow.lineTo(17, 8.5);
    arrow.lineTo(22.5, 14.5);
    arrow.lineTo(17, 20.5);
    arrow.lineTo(17, 17);
    arrow.lineTo(11, 17);
    arrow.closeSubpath();
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(QColor(0x2B, 0x6C, 0xB0));
    p.drawPath(arrow);
}

void checklistPicture(QPainter& p) {
    p.setPen(QPen(brandBlue, 1.3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(3.5, 2.5, 17, 19), 1.5, 1.5);
    for (int i = 0; i < 3; ++i) {
        const qreal y = 7.5 + i * 5;
        p.setPen(QPen(ink, 0.9));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, y - 1.8, 3.6, 3.6));
        checkMark(p, QPointF(6.5, y), QPointF(7.7, y + 1.4), QPointF(10.3, y - 2.6), checkGreen, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(paleGrey);
        p.drawRect(QRectF(11.5, y - 0.8, 7, 1.6));
    }
}

// A requirement profile: rows weighted by bars of different length.
void requirementProfilePicture(QPainter& p) {
    sheet(p, QRectF(3.5, 2.5, 17, 19), Qt::white, ink, 1.2);
    const QColor weights[] = {paleGrey, QColor(0x6C, 0x9E, 0xD8), brandBlue, gold, koRed};
    const qreal lengths[] = {3, 6, 9, 11, 12.5};
    for (int i = 0; i < 5; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(weights[i]);
        p.drawRect(QRectF(6, 6 + i * 3, lengths[i], 2));
    }
}

void gapAnalysisPicture(QPainter& p) {
    barChart(p, {{10, brandBlue}, {15, checkGreen}, {6, QColor(0x6C, 0x9E, 0xD8)}, {12, brandBlue}});
    p.setPen(QPen(koRed, 1.6, Qt::DashLine, Qt::FlatCap));
    p.drawLine(QPointF(3.5, 9), QPointF(22, 9));
}

void helpPicture(QPainter& p) {
    QRadialGradient g(QPointF(10, 8), 12);
    g.setColorAt(0, QColor(0x5C, 0x94, 0xD6));
    g.setColorAt(1, brandBlue);
    p.setPen(QPen(brandBlue.darker(130), 1));
    p.setBrush(g);
    p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
    p.setPen(Qt::white);
    p.setFont(textFont(15, true));
    p.drawText(QRectF(2.5, 2.5, 19, 19), Qt::AlignCenter, QStringLiteral("?"));
}

// A vendor (a building) with its answers.
void performanceProfilePicture(QPainter& p) {
    p.setPen(QPen(ink, 1.1));
    p.setBrush(QColor(0xC8, 0xD4, 0xE4));
    p.drawRect(QRectF(2.5, 6.5, 9, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(brandBlue);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 2; ++col) {
            p.drawRect(QRectF(4.2 + col * 3.6, 8.5 + row * 3, 2, 1.8));
        }
    }
    sheet(p, QRectF(10.5, 5.5, 11, 16), Qt::white, ink, 1.1);
    checkMark(p, QPointF(12.5, 10), QPointF(14, 11.5), QPointF(17, 8), checkGreen, 1.5);
    checkMark(p, QPointF(12.5, 15.5), QPointF(14, 17), QPointF(17, 13.5), checkGreen, 1.5);
}

void toolbarPicture(QPainter& p, const QString& key) {
    if (key == QLatin1String("Neu")) {
        newPicture(p);
    } else if (key == QLatin1String("Oeffnen")) {
        folderShape(p, true);
    } else if (key == QLatin1String("Speichern")) {
        savePicture(p);
    } else if (key == QLatin1String("Drucken")) {
        printPicture(p);
    } else if (key == QLatin1String("ExcelExport")) {
        exportPicture(p);
    } else if (key == QLatin1String("Rueckgaengig")) {
        roundArrow(p, false);
    } else if (key == QLatin1String("Wiederholen")) {
        roundArrow(p, true);
    } else if (key == QLatin1String("keyCheckliste")) {
        checklistPicture(p);
    } else if (key == QLatin1String("keyProfile")) {
        requirementProfilePicture(p);
    } else if (key == QLatin1String("Auswertung")) {
        barChart(p, {{9, brandBlue}, {15, checkGreen}, {6, gold}, {12, QColor(0x6C, 0x9E, 0xD8)}});
    } else if (key == QLatin1String("BenchmarkingAuswertung")) {
        gapAnalysisPicture(p);
    } else if (key == QLatin1String("Hilfe")) {
        helpPicture(p);
    } else if (key == QLatin1String("Leistungsprofil")) {
        performanceProfilePicture(p);
    }
}

// The disabled picture: the grey values of the normal one, lighter and half transparent.
QImage greyed(const QImage& source) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            const int grey = 110 + qGray(c) * 110 / 255;
            line[x] = qRgba(grey, grey, grey, qAlpha(c) * 7 / 10);
        }
    }
    return image;
}

// ---- Grid pictures ---------------------------------------------------------------------------

QImage checkBox(bool checked) {
    Canvas c(16, 16, 16);
    c.p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    c.p.setBrush(Qt::white);
    c.p.drawRect(QRectF(1.5, 1.5, 12, 12));
    if (checked) {
        checkMark(c.p, QPointF(4, 7.5), QPointF(6.5, 10.5), QPointF(11.5, 4), QColor(0x10, 0x10, 0x10), 2);
    }
    c.p.end();
    return c.image;
}

// The button pictures of the grid rows: 17 pixels for buttons of 255 twips.
QImage explanationButton() {
    Canvas c(17, 17, 17);
    c.p.setPen(QPen(QColor(0xA0, 0x80, 0x10), 1));
    c.p.setBrush(QColor(0xFF, 0xF1, 0x9E));
    QPainterPath note(QPointF(2.5, 2.5));
    note.lineTo(14.5, 2.5);
    note.lineTo(14.5, 11);
    note.lineTo(11, 14.5);
    note.lineTo(2.5, 14.5);
    note.closeSubpath();
    c.p.drawPath(note);
    c.p.setPen(QPen(brandBlue, 1.4));
    c.p.drawLine(QPointF(5, 6), QPointF(12, 6));
    c.p.drawLine(QPointF(5, 8.8), QPointF(12, 8.8));
    c.p.drawLine(QPointF(5, 11.6), QPointF(9.5, 11.6));
    c.p.end();
    return c.image;
}

QImage linkButton() {
    Canvas c(17, 17, 17);
    c.p.setBrush(Qt::NoBrush);
    c.p.translate(8.5, 8.5);
    c.p.rotate(-45);
    c.p.setPen(QPen(brandBlue, 1.8));
    c.p.drawRoundedRect(QRectF(-7.5, -2.6, 8.5, 5.2), 2.6, 2.6);
    c.p.setPen(QPen(QColor(0x4A, 0x90, 0xD0), 1.8));
    c.p.drawRoundedRect(QRectF(-1, -2.6, 8.5, 5.2), 2.6, 2.6);
    c.p.end();
    return c.image;
}

// A header picture of a value column: a small symbol over a short label.
QImage headerPicture(int width, const QString& label, const std::function<void(QPainter&, QRectF)>& symbol) {
    const int height = 40;
    Canvas c(width, height, width);
    symbol(c.p, QRectF(width / 2.0 - 9, 3, 18, 18));
    c.p.setPen(ink);
    c.p.setFont(textFont(10, false, true));
    c.p.drawText(QRectF(0, 23, width, 15), Qt::AlignHCenter | Qt::AlignVCenter, label);
    c.p.end();
    return c.image;
}

// Weights as bars of rising height; the knock-out criterion as a red "KO" sign.
void weightSymbol(QPainter& p, QRectF r, int weight) {
    if (weight == 4) {
        p.setPen(Qt::NoPen);
        p.setBrush(koRed);
        p.drawRoundedRect(r.adjusted(0, 1, 0, -1), 3, 3);
        p.setPen(Qt::white);
        p.setFont(textFont(10, true));
        p.drawText(r, Qt::AlignCenter, QStringLiteral("KO"));
        return;
    }
    const QColor colours[] = {paleGrey, QColor(0x6C, 0x9E, 0xD8), brandBlue, gold};
    for (int i = 0; i < 3; ++i) {
        const qreal h = 6 + i * 5.5;
        const QRectF bar(r.left() + 0.5 + i * 6, r.bottom() - h, 5, h);
        p.setPen(Qt::NoPen);
        p.setBrush(i < weight ? colours[weight] : QColor(0xE4, 0xE4, 0xE4));
        p.drawRect(bar);
    }
}

void yesNoSymbol(QPainter& p, QRectF r) {
    checkMark(p, r.topLeft() + QPointF(0.5, 9), r.topLeft() + QPointF(3.5, 12.5),
              r.topLeft() + QPointF(8.5, 4), checkGreen, 2.2);
    p.setPen(QPen(koRed, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft() + QPointF(11, 5), r.topLeft() + QPointF(17, 12));
    p.drawLine(r.topLeft() + QPointF(17, 5), r.topLeft() + QPointF(11, 12));
}

void noteSymbol(QPainter& p, QRectF r) {
    p.setPen(QPen(QColor(0xA0, 0x80, 0x10), 1));
    p.setBrush(QColor(0xFF, 0xF1, 0x9E));
    p.drawRect(r.adjusted(2.5, 1.5, -2.5, -1.5));
    p.setPen(QPen(brandBlue, 1.3));
    for (int i = 0; i < 3; ++i) {
        const qreal y = r.top() + 6 + i * 3.6;
        p.drawLine(QPointF(r.left() + 5, y), QPointF(r.right() - (i == 2 ? 8 : 5), y));
    }
}

void scaleSymbol(QPainter& p, QRectF r) {
    balance(p, r.center() + QPointF(0, 0.5), 9, brandBlue, 1.6);
}

// ---- Folder of icons -------------------------------------------------------------------------

const char* const toolbarKeys[] = {"Neu",
                                   "Oeffnen",
                                   "Speichern",
                                   "Drucken",
                                   "ExcelExport",
                                   "Rueckgaengig",
                                   "Wiederholen",
                                   "keyCheckliste",
                                   "keyProfile",
                                   "Auswertung",
                                   "BenchmarkingAuswertung",
                                   "Hilfe",
                                   "Leistungsprofil"};

int makeIcons(const QString& folder) {
    QDir().mkpath(folder);
    bool ok = true;
    auto put = [&](const QImage& image, const QString& name) {
        ok = savePng(image, folder + QLatin1Char('/') + name + QStringLiteral(".png")) && ok;
    };

    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        put(programIcon(size), QStringLiteral("auswahlwerk-%1").arg(size));
    }
    for (int image = 1; image <= 16; ++image) {
        put(treePicture(image), QStringLiteral("tree%1").arg(image, 2, 10, QLatin1Char('0')));
    }
    for (const char* key : toolbarKeys) {
        Canvas c(24, 24, 24);
        toolbarPicture(c.p, QLatin1String(key));
        c.p.end();
        put(c.image, QStringLiteral("toolbar-%1").arg(QLatin1String(key)));
        put(greyed(c.image), QStringLiteral("toolbar-%1-grau").arg(QLatin1String(key)));
    }
    put(checkBox(true), QStringLiteral("checked"));
    put(checkBox(false), QStringLiteral("unchecked"));
    put(explanationButton(), QStringLiteral("explanation"));
    put(linkButton(), QStringLiteral("link"));

    const char* const weightKeys[] = {"unwichtig", "normal", "wichtig", "sehrwichtig", "komerkmal"};
    const char* const weightLabels[] = {"unwichtig", "nice to have", "wichtig", "sehr wichtig", "muss (KO)"};
    for (int w = 0; w < 5; ++w) {
        put(headerPicture(62, QString::fromUtf8(weightLabels[w]),
                          [w](QPainter& p, QRectF r) { weightSymbol(p, r, w); }),
            QStringLiteral("weight-%1").arg(QLatin1String(weightKeys[w])));
    }
    put(headerPicture(86, QStringLiteral("Bewertung"), scaleSymbol), QStringLiteral("janein-1"));
    put(headerPicture(86, QStringLiteral("Bewertungshinweis"), noteSymbol), QStringLiteral("janein-2"));
    put(headerPicture(62, QStringLiteral("ja / nein"), yesNoSymbol), QStringLiteral("janein-3"));
    put(headerPicture(62, QStringLiteral("Bewertung"), yesNoSymbol), QStringLiteral("janein-4"));

    // The small picture of the start assistant that closes it.
    Canvas close(18, 18, 18);
    close.p.setPen(QPen(brandBlue, 1.2));
    close.p.setBrush(Qt::white);
    close.p.drawEllipse(QRectF(1, 1, 16, 16));
    close.p.setPen(QPen(brandBlue, 2, Qt::SolidLine, Qt::RoundCap));
    close.p.drawLine(QPointF(6, 6), QPointF(12, 12));
    close.p.drawLine(QPointF(12, 6), QPointF(6, 12));
    close.p.end();
    put(close.image, QStringLiteral("assistant-close"));
    return ok ? 0 : 1;
}

// ---- Large pictures --------------------------------------------------------------------------

// The start picture behind the project title: light and quiet in the middle, where the program
// writes the title and subtitle; the mark and the program name stay at the edges.
QImage startPicture() {
    const int w = 520;
    const int h = 300;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(0xF7, 0xFA, 0xFD));
    sky.setColorAt(1, QColor(0xE4, 0xEC, 0xF6));
    p.fillRect(image.rect(), sky);

    // Two soft waves along the bottom.
    for (int i = 0; i < 2; ++i) {
        QPainterPath wave(QPointF(0, h - 70 + i * 22));
        wave.cubicTo(QPointF(w * 0.3, h - 110 + i * 30), QPointF(w * 0.6, h - 20 + i * 10),
                     QPointF(w, h - 80 + i * 26));
        wave.lineTo(w, h);
        wave.lineTo(0, h);
        wave.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(i == 0 ? QColor(0xD3, 0xE0, 0xF0, 150) : QColor(0xC2, 0xD4, 0xEA, 170));
        p.drawPath(wave);
    }

    // The mark, faint, in the upper right corner.
    p.setOpacity(0.2);
    p.drawImage(QPointF(w - 150, 14), programIcon(128));
    p.setOpacity(1);

    // A thin line and the program name at the lower right.
    p.setPen(QPen(QColor(0x2B, 0x5C, 0x9E, 120), 1));
    p.drawLine(QPointF(24, h - 34.5), QPointF(w - 24, h - 34.5));
    p.setPen(brandBlue);
    p.setFont(textFont(17, true));
    p.drawText(QRectF(24, h - 32, w - 48, 26), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Auswahlwerk"));
    p.setPen(QColor(0x50, 0x60, 0x78));
    p.setFont(textFont(11));
    p.drawText(QRectF(24, h - 32, w - 48, 26), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8("Software- und Anbieterauswahl mit gewichteten Checklisten"));
    p.end();
    return image;
}

// The splash box's picture. Its lowest 46 pixels stay free for the release text and "&OK".
QImage logoPicture() {
    const int w = 440;
    const int h = 250;
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRectF(0, 0, w, 8), brandBlue);
    p.fillRect(QRectF(0, 8, w, 3), gold);

    p.save();
    p.translate(28, 42);
    p.scale(128.0 / 64, 128.0 / 64);
    programMark(p, 128);
    p.restore();

    p.setPen(brandBlue);
    p.setFont(textFont(31, true));
    p.drawText(QRectF(172, 48, w - 184, 46), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Auswahlwerk"));
    p.setPen(QColor(0x40, 0x48, 0x58));
    p.setFont(textFont(13));
    p.drawText(QRectF(174, 100, w - 190, 70), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QString::fromUtf8("Software- und Anbieterauswahl\nmit gewichteten Checklisten"));
    p.setPen(QPen(QColor(0xD0, 0xD8, 0xE4), 1));
    p.drawLine(QPointF(20, h - 46.5), QPointF(w - 20, h - 46.5));
    p.end();
    return image;
}

// The start assistant's picture: a blue band with the mark on the left, the white area on the
// right holds the assistant's choices.
QImage assistantPicture() {
    const int w = 560;
    const int h = 340;
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient band(0, 0, 0, h);
    band.setColorAt(0, QColor(0x35, 0x6C, 0xB2));
    band.setColorAt(1, QColor(0x22, 0x4A, 0x80));
    p.fillRect(QRectF(0, 0, 190, h), band);
    p.fillRect(QRectF(190, 0, 3, h), gold);

    p.save();
    p.translate(31, 46);
    p.scale(128.0 / 64, 128.0 / 64);
    programMark(p, 128);
    p.restore();
    p.setPen(Qt::white);
    p.setFont(textFont(21, true));
    p.drawText(QRectF(0, 190, 190, 34), Qt::AlignCenter, QStringLiteral("Auswahlwerk"));
    p.setPen(QColor(0xDC, 0xE8, 0xF6));
    p.setFont(textFont(12));
    p.drawText(QRectF(0, 222, 190, 24), Qt::AlignCenter, QStringLiteral("Start-Assistent"));

    p.setPen(brandBlue);
    p.setFont(textFont(19, true));
    p.drawText(QRectF(222, 30, w - 250, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Willkommen"));
    p.setPen(QColor(0x50, 0x58, 0x68));
    p.setFont(textFont(12));
    p.drawText(QRectF(222, 62, w - 250, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8("Womit möchten Sie beginnen?"));
    p.setPen(QPen(QColor(0xD0, 0xD8, 0xE4), 1));
    p.drawLine(QPointF(222, 92.5), QPointF(w - 28, 92.5));
    p.end();
    return image;
}

// The demo project's start picture. The program writes the title across the middle and the
// subtitle at a quarter of the height, so both bands stay light: a checklist in the upper corner,
// linked contacts along the bottom and the ranking of the offers with one knocked out.
QImage demoStartPicture() {
    const int w = 560;
    const int h = 320;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(0xFB, 0xFC, 0xFE));
    sky.setColorAt(1, QColor(0xE6, 0xEE, 0xF7));
    p.fillRect(image.rect(), sky);

    QPainterPath hill(QPointF(0, h - 80));
    hill.cubicTo(QPointF(w * 0.35, h - 112), QPointF(w * 0.62, h - 46), QPointF(w, h - 94));
    hill.lineTo(w, h);
    hill.lineTo(0, h);
    hill.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD5, 0xE3, 0xF2));
    p.drawPath(hill);

    // The checklist, faint.
    p.setOpacity(0.4);
    sheet(p, QRectF(24, 20, 56, 72), Qt::white, brandBlue, 1.5);
    for (int i = 0; i < 3; ++i) {
        const qreal y = 44 + i * 15;
        checkMark(p, QPointF(32, y), QPointF(36, y + 4), QPointF(44, y - 5), checkGreen, 2.4);
        p.setPen(Qt::NoPen);
        p.setBrush(paleGrey);
        p.drawRoundedRect(QRectF(48, y - 2, i == 1 ? 16 : 24, 4), 2, 2);
    }
    p.setOpacity(1);

    // Contacts and the lines between them.
    const QPointF people[] = {
        {58, h - 40.0}, {116, h - 66.0}, {174, h - 38.0}, {232, h - 70.0}, {290, h - 44.0}};
    const std::pair<int, int> links[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {1, 3}, {0, 2}, {2, 4}};
    p.setPen(QPen(QColor(0x2B, 0x5C, 0x9E, 110), 1.6));
    for (const auto& [a, b] : links) {
        p.drawLine(people[a] + QPointF(0, -8), people[b] + QPointF(0, -8));
    }
    const QColor colours[] = {brandBlue, checkGreen, gold, brandBlue, checkGreen};
    for (int i = 0; i < 5; ++i) {
        const QPointF c = people[i];
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(colours[i]);
        QPainterPath shoulders(QPointF(c.x() - 13, c.y() + 10));
        shoulders.arcTo(QRectF(c.x() - 13, c.y() - 4, 26, 28), 180, -180);
        shoulders.closeSubpath();
        p.drawPath(shoulders);
        p.drawEllipse(QPointF(c.x(), c.y() - 12), 8, 8);
    }

    // The ranking: the winner in gold with a tick, the knocked-out offer in red with a cross.
    const qreal base = h - 26;
    const qreal heights[] = {62, 84, 48, 70, 34};
    for (int i = 0; i < 5; ++i) {
        const QRectF bar(374 + i * 32, base - heights[i], 20, heights[i]);
        const QColor fill = i == 1 ? gold : i == 3 ? koRed : QColor(0x8F, 0xB0, 0xD8);
        p.setPen(QPen(fill.darker(125), 1));
        p.setBrush(fill);
        p.drawRect(bar);
        if (i == 1) {
            checkMark(p, QPointF(bar.center().x() - 6, bar.top() - 14),
                      QPointF(bar.center().x() - 1, bar.top() - 8),
                      QPointF(bar.center().x() + 8, bar.top() - 22), checkGreen, 3);
        } else if (i == 3) {
            p.setPen(QPen(koRed, 3, Qt::SolidLine, Qt::RoundCap));
            const QPointF m(bar.center().x(), bar.top() - 14);
            p.drawLine(m + QPointF(-6, -6), m + QPointF(6, 6));
            p.drawLine(m + QPointF(6, -6), m + QPointF(-6, 6));
        }
    }
    p.setPen(QPen(QColor(0x50, 0x60, 0x78), 1.5));
    p.drawLine(QPointF(364, base + 0.5), QPointF(540, base + 0.5));
    p.end();
    return image;
}

int makeDemo(const QString& templateSql, const QString& projectSql, const QString& checklist,
             const QString& target) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!demoStartPicture().save(&buffer, "PNG")) {
        std::fprintf(stderr, "cannot encode the start picture\n");
        return 1;
    }
    return aw::tools::makeDemoProject(templateSql, projectSql, checklist, target, png);
}

int makePictures(const QString& folder) {
    QDir().mkpath(folder);
    bool ok = startPicture().save(folder + QStringLiteral("/AuswahlwerkHintergrundbild.bmp"), "BMP");
    ok = savePng(logoPicture(), folder + QStringLiteral("/logo.png")) && ok;
    ok = savePng(assistantPicture(), folder + QStringLiteral("/assistent.png")) && ok;
    return ok ? 0 : 1;
}

// ---- Documents -------------------------------------------------------------------------------

// Typesets the HTML text on A4 pages with page numbers; pictures are found beside the source.
int makePdf(const QString& htmlFile, const QString& target) {
    QFile in(htmlFile);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(htmlFile));
        return 1;
    }
    const QString html = QString::fromUtf8(in.readAll());
    QTextDocument document;
    document.setBaseUrl(QUrl::fromLocalFile(QFileInfo(htmlFile).absolutePath() + QLatin1Char('/')));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(10);
    document.setDefaultFont(font);
    document.setHtml(html);

    QFile::remove(target);
    QPdfWriter writer(target);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // The document adds margins of 2 cm and the page number on its own.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("Auswahlwerk"));
    const QRegularExpression titleTag(QStringLiteral("<title>(.*?)</title>"),
                                      QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch title = titleTag.match(html);
    if (title.hasMatch()) {
        writer.setTitle(title.captured(1).trimmed());
    }
    document.print(&writer);
    if (!QFileInfo(target).isFile() || QFileInfo(target).size() == 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}

int usage() {
    std::fprintf(stderr, "usage: aw-datagen database SQLFILE TARGET | symbols FOLDER | icons FOLDER | "
                         "pictures FOLDER | pdf HTMLFILE TARGET | "
                         "demo TEMPLATESQL PROJECTSQL CHECKLIST TARGET\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && qstrcmp(argv[1], "database") == 0) {
        return makeDatabase(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (argc < 3) {
        return usage();
    }
    // Text needs fonts and fonts need a window system; the offscreen one needs no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QString command = QString::fromLocal8Bit(argv[1]);
    const QString first = QString::fromLocal8Bit(argv[2]);
    if (argc == 3 && command == QLatin1String("symbols")) {
        return makeSymbols(first);
    }
    if (argc == 3 && command == QLatin1String("icons")) {
        return makeIcons(first);
    }
    if (argc == 3 && command == QLatin1String("pictures")) {
        return makePictures(first);
    }
    if (argc == 4 && command == QLatin1String("pdf")) {
        return makePdf(first, QString::fromLocal8Bit(argv[3]));
    }
    if (argc == 6 && command == QLatin1String("demo")) {
        return makeDemo(first, QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]),
                        QString::fromLocal8Bit(argv[5]));
    }
    return usage();
}
