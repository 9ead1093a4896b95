/*
 * Holds the cells, sizes and merge settings of a grid and announces changes by signals. Columns
 * before m_stride lie in one row-major vector, later ones in a map with entries just for some
 * cells, and a CellSource can answer for a block of those later columns. Reading a text, number,
 * picture, colour or alignment asks sourced() first and then the const cell(); setters go through
 * the non-const cell(), which gives the grid a cell of its own. While a batch is open,
 * m_updateDepth is above 0 and the change signals are held back.
 */
#include "workspace/GridModel.h"

#include "base/Error.h"
#include "core/Numbers.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace aw::workspace {

namespace {

inline constexpr long InvalidRow = 30009;
inline constexpr long InvalidCol = 30010;

// Packs a colour number into 32 bits. The largest value, 0xFFFFFFFF, marks the default colour, so
// negative numbers and those too large to fit all become that mark.
std::uint32_t storedColor(qint64 color) {
    if (color < 0 || color >= qint64(0xFFFFFFFFu)) {
        return 0xFFFFFFFFu;
    }
    return static_cast<std::uint32_t>(color);
}

qint64 shownColor(std::uint32_t stored) {
    return stored == 0xFFFFFFFFu ? DefaultColor : qint64(stored);
}

} // namespace

Qt::Alignment toQtAlignment(CellAlignment alignment) {
    switch (alignment) {
    case CellAlignment::LeftTop:
        return Qt::AlignLeft | Qt::AlignTop;
    case CellAlignment::LeftCenter:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case CellAlignment::LeftBottom:
        return Qt::AlignLeft | Qt::AlignBottom;
    case CellAlignment::CenterTop:
        return Qt::AlignHCenter | Qt::AlignTop;
    case CellAlignment::CenterCenter:
        return Qt::AlignCenter;
    case CellAlignment::CenterBottom:
        return Qt::AlignHCenter | Qt::AlignBottom;
    case CellAlignment::RightTop:
        return Qt::AlignRight | Qt::AlignTop;
    case CellAlignment::RightCenter:
        return Qt::AlignRight | Qt::AlignVCenter;
    case CellAlignment::RightBottom:
        return Qt::AlignRight | Qt::AlignBottom;
    case CellAlignment::General:
        break;
    }
    // General arrives here as well; GridModel::alignment() has to be asked first if the content is
    // to decide.
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QColor toQColor(qint64 colorNumber) {
    if (colorNumber < 0) {
        return {};
    }
    // Red sits in the low byte: 0xC08040 gives red 0x40, green 0x80 and blue 0xC0. Bits above the
    // third byte are ignored.
    return QColor(int(colorNumber & 0xFF), int((colorNumber >> 8) & 0xFF), int((colorNumber >> 16) & 0xFF));
}

qint64 colorNumber(const QColor& color) {
    if (!color.isValid()) {
        return DefaultColor;
    }
    // A colour given in another model, such as HSV, is converted first. The alpha part has no
    // place in the number and is lost.
    const QColor rgb = color.toRgb();
    return rgbColor(rgb.red(), rgb.green(), rgb.blue());
}

GridModel::GridModel(QObject* parent) : QObject(parent) {}

GridModel::~GridModel() = default;

void GridModel::checkRow(int row) const {
    if (row < 0 || row >= m_rows) {
        throw Error(InvalidRow, tr("Ungültiger Zeilenwert"));
    }
}

void GridModel::checkCol(int col) const {
    if (col < 0 || col >= m_cols) {
        throw Error(InvalidCol, tr("Ungültiger Spaltenwert"));
    }
}

// The cell for writing. Beyond m_stride it is created on demand, and a cell the source has
// answered for so far is first copied into the grid, so that writing one property keeps the others
// the source supplied. The reference holds only until the storage is next rebuilt or the entry
// erased.
GridModel::Cell& GridModel::cell(int row, int col) {
    checkRow(row);
    checkCol(col);
    if (col < m_stride) {
        return m_cells[std::size_t(row) * std::size_t(m_stride) + std::size_t(col)];
    }
    if (const auto it = m_outer.find(outerKey(row, col)); it != m_outer.end()) {
        return it->second;
    }
    // Has to be asked before the map entry exists: once m_outer holds the cell, sourced() answers
    // null for it.
    const bool fromSource = sourced(row, col) != nullptr;
    Cell& c = m_outer[outerKey(row, col)];
    // sourced() looks into m_outer only for rows with this flag; without it the source would go on
    // hiding the new cell.
    m_rowInfo[std::size_t(row)].outer = true;
    if (fromSource) {
        const CellSource::Cell& s = m_sourced;
        c.text = s.text;
        if (s.number) {
            c.number = *s.number;
            c.decimals = static_cast<std::int8_t>(s.decimals);
            c.flags |= s.text.isEmpty() ? HasNumber | TextPending : HasNumber;
        }
        c.picture = pictureIndex(s.picture);
        c.back = storedColor(s.back);
        c.fore = storedColor(s.fore);
        if (s.alignment) {
            c.alignment = static_cast<std::int8_t>(*s.alignment);
        }
    }
    return c;
}

// The cell for reading, which never creates an entry: a cell beyond m_stride that is not stored
// reads as one shared empty cell. It knows nothing of the source, so callers that must respect it
// ask sourced() first.
const GridModel::Cell& GridModel::cell(int row, int col) const {
    static const Cell empty;
    checkRow(row);
    checkCol(col);
    if (col < m_stride) {
        return m_cells[std::size_t(row) * std::size_t(m_stride) + std::size_t(col)];
    }
    const auto it = m_outer.find(outerKey(row, col));
    return it == m_outer.end() ? empty : it->second;
}

// Decides whether the source answers for a cell: it must lie in the block, inside the present grid
// size, at or beyond m_stride, and have no entry in m_outer. The row flag is tested before the
// map, which spares rows without stored outer cells a hash lookup for every read.
const CellSource::Cell* GridModel::sourced(int row, int col) const {
    if (!m_source || row < m_block.firstRow || row > m_block.lastRow || row >= m_rows ||
        col < m_block.firstCol || col > m_block.lastCol || col >= m_cols || col < m_stride ||
        (m_rowInfo[std::size_t(row)].outer && m_outer.count(outerKey(row, col)) != 0)) {
        return nullptr;
    }
    // One buffer serves all calls, so it is emptied first; otherwise values of the cell read
    // before would show through wherever the source leaves a field alone.
    m_sourced = CellSource::Cell{};
    m_source->cell(row, col, m_sourced);
    return &m_sourced;
}

// Moves the border between vector and map. With the stride going from 5 to 2, columns 2 to 4 move
// to m_outer; going back to 5, they return from there. It uses m_rows and m_cols as they stand, so
// m_cells must already fit m_rows × m_stride.
void GridModel::restride(int stride) {
    if (stride == m_stride) {
        return;
    }
    // Cells that pass this test get no map entry and are dropped. A new field of Cell that carries
    // content has to be tested here too, or it would be lost when the stride shrinks.
    const auto isEmpty = [](const Cell& c) {
        return c.text.isEmpty() && c.flags == 0 && c.back == NoColor && c.fore == NoColor && c.picture == 0 &&
               c.alignment == NoAlignment;
    };
    std::vector<Cell> cells(std::size_t(m_rows) * std::size_t(stride));
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < std::max(stride, m_stride) && c < m_cols; ++c) {
            Cell* from = nullptr;
            if (c < m_stride) {
                from = &m_cells[std::size_t(r) * std::size_t(m_stride) + std::size_t(c)];
            } else if (const auto it = m_outer.find(outerKey(r, c)); it != m_outer.end()) {
                from = &it->second;
            }
            if (!from) {
                continue;
            }
            if (c < stride) {
                cells[std::size_t(r) * std::size_t(stride) + std::size_t(c)] = std::move(*from);
                // The entry goes only after its content has been moved out, since from points into
                // it.
                if (c >= m_stride) {
                    m_outer.erase(outerKey(r, c));
                }
            } else if (!isEmpty(*from)) {
                m_outer[outerKey(r, c)] = std::move(*from);
                m_rowInfo[std::size_t(r)].outer = true;
            }
        }
    }
    m_cells = std::move(cells);
    m_stride = stride;
}

void GridModel::setCellSource(std::shared_ptr<const CellSource> source, const CellSource::Block& block) {
    if (!source) {
        m_source.reset();
        // With no source left there is no reason for a split, so all columns return to the
        // row-major vector.
        restride(m_cols);
        return;
    }
    // The block's cells are the source's now.
    for (auto it = m_outer.begin(); it != m_outer.end();) {
        // Takes outerKey() apart again: the row is in the upper 32 bits, the column in the lower
        // 32.
        const int row = int(it->first >> 32);
        const int col = int(it->first & 0xFFFFFFFFu);
        const bool inBlock =
            row >= block.firstRow && row <= block.lastRow && col >= block.firstCol && col <= block.lastCol;
        it = inBlock ? m_outer.erase(it) : std::next(it);
    }
    // The vector has to end at or before the block, because sourced() never answers for a column
    // below m_stride. The minimum keeps a stride that is already narrower.
    restride(std::min(m_stride, std::max(0, block.firstCol)));
    m_source = std::move(source);
    m_block = block;
    cellSourceChanged();
}

void GridModel::cellSourceChanged() {
    // The block may reach past the grid, so it is cut to the present size; if nothing remains,
    // notifyCells() stays silent.
    notifyCells(std::max(0, m_block.firstRow), std::max(0, m_block.firstCol),
                std::min(m_block.lastRow, m_rows - 1), std::min(m_block.lastCol, m_cols - 1));
}

// An empty range is dropped here, which lets callers pass m_rows - 1 or m_cols - 1 without
// checking for an empty grid.
void GridModel::notifyCells(int firstRow, int firstCol, int lastRow, int lastCol) {
    if (m_updateDepth == 0 && firstRow <= lastRow && firstCol <= lastCol) {
        Q_EMIT cellsChanged(firstRow, firstCol, lastRow, lastCol);
    }
}

void GridModel::notifyGeometry() {
    if (m_updateDepth == 0) {
        Q_EMIT geometryChanged();
    }
}

// Changes the row count without any signal; setRows() and addRow() put their signals around it. In
// row-major order the remaining rows keep their places, so resizing the vector is enough, while
// m_outer has to be searched for entries of dropped rows.
void GridModel::resizeRows(int count) {
    m_cells.resize(std::size_t(count) * std::size_t(m_stride));
    if (count < m_rows) {
        for (auto it = m_outer.begin(); it != m_outer.end();) {
            it = int(it->first >> 32) >= count ? m_outer.erase(it) : std::next(it);
        }
    }
    m_rowInfo.resize(std::size_t(count));
    m_rows = count;
    m_fixedRows = std::min(m_fixedRows, count);
    // Without a source the grid goes back to keeping every cell.
    if (!m_source && m_stride != m_cols) {
        restride(m_cols);
    }
}

void GridModel::setRows(int count) {
    if (count < 0) {
        throw Error(InvalidRow, tr("Ungültiger Zeilenwert"));
    }
    if (count == m_rows) {
        return;
    }
    // Taken once, so that the signals before and after the change come as a pair even if a slot
    // opens or closes a batch in between.
    const bool notify = m_updateDepth == 0;
    const int old = m_rows;
    if (notify) {
        if (count > old) {
            Q_EMIT rowsAboutToBeInserted(old, count - 1);
        } else {
            Q_EMIT rowsAboutToBeRemoved(count, old - 1);
        }
    }
    resizeRows(count);
    if (notify) {
        if (count > old) {
            Q_EMIT rowsInserted(old, count - 1);
        } else {
            Q_EMIT rowsRemoved(count, old - 1);
        }
    }
}

void GridModel::setCols(int count) {
    if (count < 0) {
        throw Error(InvalidCol, tr("Ungültiger Spaltenwert"));
    }
    if (count == m_cols) {
        return;
    }
    const bool notify = m_updateDepth == 0;
    const int old = m_cols;
    if (notify) {
        if (count > old) {
            Q_EMIT colsAboutToBeInserted(old, count - 1);
        } else {
            Q_EMIT colsAboutToBeRemoved(count, old - 1);
        }
    }
    // With a source the columns from its block on stay unstored.
    if (m_source || m_stride != m_cols) {
        setOuterCols(count);
    } else {
        setDenseCols(count);
    }
    m_colInfo.resize(std::size_t(count));
    m_cols = count;
    m_fixedCols = std::min(m_fixedCols, count);
    // Runs after m_cols has its new value, as restride() stops at m_cols. It applies when the grid
    // was still split after clear() or when setOuterCols() has just let the source go.
    if (!m_source && m_stride != m_cols) {
        restride(m_cols);
    }
    if (notify) {
        if (count > old) {
            Q_EMIT colsInserted(old, count - 1);
        } else {
            Q_EMIT colsRemoved(count, old - 1);
        }
    }
}

void GridModel::setOuterCols(int count) {
    for (auto it = m_outer.begin(); it != m_outer.end();) {
        it = int(it->first & 0xFFFFFFFFu) >= count ? m_outer.erase(it) : std::next(it);
    }
    // A block that starts at or behind the new width has no column left in the grid, so the source
    // is released.
    if (m_source && m_block.firstCol >= count) {
        m_source.reset();
    }
    if (count < m_stride) {
        restride(count);
    }
}

void GridModel::setDenseCols(int count) {
    const int old = m_cols;
    // The cells move within the same storage, which keeps its capacity: an evaluation that
    // narrows the grid and widens it again does not allocate its cells anew.
    const std::size_t oldCols = std::size_t(old);
    const std::size_t newCols = std::size_t(count);
    if (count < old) {
        // Narrowing goes from the first row to the last: from 4 to 2 columns, the cell at index 4
        // (row 1, column 0) moves to index 2. Targets lie at or before their origin, so no cell is
        // overwritten before it has been moved.
        for (std::size_t r = 0; r < std::size_t(m_rows); ++r) {
            for (std::size_t c = 0; c < newCols; ++c) {
                m_cells[r * newCols + c] = std::move(m_cells[r * oldCols + c]);
            }
        }
        m_cells.resize(std::size_t(m_rows) * newCols);
    } else {
        // Growing: the cells move back to their wider rows, last row first. The added storage is
        // empty already; only new columns that fall into the old storage need emptying.
        const std::size_t oldSize = m_cells.size();
        m_cells.resize(std::size_t(m_rows) * newCols);
        for (std::size_t r = std::size_t(m_rows); r-- > 0;) {
            const std::size_t row = r * newCols;
            // Also backwards within the row. With 2 rows growing from 2 to 3 columns, row 1 moves
            // index 3 to 4 and then 2 to 3; the other way round, the cell at 3 would be
            // overwritten before it moved.
            for (std::size_t c = oldCols; c-- > 0;) {
                if (row + c != r * oldCols + c) {
                    m_cells[row + c] = std::move(m_cells[r * oldCols + c]);
                }
            }
            // A moved cell still has its old colours, flags and picture index, so it has to be
            // reset. In the example above, index 2 becomes the new column of row 0 and is emptied;
            // index 5 lies beyond the old size of 4 and is fresh.
            for (std::size_t c = oldCols; c < newCols && row + c < oldSize; ++c) {
                m_cells[row + c] = Cell{};
            }
        }
    }
    m_stride = count;
}

int GridModel::addRow(const QStringList& texts) {
    const int row = m_rows;
    const bool notify = m_updateDepth == 0;
    if (notify) {
        Q_EMIT rowsAboutToBeInserted(row, row);
    }
    resizeRows(row + 1);
    // Texts beyond the last column are ignored. The row is filled before rowsInserted(), so that
    // listeners find its texts in place.
    const int filled = std::min(int(texts.size()), m_cols);
    for (int col = 0; col < filled; ++col) {
        cell(row, col).text = texts[col];
    }
    if (notify) {
        Q_EMIT rowsInserted(row, row);
    }
    return row;
}

void GridModel::clear() {
    for (Cell& c : m_cells) {
        c = Cell{};
    }
    // The cells beyond stay unstored until the size changes.
    m_outer.clear();
    for (RowInfo& info : m_rowInfo) {
        info.outer = false;
    }
    m_source.reset();
    notifyCells(0, 0, m_rows - 1, m_cols - 1);
    // Merged runs depend on the texts, which are gone now.
    if (m_mergeCells) {
        notifyGeometry();
    }
}

void GridModel::setFixedRows(int count) {
    if (count < 0 || count > m_rows) {
        throw Error(InvalidRow, tr("Ungültiger Zeilenwert"));
    }
    const int old = std::exchange(m_fixedRows, count);
    // Covers the rows that were or now are header cells: from 1 to 3 fixed rows, rows 0 to 2 are
    // announced.
    notifyCells(0, 0, std::max(old, count) - 1, m_cols - 1);
}

void GridModel::setFixedCols(int count) {
    if (count < 0 || count > m_cols) {
        throw Error(InvalidCol, tr("Ungültiger Spaltenwert"));
    }
    const int old = std::exchange(m_fixedCols, count);
    notifyCells(0, 0, m_rows - 1, std::max(old, count) - 1);
    // The edge of the fixed columns bounds merged runs, so moving it can change their spans.
    if (m_mergeCells && old != count) {
        notifyGeometry();
    }
}

QString GridModel::text(int row, int col) const {
    // An index outside the grid normally gets null here and then reaches cell(), which throws.
    if (const CellSource::Cell* s = sourced(row, col)) {
        return s->text.isEmpty() && s->number ? core::numberText(*s->number, s->decimals) : s->text;
    }
    return cellText(cell(row, col));
}

void GridModel::appendText(int row, int col, std::string& out) const {
    const auto append = [&out](const QString& text) {
        if (!text.isEmpty()) {
            const QByteArray bytes = text.toUtf8();
            out.append(bytes.constData(), static_cast<size_t>(bytes.size()));
        }
    };
    if (const CellSource::Cell* s = sourced(row, col)) {
        if (s->text.isEmpty() && s->number) {
            core::appendNumberText(out, *s->number, s->decimals);
        } else {
            append(s->text);
        }
        return;
    }
    const Cell& c = cell(row, col);
    if (c.flags & TextPending) {
        core::appendNumberText(out, c.number, c.decimals);
    } else {
        append(c.text);
    }
}

// Makes the text of a number when it is first read and keeps it in the cell. Reading through a
// const grid can therefore write, so two threads must not read the same grid at once without a
// lock.
const QString& GridModel::cellText(const Cell& c) const {
    if (c.flags & TextPending) {
        Cell& pending = const_cast<Cell&>(c);
        pending.text = core::numberText(c.number, c.decimals);
        pending.flags &= std::uint8_t(~TextPending);
    }
    return c.text;
}

void GridModel::setText(int row, int col, const QString& text) {
    Cell& c = cell(row, col);
    c.text = text;
    c.flags &= std::uint8_t(~(HasNumber | TextPending));
    notifyCells(row, col, row, col);
    // Whether neighbours merge depends on their texts, so a new text in a merging row can change
    // spans as well as the cell itself.
    if (m_mergeCells && m_rowInfo[std::size_t(row)].merge) {
        notifyGeometry();
    }
}

void GridModel::setNumber(int row, int col, double value, int decimals) {
    Cell& c = cell(row, col);
    c.text.clear();
    c.number = value;
    c.decimals = static_cast<std::int8_t>(decimals);
    c.flags |= HasNumber | TextPending;
    notifyCells(row, col, row, col);
    if (m_mergeCells && m_rowInfo[std::size_t(row)].merge) {
        notifyGeometry();
    }
}

std::optional<double> GridModel::number(int row, int col) const {
    // Here the source's number is returned unrounded; the decimals matter only when text() formats
    // it.
    if (const CellSource::Cell* s = sourced(row, col)) {
        return s->number;
    }
    const Cell& c = cell(row, col);
    if (c.flags & HasNumber) {
        return c.number;
    }
    return std::nullopt;
}

QString GridModel::picture(int row, int col) const {
    if (const CellSource::Cell* s = sourced(row, col)) {
        return s->picture;
    }
    return m_pictureKeys[cell(row, col).picture];
}

// Gives each distinct key a small index, so that a cell holds 16 bits and not a string. Index 0 is
// the empty key, present from the start. Keys are never removed, not even by clear(), so indexes
// stay valid for the life of the grid.
std::uint16_t GridModel::pictureIndex(const QString& key) {
    if (key.isEmpty()) {
        return 0;
    }
    if (auto it = m_pictureIndex.constFind(key); it != m_pictureIndex.constEnd()) {
        return it.value();
    }
    // At a size of 65536 the indexes 0 to 65535 are used up; one more would wrap round to 0 and
    // mean no picture.
    if (m_pictureKeys.size() > std::numeric_limits<std::uint16_t>::max()) {
        throw Error(7, tr("Zu viele verschiedene Bilder im Raster"));
    }
    const auto index = static_cast<std::uint16_t>(m_pictureKeys.size());
    m_pictureKeys.push_back(key);
    m_pictureIndex.insert(key, index);
    return index;
}

void GridModel::setPicture(int row, int col, const QString& key) {
    Cell& c = cell(row, col);
    c.picture = pictureIndex(key);
    notifyCells(row, col, row, col);
}

qint64 GridModel::backColor(int row, int col) const {
    if (const CellSource::Cell* s = sourced(row, col)) {
        return s->back < 0 ? DefaultColor : s->back;
    }
    return shownColor(cell(row, col).back);
}

qint64 GridModel::foreColor(int row, int col) const {
    if (const CellSource::Cell* s = sourced(row, col)) {
        return s->fore < 0 ? DefaultColor : s->fore;
    }
    return shownColor(cell(row, col).fore);
}

void GridModel::setBackColor(int row, int col, qint64 color) {
    cell(row, col).back = storedColor(color);
    notifyCells(row, col, row, col);
}

void GridModel::setForeColor(int row, int col, qint64 color) {
    cell(row, col).fore = storedColor(color);
    notifyCells(row, col, row, col);
}

void GridModel::setCellColors(int row, int firstCol, int lastCol, qint64 back, qint64 fore) {
    checkRow(row);
    if (firstCol > lastCol) {
        return;
    }
    // Both ends are checked before the first cell is written, so a bad range changes nothing. The
    // whole range is then announced by one signal.
    checkCol(firstCol);
    checkCol(lastCol);
    const std::uint32_t b = storedColor(back);
    const std::uint32_t f = storedColor(fore);
    for (int col = firstCol; col <= lastCol; ++col) {
        Cell& c = cell(row, col);
        c.back = b;
        c.fore = f;
    }
    notifyCells(row, firstCol, row, lastCol);
}

bool GridModel::bold(int row, int col) const {
    return (cell(row, col).flags & Bold) != 0;
}

void GridModel::setBold(int row, int col, bool bold) {
    Cell& c = cell(row, col);
    if (bold) {
        c.flags |= Bold;
    } else {
        c.flags &= std::uint8_t(~Bold);
    }
    notifyCells(row, col, row, col);
}

std::optional<CellAlignment> GridModel::cellAlignment(int row, int col) const {
    if (const CellSource::Cell* s = sourced(row, col)) {
        return s->alignment;
    }
    const Cell& c = cell(row, col);
    if (c.alignment == NoAlignment) {
        return std::nullopt;
    }
    return static_cast<CellAlignment>(c.alignment);
}

void GridModel::setAlignment(int row, int col, CellAlignment alignment) {
    cell(row, col).alignment = static_cast<std::int8_t>(alignment);
    notifyCells(row, col, row, col);
}

CellAlignment GridModel::colAlignment(int col) const {
    checkCol(col);
    return m_colInfo[std::size_t(col)].alignment;
}

void GridModel::setColAlignment(int col, CellAlignment alignment) {
    checkCol(col);
    m_colInfo[std::size_t(col)].alignment = alignment;
    notifyCells(0, col, m_rows - 1, col);
}

// The cell's own alignment goes before the column's, even if it is General: such a cell is
// resolved by its content and not by the column.
CellAlignment GridModel::alignment(int row, int col) const {
    if (const CellSource::Cell* s = sourced(row, col)) {
        const CellAlignment a = s->alignment ? *s->alignment : m_colInfo[std::size_t(col)].alignment;
        if (a != CellAlignment::General) {
            return a;
        }
        bool numeric = s->number.has_value();
        if (!numeric) {
            core::toNumber(s->text, &numeric);
        }
        return numeric ? CellAlignment::RightCenter : CellAlignment::LeftCenter;
    }
    const Cell& c = cell(row, col);
    const CellAlignment a = c.alignment == NoAlignment ? m_colInfo[std::size_t(col)].alignment
                                                       : static_cast<CellAlignment>(c.alignment);
    if (a != CellAlignment::General) {
        return a;
    }
    // A number set by setNumber() may not have its text yet, so the flag is asked first; a plain
    // text such as "12" is tested by parsing.
    bool numeric = (c.flags & HasNumber) != 0;
    if (!numeric) {
        core::toNumber(c.text, &numeric);
    }
    return numeric ? CellAlignment::RightCenter : CellAlignment::LeftCenter;
}

void GridModel::setDefaultRowHeight(int twips) {
    // A default of 0 hides all rows without a height of their own.
    m_defaultRowHeight = std::max(0, twips);
    notifyGeometry();
}

int GridModel::rowHeight(int row) const {
    checkRow(row);
    const int h = m_rowInfo[std::size_t(row)].height;
    // Only a negative height stands for the default; 0 is a height of its own and hides the row.
    return h < 0 ? m_defaultRowHeight : h;
}

void GridModel::setRowHeight(int row, int twips) {
    checkRow(row);
    // Any negative value is stored as -1, which makes the row follow later changes of the default
    // height.
    m_rowInfo[std::size_t(row)].height = std::max(-1, twips);
    notifyGeometry();
}

qint64 GridModel::rowData(int row) const {
    checkRow(row);
    return m_rowInfo[std::size_t(row)].data;
}

void GridModel::setRowData(int row, qint64 data) {
    checkRow(row);
    m_rowInfo[std::size_t(row)].data = data;
}

void GridModel::setDefaultColWidth(int twips) {
    m_defaultColWidth = std::max(0, twips);
    notifyGeometry();
}

int GridModel::colWidth(int col) const {
    checkCol(col);
    const int w = m_colInfo[std::size_t(col)].width;
    return w < 0 ? m_defaultColWidth : w;
}

void GridModel::setColWidth(int col, int twips) {
    checkCol(col);
    m_colInfo[std::size_t(col)].width = std::max(-1, twips);
    notifyGeometry();
}

qint64 GridModel::colData(int col) const {
    checkCol(col);
    return m_colInfo[std::size_t(col)].data;
}

void GridModel::setColData(int col, qint64 data) {
    checkCol(col);
    m_colInfo[std::size_t(col)].data = data;
}

void GridModel::setMergeCells(bool on) {
    if (std::exchange(m_mergeCells, on) != on) {
        notifyGeometry();
    }
}

bool GridModel::mergeRow(int row) const {
    checkRow(row);
    return m_rowInfo[std::size_t(row)].merge;
}

void GridModel::setMergeRow(int row, bool on) {
    checkRow(row);
    // With merging off the mark has no visible effect, so it is stored without a signal;
    // setMergeCells() announces the geometry when merging is switched on.
    if (std::exchange(m_rowInfo[std::size_t(row)].merge, on) != on && m_mergeCells) {
        notifyGeometry();
    }
}

// With one fixed column and the texts A, A, A, B in a merging row, the spans are 1, 2, 0, 1:
// column 0 stays apart as a fixed column. If column 2 opens a run of its own, they are 1, 1, 1, 1.
int GridModel::mergedSpan(int row, int col) const {
    // Read first because text() throws for an invalid index, while m_rowInfo is accessed below
    // without a check.
    const QString t = text(row, col);
    if (!m_mergeCells || !m_rowInfo[std::size_t(row)].merge || t.isEmpty()) {
        return 1;
    }
    const bool fixed = col < m_fixedCols;
    const int first = fixed ? 0 : m_fixedCols;
    const int end = fixed ? m_fixedCols : m_cols;
    // An equal text to the left within the same section means that this cell is covered, unless
    // its column starts a run itself.
    if (col > first && text(row, col - 1) == t && !opensMerge(col)) {
        return 0;
    }
    int span = 1;
    while (col + span < end && text(row, col + span) == t && !opensMerge(col + span)) {
        ++span;
    }
    return span;
}

bool GridModel::opensMerge(int col) const {
    checkCol(col);
    return m_colInfo[std::size_t(col)].opensMerge;
}

void GridModel::setOpensMerge(int col, bool on) {
    checkCol(col);
    if (std::exchange(m_colInfo[std::size_t(col)].opensMerge, on) != on && m_mergeCells) {
        notifyGeometry();
    }
}

void GridModel::beginUpdate() {
    // The depth is raised before the signal, so slots of aboutToReset() already see isUpdating()
    // as true.
    if (m_updateDepth++ == 0) {
        Q_EMIT aboutToReset();
    }
}

void GridModel::endUpdate() {
    // A surplus call is ignored, so the depth never becomes negative.
    if (m_updateDepth == 0) {
        return;
    }
    // The depth is back at 0 before reset() goes out, so changes made by a slot are announced as
    // usual.
    if (--m_updateDepth == 0) {
        Q_EMIT reset();
    }
}

} // namespace aw::workspace
