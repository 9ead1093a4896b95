#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace aw::workspace {

// Alignment codes of a grid cell. General aligns numbers right and other texts left, both
// vertically centred.
enum class CellAlignment : std::int8_t {
    LeftTop = 0,
    LeftCenter = 1,
    LeftBottom = 2,
    CenterTop = 3,
    CenterCenter = 4,
    CenterBottom = 5,
    RightTop = 6,
    RightCenter = 7,
    RightBottom = 8,
    General = 9,
};

// Colours are colour numbers with red in the low byte, green in the second and blue in the third;
// -1 (any negative number) means the grid's default colour.
inline constexpr qint64 DefaultColor = -1;

constexpr qint64 rgbColor(int red, int green, int blue) {
    return (red & 0xFF) | ((green & 0xFF) << 8) | (qint64(blue & 0xFF) << 16);
}

// An invalid QColor for the default colour.
QColor toQColor(qint64 colorNumber);
// The Qt alignment of a cell alignment; General (unresolved) gives left, vertically centred.
Qt::Alignment toQtAlignment(CellAlignment alignment);
qint64 colorNumber(const QColor& color);

// Cells that a grid reads from elsewhere instead of keeping them: a large block of numbers (the
// profile columns of the evaluation) then costs the grid no memory.
class CellSource {
public:
    struct Cell {
        // Without a text, a number is shown with its decimals (all when negative).
        QString text;
        std::optional<double> number;
        int decimals = -1;
        QString picture;
        qint64 back = DefaultColor;
        qint64 fore = DefaultColor;
        std::optional<CellAlignment> alignment;
    };
    // Rows firstRow..lastRow and columns firstCol..lastCol of the grid.
    struct Block {
        int firstRow = 0;
        int lastRow = -1;
        int firstCol = 0;
        int lastCol = -1;
    };

    virtual ~CellSource() = default;
    // Fills what the cell (row, col) of the block holds; out starts empty.
    virtual void cell(int row, int col, Cell& out) const = 0;
};

// The grid that the workspace window shows: the entry grid, the checklist table and the
// evaluation grid are built here cell by cell, the view shows it and printing and the
// spreadsheet export read it. A new grid has no rows and no columns. Sizes are in twips; a row or
// column of size 0 is hidden. The first fixedRows() rows and fixedCols() columns are header cells.
//
// Every change notifies at once, unless it happens between beginUpdate() and endUpdate(): a
// batch announces aboutToReset() when it starts and reset() when it ends, and nothing between.
// Invalid row or column indexes throw aw::Error 30009 / 30010.
class GridModel final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridModel)

public:
    static constexpr int StandardRowHeight = 240;
    static constexpr int StandardColWidth = 960;

    explicit GridModel(QObject* parent = nullptr);
    ~GridModel() override;

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    // Growing keeps every cell; shrinking drops the cells beyond. Fixed counts shrink along.
    void setRows(int count);
    void setCols(int count);
    // Appends a row filled from column 0 with the given texts; returns its index.
    int addRow(const QStringList& texts = {});
    // Empties every cell (text, number, picture, colours, alignment, bold); sizes, row and column
    // data, column alignments and merge settings stay.
    void clear();

    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    void setFixedRows(int count);
    void setFixedCols(int count);
    bool isFixed(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }

    // Lets the cells of the block be read from the source, whatever they held before, until clear();
    // a cell of the block that is written afterwards becomes a cell of the grid.
    void setCellSource(std::shared_ptr<const CellSource> source, const CellSource::Block& block);
    const CellSource* cellSource() const { return m_source.get(); }
    // Announces that the source shows its cells differently now.
    void cellSourceChanged();

    QString text(int row, int col) const;
    // Appends text(row, col) in UTF-8; a number is written without a string of its own.
    void appendText(int row, int col, std::string& out) const;
    void setText(int row, int col, const QString& text);
    // Writes the value as text with a decimal comma (all digits when decimals < 0) and keeps the
    // value beside it until the text is replaced.
    void setNumber(int row, int col, double value, int decimals = -1);
    // The unrounded value given to setNumber; none for a text written otherwise. What the cell
    // shows (and what a reader of the grid compares) is its text.
    std::optional<double> number(int row, int col) const;

    // A picture is named by its key (for example "imgPictures/Checked"); empty = none.
    QString picture(int row, int col) const;
    void setPicture(int row, int col, const QString& key);

    qint64 backColor(int row, int col) const;
    qint64 foreColor(int row, int col) const;
    void setBackColor(int row, int col, qint64 color);
    void setForeColor(int row, int col, qint64 color);
    // Colours the cells firstCol..lastCol of one row.
    void setCellColors(int row, int firstCol, int lastCol, qint64 back, qint64 fore);

    bool bold(int row, int col) const;
    void setBold(int row, int col, bool bold);

    // The cell's own alignment, if it has one.
    std::optional<CellAlignment> cellAlignment(int row, int col) const;
    void setAlignment(int row, int col, CellAlignment alignment);
    // Alignment used for cells of the column without their own; General unless set.
    CellAlignment colAlignment(int col) const;
    void setColAlignment(int col, CellAlignment alignment);
    // How the cell is shown: its own alignment, else the column's; General resolved by content.
    CellAlignment alignment(int row, int col) const;

    int defaultRowHeight() const { return m_defaultRowHeight; }
    void setDefaultRowHeight(int twips);
    int rowHeight(int row) const;
    // A negative height returns the row to the default height.
    void setRowHeight(int row, int twips);
    bool isRowHidden(int row) const { return rowHeight(row) == 0; }
    // Row and column data belong to the program (the evaluation keeps the profile type of a
    // column there); they are not shown and change without notification.
    qint64 rowData(int row) const;
    void setRowData(int row, qint64 data);

    int defaultColWidth() const { return m_defaultColWidth; }
    void setDefaultColWidth(int twips);
    int colWidth(int col) const;
    // A negative width returns the column to the default width.
    void setColWidth(int col, int twips);
    bool isColHidden(int col) const { return colWidth(col) == 0; }
    qint64 colData(int col) const;
    void setColData(int col, qint64 data);

    // Merging: in a row marked with setMergeRow, while merging is on, adjacent cells with the same
    // non-empty text are shown as one cell. A run never crosses the edge of the fixed columns, nor
    // reaches into a column that opens a run of its own (two neighbouring groups of one text).
    bool mergeCells() const { return m_mergeCells; }
    void setMergeCells(bool on);
    bool mergeRow(int row) const;
    void setMergeRow(int row, bool on);
    bool opensMerge(int col) const;
    void setOpensMerge(int col, bool on);
    // Columns that form one cell starting at col: 1 for an unmerged cell, 0 for a cell that a
    // merged cell to its left covers. The view and the printer share this rule.
    int mergedSpan(int row, int col) const;

    // Batches may nest; the outermost endUpdate() announces the reset.
    void beginUpdate();
    void endUpdate();
    bool isUpdating() const { return m_updateDepth > 0; }

    // Keeps a batch open for its lifetime.
    class Batch final {
    public:
        explicit Batch(GridModel& grid) : m_grid(grid) { m_grid.beginUpdate(); }
        ~Batch() { m_grid.endUpdate(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        GridModel& m_grid;
    };

Q_SIGNALS:
    void cellsChanged(int firstRow, int firstCol, int lastRow, int lastCol);
    // Anything may change between these two, sizes included.
    void aboutToReset();
    void reset();
    void rowsAboutToBeInserted(int first, int last);
    void rowsInserted(int first, int last);
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved(int first, int last);
    void colsAboutToBeInserted(int first, int last);
    void colsInserted(int first, int last);
    void colsAboutToBeRemoved(int first, int last);
    void colsRemoved(int first, int last);
    // Row heights, column widths, hidden rows or columns or merged cells changed.
    void geometryChanged();

private:
    static constexpr std::int8_t NoAlignment = -1;
    static constexpr std::uint32_t NoColor = 0xFFFFFFFFu;
    static constexpr std::uint8_t HasNumber = 1;
    // A number whose text has not been made yet: most numbers of a large evaluation are never
    // shown (hidden columns, rows off screen), so they are formatted when first read.
    static constexpr std::uint8_t TextPending = 2;
    static constexpr std::uint8_t Bold = 2;

    struct Cell {
        QString text;
        double number = 0;
        std::uint32_t back = NoColor;
        std::uint32_t fore = NoColor;
        std::uint16_t picture = 0; // index into m_pictureKeys
        std::int8_t alignment = NoAlignment;
        std::uint8_t flags = 0;
        std::int8_t decimals = -1;
    };
    const QString& cellText(const Cell& c) const;
    struct RowInfo {
        qint64 data = 0;
        int height = -1; // -1: default height
        bool merge = false;
        // Cells of the row may be kept in m_outer (false: surely none).
        bool outer = false;
    };
    struct ColInfo {
        qint64 data = 0;
        int width = -1; // -1: default width
        CellAlignment alignment = CellAlignment::General;
        bool opensMerge = false;
    };

    void resizeRows(int count);
    void checkRow(int row) const;
    void checkCol(int col) const;
    Cell& cell(int row, int col);
    const Cell& cell(int row, int col) const;
    // The source's cell where the source answers for (row, col), else null; valid until the next
    // call.
    const CellSource::Cell* sourced(int row, int col) const;
    static std::uint64_t outerKey(int row, int col) {
        return (std::uint64_t(row) << 32) | std::uint32_t(col);
    }
    // Keeps the columns before stride in the row-major storage and the others in m_outer.
    void restride(int stride);
    void setOuterCols(int count);
    void setDenseCols(int count);
    void notifyCells(int firstRow, int firstCol, int lastRow, int lastCol);
    void notifyGeometry();
    std::uint16_t pictureIndex(const QString& key);

    std::vector<Cell> m_cells; // row-major, m_rows × m_stride
    // The cells of columns from m_stride on that hold something (a source's block is not stored).
    std::unordered_map<std::uint64_t, Cell> m_outer;
    std::shared_ptr<const CellSource> m_source;
    CellSource::Block m_block;
    mutable CellSource::Cell m_sourced;
    int m_stride = 0;
    std::vector<RowInfo> m_rowInfo;
    std::vector<ColInfo> m_colInfo;
    std::vector<QString> m_pictureKeys{QString()};
    QHash<QString, std::uint16_t> m_pictureIndex;
    int m_rows = 0;
    int m_cols = 0;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    int m_defaultRowHeight = StandardRowHeight;
    int m_defaultColWidth = StandardColWidth;
    int m_updateDepth = 0;
    bool m_mergeCells = false;
};

} // namespace aw::workspace
