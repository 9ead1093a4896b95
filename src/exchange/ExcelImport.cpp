/*
 * Enters the answers of a filled-in questionnaire workbook into a performance profile, chapter by
 * chapter. importWorkbook reads the whole workbook, opens the profile inside one transaction and
 * starts the walk over the chapter tree. For a chapter without sub-chapters, grid rows and sheet
 * rows are matched by their text, and the answer of a matching row is converted and set in the
 * grid. The walk shares m_sheet, m_rowOffset, m_rowCarry and m_pathTexts, so a chapter must be
 * shown and its offset computed before its rows are read. Problems collect in m_messages and are
 * shown together at the end.
 */
#include "exchange/ExcelImport.h"

#include "base/Guard.h"
#include "core/EntryCodes.h"
#include "core/Numbers.h"
#include "core/ProfileTypes.h"
#include "desktop/FileDialogs.h"
#include "exchange/ExcelExport.h"
#include "exchange/VendorFiles.h"
#include "exchange/WorkbookReading.h"
#include "profiles/EntryGrid.h"
#include "session/ProjectSession.h"
#include "session/RatingSystems.h"
#include "store/Database.h"
#include "workspace/CatalogText.h"
#include "workspace/GridModel.h"
#include "workspace/Mode.h"
#include "workspace/NodeTree.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace aw::exchange {

using workspace::TreeNode;
namespace Mode = workspace::Mode;

namespace {

// The texts of the summary, marked for translation; the static members hold them untranslated.
constexpr const char* summaryCaptionText =
    QT_TRANSLATE_NOOP("ExcelImport", "Zusammenfassung des Excel Import");
constexpr const char* summaryHeadingText =
    QT_TRANSLATE_NOOP("ExcelImport", "Es sind folgende Fehler aufgetreten:");
constexpr const char* successText =
    QT_TRANSLATE_NOOP("ExcelImport", "Der Import wurde erfolgreich durchgeführt.");

// Columns count from 0, while sheet rows are passed around counted from 1. Column B holds the text
// of the row, C the answer and E the remark; column A only tells where the filled rows end.
constexpr int ColumnA = 0;
constexpr int ColumnB = 1;
constexpr int ColumnC = 2;
constexpr int ColumnE = 4;

// A single space means "no answer", in the sheet as in the grid; an empty text is a different
// case.
const QString blank = QStringLiteral(" ");
// GetDataFromExcel returns this when the rating system of a row is out of range. Datenvergleichen
// refuses it, so such a row cannot match.
const QString failed = QStringLiteral("-1");
constexpr const char* mismatch =
    QT_TRANSLATE_NOOP("ExcelImport", "Die Excel Datei passt nicht zur ausgewählten Checkliste.");
const QString crlf = QStringLiteral("\r\n");

// The rows of a sheet as the spreadsheet counts them (from 1) and the grid's rows below its header.
constexpr int FirstSheetRow = 1;

// A text without the chapter number in front, trimmed.
QString withoutNumber(const QString& text) {
    // strExtractHier changes its argument in place, so it works on a copy.
    QString rest = text;
    workspace::strExtractHier(rest);
    return rest.trimmed();
}

// A top-level chapter: the part of the first word after its first "." holds no further ".".
bool isTopLevel(const QString& text, int* position) {
    // "3. Technik" gives the word "3." and position 3. "3.2. Server" leaves "2." behind the first
    // dot and is refused, with *position untouched.
    const QString word = text.section(QLatin1Char(' '), 0, 0);
    const qsizetype dot = word.indexOf(QLatin1Char('.'));
    if (word.mid(dot + 1).contains(QLatin1Char('.'))) {
        return false;
    }
    bool ok = false;
    *position = (dot < 0 ? word : word.left(dot)).trimmed().toInt(&ok);
    // A heading without a number, such as "Anhang", still counts as top-level; its position 0
    // becomes index -1 in the caller and so finds no sheet.
    if (!ok) {
        *position = 0;
    }
    return true;
}

} // namespace

const QString ExcelImport::SummaryCaption = QString::fromUtf8(summaryCaptionText);
const QString ExcelImport::SummaryHeading = QString::fromUtf8(summaryHeadingText);
const QString ExcelImport::SuccessText = QString::fromUtf8(successText);

ExcelImport::ExcelImport(session::ProjectSession& session, workspace::Workspace& ws,
                         profiles::EntryGrid& entryGrid)
    : m_session(session), m_ws(ws), m_entryGrid(entryGrid) {}

QString ExcelImport::summary() const {
    // Without messages the summary is empty even when there is a note; importWorkbook then puts
    // the note below the success text.
    if (m_messages.isEmpty()) {
        return {};
    }
    QString text = QCoreApplication::translate("ExcelImport", summaryHeadingText);
    for (const QString& m : m_messages) {
        text += crlf + crlf + m;
    }
    if (!m_note.isEmpty()) {
        text += crlf + crlf + m_note;
    }
    return text;
}

void ExcelImport::Meldung(const QString& text) {
    m_messages << text;
}

void ExcelImport::Anzeigen() {
    const QString caption = QCoreApplication::translate("ExcelImport", summaryCaptionText);
    if (showSummary) {
        showSummary(caption, summary());
    } else {
        m_session.ui.messageWithTitle(summary(), caption, base::MessageIcon::Warning);
    }
}

// Looks at the ending only, without regard to case: "Liste.XLSX" passes. Whether the content can
// be read is decided by readWorkbook.
bool ExcelImport::acceptedName(const QString& path) const {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == u"xlsx" || suffix == u"xls" || suffix == u"ods";
}

void ExcelImport::reportCorrectedFeatures() {
    // The answers of a feature count as a whole: only when they break the feature's rule are they
    // brought into line, and the vendor's summary names the feature.
    const session::RatingSystem& yesNo = m_session.ratings.system(1);
    const QString yes = yesNo.labels.value(0);
    const QString no = yesNo.labels.value(1);
    // featureRow is a row of the chapter now in the grid, so this must run after the chapter's
    // answers are entered and before another chapter is shown.
    for (const profiles::EntryGrid::FeatureCorrection& c : m_entryGrid.enforceFeatureRules()) {
        const QString number = m_ws.grid.text(c.featureRow, 0).trimmed();
        const QString text = m_ws.grid.text(c.featureRow, 1).trimmed();
        if (c.featureType == core::EntryCode::AlternativeFeature) {
            // Passing all texts to one arg() call replaces the placeholders in a single pass, so a
            // "%1" inside a feature's text stays as it is.
            Meldung(QCoreApplication::translate(
                        "ExcelImport",
                        "Merkmal %1 '%2' (Alternativ-Merkmal): Mehr als eine Ausprägung ist mit "
                        "'%3' beantwortet. Übernommen wurde die erste, die übrigen wurden auf "
                        "'%4' gesetzt.")
                        .arg(number, text, yes, no));
        } else {
            Meldung(QCoreApplication::translate(
                        "ExcelImport",
                        "Merkmal %1 '%2' (Steigerungs-Merkmal): Eine Ausprägung ist mit '%3' "
                        "beantwortet, eine darüber nicht. Alle Ausprägungen über der untersten "
                        "mit '%3' wurden auf '%3' gesetzt.")
                        .arg(number, text, yes));
        }
    }
}

ExcelImport::Outcome ExcelImport::ExcelImportDoIt() {
    // Cleared here as well, because a cancel below returns before importWorkbook does it.
    m_messages.clear();
    // Pending entries of the shown chapter are saved first, as the import replaces what the grid
    // shows; if that is refused, nothing is started.
    if (!m_ws.SaveData()) {
        return Outcome::Cancelled;
    }
    const QString path = desktop::DatenbankAuswaehlen(m_session, 5);
    if (path.isEmpty()) {
        return Outcome::Cancelled;
    }
    return importWorkbook(path);
}

ExcelImport::Outcome ExcelImport::importWorkbook(const QString& path) {
    m_messages.clear();
    m_note.clear();
    // m_sheet points into m_workbook, so the two are reset together, here and after the walk.
    m_workbook = {};
    m_sheet = nullptr;
    if (!acceptedName(path)) {
        Meldung(QCoreApplication::translate("ExcelImport", "Keine Excel-Datei ausgewählt"));
        Anzeigen();
        return Outcome::Unreadable;
    }
    // The whole workbook is read and checked before anything is written.
    QString error;
    std::optional<ReadWorkbook> book = readWorkbook(path, &error);
    if (!book) {
        m_session.ui.message(error, base::MessageIcon::Critical);
        return Outcome::Unreadable;
    }
    m_workbook = std::move(*book);

    Outcome outcome = Outcome::Cancelled;
    // The session carries these values to the profile selection and the workspace while the import
    // runs. They are set before the guarded part and taken back after it, so that a cancelled
    // import clears them too.
    m_session.vendorWorkbookExport = false;
    m_session.profileImportRunning = true;
    m_session.importWorkbook = path;
    base::guarded(m_session.errors, "mdlExcelImport.ExcelImportDoIt", [&] {
        // Every chapter is saved when the next one is shown; the import as a whole, from the new
        // profile to its last value, is one step for the file: it is written once, and an import
        // that breaks off leaves no half-filled profile behind.
        store::Transaction transaction(m_session.projectDb());
        // Whatever analysis ran last, the answers go into a vendor's performance profile.
        m_ws.profileType = core::VendorProfile;
        // Four things must hold before any value is entered: the call reports 0, the workspace is
        // visible, it is in performance entry, and the running flag set above has not been
        // withdrawn meanwhile.
        if (m_ws.AnforderungsprofilDoIt(Mode::PerformanceEntry) != 0 || !m_ws.visible ||
            m_ws.activeMode != Mode::PerformanceEntry || !m_session.profileImportRunning) {
            // Leaves without a commit and with the outcome still at Cancelled.
            return;
        }
        ExcelImportTreeview();
        transaction.commit();
        // Set after the commit, so Imported is reported only when the transaction went through.
        outcome = Outcome::Imported;
        if (!m_ws.chosenProfile.takenName.isEmpty()) {
            m_note = takenNameNote(m_ws.chosenProfile.takenName, m_ws.chosenProfile.name);
        }
    });
    m_session.progress.hide();
    m_session.vendorWorkbookExport = false;
    m_session.profileImportRunning = false;
    m_session.importWorkbook.clear();
    m_workbook = {};
    m_sheet = nullptr;
    if (outcome != Outcome::Imported) {
        return outcome;
    }
    // With messages the note is already part of the summary; otherwise it follows the success text
    // on a line of its own.
    if (!m_messages.isEmpty()) {
        Anzeigen();
    } else {
        const QString success = QCoreApplication::translate("ExcelImport", successText);
        m_session.ui.message(m_note.isEmpty() ? success : success + QLatin1Char('\n') + m_note);
    }
    return outcome;
}

void ExcelImport::ExcelImportTreeview() {
    base::guarded(m_session.errors, "mdlExcelImport.ExcelImportTreeview", [&] {
        m_rowCarry = 0;
        TreeNode* root = m_ws.tree.firstNode();
        if (!root) {
            return;
        }
        // The progress counts the chapters directly below the root, matching the i + 1 reported
        // for a top-level chapter during the walk.
        m_session.progress.WaitDoIt(static_cast<long>(root->children.size()));
        m_session.progress.disableCancel();
        ExcelImportTreeviewChildren(root);
        // Showing the root saves the last chapter.
        m_ws.tree.select(root);
        m_ws.showNode(root);
    });
}

void ExcelImport::ExcelImportTreeviewChildren(TreeNode* node) {
    base::guarded(m_session.errors, "mdlExcelImport.ExcelImportTreeviewChildren", [&] {
        // A copy of the list keeps this loop valid even if showing a node changes node->children.
        const std::vector<TreeNode*> children = node->children;
        for (size_t i = 0; i < children.size(); ++i) {
            TreeNode* child = children[i];
            m_chapterText = child->text;
            // Showing the chapter saves the one before it and fills the grid that importRows
            // compares with, so it comes before any reading.
            m_ws.tree.select(child);
            m_ws.showNode(child);

            int position = 0;
            if (isTopLevel(child->text, &position)) {
                m_session.progress.WaitProgress(static_cast<long>(i + 1));
                // The name is built by the same function as in the export, with no names in use,
                // so no " (2)" is added. Sheet and chapter must agree in both position and name:
                // chapter "3. Technik" is looked for as the third sheet.
                const QString name = ExcelExport::sheetName(child->text, {});
                const int index = position - 1;
                const ReadSheet* sheet = index >= 0 && index < static_cast<int>(m_workbook.sheets.size())
                                             ? &m_workbook.sheets[static_cast<size_t>(index)]
                                             : nullptr;
                if (!sheet || sheet->name != name) {
                    Meldung(QCoreApplication::translate("ExcelImport", mismatch) + crlf +
                            QCoreApplication::translate("ExcelImport",
                                                        "Bezeichnung des Tabellenblattes stimmt nicht mit "
                                                        "der Kapitelüberschrift '%1' überein")
                                .arg(name));
                    // Ends the loop over these chapters, so the ones after it are not read; what
                    // was entered before stays and is still committed.
                    return;
                }
                // Chapters further down have no sheet of their own and go on using this one,
                // including its last row and the running carry.
                m_sheet = sheet;
                m_lastRowOfColumnA = lastRowOfColumnA(*sheet);
                m_rowCarry = 0;
            }

            // The depth below the root and the chapters on the way down.
            int depth = 0;
            QStringList path;
            // Stops at the root, which has no parent and is not counted: a chapter directly below
            // it has depth 1 and a path of one text.
            for (TreeNode* n = child; n && n->parent; n = n->parent) {
                ++depth;
                path.prepend(withoutNumber(n->text));
            }
            m_pathTexts = path;
            // The offset is the sheet row just above grid row 1. At depth 1 without a carry it is
            // 2, so grid row 1 stands in sheet row 3; at depth 3 it is 4 and the rows start at 5.
            m_rowOffset = depth + 1 + m_rowCarry;

            // Only chapters without sub-chapters have their rows read; the others just lead
            // further down.
            if (child->hasChildren()) {
                ExcelImportTreeviewChildren(child);
                continue;
            }
            importRows(child, depth);
            reportCorrectedFeatures();
        }
    });
}

void ExcelImport::importRows(TreeNode* chapter, int depth) {
    Q_UNUSED(chapter);
    if (!m_sheet) {
        return;
    }
    const workspace::GridModel& grid = m_ws.grid;
    const int lastGridRow = m_entryGrid.getBewertungssystemProZeile(0, 2);
    // With an offset of 2 and a last row of 10, j runs from 1 to 8 and covers the sheet rows 3 to
    // 10.
    const int limit = m_lastRowOfColumnA - m_rowOffset;
    for (int j = 1; j <= limit; ++j) {
        // Read before the check for the grid's end, because the text behind the last grid row
        // decides the carry.
        const QString s = GetDataFromExcel(m_rowOffset + j, 1);
        if (j > lastGridRow) {
            // Makes the next chapter of the same depth start behind this row, which holds its
            // heading. At depth 2 with offset 3 and four grid rows, j = 5 is sheet row 8 and the
            // carry 5; the next offset is 2 + 1 + 5 = 8, so its rows start at 9. An empty row ends
            // the block and resets the carry.
            m_rowCarry = s.isEmpty() ? 0 : m_rowOffset + j - depth - 1;
            return;
        }
        const QString g = grid.text(j, 1);
        const QString trimmed = s.trimmed();
        if (Datenvergleichen(g.trimmed(), trimmed)) {
            // Rows without this grid info are compared to keep the two sides in step, but take no
            // answer.
            if (!m_entryGrid.getmstrGridInfo(0, j).isEmpty()) {
                SetzeWert(GetDataFromExcel(m_rowOffset + j, 2), j);
            }
        } else if (!trimmed.isEmpty() && m_pathTexts.contains(trimmed)) {
            // A chapter heading between the rows: the chapter's rows start one row further down.
            ++m_rowOffset;
            // Tries the same grid row again with the next sheet row. This happens when the carry
            // met the heading of a parent chapter: its sub-chapter's own heading then still stands
            // before the first row.
            --j;
        } else {
            // The loop goes on with the next row on both sides, so one differing text costs only
            // its own answer.
            Meldung(QCoreApplication::translate("ExcelImport", mismatch) + crlf +
                    QCoreApplication::translate("ExcelImport",
                                                "Bezeichnung der Merkmalsausprägung unterschiedlich in Excel "
                                                "Tabellenblatt '%1', Zeile %2")
                        .arg(m_chapterText, QString::number(m_rowOffset + j)));
        }
    }
}

// Filled rows 1, 2, 3 and 7 give 3; 1 and 5 give 5; 4 and 5 give 4. Where no further filled cell
// follows, the result is the sheet's maximum, and importRows then stops at the end of the grid
// instead.
int ExcelImport::lastRowOfColumnA(const ReadSheet& sheet) const {
    // Cells are sorted by row and column: the texts of column A in row order.
    std::vector<int> rows;
    for (const ReadCell& c : sheet.cells) {
        if (c.column == ColumnA) {
            rows.push_back(c.row + 1);
        }
    }
    if (rows.empty()) {
        return reading::maxRows;
    }
    size_t i = 0;
    if (rows[0] != FirstSheetRow) {
        return rows[0];
    }
    if (rows.size() == 1 || rows[1] != FirstSheetRow + 1) {
        return rows.size() == 1 ? reading::maxRows : rows[1];
    }
    while (i + 1 < rows.size() && rows[i + 1] == rows[i] + 1) {
        ++i;
    }
    return rows[i];
}

QString ExcelImport::cellText(int sheetRow, int column) const {
    return m_sheet ? m_sheet->text(sheetRow - 1, column) : QString();
}

QString ExcelImport::GetDataFromExcel(int sheetRow, int what) {
    QString result;
    base::guarded(m_session.errors, "mdlExcelImport.GetDataFromExcel", [&] {
        // Valid only while m_rowOffset belongs to the shown chapter, since it translates the sheet
        // row into the grid row.
        const int gridRow = sheetRow - m_rowOffset;
        const int system = m_entryGrid.getBewertungssystemProZeile(gridRow, 1);
        // The number later indexes the rating systems and their further lists, so anything outside
        // their range is stopped here and gives "-1", with a general message after the specific
        // one.
        if (system >= session::RatingSystems::Count || system < 0) {
            Meldung(QCoreApplication::translate("ExcelImport", "Falsches Bewertungssystem"));
            result = failed;
        } else if (what == 1) {
            result = cellText(sheetRow, ColumnB);
        } else {
            result = answer(sheetRow, gridRow, system);
        }
        if (result == failed) {
            Meldung(QCoreApplication::translate("ExcelImport", "Fehler in GetDataFromExcel"));
        }
    });
    return result;
}

// Returns the value alone or "value|remark". System 0 takes points from 0 to its maximum; the
// other systems turn a label into its index, so with the labels "ja" and "nein" the cell "nein"
// gives "1".
QString ExcelImport::answer(int sheetRow, int gridRow, int system) {
    const QString t = cellText(sheetRow, ColumnC);
    const session::RatingSystem& rating = m_session.ratings.system(system);
    QString value;
    if (system == 0) {
        bool numeric = false;
        const double points = core::toNumber(t, &numeric);
        if (t == blank || (t.isEmpty() && textValue(gridRow))) {
            // No answer; a text feature is answered in the remark only.
            value = blank;
        } else if (numeric && points >= 0 && points <= rating.maximum) {
            // Written anew from the number, so the spelling used in the cell does not reach the
            // grid.
            value = core::numberText(points);
        } else {
            report(sheetRow, gridRow);
            value = QStringLiteral("0");
        }
    } else if (t.trimmed().isEmpty()) {
        // An unanswered cell counts as the zero level of its system and causes no message.
        value = QString::number(rating.zeroLevel);
    } else if (const qsizetype label = rating.labels.indexOf(t); label >= 0) {
        value = QString::number(label);
    } else {
        // The spreadsheet's own spelling of the labels in capitals, as the row's system lists it.
        const QStringList further = session::RatingSystems::items(
            m_session.programParameters.furtherLists[static_cast<size_t>(system)]);
        const qsizetype item = further.indexOf(t.toUpper());
        if (item >= 0) {
            value = QString::number(item);
        } else {
            // An unknown label is reported and replaced by the zero level, so the row still gets a
            // defined value.
            report(sheetRow, gridRow);
            value = QString::number(rating.zeroLevel);
        }
    }
    const QString remark = cellText(sheetRow, ColumnE);
    if (!remark.isEmpty() && remark != blank) {
        // The value part holds no bar, so SetzeWert can split at the first one and a bar inside
        // the remark survives. A remark without an answer becomes " |remark".
        return value + QLatin1Char('|') + remark;
    }
    return value;
}

void ExcelImport::report(int sheetRow, int gridRow) {
    const QString text =
        textValue(gridRow)
            ? QCoreApplication::translate(
                  "ExcelImport", "Die Daten an der Stelle: Kapitel: %1; Zeile: %2; Merkmalsname: %3 müssen "
                                 "in die Bemerkungsspalte eingetragen werden (Textmerkmal).")
            : QCoreApplication::translate(
                  "ExcelImport", "Die Daten an der Stelle: Kapitel: %1; Zeile: %2; Merkmalsname: %3 passen "
                                 "nicht zueinander oder ungültige Bewertung!");
    // The row number given here counts within the chapter's grid, unlike the sheet row in the
    // mismatch messages.
    Meldung(text.arg(m_chapterText, QString::number(gridRow), cellText(sheetRow, ColumnB)));
}

bool ExcelImport::textValue(int gridRow) const {
    return m_ws.grid.text(gridRow, m_ws.gridSettings.firstCheckboxColumn) == blank;
}

bool ExcelImport::Datenvergleichen(const QString& gridText, const QString& sheetText) {
    if (sheetText == failed) {
        return false;
    }
    QString grid = gridText;
    // Allows for what NovbCR does to a text for the sheet: carriage returns are dropped and double
    // quotes become single ones. A grid text 19" Rack matches the sheet text 19' Rack through the
    // second comparison.
    grid.remove(QLatin1Char('\r'));
    if (grid == sheetText) {
        return true;
    }
    if (!sheetText.contains(QLatin1Char('\''))) {
        return false;
    }
    QString sheet = sheetText;
    sheet.replace(QLatin1Char('\''), QLatin1Char('"'));
    return grid == sheet;
}

void ExcelImport::SetzeWert(const QString& result, int gridRow) {
    if (result == blank) {
        return;
    }
    base::guarded(m_session.errors, "mdlExcelImport.SetzeWert", [&] {
        const qsizetype bar = result.indexOf(QLatin1Char('|'));
        const QString value = bar < 0 ? result : result.left(bar);
        QString remark = bar < 0 ? QString() : result.mid(bar + 1);
        if (!remark.isEmpty()) {
            // The spreadsheet breaks lines with a line feed; the program's remarks with a carriage
            // return and a line feed.
            remark.replace(crlf, QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
            // All line ends were first reduced to a line feed; replacing directly would turn an
            // existing CR LF into CR CR LF.
            remark.replace(QLatin1Char('\n'), crlf);
            const int column = m_ws.gridSettings.columnNumber;
            if (column >= 0 && column < m_ws.grid.cols()) {
                m_ws.grid.setText(gridRow, column, remark);
            }
            // Marked here because a remark without an answer does not reach setImportedValue
            // below.
            m_ws.setDataChanged(true);
        }
        // A single space is no answer: the row keeps its value.
        if (value != blank) {
            m_entryGrid.setImportedValue(value, gridRow);
        }
    });
}

} // namespace aw::exchange
