#pragma once

#include "workspace/ModeHandler.h"
#include "workspace/UndoHistory.h"

#include <QFont>
#include <QFontMetricsF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace aw::session {
class ProjectSession;
}
namespace aw::workspace {
class GridModel;
class Workspace;
struct TreeNode;
} // namespace aw::workspace

namespace aw::profiles {

// How texts and pictures measure on the platform, in twips, so that the grid can be built without
// a window: the width of a text, the base row height (1.1 × the grid's default row height), the
// height of one more line of text ("Z") and the size of a picture named by its icon key.
class TextMeasure {
public:
    static constexpr int MaxRowHeight = 5850;

    virtual ~TextMeasure() = default;
    // Lines that the text needs in a column of the given width: it breaks at the last blank before
    // the text (plus two blanks) gets too wide, or inside a word without blanks, and at line breaks.
    int lineCount(int width, const QString& text) const;
    // Row height for a number of lines, at most MaxRowHeight.
    int rowHeight(int lines) const;
    virtual int textWidth(const QString& text) const = 0;
    // A width that the text surely does not exceed, found without laying it out; -1 when unknown.
    // A text that fits by it is not measured.
    virtual int widthBound(const QString& text) const {
        (void)text;
        return -1;
    }
    virtual int baseRowHeight() const = 0;
    virtual int lineHeight() const = 0;
    // The default reads the icon file of the installation data; an unreadable picture has size 0.
    virtual QSize pictureSize(const QString& key) const;

protected:
    // Screen resolution used to turn pixels into twips.
    virtual double dpi() const { return 96; }
};

// Measures with the metrics of a font; needs a QGuiApplication.
class FontTextMeasure final : public TextMeasure {
public:
    // dpi 0: the primary screen's logical resolution (96 without a screen).
    explicit FontTextMeasure(const QFont& font, double dpi = 0);
    // The application's font.
    FontTextMeasure();

    int textWidth(const QString& text) const override;
    // The sum of the advances of its characters, each a pixel wider, for a text of Latin-1
    // characters (kerning only draws them closer); -1 for others.
    int widthBound(const QString& text) const override;
    int baseRowHeight() const override { return m_baseRowHeight; }
    int lineHeight() const override { return m_lineHeight; }

protected:
    double dpi() const override { return m_dpi; }

private:
    QFontMetricsF m_metrics;
    double m_dpi = 96;
    // Per Latin-1 character its advance plus a pixel, in twips.
    std::array<int, 256> m_latinAdvance{};
    int m_baseRowHeight = 0;
    int m_lineHeight = 0;
};

// Every character has the same width: for runs without a window system (the command-line tool)
// and for tests that need exact line breaks.
class FixedTextMeasure final : public TextMeasure {
public:
    explicit FixedTextMeasure(int charWidth = 100, int baseRowHeight = 264, int lineHeight = 195)
        : m_charWidth(charWidth), m_baseRowHeight(baseRowHeight), m_lineHeight(lineHeight) {}

    int textWidth(const QString& text) const override { return static_cast<int>(text.size()) * m_charWidth; }
    int widthBound(const QString& text) const override { return textWidth(text); }
    int baseRowHeight() const override { return m_baseRowHeight; }
    int lineHeight() const override { return m_lineHeight; }

private:
    int m_charWidth;
    int m_baseRowHeight;
    int m_lineHeight;
};

// A font measure when a QGuiApplication runs, else a fixed one.
std::shared_ptr<const TextMeasure> defaultTextMeasure();

// What the grid keeps per row besides its cells: the checklist key of a feature-value row (empty
// for the header and feature rows) and the row's value (weight, performance value, or the feature
// type of a feature row).
struct GridInfoRow {
    QString key;
    QString value;
};

// The level that a typed character picks among the labels of a rating system: a digit 1 to 9 the
// level of that number, another character the next label after `current` that begins with it
// (letters in either case), so that typing it again goes on to the next such label and round.
// -1 when it picks none.
int levelOfCharacter(const QStringList& labels, QChar character, int current);

// A row of the checklist table in terms of the tree: the number of the feature (column 0 of its
// row) and the position of the value below it, 1 for the first; 0 for the feature row itself.
struct NavigationTarget {
    QString featureNumber;
    int valuePosition = 0;
};

// The entry grid: builds the workspace grid for one lowest-level chapter, one row per feature and
// below it one row per feature value, for requirement entry (mode 0), performance entry (1),
// checklist management's table view (2) and viewing performance profiles (3). The values of the
// shown chapter stay in the per-row tables until they are saved.
class EntryGrid final : public workspace::ModeHandler {
public:
    static constexpr int MaxRowHeight = TextMeasure::MaxRowHeight;
    static constexpr qint64 FeatureBackColor = 0xE0E0E0;
    static constexpr qint64 ValueBackColor = 0xF0FFFF;
    static constexpr qint64 TextColor = 0x000000;

    EntryGrid(session::ProjectSession& session, workspace::Workspace& ws,
              std::shared_ptr<const TextMeasure> measure = {});
    ~EntryGrid() override;
    EntryGrid(const EntryGrid&) = delete;
    EntryGrid& operator=(const EntryGrid&) = delete;

    // Builds the grid for the chapter of the node; 0, or -1 after a reported error. A node that
    // names no lowest-level chapter leaves the frames neutral. noShow must be 0 outside mode 4.
    int inttreAnf_NodeClickErfassung(workspace::TreeNode& node, int noShow);

    // Clears the grid, sets up its columns and the header row; the number of header rows added
    // (1 in modes 0 to 3, else 0 and nothing is changed).
    int lngInitGrid();
    // Header pictures of the value columns in the given header row, and the row's height.
    void lngInitGridBilder(int row);

    // Lines the text needs in a column of the given width (twips).
    int linesNeeded(int width, const QString& text) const;
    // Row height for a number of lines, at most MaxRowHeight.
    int rowHeightForLines(int lines) const;
    // Widens the remark column (the last one) to the free width of a grid of the given width.
    void OptimizeLastCol(int gridWidthTwips);
    void OptimizeLastCol() { OptimizeLastCol(m_gridWidth); }
    // The width of the grid on screen (twips); the window keeps it current. A profile grid on show
    // follows it: the remark column takes the free width, and rows with a remark get the lines it
    // needs there.
    void setGridWidth(int twips);
    int gridWidth() const { return m_gridWidth; }

    // Feature type of the feature the row belongs to; 0 when none is found above the row.
    int GetMerkmalsTypByLine(int rowNumber) const;
    // Cell numericValue (0 key, 1 value) of a row of gridInfo; empty outside the table.
    QString getmstrGridInfo(int numericValue, int clickedRow) const;
    // Number of grid columns that are wider than 0.
    int grdAnfGetColumns() const;
    // Display text of a value in a row: a number in rating system 0, else the level's label ("?"
    // beyond the last one).
    QString getPunkteText(int row, double value) const;
    // requestedMode 1: rating system of the row; 2: highest row index of the table; else 0.
    int getBewertungssystemProZeile(int clickedRow, int requestedMode) const;
    // Width of the value column for a rating system: "888,8" for points, else the widest label
    // after two blanks.
    int valueColumnWidth(int system) const;
    int measureValueColumn(int system) const;

    // Checklist management: the feature and value position that a row of the table stands for;
    // none for header rows and rows outside the grid.
    std::optional<NavigationTarget> navigationTarget(int gridRow) const;

    const std::vector<GridInfoRow>& gridInfo() const { return m_gridInfo; }
    std::vector<GridInfoRow>& gridInfo() { return m_gridInfo; }
    const std::vector<int>& rowRatingSystems() const { return m_rowSystems; }
    const std::vector<QString>& rowExplanations() const { return m_explanations; }

    const TextMeasure& measure() const { return *m_measure; }

    // ModeHandler: modes 0, 1 and 3 build the grid for the clicked node.
    void resetClick() override;
    void nodeClick(workspace::TreeNode& node) override { inttreAnf_NodeClickErfassung(node, 0); }
    // Editing in modes 0 and 1. A click either changes the row at once (a weight, a level chosen
    // from the pop-up menu) or asks for the text box over the cell.
    struct EditRequest {
        bool open = false;
        int row = -1;
        int col = -1;
        QString text;
        bool selectAll = false;
    };
    EditRequest grdAnf_ClickHelp(int rowNumber, int columnNumber);
    // A cell that is edited in the text box: a remark, or the points of a row rated by points.
    bool isTextCell(int row, int col) const;
    // The level that a typed character picks in a row rated by levels: see levelOfCharacter; -1
    // for rows rated by points and rows without a value.
    int levelOfKey(int row, QChar character) const;
    // A character typed on a cell while no text box is open. On a value cell of performance entry
    // whose row is rated by levels it picks the level as the pop-up menu does (the request opens
    // the remark after level 1 of "ja / nein mit Einschränkung"); on a weight cell of requirement
    // entry a digit 1 to 5 or the first letter of a weight label sets the weight; none when the
    // cell takes neither.
    std::optional<EditRequest> grdAnf_KeyPressHelp(int rowNumber, int columnNumber, QChar character);
    // The text box over the edited cell changed; returns the text the cell keeps (points are checked).
    QString cellTextTyped(const QString& text);
    // Leaving the text box: a remark that needs more lines raises its row (never lowers it). True
    // when the row grew, so that the row buttons move.
    bool cellEditingEnded();
    // The row that the arrow keys and Enter move the text box to: the next row with a key below
    // (step 1) or above (step -1) the given one, never into the header; -1 when there is none.
    int nextEntryRow(int rowNumber, int step) const;
    void AlternativmerkmalSicherstellen(int rowNumber, int typ);
    // Sets the value of a feature-value row from outside the grid (an import): the row keeps and
    // shows exactly that value, and the other values of its feature stay as they are.
    void setImportedValue(const QString& value, int row);
    // A feature whose values broke the rule of its type and were brought into line with it.
    struct FeatureCorrection {
        int featureRow = -1;
        int featureType = 0;
    };
    // After values were set from outside: brings every alternative and increasing feature of the
    // shown chapter into line with its rule in the least surprising way. Of an alternative's values
    // answered with level 0 ("ja") only the first keeps it, the others get level 1; an increasing
    // feature gets level 0 in every value above its lowest value with level 0. The features that
    // had to change, in the order of the grid; values that already obey the rule stay untouched.
    std::vector<FeatureCorrection> enforceFeatureRules();
    int remarkRow = -1;
    int remarkColumn = -1;

    // Undo and redo of every change ("Eingabe"): typing (the keystrokes that follow each other in
    // one cell make one change), a weight click, a level chosen from the pop-up menu or by key. A snapshot
    // holds the changed rows before the change; restoring it opens the text box again over a remark or
    // points, and closes it after a weight or a level.
    void UndoSavePointAnforderungLeistung(const QString& description);
    void UndoRedoAnforderungLeistung(int clickMode);
    void undoRedo(int clickMode) override { UndoRedoAnforderungLeistung(clickMode); }
    // Lays the text box over a cell again (undo and redo).
    std::function<void(const EditRequest& request)> openEditor;

    // Writes the values and remarks of the shown chapter (requirement or performance profile).
    bool save() override;
    bool savedIntoMemory() const override { return m_savedIntoMemory; }
    void SaveDataAnforderung();
    void SaveDataAnbieter();

private:
    struct Chapter {
        qint64 key = 0;
        bool show = false;
    };

    Chapter chapterOfNode(const workspace::TreeNode& node);
    Chapter checklistChapterOfNode(const workspace::TreeNode& node);
    // 0, or -1 after a reported error.
    int build(qint64 chapterKey);
    void addFeature(int featureRow, int featureCount, int& valueWidth, bool& rated);
    void addValue(int valueRow, int valueCount, int rowSystem, bool& rated);
    int checkBoxColumnWidth(int column) const;
    void extendTables();
    void neutralFrames();

    session::ProjectSession& m_session;
    workspace::Workspace& m_ws;
    workspace::GridModel& m_grid;
    std::shared_ptr<const TextMeasure> m_measure;
    int m_gridWidth = 0;

    void saveValues(bool requirement);
    // The changed cell with the given rows and every row of the history, as they are now.
    workspace::CellSnapshot cellSnapshot(int row, int col, const std::vector<int>& rows) const;
    workspace::RowState rowState(int row) const;
    void restoreRow(const workspace::RowState& state);
    void savePoint(int row, int col, const std::vector<int>& rows);
    // The value rows of the feature that the row belongs to.
    std::vector<int> valueRowsOfFeature(int row) const;
    // The value column of a row whose points are typed.
    bool typedPointsCell(int row, int col) const;
    void setLevel(int row, int level);
    // Sets a level chosen for a row (pop-up menu or key) with everything that follows from it.
    EditRequest chooseLevel(int row, int level);

    // The cell of the last change, which the history's newest state names.
    int m_changedRow = -1;
    int m_changedCol = -1;
    workspace::TypingRun m_typing;

    std::vector<GridInfoRow> m_gridInfo;
    bool m_savedIntoMemory = false;
    std::vector<int> m_rowSystems;
    // valueColumnWidth per rating system, while a chapter is built.
    mutable std::map<int, int> m_valueColumnWidths;
    std::vector<QString> m_explanations;
};

} // namespace aw::profiles
