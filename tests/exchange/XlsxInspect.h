#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace aw::test {

// What an .xlsx file says, read straight from its XML parts: for tests that must not trust the
// program that wrote the file.

struct XlsxCell {
    QString value;   // the text, or the number as written
    QString type;    // "" (number), "s" (shared), "inlineStr", "str", "b", ...
    QString formula; // the formula, if the cell has one
    int style = 0;   // index into XlsxBook::styles
};

struct XlsxColumn {
    int min = 0; // 1-based as in the file
    int max = 0;
    double width = 0;
    bool hidden = false;
    int style = 0;
};

struct XlsxRow {
    double height = 0;
    bool customHeight = false;
    bool hidden = false;
};

struct XlsxValidation {
    QMap<QString, QString> attributes; // type, sqref, errorStyle, allowBlank, showDropDown, ...
    QString formula1;
};

struct XlsxSheet {
    QString name;
    std::map<QString, XlsxCell> cells; // by reference ("B3")
    std::map<int, XlsxRow> rows;       // 1-based
    std::vector<XlsxColumn> columns;
    QMap<QString, QString> pane; // attributes of <pane>
    QStringList merges;          // "A1:C1"
    std::vector<XlsxValidation> validations;
    bool protectedSheet = false;
    QMap<QString, QString> protection; // attributes of <sheetProtection>
    QMap<QString, QString> pageSetup;
    QMap<QString, QString> printOptions;
    bool fitToPage = false; // <pageSetUpPr fitToPage="1">
    QString oddFooter;
    QMap<QString, QString> comments; // reference -> text
    QString commentShapes;           // the drawing that shows the comments (VML, as text)
};

struct XlsxStyle {
    QString numberFormat; // the format code ("General" for 0)
    bool bold = false;
    QString fillPattern;
    QString fillRgb; // "FFCCFFCC"
    QString borderLeft, borderRight, borderTop, borderBottom;
    QString horizontal, vertical;
    int rotation = 0;
    bool wrap = false;
    bool locked = true;
};

struct XlsxBook {
    bool ok = false;
    QString error;
    QStringList sheetNames;
    QMap<QString, QString> definedNames; // "name@localSheetId" -> text
    std::vector<XlsxSheet> sheets;
    std::vector<XlsxStyle> styles; // cellXfs

    const XlsxSheet* sheet(const QString& name) const;
    // The cell's style, or the default one when the cell is missing.
    XlsxStyle style(const XlsxSheet& sheet, const QString& reference) const;
};

XlsxBook inspectXlsx(const QString& path);

// Whether a boolean attribute is set ("1" or "true"; missing counts as false).
bool xmlFlag(const QMap<QString, QString>& attributes, const QString& name);

// "A1" for row 0, column 0.
QString cellReference(int row, int column);

} // namespace aw::test
