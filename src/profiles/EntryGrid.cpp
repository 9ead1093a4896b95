/*
 * Fills the shared grid with one chapter of the checklist, of a requirement profile or of a
 * vendor's ratings, and writes edited ratings and remarks back to the project file. A click on a
 * tree node is resolved to a chapter key, and build then lays out a header row, a row for each
 * feature and the value rows beneath it. Three tables run parallel to the grid rows: m_gridInfo,
 * m_rowSystems and m_explanations; row r of the grid belongs to entry r of each, so whoever adds a
 * row must extend all three. Column widths must be set before rows are added, because row heights
 * come from the wrapped text measured by a TextMeasure. Saving takes ratings from m_gridInfo and
 * remarks from the grid cells, and updates the profile in memory after the database transaction
 * has succeeded.
 */
#include "profiles/EntryGrid.h"

#include "base/Guard.h"
#include "core/EntryCodes.h"
#include "core/Numbers.h"
#include "core/Twips.h"
#include "desktop/Icons.h"
#include "profiles/ProfileStore.h"
#include "session/ProjectSession.h"
#include "store/Database.h"
#include "workspace/CatalogText.h"
#include "workspace/GridModel.h"
#include "workspace/Mode.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace aw::profiles {

using workspace::CellAlignment;
using workspace::GridModel;
using workspace::KatalogRow;
using workspace::MerkmalEntry;
using workspace::TreeNode;

namespace {

// The place reported with the errors of a node click and of building the chapter.
const QString location = QStringLiteral("frmAnforderungsprofil.inttreAnf_NodeClickErfassung");

// Grid sizes are kept in twips, 1440 to the inch, so they do not depend on the resolution: at 96
// dpi one pixel becomes 15 twips and 20 pixels become 300.
int toTwips(double pixels, double dpi) {
    return static_cast<int>(std::lround(pixels * core::TwipsPerInch / dpi));
}

bool isChapterType(int typ) {
    return typ == core::EntryCode::RatedChapter || typ == core::EntryCode::UnratedChapter;
}

bool isFeatureType(int typ) {
    return core::isFeatureCode(typ);
}

} // namespace

// Takes the size from the image reader without loading the picture itself. A picture that cannot
// be read counts as 0 by 0, which gives a column sized from it the width 0.
QSize TextMeasure::pictureSize(const QString& key) const {
    const QSize pixels = QImageReader(desktop::iconPath(desktop::shownPictureName(key))).size();
    if (!pixels.isValid()) {
        return {0, 0};
    }
    return {toTwips(pixels.width(), dpi()), toTwips(pixels.height(), dpi())};
}

// Counts the lines a text takes when wrapped to a width in twips by cutting off one line per pass
// until nothing more can be cut. With room for 10 characters beside the margin, "alpha beta gamma"
// breaks at the blank after "beta", leaves "gamma" and counts 2. An empty text counts 1, and a
// line break at the end adds an empty last line.
int TextMeasure::lineCount(int width, const QString& text) const {
    // Only blanks are trimmed: an empty line between two line breaks takes its own line.
    const auto trimBlanks = [](const QString& t) {
        qsizetype first = 0;
        qsizetype last = t.size();
        while (first < last && t.at(first) == QLatin1Char(' ')) {
            ++first;
        }
        while (last > first && t.at(last - 1) == QLatin1Char(' ')) {
            --last;
        }
        return t.mid(first, last - first);
    };
    // The width of two blanks is reserved on every line, so a text that fills the column exactly
    // already wraps.
    const int margin = textWidth(QStringLiteral("  "));
    QString rest = trimBlanks(text);
    // Most texts fit on one line: a short one of Latin characters without measuring it, the others
    // measured once instead of character by character.
    if (!rest.contains(QLatin1Char('\r')) && !rest.contains(QLatin1Char('\n'))) {
        // A negative bound means that the text has characters outside the table, so it says
        // nothing about the fit. A bound that is too wide does not prove a wrap either, hence the
        // exact measurement as second condition.
        const int bound = widthBound(rest);
        if ((bound >= 0 && bound + margin <= width) || textWidth(rest) + margin <= width) {
            return 1;
        }
    }
    int lines = 1;
    for (;;) {
        qsizetype lineEnd = 0;
        while (lineEnd < rest.size() && rest.at(lineEnd) != QLatin1Char('\r') &&
               rest.at(lineEnd) != QLatin1Char('\n')) {
            ++lineEnd;
        }
        // The first character before the line break up to which the text no longer fits. The width of
        // a beginning grows with its length, so halving finds it with a few measurements instead of
        // one per character.
        qsizetype first = 0;
        qsizetype last = lineEnd;
        // Halving keeps to this rule: the beginnings that end before first fit, and the one that
        // ends with the character at last does not, unless last is still lineEnd. If the whole
        // line fits, first ends at lineEnd.
        while (first < last) {
            const qsizetype middle = first + (last - first) / 2;
            if (textWidth(rest.left(middle + 1)) + margin > width) {
                last = middle;
            } else {
                first = middle + 1;
            }
        }
        // Stays equal to rest when the remaining text fits and has no line break, which is what
        // ends the loop below.
        QString next = rest;
        if (first < lineEnd) {
            // Broken at the last blank up to there, else within the word.
            const qsizetype lastBlank = rest.lastIndexOf(QLatin1Char(' '), first);
            // The search starts at first itself, so a blank exactly at the limit is used and the
            // word before it stays whole. The blank is dropped; a cut within a word loses no
            // character.
            next = trimBlanks(lastBlank >= 0 ? rest.mid(lastBlank + 1) : rest.mid(first));
        } else if (lineEnd < rest.size()) {
            // A carriage return followed by a line feed is one break and is skipped as a pair;
            // either of them alone is a break too.
            const qsizetype after = rest.at(lineEnd) == QLatin1Char('\r') && lineEnd + 1 < rest.size() &&
                                            rest.at(lineEnd + 1) == QLatin1Char('\n')
                                        ? lineEnd + 2
                                        : lineEnd + 1;
            next = trimBlanks(rest.mid(after));
        }
        // Also ends the loop when the column is too narrow for even one character: first is then
        // 0, the cut removes nothing, and without this test the loop would run forever.
        if (next == rest) {
            return lines;
        }
        ++lines;
        rest = next;
    }
}

// The first line is part of the base height and each further line adds one line height. With a
// base of 330 and a line height of 240, three lines need 330 + 2 * 240 = 810 twips, unless
// MaxRowHeight is smaller.
int TextMeasure::rowHeight(int lines) const {
    return std::min(baseRowHeight() + lineHeight() * (lines - 1), MaxRowHeight);
}

// Measures with a real font. A dpi of 0 or less asks for the resolution of the primary screen, or
// 96 when there is no screen; this must be settled first because all sizes below are converted
// with it.
FontTextMeasure::FontTextMeasure(const QFont& font, double dpi) : m_metrics(font), m_dpi(dpi) {
    if (m_dpi <= 0) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        m_dpi = screen ? screen->logicalDotsPerInchY() : 96;
    }
    m_lineHeight = toTwips(m_metrics.height(), m_dpi);
    // Fills the table that widthBound adds up. Each advance gets one extra pixel and is rounded
    // up, so that the sum errs on the wide side and a text is not taken to fit when it does not.
    for (char16_t c = 0; c < m_latinAdvance.size(); ++c) {
        m_latinAdvance[c] = static_cast<int>(
            std::ceil((m_metrics.horizontalAdvance(QChar(c)) + 1) * core::TwipsPerInch / m_dpi));
    }
    // A grid row holds one line of text with a small margin above and below.
    const int defaultRowHeight = toTwips(m_metrics.height() + 4, m_dpi);
    // One tenth is added to the default height: a font 16 pixels high at 96 dpi gives 20 pixels or
    // 300 twips, and so a base of 330.
    m_baseRowHeight = static_cast<int>(defaultRowHeight * 1.1);
}

FontTextMeasure::FontTextMeasure() : FontTextMeasure(QGuiApplication::font()) {}

int FontTextMeasure::textWidth(const QString& text) const {
    return toTwips(m_metrics.horizontalAdvance(text), m_dpi);
}

// A cheap estimate on the wide side that avoids measuring the text as a whole. One character
// beyond the table makes the result -1, which callers must treat as unknown and not as a width.
int FontTextMeasure::widthBound(const QString& text) const {
    qint64 sum = 0;
    for (const QChar c : text) {
        if (c.unicode() >= m_latinAdvance.size()) {
            return -1;
        }
        sum += m_latinAdvance[c.unicode()];
    }
    // The sum is kept in 64 bits and capped, so a very long text cannot overflow into a negative
    // number and be mistaken for the unknown case.
    return static_cast<int>(std::min<qint64>(sum, std::numeric_limits<int>::max()));
}

// Font metrics need a running QGuiApplication. With a plain QCoreApplication, or with no
// application object at all, the cast gives null and the fixed measure is used.
std::shared_ptr<const TextMeasure> defaultTextMeasure() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return std::make_shared<FontTextMeasure>();
    }
    return std::make_shared<FixedTextMeasure>();
}

// A null measure selects the default one, so m_measure can be used everywhere without a check.
EntryGrid::EntryGrid(session::ProjectSession& session, workspace::Workspace& ws,
                     std::shared_ptr<const TextMeasure> measure)
    : m_session(session), m_ws(ws), m_grid(ws.grid),
      m_measure(measure ? std::move(measure) : defaultTextMeasure()) {}

EntryGrid::~EntryGrid() = default;

// Empties the row tables before a new node is handled. Their size then no longer matches a filled
// grid, which keeps setGridWidth from refitting rows that are not described here.
void EntryGrid::resetClick() {
    m_gridInfo.clear();
    m_rowSystems.clear();
    m_explanations.clear();
}

// Sets the frame to -1 before the chapter is known; build changes it to 0 only once the grid is
// filled, so a node without a table or a failed build leaves the neutral state.
void EntryGrid::neutralFrames() {
    m_ws.activeFrame = -1;
    m_ws.ShowPicFrame();
}

// Handles a click on a tree node: 0 when it was handled or there is nothing to show, -1 on an
// error. A noShow other than 0 is accepted in the evaluation mode alone.
int EntryGrid::inttreAnf_NodeClickErfassung(TreeNode& node, int noShow) {
    const int mode = m_ws.activeMode;
    if (noShow != 0 && mode != workspace::Mode::Evaluation) {
        m_session.errors.intShowError(
            0,
            QCoreApplication::translate("EntryGrid",
                                        "Interner Fehler: intNoShow>0 nur bei gintmodus=4 erlaubt"),
            location);
        return -1;
    }
    // The evaluation and the contacts fill their frames themselves.
    if (mode < 0 || mode > workspace::Mode::PerformanceView) {
        return 0;
    }
    // The guarded function has no result of its own, so failures it finds itself are passed out
    // through this flag and joined with the status of the guard at the end.
    bool failed = false;
    const int status =
        base::guarded(m_session.errors, "frmAnforderungsprofil.inttreAnf_NodeClickErfassung", [&] {
            resetClick();
            neutralFrames();
            const Chapter chapter =
                mode == workspace::Mode::Checklist ? checklistChapterOfNode(node) : chapterOfNode(node);
            // A negative key is the sign for an error that has already been dealt with in the
            // lookup; a chapter without a table comes back with show unset instead.
            if (chapter.key < 0) {
                failed = true;
                return;
            }
            if (chapter.show && build(chapter.key) != 0) {
                failed = true;
            }
        });
    return status != 0 || failed ? -1 : 0;
}

// Reads the chapter from the key of a leaf node; a node with children has no table and gives a
// default Chapter. In the performance view the key names vendor and chapter, otherwise the chapter
// alone, as in "K345".
EntryGrid::Chapter EntryGrid::chapterOfNode(const TreeNode& node) {
    if (node.hasChildren()) {
        return {};
    }
    const QString& key = node.key;
    const auto internalError = [this](const QString& text) {
        m_session.errors.intShowError(0, text, location);
        return Chapter{-1, false};
    };
    if (m_ws.activeMode == workspace::Mode::PerformanceView) {
        if (!key.startsWith(QLatin1Char('A'))) {
            // A tree with a single node may hold one without a vendor key; that is no error and
            // simply shows nothing.
            if (m_ws.tree.count() == 1) {
                return {};
            }
            return internalError(
                QCoreApplication::translate("EntryGrid", "Interner Fehler: A fehlt bei Key"));
        }
        const qsizetype k = key.indexOf(QLatin1Char('K'), 1);
        if (k < 0) {
            return internalError(
                QCoreApplication::translate("EntryGrid", "Interner Fehler: K fehlt bei Key"));
        }
        // For "A12K345" the K stands at position 3, so the two characters from position 1 give
        // vendor 12 and the rest gives chapter 345. The vendor must be set and loaded here, before
        // build reads the ratings from memory.
        m_ws.catalog.vendorKey = key.mid(1, k - 1).toLongLong();
        if (m_ws.catalog.intLadeAnbieterInSpeicher() != 0) {
            return {-1, false};
        }
        return {key.mid(k + 1).toLongLong(), true};
    }
    if (!key.startsWith(QLatin1Char('K'))) {
        return internalError(QCoreApplication::translate("EntryGrid", "Interner Fehler: K fehlt bei Key"));
    }
    return {key.mid(1).toLongLong(), true};
}

// The management tree holds every entry: a feature or value shows the table of its chapter, and
// only chapters without sub-chapters have a table. A chapter that was never saved has nothing
// stored to show.
EntryGrid::Chapter EntryGrid::checklistChapterOfNode(const TreeNode& node) {
    // Finding the types of nodes goes through the management list; its current position is noted
    // here and put back below, so that the lookup leaves no trace for the caller.
    const int saved = m_ws.managementPosition;
    const auto typeOf = [this](const TreeNode* n) {
        // A null node and a key that is not in the list both give -1, so the climb to the parents
        // below needs no separate checks.
        const int position = n ? m_ws.findVerwaltung(n->key) : -1;
        return position < 0 ? -1 : m_ws.verwaltung(position).typ.toInt();
    };
    const TreeNode* chapter = &node;
    int typ = typeOf(chapter);
    // A value lies two levels below its chapter and a feature one level, so the climb is two steps
    // or one; a node of another type is examined as it is.
    if (core::isValueCode(typ)) {
        chapter = chapter->parent ? chapter->parent->parent : nullptr;
    } else if (isFeatureType(typ)) {
        chapter = chapter->parent;
    }
    typ = typeOf(chapter);
    bool show = isChapterType(typ);
    if (show) {
        show = std::none_of(chapter->children.begin(), chapter->children.end(),
                            [&](const TreeNode* child) { return isChapterType(typeOf(child)); });
    }
    m_ws.managementPosition = saved;
    // show has to be tested first: it is unset when no chapter was found, and the pointer may then
    // be null.
    if (!show || !chapter->key.startsWith(QLatin1Char('K'))) {
        return {};
    }
    return {chapter->key.mid(1).toLongLong(), true};
}

// Builds the table of one chapter and returns 0, or -1 when the chapter has no feature or cannot
// be found. The features of a chapter must stand next to each other in the catalogue's list,
// because the loops start at the first one and stop at the first that belongs to another chapter.
// Cancelling is not an error: the rows added so far stay and the grid is finished as usual.
int EntryGrid::build(qint64 chapterKey) {
    workspace::CatalogModel& catalog = m_ws.catalog;
    const std::vector<KatalogRow>& rows = catalog.catalogText();
    const std::vector<MerkmalEntry>& features = catalog.featureValues();
    const int chapterRow = catalog.rowOfKey(chapterKey);
    // Entry 0 belongs to the header row and carries the explanation of the chapter itself.
    // lngInitGrid later keeps this entry while it resets the other tables.
    m_explanations.assign(1, chapterRow >= 0 ? rows[static_cast<size_t>(chapterRow)].memo : QString());
    // The labels may have changed since the last chapter was built.
    m_valueColumnWidths.clear();

    // Without any features loaded the grid is left as it is and no error is shown.
    if (features.empty()) {
        return 0;
    }
    const bool hasFeature =
        std::any_of(features.begin(), features.end(),
                    [chapterKey](const MerkmalEntry& f) { return f.chapter == chapterKey; });
    if (!hasFeature) {
        m_session.errors.intShowError(
            0,
            QCoreApplication::translate("EntryGrid",
                                        "Definitionsfehler: Kein Merkmal gefunden für ToKeyKatalog %1")
                .arg(chapterKey),
            location);
        return -1;
    }
    int f = catalog.intSearchKatalog(chapterKey);
    if (f < 0) {
        return -1;
    }

    const int mode = m_ws.activeMode;
    {
        // The batch ends with this block, so the changes to the grid are complete before the frame
        // is shown below.
        GridModel::Batch batch(m_grid);
        lngInitGrid();
        // Both are gathered over all features by addFeature and addValue: the width the value
        // column needs, and whether the chapter has a rated value at all.
        int valueWidth = 0;
        bool rated = false;
        int featureCount = 0;
        // A long chapter shows the progress window, so that the user sees why and can cancel; an
        // operation that shows the window already (the analysis) keeps its own bar.
        const bool showWhenSlow = mode != workspace::Mode::Evaluation && !m_session.progress.visible();
        int featureTotal = 0;
        for (int g = f;
             g < static_cast<int>(features.size()) && features[static_cast<size_t>(g)].chapter == chapterKey;
             ++g) {
            ++featureTotal;
        }
        QElapsedTimer started;
        started.start();
        for (; f < static_cast<int>(features.size()) &&
               features[static_cast<size_t>(f)].chapter == chapterKey && !m_session.progress.cancelled();
             ++f) {
            if (showWhenSlow) {
                if (!m_session.progress.visible() && started.elapsed() >= m_session.progress.showDelay()) {
                    m_session.progress.WaitDoIt(featureTotal);
                }
                if (m_session.progress.visible()) {
                    m_session.progress.WaitProgress(featureCount);
                }
                // Updating the window can itself bring in the cancellation, so it is tested again
                // before another feature is added.
                if (m_session.progress.cancelled()) {
                    break;
                }
            }
            addFeature(f, ++featureCount, valueWidth, rated);
        }
        // Marks the header as fixed; the searches for a feature row stop at the fixed rows and so
        // do not take the header, whose key is empty too, for a feature.
        m_grid.setFixedRows(1);

        const int valueColumn = m_ws.gridSettings.firstCheckboxColumn;
        if (mode == workspace::Mode::PerformanceEntry || mode == workspace::Mode::PerformanceView) {
            if (rated) {
                // The order matters: the header picture also sets the column to the width of the
                // icon, and the next line replaces that by the width of the widest rating.
                lngInitGridBilder(0);
                m_grid.setColWidth(valueColumn, valueWidth);
            } else {
                // A chapter of texts alone has nothing to rate, so its value column is hidden by
                // the width 0.
                m_grid.setColWidth(valueColumn, 0);
            }
        } else if (mode == workspace::Mode::RequirementEntry) {
            lngInitGridBilder(0);
        }
        // The columns before the last one may have changed width since the header was made, so the
        // remark column is fitted again to the space left.
        OptimizeLastCol();
        extendTables();
    }
    m_ws.activeFrame = 0;
    m_ws.ShowPicFrame();
    return 0;
}

// Adds the row of one feature and then its values. featureIndex points into the feature list and
// featureCount is the 1-based position within the chapter; valueWidth and rated are carried on
// from feature to feature.
void EntryGrid::addFeature(int featureIndex, int featureCount, int& valueWidth, bool& rated) {
    const std::vector<KatalogRow>& rows = m_ws.catalog.catalogText();
    const MerkmalEntry& feature = m_ws.catalog.featureValues()[static_cast<size_t>(featureIndex)];
    const KatalogRow& entry = rows[static_cast<size_t>(feature.row)];

    // A copy, so that taking the number out of the text cannot change the catalogue. A feature
    // without a number of its own gets its position: the third one shows "3".
    QString text = entry.text;
    QString number = workspace::strExtractHier(text);
    if (number.isEmpty()) {
        number = QString::number(featureCount);
    }
    // The number column widens to the widest number; one that surely fits is not measured.
    const QString numberText = number + QStringLiteral("  ");
    const int bound = m_measure->widthBound(numberText);
    if (bound < 0 || bound > m_grid.colWidth(0)) {
        const int numberWidth = m_measure->textWidth(numberText);
        if (numberWidth > m_grid.colWidth(0)) {
            m_grid.setColWidth(0, numberWidth);
        }
    }

    const int r = m_grid.addRow({number, text});
    // The height depends on the width of column 1, which lngInitGrid has already set.
    m_grid.setRowHeight(r, rowHeightForLines(linesNeeded(m_grid.colWidth(1), text)));
    m_grid.setCellColors(r, 0, m_grid.cols() - 1, FeatureBackColor, TextColor);

    // The yes/no entries have their own rating system 1, whatever system the project uses; the
    // value rows below inherit the choice.
    const int system = core::answeredYesNo(entry.typ) ? 1 : m_session.ratings.projectSystem();
    if (m_ws.activeMode == workspace::Mode::PerformanceEntry ||
        m_ws.activeMode == workspace::Mode::PerformanceView) {
        const int tableWidth = valueColumnWidth(system);
        // Keeps the largest need so far: 700 followed by 900 gives 900, and a later 800 changes
        // nothing. System 5 sets a fixed 2000 instead of its measured width.
        if (valueWidth < tableWidth) {
            valueWidth = system == 5 ? 2000 : tableWidth;
        }
    }
    m_rowSystems.push_back(system);
    // The empty key marks a feature row, and the second field then holds the type of the entry.
    // Value rows have their key there and the rating in the second field; saving and navigation
    // tell the two apart by this.
    m_gridInfo.push_back({QString(), QString::number(entry.typ)});
    m_explanations.push_back(entry.memo);

    int valueCount = 0;
    // The values of a feature follow one another in the catalogue, so the loop ends at the first
    // row with another parent. A negative firstValueRow means no values.
    for (int j = feature.firstValueRow;
         j >= 0 && j < static_cast<int>(rows.size()) && rows[static_cast<size_t>(j)].parent == feature.key &&
         !m_session.progress.cancelled();
         ++j) {
        addValue(j, ++valueCount, system, rated);
        // Only the progress window hears the user while the grid is built, so that a long chapter
        // can be cancelled: a click elsewhere could rebuild the checklist this loop is reading.
        m_session.progress.yield();
    }
}

// Adds one value row with its number, text, rating and remark. valueRow is the row in the
// catalogue and also the index into the stored ratings, which run parallel to it.
void EntryGrid::addValue(int valueRow, int valueCount, int rowSystem, bool& rated) {
    workspace::CatalogModel& catalog = m_ws.catalog;
    const KatalogRow& entry = catalog.catalogText()[static_cast<size_t>(valueRow)];
    const int mode = m_ws.activeMode;
    const workspace::GridSettings& settings = m_ws.gridSettings;
    const size_t j = static_cast<size_t>(valueRow);
    if (entry.typ == core::EntryCode::RatedValue) {
        rated = true;
    }

    QStringList cells{QString::number(valueCount) + QLatin1Char(')'), entry.text};
    double value = 0;
    QString remark;
    if (mode == workspace::Mode::RequirementEntry) {
        // A row beyond the stored ratings keeps the value 0 and an empty remark.
        if (j < catalog.requirementText.size()) {
            value = core::toNumber(catalog.requirementText[j].rating);
            remark = catalog.requirementText[j].remark;
        }
    } else if (mode == workspace::Mode::PerformanceEntry || mode == workspace::Mode::PerformanceView) {
        if (j < catalog.vendorText.size()) {
            workspace::ProfileValue& v = catalog.vendorText[j];
            // This goes through a reference: an unrated value receives the zero level of its
            // system in the catalogue's memory as well, not just in the display.
            if (v.rating.isEmpty()) {
                v.rating = QString::number(m_session.ratings.system(rowSystem).zeroLevel);
            }
            value = core::toNumber(v.rating);
            remark = v.remark;
        }
    }
    // Fills up the cells before the remark so that it lands in column columnNumber. If that is 7,
    // the two cells get five empty ones and the remark becomes cell 7.
    while (cells.size() < settings.columnNumber) {
        cells << QString();
    }
    cells << remark;

    // The row must be high enough for the longer of the two wrapped texts, each measured at the
    // width of its own column.
    int lines = linesNeeded(m_grid.colWidth(1), entry.text);
    lines = std::max(lines, linesNeeded(m_grid.colWidth(settings.columnNumber), remark));

    const int r = m_grid.addRow(cells);
    // Must come before getPunkteText below, which looks up the rating system of row r in this
    // table; without the entry it would fall back to system 0 and show a plain number.
    m_rowSystems.push_back(rowSystem);
    m_gridInfo.push_back({QString::number(entry.key),
                          mode == workspace::Mode::Checklist ? QString() : core::numberText(value)});
    m_explanations.emplace_back();

    m_grid.setCellColors(r, 0, 1, ValueBackColor, TextColor);
    if (mode == workspace::Mode::RequirementEntry) {
        // The weight selects both the colour of the text and the box that is ticked. With the
        // first box in column 2, a weight of 3 ticks column 5; a weight outside the colours keeps
        // the normal text colour.
        const int weight = static_cast<int>(value);
        if (weight >= 0 && weight < static_cast<int>(m_session.project.optionColours.size())) {
            m_grid.setForeColor(r, 1, m_session.project.optionColours[static_cast<size_t>(weight)]);
        }
        for (int k = settings.firstCheckboxColumn; k <= settings.lastCheckboxColumn; ++k) {
            if (entry.typ == core::EntryCode::TextValue) {
                m_grid.setText(r, k, QStringLiteral(" "));
                m_grid.setBackColor(r, k, ValueBackColor);
            } else if (entry.typ == core::EntryCode::RatedValue) {
                const bool checked = k - settings.firstCheckboxColumn == weight;
                m_grid.setPicture(r, k, checked ? QStringLiteral("checked") : QStringLiteral("unchecked"));
                m_grid.setAlignment(r, k, CellAlignment::CenterTop);
            }
        }
    } else if (mode == workspace::Mode::PerformanceEntry || mode == workspace::Mode::PerformanceView) {
        const int k = settings.firstCheckboxColumn;
        if (entry.typ == core::EntryCode::RatedValue) {
            m_grid.setText(r, k, getPunkteText(r, value));
            m_grid.setAlignment(r, k, rowSystem == 0 ? CellAlignment::CenterTop : CellAlignment::LeftTop);
        } else if (entry.typ == core::EntryCode::TextValue) {
            m_grid.setText(r, k, QStringLiteral(" "));
            m_grid.setBackColor(r, k, ValueBackColor);
        }
    }
    m_grid.setRowHeight(r, rowHeightForLines(lines));
}

// Empties the grid and sets up its header and columns for the mode; 1 when that was done, 0 for a
// mode that has no such grid. The grid settings must already fit the mode, since their column
// numbers refer to the headers chosen here.
int EntryGrid::lngInitGrid() {
    const int mode = m_ws.activeMode;
    if (mode < 0 || mode > workspace::Mode::PerformanceView) {
        return 0;
    }
    QStringList header{QCoreApplication::translate("EntryGrid", "Nr."),
                       QCoreApplication::translate("EntryGrid", "Merkmal/Frage")};
    switch (mode) {
    case workspace::Mode::RequirementEntry:
        // The five empty headers stand above the check boxes and later receive the weight icons.
        header << QString() << QString() << QString() << QString() << QString()
               << QCoreApplication::translate("EntryGrid", "Bemerkung");
        break;
    case workspace::Mode::Checklist:
        header << QCoreApplication::translate("EntryGrid", "Bemerkung");
        break;
    default:
        header << QString() << QCoreApplication::translate("EntryGrid", "Details/Bemerkung");
        break;
    }
    const workspace::GridSettings& settings = m_ws.gridSettings;

    GridModel::Batch batch(m_grid);
    m_grid.setRows(0);
    m_grid.setCols(0);
    m_grid.setMergeCells(false);
    m_grid.setFixedCols(0);
    m_grid.setCols(static_cast<int>(header.size()));
    // The number and the text stay in sight when the grid is scrolled sideways.
    if (mode != workspace::Mode::Checklist) {
        m_grid.setFixedCols(2);
    }
    m_grid.addRow(header);
    for (int c = 0; c < m_grid.cols(); ++c) {
        m_grid.setAlignment(0, c, CellAlignment::CenterCenter);
    }
    m_grid.setColAlignment(0, CellAlignment::RightTop);
    m_grid.setColAlignment(1, CellAlignment::LeftTop);
    m_grid.setColAlignment(settings.columnNumber, CellAlignment::LeftTop);
    m_grid.setColWidth(0, 500);
    m_grid.setColWidth(1, 4500);
    if (mode == workspace::Mode::RequirementEntry) {
        for (int k = settings.firstCheckboxColumn; k <= settings.lastCheckboxColumn; ++k) {
            m_grid.setColWidth(k, checkBoxColumnWidth(k));
        }
    } else if (mode != workspace::Mode::Checklist) {
        // The value column gets its width once the chapter's rating systems are known.
        m_grid.setColWidth(settings.firstCheckboxColumn, 0);
    }
    m_grid.setRowHeight(0, rowHeightForLines(1));
    // Remarks are measured while the rows are added, so the remark column needs its width now.
    OptimizeLastCol();

    m_gridInfo.assign(1, GridInfoRow{});
    m_rowSystems.assign(1, 0);
    // Shortened and not cleared, so that the chapter's explanation set by build survives in entry
    // 0.
    m_explanations.resize(1);
    return 1;
}

// One tenth wider than the icon of the column's weight: an icon of 240 twips gives 264.
int EntryGrid::checkBoxColumnWidth(int column) const {
    const int weight = column - m_ws.gridSettings.firstCheckboxColumn;
    return static_cast<int>(m_measure->pictureSize(desktop::weightIconName(weight)).width() * 1.1);
}

// Puts the icons into a header row and sizes row and columns after them: one icon per weight for
// requirements, a single one for the ratings of a vendor.
void EntryGrid::lngInitGridBilder(int row) {
    const int mode = m_ws.activeMode;
    const workspace::GridSettings& settings = m_ws.gridSettings;
    if (mode == workspace::Mode::RequirementEntry) {
        int height = 0;
        for (int k = settings.firstCheckboxColumn; k <= settings.lastCheckboxColumn; ++k) {
            const QString key = desktop::weightIconName(k - settings.firstCheckboxColumn);
            m_grid.setPicture(row, k, key);
            m_grid.setAlignment(row, k, CellAlignment::CenterCenter);
            m_grid.setColWidth(k, checkBoxColumnWidth(k));
            height = m_measure->pictureSize(key).height();
        }
        m_grid.setRowHeight(row, height);
    } else if (mode == workspace::Mode::PerformanceEntry || mode == workspace::Mode::PerformanceView) {
        const QString key = QStringLiteral("janein-4");
        const QSize size = m_measure->pictureSize(key);
        const int k = settings.firstCheckboxColumn;
        m_grid.setPicture(row, k, key);
        m_grid.setAlignment(row, k, CellAlignment::CenterCenter);
        m_grid.setColWidth(k, static_cast<int>(size.width() * 1.1));
        m_grid.setRowHeight(row, size.height());
    }
}

int EntryGrid::linesNeeded(int width, const QString& text) const {
    return m_measure->lineCount(width, text);
}

int EntryGrid::rowHeightForLines(int lines) const {
    return m_measure->rowHeight(lines);
}

// Takes the new width of the view in twips and fits the remark column to it. The width is kept
// even when the present grid is not refitted.
void EntryGrid::setGridWidth(int twips) {
    if (twips == m_gridWidth) {
        return;
    }
    m_gridWidth = twips;
    const int mode = m_ws.activeMode;
    const int remarkColumn = m_ws.gridSettings.columnNumber;
    const bool profileGrid = mode == workspace::Mode::RequirementEntry ||
                             mode == workspace::Mode::PerformanceEntry ||
                             mode == workspace::Mode::PerformanceView;
    // The grid is shared with the other views: only a grid this class built is refitted.
    if (!profileGrid || m_grid.rows() != static_cast<int>(m_gridInfo.size()) || m_grid.rows() <= 1 ||
        remarkColumn != m_grid.cols() - 1) {
        return;
    }
    // One layout of the view for the whole change, not one per row.
    GridModel::Batch batch(m_grid);
    const int before = m_grid.colWidth(remarkColumn);
    OptimizeLastCol();
    const int width = m_grid.colWidth(remarkColumn);
    // At its minimum width the column often stays the same, and then no row needs to be measured
    // again.
    if (width == before) {
        return;
    }
    for (int r = m_grid.fixedRows(); r < m_grid.rows(); ++r) {
        const QString remark = m_grid.text(r, remarkColumn);
        // Only the remark column changed, so feature rows and rows without a remark keep the
        // height they have.
        if (m_gridInfo[static_cast<size_t>(r)].key.isEmpty() || remark.isEmpty()) {
            continue;
        }
        const int lines =
            std::max(linesNeeded(m_grid.colWidth(1), m_grid.text(r, 1)), linesNeeded(width, remark));
        m_grid.setRowHeight(r, rowHeightForLines(lines));
    }
}

// Gives the last column what the others leave, less 500 twips. With 10000 in all and 5000 used it
// gets 4500; with only 2900 left it gets 3000, and the columns together are then wider than the
// grid.
void EntryGrid::OptimizeLastCol(int gridWidthTwips) {
    const int last = m_grid.cols() - 1;
    if (last < 0) {
        return;
    }
    int used = 0;
    for (int c = 0; c < last; ++c) {
        used += m_grid.colWidth(c);
    }
    const int free = gridWidthTwips - used;
    m_grid.setColWidth(last, free >= 3000 ? free - 500 : 3000);
}

// Finds the type of the feature that a row belongs to by going up to the nearest row with an empty
// key. For a feature in row 1 with values in rows 2 to 4, row 4 leads to row 1. A row past the end
// counts as the last one; 0 means that no feature was found.
int EntryGrid::GetMerkmalsTypByLine(int rowNumber) const {
    const int last = std::min(rowNumber, static_cast<int>(m_gridInfo.size()) - 1);
    for (int r = last; r >= m_grid.fixedRows() && r >= 0; --r) {
        const GridInfoRow& info = m_gridInfo[static_cast<size_t>(r)];
        if (info.key.isEmpty()) {
            return static_cast<int>(core::toNumber(info.value));
        }
    }
    return 0;
}

// numericValue chooses the field: 0 the key, which is empty for a feature, and 1 the rating or,
// for a feature, its type. Any other choice or an unknown row gives an empty string.
QString EntryGrid::getmstrGridInfo(int numericValue, int clickedRow) const {
    if (clickedRow < 0 || clickedRow >= static_cast<int>(m_gridInfo.size())) {
        return {};
    }
    const GridInfoRow& info = m_gridInfo[static_cast<size_t>(clickedRow)];
    switch (numericValue) {
    case 0:
        return info.key;
    case 1:
        return info.value;
    default:
        return {};
    }
}

// Counts the visible columns; a value column hidden by the width 0 is left out.
int EntryGrid::grdAnfGetColumns() const {
    int count = 0;
    for (int c = 0; c < m_grid.cols(); ++c) {
        if (m_grid.colWidth(c) > 0) {
            ++count;
        }
    }
    return count;
}

// The text shown for a rating: the number itself in system 0, otherwise the label at the rating
// rounded down, so 2.7 shows the label with index 2.
QString EntryGrid::getPunkteText(int row, double value) const {
    const int system = getBewertungssystemProZeile(row, 1);
    if (system == 0) {
        return core::numberText(value);
    }
    const QStringList& labels = m_session.ratings.system(system).labels;
    const double index = std::floor(value);
    // The range is tested before the conversion to an index, so a rating without a label shows a
    // question mark and never reaches outside the list.
    if (index < 0 || index >= labels.size()) {
        return QStringLiteral("?");
    }
    return labels.at(static_cast<qsizetype>(index));
}

// Answers two questions: mode 1 gives the rating system of a row, 0 if there is no such row, and
// mode 2 gives the index of the last row, which is -1 for an empty table.
int EntryGrid::getBewertungssystemProZeile(int clickedRow, int requestedMode) const {
    if (requestedMode == 1) {
        if (clickedRow < 0 || clickedRow >= static_cast<int>(m_rowSystems.size())) {
            return 0;
        }
        return m_rowSystems[static_cast<size_t>(clickedRow)];
    }
    if (requestedMode == 2) {
        return static_cast<int>(m_rowSystems.size()) - 1;
    }
    return 0;
}

// The stored widths hold for one build; build clears them because the labels may differ the next
// time.
int EntryGrid::valueColumnWidth(int system) const {
    // Asked for every feature of a chapter: each system is measured once per build.
    if (const auto known = m_valueColumnWidths.find(system); known != m_valueColumnWidths.end()) {
        return known->second;
    }
    return m_valueColumnWidths[system] = measureValueColumn(system);
}

// System 0 shows numbers and is measured with a sample number; the others need room for their
// longest label with two blanks before it. An unknown system gives 0 and must not reach the list
// of labels.
int EntryGrid::measureValueColumn(int system) const {
    if (system == 0) {
        return m_measure->textWidth(QStringLiteral("888,8"));
    }
    if (system < 0 || system >= session::RatingSystems::Count) {
        return 0;
    }
    int width = 0;
    const QString& list = m_session.programParameters.labels[static_cast<size_t>(system)];
    for (const QString& label : session::RatingSystems::items(list)) {
        width = std::max(width, m_measure->textWidth(QStringLiteral("  ") + label));
    }
    return width;
}

// Turns a grid row into the number of its feature and the position of the value, 0 for the feature
// itself. The row "2)" below feature "3.1" gives "3.1" and 2. The header and rows outside the grid
// give no target.
std::optional<NavigationTarget> EntryGrid::navigationTarget(int gridRow) const {
    if (gridRow < m_grid.fixedRows() || gridRow >= m_grid.rows() ||
        gridRow >= static_cast<int>(m_gridInfo.size())) {
        return std::nullopt;
    }
    if (m_gridInfo[static_cast<size_t>(gridRow)].key.isEmpty()) {
        return NavigationTarget{m_grid.text(gridRow, 0), 0};
    }
    QString position = m_grid.text(gridRow, 0);
    // The bracket after the number has to go, because toInt would return 0 for "2)".
    position.chop(position.endsWith(QLatin1Char(')')) ? 1 : 0);
    for (int r = gridRow - 1; r >= m_grid.fixedRows(); --r) {
        if (m_gridInfo[static_cast<size_t>(r)].key.isEmpty()) {
            return NavigationTarget{m_grid.text(r, 0), position.toInt()};
        }
    }
    return std::nullopt;
}

// Brings the three tables to exactly the number of grid rows, which setGridWidth later takes as
// the sign that the grid was built here.
void EntryGrid::extendTables() {
    const size_t rows = static_cast<size_t>(m_grid.rows());
    m_gridInfo.resize(rows);
    m_rowSystems.resize(rows, 0);
    m_explanations.resize(rows);
}

// True when the chapter has reached both the file and the memory, and also in the modes that have
// nothing to save.
bool EntryGrid::save() {
    m_savedIntoMemory = false;
    if (m_ws.activeMode == workspace::Mode::RequirementEntry) {
        SaveDataAnforderung();
    } else if (m_ws.activeMode == workspace::Mode::PerformanceEntry) {
        SaveDataAnbieter();
    } else {
        return true;
    }
    return m_savedIntoMemory;
}

void EntryGrid::SaveDataAnforderung() {
    saveValues(true);
}

void EntryGrid::SaveDataAnbieter() {
    saveValues(false);
}

// Writes all value rows of the chapter shown, for the requirements or for the vendor. Whatever
// fails before the commit leaves the profile in memory unchanged and m_savedIntoMemory false.
void EntryGrid::saveValues(bool requirement) {
    if (m_ws.clearUndo) {
        m_ws.clearUndo();
    }
    const char* location =
        requirement ? "frmAnforderungsprofil.SaveDataAnforderung" : "frmAnforderungsprofil.SaveDataAnbieter";
    m_savedIntoMemory = false;
    // What was written, for the profile in memory once the chapter is in the file.
    std::vector<std::tuple<qint64, QString, QString>> written;
    written.reserve(m_gridInfo.size());
    const int status = base::guarded(m_session.errors, location, [&] {
        store::Database& db = m_session.projectDb();
        const qint64 profile = requirement ? m_ws.catalog.requirementKey : m_ws.catalog.vendorKey;
        const int remarkColumn = m_ws.gridSettings.columnNumber;
        // One chapter is written whole or not at all.
        store::Transaction t(db);
        ProfileStore::ValueWriter writer(
            db, requirement ? ProfileSource::requirements() : ProfileSource::performance(core::VendorProfile),
            profile);
        for (int r = 0; r < static_cast<int>(m_gridInfo.size()); ++r) {
            GridInfoRow& info = m_gridInfo[static_cast<size_t>(r)];
            // The header and the feature rows have no key and nothing to store.
            if (info.key.isEmpty()) {
                continue;
            }
            if (!requirement && info.value.isEmpty()) {
                // An empty rating of a vendor is saved as 0, and the table takes it over too; an
                // empty requirement is written as it is.
                info.value = QStringLiteral("0");
            }
            const qint64 entry = info.key.toLongLong();
            const QString remark = remarkColumn < m_ws.grid.cols() && r < m_ws.grid.rows()
                                       ? m_ws.grid.text(r, remarkColumn)
                                       : QString();
            writer.write(entry, info.value, remark);
            written.emplace_back(entry, info.value, remark);
        }
        t.commit();
    });
    if (status != 0) {
        return;
    }
    // Reached only after a successful commit, so the memory does not get ahead of the file.
    for (const auto& [entry, rating, remark] : written) {
        m_ws.catalog.keepValue(requirement, entry, rating, remark);
    }
    m_savedIntoMemory = true;
}

} // namespace aw::profiles
