/*
 * Checks the Excel export in two layers: text helpers called directly, and whole workbooks built
 * from the demo workspace. A workspace test sets a mode with enter(), picks a node with click(),
 * then calls tableWorkbook(), which works on what the workspace shows at that moment, so the order
 * of these steps matters. The questionnaire needs no such preparation. The Workbook that comes
 * back is examined in memory through cellAt(), textAt() and columnAt(), whose rows and columns
 * count from 0. The last test writes the workbook and reads the file back, where columns count
 * from 1.
 */
#include "exchange/ExcelExport.h"

#include "DemoWorkspace.h"
#include "XlsxInspect.h"
#include "catalog/ChecklistEditor.h"
#include "contacts/Contacts.h"
#include "evaluation/ComparisonAnalysis.h"
#include "profiles/EntryGrid.h"
#include "profiles/ProfileStore.h"
#include "session/ProjectOpener.h"
#include "workspace/Mode.h"
#include "workspace/NodeTree.h"
#include "workspace/Workspace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace aw::exchange {

namespace {

namespace Mode = workspace::Mode;
using workspace::TreeNode;

// Compares the stored row and column numbers instead of using them as positions in the vectors,
// because a sheet may leave out rows and cells. The pointer leads into the given sheet and is
// valid only as long as that sheet lives unchanged; nullptr means that no such cell exists.
const Cell* cellAt(const Sheet& sheet, int row, int column) {
    for (const Row& r : sheet.rows) {
        if (r.index != row) {
            continue;
        }
        for (const Cell& c : r.cells) {
            if (c.column == column) {
                return &c;
            }
        }
    }
    return nullptr;
}

// A missing cell and a cell without text both give an empty string. A test that must tell them
// apart, such as the one for the empty answer cells, asks cellAt() instead.
QString textAt(const Sheet& sheet, int row, int column) {
    const Cell* c = cellAt(sheet, row, column);
    return c ? c->text : QString();
}

// A column entry covers the span from first to last, both included, so an entry 2 to 3 answers for
// column 2 and for column 3. nullptr means that the sheet sets nothing for this column, which the
// tests read as a visible column.
const Column* columnAt(const Sheet& sheet, int index) {
    for (const Column& c : sheet.columns) {
        if (index >= c.first && index <= c.last) {
            return &c;
        }
    }
    return nullptr;
}

// Gives the workspace tests a suite name of their own. GoogleTest wants one fixture class per
// suite, so the tests that need no workspace use TEST with the separate name ExcelExportText.
class ExcelExportTest : public test::DemoWorkspace {};

} // namespace

// A leading "=", "-" or "+" gets a blank in front, so that a spreadsheet takes the cell as text
// and not as a formula. Only the first character counts: "a=b" stays as it is. The import compares
// texts under the same changes, so a new rule here has to be matched in Datenvergleichen().
TEST(ExcelExportText, cellTextsAreCleanedForTheSheet) {
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("=SUMME(A1)"), QStringLiteral(" =SUMME(A1)")},
        {QStringLiteral("-5 Grad"), QStringLiteral(" -5 Grad")},
        {QStringLiteral("+49 711"), QStringLiteral(" +49 711")},
        {QStringLiteral("Er sagte \"ja\""), QStringLiteral("Er sagte 'ja'")},
        {QStringLiteral("Zeile 1\r\nZeile 2"), QStringLiteral("Zeile 1\nZeile 2")},
        {QStringLiteral("a=b"), QStringLiteral("a=b")},
    };
    for (const auto& [given, expected] : cases) {
        EXPECT_EQ(ExcelExport::NovbCR(given), expected) << given.toStdString();
    }
}

TEST(ExcelExportText, sheetNamesAreCleanedCutAndKeptApart) {
    const QString forty = QStringLiteral("1. Einkauf/Lager? und *Logistik* [alt] 12");
    // Makes sure that the input is longer than the 31 characters a sheet name may have; otherwise
    // the cut below would not be exercised.
    EXPECT_EQ(forty.size(), 41);
    const QString cleaned = ExcelExport::sheetName(forty, {});
    // Each refused character becomes one blank and runs of blanks are not joined, hence the two
    // blanks around "und".
    EXPECT_EQ(cleaned, QStringLiteral("1. Einkauf Lager  und  Logistik"));
    EXPECT_EQ(cleaned.size(), 31);
    // A second chapter whose name cuts to the same text keeps its own sheet.
    const QString second = ExcelExport::sheetName(forty + QStringLiteral(" neu"), {cleaned});
    // The distinguishing suffix counts towards the limit: " (2)" takes 4 characters, so the text
    // before it is cut to 27.
    EXPECT_EQ(second, QStringLiteral("1. Einkauf Lager  und  Logi (2)"));
    // Names are compared without regard to case, as spreadsheets do: "kontakte" collides with
    // "Kontakte", "(2)" is taken as well, so the number goes on to 3.
    EXPECT_EQ(ExcelExport::sheetName(QStringLiteral("kontakte"),
                                     {QStringLiteral("Kontakte"), QStringLiteral("kontakte (2)")}),
              QStringLiteral("kontakte (3)"));
    // Only blanks are left after cleaning, so a fixed name steps in; a sheet name must not be
    // empty.
    EXPECT_EQ(ExcelExport::sheetName(QStringLiteral("[]"), {}), QStringLiteral("Tabelle"));
}

// Every character that a sheet name may not hold, so that a project with such chapter texts can
// be exported and its questionnaire read back by the same name.
TEST(ExcelExportText, sheetNamesHoldNoCharacterASpreadsheetRefuses) {
    // Apostrophes are refused only at the two ends of a name: the one before "Plus" stays, the one
    // after it goes. The cut comes before this step: "6. Betrieb und Wartung rund um'" is exactly
    // 31 characters long, and dropping its last one leaves 30.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("1. Vertrieb: Angebote"), QStringLiteral("1. Vertrieb  Angebote")},
        {QStringLiteral("2. a\\b/c?d*e[f]g:h"), QStringLiteral("2. a b c d e f g h")},
        {QStringLiteral("3. Service 'Plus'"), QStringLiteral("3. Service 'Plus")},
        {QStringLiteral("'4. Zitat''"), QStringLiteral("4. Zitat")},
        {QStringLiteral("5. Zeile\nzwei\tdrei"), QStringLiteral("5. Zeile zwei drei")},
        // Cut to 31 characters, then an apostrophe at the end goes too.
        {QStringLiteral("6. Betrieb und Wartung rund um'die Uhr'"),
         QStringLiteral("6. Betrieb und Wartung rund um")},
        {QStringLiteral("::"), QStringLiteral("Tabelle")},
    };
    for (const auto& [text, expected] : cases) {
        const QString name = ExcelExport::sheetName(text, {});
        EXPECT_EQ(name, expected) << text.toStdString();
        EXPECT_LE(name.size(), 31);
        // One empty sheet is enough to have the writer itself accept the name, beyond the
        // comparison with the expected text.
        Workbook book;
        book.sheets.push_back(Sheet{});
        book.sheets.back().name = name;
        QString error;
        // The directory belongs to one pass of the loop and is removed at its end, so each name is
        // written to a new file.
        QTemporaryDir dir;
        EXPECT_TRUE(writeXlsx(book, dir.filePath(QStringLiteral("t.xlsx")), &error)) << error.toStdString();
    }
    // A character outside the basic plane is never cut in half.
    const QString emoji =
        QString(30, QLatin1Char('x')) + QString::fromUtf8("\U0001F600") + QStringLiteral("y");
    // QString counts UTF-16 units and the emoji takes two of them, the 31st and the 32nd. A cut at
    // 31 would leave half a character, so the name ends after the 30 letters.
    EXPECT_EQ(ExcelExport::sheetName(emoji, {}), QString(30, QLatin1Char('x')));
}

// Needs the workspace because the conversion to letters reports its error through the exporter's
// user interface; the way back to a number is static. The letters form a count without a zero: 26
// is Z, 27 is AA, 53 = 2 * 26 + 1 is BA, and two letters end at 26 + 26 * 26 = 702.
TEST_F(ExcelExportTest, columnLettersUpToTheLastAllowedColumn) {
    const std::vector<std::pair<int, QString>> cases = {
        {1, QStringLiteral("A")},   {26, QStringLiteral("Z")},  {27, QStringLiteral("AA")},
        {52, QStringLiteral("AZ")}, {53, QStringLiteral("BA")}, {702, QStringLiteral("ZZ")},
    };
    for (const auto& [number, letters] : cases) {
        EXPECT_EQ(exporter->KonvertierenToSpalteBuchstabe(number), letters) << number;
        EXPECT_EQ(ExcelExport::KonvertierenToSpalteZahl(letters), number) << letters.toStdString();
    }
    // Checked before the call with 703, so that the single error counted afterwards can only come
    // from that call.
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(exporter->KonvertierenToSpalteBuchstabe(703), QString());
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].description, QStringLiteral("Es sind nur 702 Spalten zum Excel Export erlaubt."));
}

// Each refusal has to give an empty result and exactly one message.
TEST_F(ExcelExportTest, refusalsShowTheirMessageAndExportNothing) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        QString message;
    };
    // The cases share one workspace and run in this order. "nothing shown" has to be the first,
    // since the later ones enter a mode.
    const std::vector<Case> cases = {
        {"nothing shown", [] {}, QStringLiteral("Es ist keine Erfassung oder Auswertung aktiv.")},
        {"performance view", [this] { enter(Mode::PerformanceView, 0); },
         QStringLiteral("Diese Daten können nicht zu Excel exportiert werden.")},
        {"symbols",
         [this] {
             enter(Mode::Evaluation, 1);
             // Tab 1 is the view with graphics and symbols, tab 2 the table; only the table can be
             // exported.
             workspace->viewTab[0] = 1;
         },
         QStringLiteral(
             "Die Auswertung mit Grafiken oder Symbolen kann nicht zu Excel exportiert werden.\nBitte "
             "wählen Sie zum Export die Tabellendarstellung.")},
        {"no evaluation node",
         [this] {
             enter(Mode::Evaluation, 1);
             workspace->viewTab[0] = 2;
             // With the table view active, the missing selection is the only thing left to refuse.
             workspace->tree.select(nullptr);
         },
         QStringLiteral("Bitte wählen Sie zum Excel-Export einen Bereich (z.B. Gesamtauswertung) aus.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves only this case's message to be counted below.
        ui.messages.clear();
        c.prepare();
        EXPECT_FALSE(exporter->tableWorkbook());
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(ui.messages.front(), c.message);
    }
}

TEST_F(ExcelExportTest, aPerformanceChapterMovesRemarksAndHidesTheHintColumn) {
    enter(Mode::PerformanceEntry, 1);
    // K2 is the lowest chapter "1.1. Stammdaten". It has no chapters below it, so the export gives
    // a single sheet.
    click(QStringLiteral("K2"));
    const std::optional<Workbook> book = exporter->tableWorkbook();
    ASSERT_TRUE(book);
    ASSERT_EQ(book->sheets.size(), 1u);
    const Sheet& sheet = book->sheets.front();
    EXPECT_EQ(sheet.name, QStringLiteral("1.1. Stammdaten"));
    const QStringList header{QStringLiteral("Nr."), QStringLiteral("Merkmal/Frage"),
                             QStringLiteral("Bewertung"), QStringLiteral("Bewertungshinweis"),
                             QStringLiteral("Text/Bemerkung")};
    for (int c = 0; c < header.size(); ++c) {
        EXPECT_EQ(textAt(sheet, 0, c), header.at(c));
        EXPECT_TRUE(cellAt(sheet, 0, c)->format.bold);
    }
    EXPECT_EQ(cellAt(sheet, 0, 2)->format.rotation, 90);
    EXPECT_EQ(sheet.freezeRow, 1);
    // Row 1 (sheet row 2) is the first feature: grey; the values below it green from C to E,
    // except the hint column D.
    EXPECT_EQ(textAt(sheet, 1, 0), QStringLiteral("1.1.1."));
    EXPECT_EQ(cellAt(sheet, 1, 0)->format.fill, Fill::Grey);
    // The closing bracket marks a value row, while features have numbers such as "1.1.1.". The
    // questionnaire tests and the import tests find their answer rows by this bracket.
    EXPECT_EQ(textAt(sheet, 2, 0), QStringLiteral("1)"));
    EXPECT_EQ(cellAt(sheet, 2, 2)->format.fill, Fill::Green);
    EXPECT_EQ(cellAt(sheet, 2, 3)->format.fill, Fill::None);
    EXPECT_EQ(cellAt(sheet, 2, 4)->format.fill, Fill::Green);
    ASSERT_NE(columnAt(sheet, 3), nullptr);
    EXPECT_TRUE(columnAt(sheet, 3)->hidden);
    // A column without an entry counts as visible, so only an entry that says hidden fails here.
    EXPECT_TRUE(!columnAt(sheet, 2) || !columnAt(sheet, 2)->hidden);
    // The title rows are row numbers from 0, whereas freezeRow above is a count of rows: 0 to 0
    // and 1 both mean the header row alone.
    EXPECT_EQ(sheet.pageSetup.titleFirstRow, 0);
    EXPECT_EQ(sheet.pageSetup.titleLastRow, 0);
    EXPECT_TRUE(sheet.pageSetup.landscape);
}

TEST_F(ExcelExportTest, aProfileWithoutAnswersHidesBothAnswerColumns) {
    // The profile has to exist before the mode is entered, because enter() is given its key.
    const qint64 empty = profiles::ProfileStore::create(
        session.projectDb(), profiles::ProfileSource::performance(profiles::VendorProfile),
        QStringLiteral("Leer"));
    enter(Mode::PerformanceEntry, empty);
    click(QStringLiteral("K2"));
    const std::optional<Workbook> book = exporter->tableWorkbook();
    ASSERT_TRUE(book);
    const Sheet& sheet = book->sheets.front();
    // Both entries must exist before their hidden flag is read; here a missing entry is a failure,
    // not a visible column.
    ASSERT_TRUE(columnAt(sheet, 2) && columnAt(sheet, 3));
    EXPECT_TRUE(columnAt(sheet, 2)->hidden);
    EXPECT_TRUE(columnAt(sheet, 3)->hidden);
}

// Each sheet decides for itself whether its answer columns are shown; shown, they are as wide as
// their longest label.
TEST_F(ExcelExportTest, eachSheetHidesItsAnswerColumnsByItsOwnAnswers) {
    const qint64 partly = profiles::ProfileStore::create(
        session.projectDb(), profiles::ProfileSource::performance(profiles::VendorProfile),
        QStringLiteral("Nur Kapitel 1"));
    // The first value of chapter 1.1 is answered; nothing of chapter 2.
    {
        // v is a value and f the feature above it, whose parent is chapter 1.1 with key 2. Sorting
        // by the feature's order and then by the value's order makes the single row the first
        // value as the chapter shows it. The surrounding block destroys the statement before the
        // export starts.
        store::Statement first = session.projectDb().prepare(
            "SELECT v.KeyKatalog FROM Katalog v JOIN Katalog f ON v.ToKeyKatalog = f.KeyKatalog "
            "WHERE f.ToKeyKatalog = 2 AND v.KatTyp = 11 ORDER BY f.KatReihenfolge, v.KatReihenfolge LIMIT 1");
        // Without a row there would be no key to read for the insert below.
        ASSERT_TRUE(first.step());
        // Ratings are stored as levels counted from 0, so '5' stands for the sixth label, "6
        // ungenügend", whose width is checked below.
        session.projectDb()
            .prepare(
                "INSERT INTO Anbieter (ToKeyAnbieterBez, ToKeyKatalog, AnbBewertung) VALUES (?1, ?2, '5')")
            .bind(1, partly)
            .bind(2, first.toInt(0))
            .exec();
    }
    enter(Mode::PerformanceEntry, partly);
    // K0 is the root, so each top chapter gets a sheet of its own: the first holds the answered
    // value, the second has none.
    click(QStringLiteral("K0"));
    const std::optional<Workbook> book = exporter->tableWorkbook();
    ASSERT_TRUE(book);
    ASSERT_GE(book->sheets.size(), 2u);
    const Sheet& answered = book->sheets.at(0);
    const Sheet& unanswered = book->sheets.at(1);
    ASSERT_TRUE(columnAt(answered, 2) && columnAt(answered, 3));
    EXPECT_FALSE(columnAt(answered, 2)->hidden);
    EXPECT_TRUE(columnAt(answered, 3)->hidden);
    ASSERT_TRUE(columnAt(unanswered, 2) && columnAt(unanswered, 3));
    EXPECT_TRUE(columnAt(unanswered, 2)->hidden);
    EXPECT_TRUE(columnAt(unanswered, 3)->hidden);

    // "6 ungenügend" and every other label of the sheet fits its column.
    qsizetype longest = 0;
    for (const Row& row : answered.rows) {
        // The header in row 0 is left out. It is turned by 90 degrees in this column, so the
        // length of its text does not ask for width.
        if (const Cell* c = cellAt(answered, row.index, 2); c && row.index > 0) {
            longest = std::max(longest, c->text.size());
        }
    }
    // Proves that a long label was really found; with longest still 0 the width check after it
    // would pass for any column.
    EXPECT_GE(longest, QStringLiteral("6 ungenügend").size());
    EXPECT_GE(columnAt(answered, 2)->width, static_cast<double>(longest));
}

// After a subtree was exported chapter by chapter, the window shows the node it started from, as
// the tree selects it.
TEST_F(ExcelExportTest, aSubtreeExportShowsItsStartAgain) {
    enter(Mode::RequirementEntry, 1);
    click(QStringLiteral("K1"));
    const int frame = workspace->activeFrame;
    // A frame other than 0 is needed for the comparison at the end to tell a restored frame from
    // one that was merely reset to 0.
    ASSERT_NE(frame, 0);
    const std::optional<Workbook> book = exporter->tableWorkbook();
    ASSERT_TRUE(book);
    // More than one sheet shows that the export went through several chapters, so there was a
    // selection to bring back.
    EXPECT_GT(book->sheets.size(), 1u);
    EXPECT_EQ(workspace->tree.selected()->key, QStringLiteral("K1"));
    EXPECT_EQ(workspace->activeFrame, frame);
}

TEST_F(ExcelExportTest, theWholeRequirementProfileGivesOneSheetPerTopChapter) {
    enter(Mode::RequirementEntry, 1);
    TreeNode* root = workspace->tree.firstNode();
    ASSERT_NE(root, nullptr);
    // Selecting a node and showing it are two steps, and the export needs both.
    workspace->tree.select(root);
    workspace->showNode(root);
    const std::optional<Workbook> book = exporter->tableWorkbook();
    ASSERT_TRUE(book);
    // Only the direct children of the root become sheets. Deeper chapters are rows within them, as
    // "1.1." in row 2 shows.
    ASSERT_EQ(book->sheets.size(), root->children.size());
    EXPECT_EQ(book->sheets[0].name, QStringLiteral("1. Kontaktverwaltung"));
    const Sheet& first = book->sheets[0];
    // The five weights fill columns 2 to 6, from "unwichtig" to "muss (KO)"; the search for a tick
    // below covers the same columns.
    EXPECT_EQ(textAt(first, 0, 2), QStringLiteral("unwichtig"));
    EXPECT_EQ(textAt(first, 0, 6), QStringLiteral("muss (KO)"));
    EXPECT_EQ(textAt(first, 1, 0), QStringLiteral("1."));
    EXPECT_EQ(textAt(first, 1, 1), QStringLiteral("Kontaktverwaltung"));
    EXPECT_EQ(textAt(first, 2, 0), QStringLiteral("1.1."));
    EXPECT_EQ(textAt(first, 2, 1), QStringLiteral("Stammdaten"));
    // A ticked weight reads "x".
    bool ticked = false;
    // Searches the whole sheet, because which weights are ticked depends on the demo data.
    for (const Row& row : first.rows) {
        for (const Cell& c : row.cells) {
            ticked = ticked || (c.column >= 2 && c.column <= 6 && c.text == QStringLiteral("x"));
        }
    }
    EXPECT_TRUE(ticked);
    EXPECT_EQ(workspace->tree.selected(), root);
}

TEST_F(ExcelExportTest, theQuestionnaireHasAnswerCellsListsAndProtection) {
    // No mode is entered first: the questionnaire is built from the checklist with a temporary
    // profile.
    const std::optional<Workbook> book = exporter->questionnaireWorkbook();
    ASSERT_TRUE(book);
    ASSERT_EQ(book->sheets.size(), 9u);
    const Sheet& sheet = book->sheets[0];
    EXPECT_EQ(sheet.name, QStringLiteral("1. Kontaktverwaltung"));
    EXPECT_EQ(textAt(sheet, 0, 2), QStringLiteral("Bewertung"));
    EXPECT_EQ(cellAt(sheet, 0, 2)->format.rotation, 90);
    EXPECT_EQ(cellAt(sheet, 0, 3)->format.rotation, 0);
    EXPECT_EQ(textAt(sheet, 1, 0), QStringLiteral("1."));
    ASSERT_TRUE(sheet.comment);
    EXPECT_EQ(sheet.comment->text, QStringLiteral("Grün hinterlegte Felder können ausgefüllt werden"));
    // Column 5 is F, just right of the columns A to E that are printed.
    EXPECT_EQ(sheet.comment->column, 5);
    EXPECT_TRUE(sheet.comment->visible);
    ASSERT_TRUE(sheet.protection);
    EXPECT_EQ(sheet.protection->password, QStringLiteral("tulqaxe"));
    // With locked cells not selectable, a vendor can only move between the open answer and remark
    // cells.
    EXPECT_FALSE(sheet.protection->selectLockedCells);
    EXPECT_TRUE(columnAt(sheet, 3)->hidden);
    // The hidden column holds the texts that the drop-down lists refer to, so it has to stay in
    // the sheet although nobody sees it.
    EXPECT_TRUE(columnAt(sheet, ExcelExport::LabelColumn)->hidden);
    // The label lists: "ja", "nein" of system 1 in rows 10 and 11.
    EXPECT_EQ(textAt(sheet, 9, ExcelExport::LabelColumn), session.ratings.system(1).labels.value(0));
    EXPECT_EQ(textAt(sheet, 10, ExcelExport::LabelColumn), session.ratings.system(1).labels.value(1));

    // Every value row has an unlocked green answer cell and an unlocked remark cell; everything
    // else is locked.
    int valueRows = 0;
    for (const Row& row : sheet.rows) {
        const QString a = textAt(sheet, row.index, 0);
        if (!a.contains(QLatin1Char(')'))) {
            for (const Cell& c : row.cells) {
                EXPECT_TRUE(c.format.locked) << row.index << "/" << c.column;
            }
            continue;
        }
        ++valueRows;
        const Cell* answer = cellAt(sheet, row.index, 2);
        ASSERT_NE(answer, nullptr);
        EXPECT_FALSE(answer->format.locked);
        EXPECT_EQ(answer->format.fill, Fill::Green);
        // The cell has to be present although it is empty, because its format carries the green
        // fill and the open lock.
        EXPECT_TRUE(answer->text.isEmpty() && !answer->number);
        EXPECT_FALSE(cellAt(sheet, row.index, 4)->format.locked);
        EXPECT_TRUE(cellAt(sheet, row.index, 3)->format.locked);
    }
    // Guards against a loop that checks nothing, for example if the numbers in column A no longer
    // had a bracket.
    EXPECT_GT(valueRows, 0);
    // A drop-down per value row with a list, its source the label rows of the row's system.
    ASSERT_FALSE(sheet.validations.empty());
    for (const ListValidation& v : sheet.validations) {
        EXPECT_EQ(v.column, 2);
        EXPECT_TRUE(textAt(sheet, v.firstRow, 0).contains(QLatin1Char(')')));
        // The dollar signs fix the column and row of the label list. The "=" belongs to this model
        // only; the written file holds the formula without it.
        EXPECT_TRUE(v.source.startsWith(QStringLiteral("=$IV$")));
    }
    // The temporary profile is gone and the workspace hidden.
    for (const profiles::ProfileEntry& e : profiles::ProfileStore::list(
             session.projectDb(), profiles::ProfileSource::performance(profiles::VendorProfile))) {
        EXPECT_NE(e.name, profiles::ExcelExportLeer);
    }
    EXPECT_FALSE(workspace->visible);
}

TEST_F(ExcelExportTest, theEvaluationTableCarriesNamesNumbersAndPercentages) {
    enter(Mode::Evaluation, 1);
    // Set before the click, so that the node opens as a table. The click then has to lead to frame
    // 0, which is checked before the export.
    workspace->viewTab[0] = 2;
    click(QStringLiteral("X1"));
    ASSERT_EQ(workspace->activeFrame, 0);
    const std::optional<Workbook> book = exporter->tableWorkbook();
    ASSERT_TRUE(book);
    const Sheet& sheet = book->sheets.front();
    EXPECT_EQ(textAt(sheet, 0, 0), QStringLiteral("Anbieter"));
    EXPECT_EQ(textAt(sheet, 1, 1), QStringLiteral("Ebene/Merkmal/Frage"));
    EXPECT_EQ(textAt(sheet, 1, 3), QStringLiteral("Punktzahl"));
    // Each vendor takes four columns, so the heading at column 3 comes again at 3 + 4 = 7. The
    // vendor's name stands above it in row 0, hence two frozen rows.
    EXPECT_EQ(textAt(sheet, 1, 7), QStringLiteral("Punktzahl"));
    EXPECT_FALSE(textAt(sheet, 0, 3).isEmpty());
    EXPECT_EQ(sheet.freezeRow, 2);
    EXPECT_EQ(sheet.freezeColumn, 3);
    // The two rows at the end are the summary: the fulfilment in the last one and the total of
    // points just above it.
    const int last = sheet.rows.back().index;
    const Cell* fulfilment = cellAt(sheet, last, 3);
    ASSERT_NE(fulfilment, nullptr);
    ASSERT_TRUE(fulfilment->number);
    EXPECT_GT(*fulfilment->number, 0.0);
    // The cell holds a fraction and leaves the percent sign to the number format: 0.85 is shown as
    // 85%.
    EXPECT_LE(*fulfilment->number, 1.0);
    EXPECT_EQ(fulfilment->format.numberFormat, QStringLiteral("0%"));
    EXPECT_TRUE(fulfilment->format.bold);
    const Cell* total = cellAt(sheet, last - 1, 3);
    ASSERT_TRUE(total && total->number);
    EXPECT_EQ(total->format.numberFormat, QStringLiteral("0.0"));
}

TEST_F(ExcelExportTest, theContactListIsOneSheet) {
    enter(Mode::Contacts, 0);
    const std::optional<Workbook> book = exporter->tableWorkbook();
    ASSERT_TRUE(book);
    ASSERT_EQ(book->sheets.size(), 1u);
    const Sheet& sheet = book->sheets.front();
    EXPECT_EQ(sheet.name, QStringLiteral("Kontakte"));
    EXPECT_EQ(textAt(sheet, 0, 0), QStringLiteral("Firma"));
    EXPECT_EQ(textAt(sheet, 0, 6), QStringLiteral("Webseite"));
    // Column 7 has no heading, so the list ends with the seventh column.
    EXPECT_EQ(textAt(sheet, 0, 7), QString());
    EXPECT_EQ(sheet.rows.back().index, 6);
}

TEST_F(ExcelExportTest, theWrittenQuestionnaireKeepsListsLocksAndProtectionInTheFile) {
    const std::optional<Workbook> book = exporter->questionnaireWorkbook();
    ASSERT_TRUE(book);
    const QString path = env.path(QStringLiteral("Fragebogen.xlsx"));
    QString error;
    ASSERT_TRUE(writeXlsx(*book, path, &error)) << error.toStdString();

    // Reads the written file on its own terms, so that settings the writer loses are noticed even
    // if the model holds them.
    const test::XlsxBook file = test::inspectXlsx(path);
    ASSERT_TRUE(file.ok) << file.error.toStdString();
    ASSERT_EQ(file.sheetNames.size(), 9);
    EXPECT_EQ(file.sheetNames.front(), QStringLiteral("1. Kontaktverwaltung"));
    const test::XlsxSheet& sheet = file.sheets.front();
    EXPECT_TRUE(sheet.protectedSheet);
    // Only the presence is checked, because this attribute of the file format holds a hash and not
    // the text of the password.
    EXPECT_FALSE(sheet.protection.value(QStringLiteral("password")).isEmpty());
    // In the file the attribute says what is blocked, so false in the model becomes true here.
    EXPECT_TRUE(test::xmlFlag(sheet.protection, QStringLiteral("selectLockedCells")));
    EXPECT_EQ(sheet.comments.value(QStringLiteral("F1")),
              QStringLiteral("Grün hinterlegte Felder können ausgefüllt werden"));
    bool hiddenD = false;
    bool hiddenIV = false;
    for (const test::XlsxColumn& c : sheet.columns) {
        // Columns in the file count from 1 and one entry may span several: D is 4, and IV is 9 *
        // 26 + 22 = 256.
        hiddenD = hiddenD || (c.min <= 4 && c.max >= 4 && c.hidden);
        hiddenIV = hiddenIV || (c.min <= 256 && c.max >= 256 && c.hidden);
    }
    EXPECT_TRUE(hiddenD);
    EXPECT_TRUE(hiddenIV);
    ASSERT_FALSE(sheet.validations.empty());
    const test::XlsxValidation& first = sheet.validations.front();
    EXPECT_EQ(first.attributes.value(QStringLiteral("type")), QStringLiteral("list"));
    EXPECT_TRUE(first.formula1.startsWith(QStringLiteral("$IV$"))) << first.formula1.toStdString();
    // The answer cell of a validated row is open and green; its number cell is locked.
    const QString answer = first.attributes.value(QStringLiteral("sqref"))
                               .section(QLatin1Char(' '), 0, 0)
                               .section(QLatin1Char(':'), 0, 0);
    // The address list may hold several ranges. From "C3:C5 C9" the part before the blank and then
    // before the colon is "C3"; replacing its letter by A gives the number cell of the same row.
    ASSERT_TRUE(answer.startsWith(QLatin1Char('C'))) << answer.toStdString();
    EXPECT_FALSE(file.style(sheet, answer).locked);
    EXPECT_EQ(file.style(sheet, answer).fillRgb, QStringLiteral("FFCCFFCC"));
    EXPECT_TRUE(file.style(sheet, QStringLiteral("A") + answer.mid(1)).locked);

    // Printed, each sheet is a form: landscape, one page wide, the header row on every page, the
    // columns A to E only (the hint beside them stays off the paper), its name and page in the footer.
    for (int i = 0; i < file.sheetNames.size(); ++i) {
        const test::XlsxSheet& s = file.sheets[static_cast<size_t>(i)];
        EXPECT_EQ(s.pageSetup.value(QStringLiteral("orientation")), QStringLiteral("landscape"));
        EXPECT_TRUE(s.fitToPage);
        // The file format takes 1 for a missing width, so an absent attribute counts as one page.
        // A height of 0 means as many pages as needed.
        EXPECT_EQ(s.pageSetup.value(QStringLiteral("fitToWidth"), QStringLiteral("1")), QStringLiteral("1"));
        EXPECT_EQ(s.pageSetup.value(QStringLiteral("fitToHeight")), QStringLiteral("0"));
        // The codes put the sheet name (&A) on the left and the page (&P) of all pages (&N) on the
        // right.
        EXPECT_EQ(s.oddFooter, QStringLiteral("&L&A&RSeite &P von &N"));
        const QString area = file.definedNames.value(QStringLiteral("_xlnm.Print_Area@%1").arg(i));
        // The last row is left open, since it differs from sheet to sheet.
        EXPECT_TRUE(area.contains(QStringLiteral("!$A$1:$E$"))) << area.toStdString();
        EXPECT_TRUE(file.definedNames.value(QStringLiteral("_xlnm.Print_Titles@%1").arg(i))
                        .contains(QStringLiteral("$1:$1")));
    }
}

} // namespace aw::exchange
