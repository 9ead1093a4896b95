#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace aw::exchange {

// A workbook as the exports build it, before it is written: sheets of cells with their formats,
// column settings, validations, a comment, protection and page setup. Rows and columns count from
// 0 (row 0 is the sheet's row 1, column 0 its column A).

// The spreadsheet palette colours the exports use.
enum class Fill : std::uint8_t {
    None = 0,
    Green = 35, // light green: cells to fill in
    Grey = 15,  // chapter and feature rows
};

enum class HAlign : std::uint8_t { General, Left, Center, Right };
enum class VAlign : std::uint8_t { Bottom, Top, Center };

// How a cell looks and whether it may be changed on a protected sheet.
struct CellFormat {
    bool bold = false;
    bool wrap = false;
    HAlign horizontal = HAlign::General;
    VAlign vertical = VAlign::Bottom;
    int rotation = 0;     // degrees, 90 = text upwards
    QString numberFormat; // "", "@", "0", "0.0", "0%", ...
    Fill fill = Fill::None;
    bool border = false; // thin lines on all four edges
    bool locked = true;  // the spreadsheet's default

    bool operator==(const CellFormat&) const = default;
};

struct Cell {
    int column = 0;
    // A cell holds a text or a number (or neither: only a format).
    QString text;
    std::optional<double> number;
    CellFormat format;
};

// Cells sorted by column, no column twice.
struct Row {
    int index = 0;
    std::vector<Cell> cells;
    std::optional<double> height; // points; none = automatic
    bool hidden = false;
};

struct Column {
    int first = 0;
    int last = 0;
    double width = 8.43; // characters, as the spreadsheet counts them
    bool hidden = false;
    std::optional<CellFormat> format; // default format of the column's empty cells
};

// A drop-down list of the cells firstRow..lastRow of one column, its entries read from a range
// of the sheet (for example "=$IV$10:$IV$11").
struct ListValidation {
    int firstRow = 0;
    int lastRow = 0;
    int column = 0;
    QString source;
};

struct Comment {
    int row = 0;
    int column = 0;
    QString text;
    bool visible = true;
};

struct Protection {
    QString password;
    bool selectLockedCells = false; // false: only unlocked cells can be selected
};

struct PageSetup {
    bool landscape = true;
    bool gridlines = true;
    // Rows and columns repeated on every printed page; -1 = none.
    int titleFirstRow = -1;
    int titleLastRow = -1;
    int titleFirstColumn = -1;
    int titleLastColumn = -1;
    // Printed as wide as this many pages (the height as it comes); 0: at the sheet's own scale.
    int fitToWidth = 0;
    // The columns printed, from A to this one (rows as far as the sheet goes); -1: all.
    int printLastColumn = -1;
    // The page footer in the spreadsheet's notation ("&L&A&RSeite &P von &N"); empty: none.
    QString footer{};
};

struct Merge {
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;
};

struct Sheet {
    QString name;
    // Sorted by index, no row twice.
    std::vector<Row> rows;
    std::vector<Column> columns;
    std::vector<ListValidation> validations;
    std::vector<Merge> merges;
    std::optional<Comment> comment;
    std::optional<Protection> protection;
    // The first row and column that do not scroll (0 = none).
    int freezeRow = 0;
    int freezeColumn = 0;
    PageSetup pageSetup;
};

struct Workbook {
    std::vector<Sheet> sheets;
};

// Writes the workbook as an .xlsx file. False with a German message in error when it cannot be
// written; a file that was begun is removed then, and an existing file at path stays as it was.
bool writeXlsx(const Workbook& workbook, const QString& path, QString* error);

} // namespace aw::exchange
