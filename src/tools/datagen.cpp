// Build-time tool: makes the installation data from the sources in data/.
//   aw-datagen database SQLFILE TARGET   runs the SQL script into a new database file
//   aw-datagen symbols FOLDER            draws the value-range symbols
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <sqlite3.h>

#include <cstdio>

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
    if (sqlite3_open_v2(target.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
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

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && qstrcmp(argv[1], "database") == 0) {
        return makeDatabase(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (argc == 3 && qstrcmp(argv[1], "symbols") == 0) {
        return makeSymbols(QString::fromLocal8Bit(argv[2]));
    }
    std::fprintf(stderr, "usage: aw-datagen database SQLFILE TARGET | symbols FOLDER\n");
    return 2;
}
