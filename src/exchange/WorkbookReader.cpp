/*
 * Reads a spreadsheet file into the texts its cells display, and holds the helpers that do the
 * formatting and checking. readWorkbook looks at the first bytes, picks the reader for that format
 * and turns a ReadFailure thrown on the way into an error message. Number formatting runs in two
 * steps: a format code is parsed into a NumberStyle, then formatNumber applies it with German
 * separators. finishSheet puts cells into the sorted form without duplicates that the lookups of
 * ReadSheet rely on.
 */
#include "exchange/WorkbookReader.h"

#include "exchange/WorkbookReading.h"
#include "exchange/ZipParts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace aw::exchange {

namespace reading {

NumberStyle numberStyle(const QString& formatCode) {
    if (formatCode == u"@") {
        return {NumberStyle::Kind::Text};
    }
    // Group 1 is the thousands grouping, group 3 the zeros after the point, group 4 the percent
    // sign. "#,##0.00" gives grouping and 2 decimals; for "0%" group 3 is missing and its length
    // of 0 gives no decimals.
    static const QRegularExpression fixed(QStringLiteral(R"(^(#,##)?0(\.(0+))?(%)?$)"));
    const QRegularExpressionMatch match = fixed.match(formatCode);
    if (!match.hasMatch()) {
        return {};
    }
    return {NumberStyle::Kind::Fixed, static_cast<int>(match.capturedLength(3)), match.hasCaptured(1),
            match.hasCaptured(4)};
}

NumberStyle builtInNumberStyle(int id) {
    // Goes through the code strings, so that a format given by number and the same one given as
    // text cannot come out differently.
    switch (id) {
    case 1:
        return numberStyle(QStringLiteral("0"));
    case 2:
        return numberStyle(QStringLiteral("0.00"));
    case 3:
        return numberStyle(QStringLiteral("#,##0"));
    case 4:
        return numberStyle(QStringLiteral("#,##0.00"));
    case 9:
        return numberStyle(QStringLiteral("0%"));
    case 10:
        return numberStyle(QStringLiteral("0.00%"));
    case 49:
        return numberStyle(QStringLiteral("@"));
    default:
        return {};
    }
}

namespace {

// Rounds like a spreadsheet: on the 15 significant digits it keeps, halves away from zero, so
// that 1.005 shows as "1,01" although its binary value lies a little below.
QString fixedDigits(double magnitude, int decimals) {
    // "d.dddddddddddddde+x": 15 significant digits and the exponent.
    const QString scientific = QString::number(magnitude, 'e', 14);
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    const int exponent = scientific.mid(e + 1).toInt();
    QString digits = scientific.left(1) + scientific.mid(2, e - 2);
    // Digits before the decimal point: exponent + 1 (left-pad with zeros when below 1).
    int integerDigits = exponent + 1;
    // For 0.05 the exponent is -2, so two zeros go in front and the digits read "005...", with one
    // of them before the point. One decimal then rounds to "0.1".
    if (integerDigits < 1) {
        digits.prepend(QString(1 - integerDigits, QLatin1Char('0')));
        integerDigits = 1;
    }
    const qsizetype keep = integerDigits + decimals;
    // The digit after the last one kept decides the rounding, so it has to exist: 15 integer
    // digits with 2 decimals need 18 digits, and three zeros are added.
    if (digits.size() < keep + 1) {
        digits.append(QString(keep + 1 - digits.size(), QLatin1Char('0')));
    }
    const bool roundUp = digits.at(keep) >= QLatin1Char('5');
    digits.truncate(keep);
    if (roundUp) {
        qsizetype i = keep - 1;
        for (; i >= 0; --i) {
            if (digits[i] == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        // The carry ran through every digit: 9.99 with one decimal keeps "99", turns it into "00"
        // and becomes "100", now with two integer digits, so "10.0".
        if (i < 0) {
            digits.prepend(QLatin1Char('1'));
            ++integerDigits;
        }
    }
    return digits.left(integerDigits) + QLatin1Char('.') + digits.mid(integerDigits);
}

QString groupThousands(const QString& integerPart) {
    QString result;
    const qsizetype n = integerPart.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Counts from the right, so "1234567" gets its dots before the 5 and the 2: "1.234.567".
        // The text must be digits only; formatNumber adds the sign afterwards.
        if (i > 0 && (n - i) % 3 == 0) {
            result += QLatin1Char('.');
        }
        result += integerPart.at(i);
    }
    return result;
}

QString generalNumber(double value) {
    // The bound keeps the cast within qint64 and also turns infinity away; NaN already fails the
    // comparison with itself.
    if (value == std::trunc(value) && std::abs(value) < 1e15) {
        return QString::number(static_cast<qint64>(value));
    }
    // A spreadsheet keeps 15 significant digits; most numbers need fewer, and the shortest text
    // that reads back as the same number is much quicker to find.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    qsizetype digits = 0;
    for (const QChar c : text) {
        // Digits of the exponent do not count towards the precision.
        if (c == QLatin1Char('e')) {
            break;
        }
        digits += c.isDigit() ? 1 : 0;
    }
    // 0.1 + 0.2 has the shortest text 0.30000000000000004, which is too long; with 15 digits it
    // becomes "0,3".
    if (digits > 15) {
        text = QString::number(value, 'g', 15);
    }
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    return text;
}

} // namespace

QString formatNumber(double value, const NumberStyle& style) {
    if (style.kind != NumberStyle::Kind::Fixed || !std::isfinite(value)) {
        return generalNumber(value);
    }
    const double shown = style.percent ? value * 100 : value;
    if (std::abs(shown) >= 1e15) {
        return generalNumber(value);
    }
    // Example: -1234.5 with "#,##0.00" gives "1234.50" here, then "1.234" and "50", and in the end
    // "-1.234,50".
    const QString digits = fixedDigits(std::abs(shown), style.decimals);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    QString integerPart = digits.left(point);
    const QString fraction = digits.mid(point + 1);
    if (style.grouping) {
        integerPart = groupThousands(integerPart);
    }
    QString text;
    // Looks at the rounded digits, not the value: -0.004 with two decimals shows as "0,00",
    // without a minus.
    const bool zero = std::none_of(digits.begin(), digits.end(),
                                   [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
    if (shown < 0 && !zero) {
        text += QLatin1Char('-');
    }
    text += integerPart;
    if (style.decimals > 0) {
        text += QLatin1Char(',') + fraction;
    }
    if (style.percent) {
        text += QLatin1Char('%');
    }
    return text;
}

void checkCell(const QString& sheetName, int row, int column) {
    // Both limits are exclusive because rows and columns count from 0.
    if (row < 0 || row >= maxRows || column < 0 || column >= maxColumns) {
        throw ReadFailure{
            QCoreApplication::translate(
                "WorkbookReader", "Das Tabellenblatt „%1“ hat Zellen außerhalb des Bereichs A1:XFD1048576")
                .arg(sheetName)};
    }
}

void checkText(qsizetype length) {
    if (length > maxTextLength) {
        // The reason has no full stop, since readWorkbook sets it into a sentence that brings its
        // own.
        throw ReadFailure{QCoreApplication::translate("WorkbookReader", "Ein Text ist länger als %1 Zeichen")
                              .arg(QLocale(QLocale::German).toString(maxTextLength))};
    }
}

void finishSheet(ReadSheet& sheet) {
    auto& cells = sheet.cells;
    const auto before = [](const ReadCell& a, const ReadCell& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    };
    if (!std::is_sorted(cells.begin(), cells.end(), before)) {
        // The sort must be stable: cells at the same place keep their order of arrival, which is
        // what makes "the later one" below meaningful.
        std::stable_sort(cells.begin(), cells.end(), before);
    }
    // Of two cells at one place keep the later one.
    std::vector<ReadCell> unique;
    bool duplicates = false;
    for (size_t i = 1; i < cells.size() && !duplicates; ++i) {
        duplicates = cells[i - 1].row == cells[i].row && cells[i - 1].column == cells[i].column;
    }
    // The second list is built only when a duplicate was found, which spares large sheets a
    // needless move of all cells.
    if (duplicates) {
        for (ReadCell& cell : cells) {
            if (!unique.empty() && unique.back().row == cell.row && unique.back().column == cell.column) {
                unique.back() = std::move(cell);
            } else {
                unique.push_back(std::move(cell));
            }
        }
        cells = std::move(unique);
    }
    // Must follow the removal of duplicates: a later empty cell first replaces an earlier text and
    // then disappears. The other way round, the old text would show again.
    std::erase_if(cells, [](const ReadCell& cell) { return cell.text.isEmpty(); });
    cells.shrink_to_fit();
}

} // namespace reading

QString ReadSheet::text(int row, int column) const {
    // A binary search, so it finds cells reliably only in the order finishSheet leaves them in.
    const auto it = std::lower_bound(cells.begin(), cells.end(), std::pair(row, column),
                                     [](const ReadCell& cell, const std::pair<int, int>& place) {
                                         return std::pair(cell.row, cell.column) < place;
                                     });
    return it != cells.end() && it->row == row && it->column == column ? it->text : QString();
}

int ReadSheet::rowCount() const {
    // The last cell has the highest row thanks to the sort order. The widest row can be anywhere,
    // so columnCount has to look at every cell.
    return cells.empty() ? 0 : cells.back().row + 1;
}

int ReadSheet::columnCount() const {
    int last = -1;
    for (const ReadCell& cell : cells) {
        last = std::max(last, cell.column);
    }
    return last + 1;
}

const ReadSheet* ReadWorkbook::sheet(const QString& name) const {
    const auto it =
        std::find_if(sheets.begin(), sheets.end(), [&](const ReadSheet& s) { return s.name == name; });
    // Points into the sheets vector, so it is valid only as long as the workbook lives and its
    // sheets are not changed. The name must match in case too.
    return it != sheets.end() ? &*it : nullptr;
}

QString displayNumber(double value, const QString& formatCode, const QString& raw) {
    const reading::NumberStyle style = reading::numberStyle(formatCode);
    // Without a raw text, "@" falls through to formatNumber, which shows the number like General.
    if (style.kind == reading::NumberStyle::Kind::Text && !raw.isEmpty()) {
        return raw;
    }
    return reading::formatNumber(value, style);
}

std::optional<ReadWorkbook> readWorkbook(const QString& path, QString* error) {
    return readWorkbook(path, ReadLimits{}, error);
}

std::optional<ReadWorkbook> readWorkbook(const QString& path, const ReadLimits& limits, QString* error) {
    const QString shownPath = QDir::toNativeSeparators(path);
    const auto fail = [&](const QString& message) -> std::optional<ReadWorkbook> {
        if (error != nullptr) {
            *error = message;
        }
        return std::nullopt;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return fail(QCoreApplication::translate("WorkbookReader", "Die Datei %1 kann nicht geöffnet werden.")
                        .arg(shownPath));
    }
    const QByteArray head = file.read(8);
    // Only the signature is read here; the readers below get the path, not this open file.
    file.close();
    static const QByteArray zipLocal("PK\x03\x04", 4);
    static const QByteArray zipEmpty("PK\x05\x06", 4);
    static const QByteArray ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    try {
        // An archive without entries starts with its end record instead of a local header, hence
        // the second signature.
        if (head.startsWith(zipLocal) || head.startsWith(zipEmpty)) {
            reading::ZipParts zip(path, limits);
            return reading::isOpenDocument(zip) ? reading::readOds(zip) : reading::readXlsx(zip);
        }
        if (head == ole) {
            return reading::readXls(path);
        }
    } catch (const reading::ReadFailure& failure) {
        return fail(
            QCoreApplication::translate("WorkbookReader", "Die Excel-Datei %1 kann nicht gelesen werden: %2.")
                .arg(shownPath, failure.reason));
    }
    // Reached when no signature fits, which includes files shorter than the signatures.
    return fail(QCoreApplication::translate("WorkbookReader", "Die Datei %1 ist keine Excel-Arbeitsmappe.")
                    .arg(shownPath));
}

} // namespace aw::exchange
