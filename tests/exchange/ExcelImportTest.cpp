#include "exchange/ExcelImport.h"

#include "DemoWorkspace.h"
#include "core/EntryCodes.h"
#include "core/Numbers.h"
#include "core/ParameterKeys.h"
#include "profiles/ProfileSelection.h"
#include "profiles/ProfileStore.h"
#include "store/Statement.h"

#include <QFile>

#include <map>
#include <optional>
#include <set>

namespace aw::exchange {

namespace {

namespace Mode = workspace::Mode;
using workspace::TreeNode;

const QString crlf = QStringLiteral("\r\n");
const QString mismatch = QStringLiteral("Die Excel Datei passt nicht zur ausgewählten Checkliste.");

// A value row of the checklist as the entry grid shows it, in the order of the questionnaire.
struct ValueRow {
    qint64 key = 0;
    QString chapter;
    int gridRow = 0;
    QString text;
    int system = 0;
    int featureType = 0;
    bool textValue = false;
};

// What a filled row should leave in the profile: the rating (none: no answer) and the remark.
struct Expected {
    std::optional<QString> rating;
    QString remark;
};

Cell& cellOf(Row& row, int column) {
    for (Cell& c : row.cells) {
        if (c.column == column) {
            return c;
        }
    }
    row.cells.push_back(Cell{column, {}, {}, {}});
    std::sort(row.cells.begin(), row.cells.end(),
              [](const Cell& a, const Cell& b) { return a.column < b.column; });
    return cellOf(row, column);
}

QString textOf(const Row& row, int column) {
    for (const Cell& c : row.cells) {
        if (c.column == column) {
            return c.text;
        }
    }
    return {};
}

// The rows of the questionnaire that take an answer: their number in column A ends in ")".
std::vector<Row*> answerRows(Workbook& book) {
    std::vector<Row*> rows;
    for (Sheet& sheet : book.sheets) {
        for (Row& row : sheet.rows) {
            if (textOf(row, 0).endsWith(QLatin1Char(')'))) {
                rows.push_back(&row);
            }
        }
    }
    return rows;
}

class ExcelImportTest : public test::DemoWorkspace {
protected:
    ExcelImportTest() : DemoWorkspace(false) {}

    // Opens the demo project rated in the given system, with one decimal place (-1: as it is).
    void openRatedIn(int system) {
        if (system >= 0) {
            auto db = store::Database::open(session.project.path, false, false);
            for (const auto& [key, value] : {std::pair{core::ProjectParameter::RatingSystem, system},
                                             std::pair{core::ProjectParameter::Decimals, 1}}) {
                db->prepare(
                      "INSERT OR REPLACE INTO ProjektParameter (KeyParameter, ParameterWert) VALUES (?1, ?2)")
                    .bind(1, key)
                    .bind(2, QString::number(value))
                    .exec();
            }
        }
        openDemo();
        importer = std::make_unique<ExcelImport>(session, *workspace, *entryGrid);
        importer->showSummary = [this](const QString& caption, const QString& text) {
            summaryCaptions << caption;
            summaries << text;
        };
        installSelection();
    }

    // The profile selection as the window shows it: the user takes the proposed name, or picks the
    // profile named in pick.
    void installSelection() {
        workspace->hooks.chooseProfile = [this](workspace::ProfileRequest request) {
            EXPECT_EQ(request, workspace::ProfileRequest::ImportTarget);
            profiles::ProfileSelection selection(session);
            selection.anbTyp = workspace->profileType;
            selection.show = [this](profiles::ProfileSelection& s) {
                proposedNames << s.name();
                if (cancelSelection) {
                    s.cancel();
                    return;
                }
                for (int i = 0; i < static_cast<int>(s.entries().size()); ++i) {
                    if (!pick.isEmpty() && s.entries()[static_cast<size_t>(i)].name == pick) {
                        s.doubleClick(i);
                        return;
                    }
                }
                s.create();
            };
            workspace::ProfileChoice choice;
            choice.key = selection.lngBezeichnungDoIt(session.projectDb(),
                                                      profiles::SelectionMode::ImportTarget, choice.name);
            chosenKey = choice.key;
            return choice;
        };
    }

    ExcelImport::Outcome import(const QString& path) { return importer->importWorkbook(path); }

    Workbook questionnaire() {
        std::optional<Workbook> book = exporter->questionnaireWorkbook();
        EXPECT_TRUE(book.has_value());
        return book.value_or(Workbook{});
    }

    // The value rows of every lowest chapter in the order of the questionnaire.
    std::vector<ValueRow> valueRows() {
        const auto selection = workspace->hooks.chooseProfile;
        enter(Mode::PerformanceEntry, 1);
        workspace->hooks.chooseProfile = selection;
        std::vector<ValueRow> rows;
        const std::function<void(TreeNode*)> walk = [&](TreeNode* node) {
            for (TreeNode* child : node->children) {
                workspace->tree.select(child);
                workspace->treAnf_NodeClick(child);
                if (child->hasChildren()) {
                    walk(child);
                    continue;
                }
                for (int r = 1; r < static_cast<int>(entryGrid->gridInfo().size()); ++r) {
                    if (entryGrid->getmstrGridInfo(0, r).isEmpty()) {
                        continue;
                    }
                    rows.push_back({entryGrid->getmstrGridInfo(0, r).toLongLong(), child->text, r,
                                    workspace->grid.text(r, 1), entryGrid->getBewertungssystemProZeile(r, 1),
                                    entryGrid->GetMerkmalsTypByLine(r),
                                    workspace->grid.text(r, workspace->gridSettings.firstCheckboxColumn) ==
                                        QLatin1String(" ")});
                }
            }
        };
        walk(workspace->tree.firstNode());
        return rows;
    }

    QString write(const Workbook& book, const QString& name) {
        const QString path = env.path(name);
        QString error;
        EXPECT_TRUE(writeXlsx(book, path, &error)) << error.toStdString();
        return path;
    }

    // The stored rating and remark of each entry of the profile.
    std::map<qint64, std::pair<QString, QString>> stored(qint64 profile) {
        std::map<qint64, std::pair<QString, QString>> values;
        store::Statement s = session.projectDb().prepare(
            "SELECT ToKeyKatalog, AnbBewertung, AnbBemerkung FROM Anbieter WHERE ToKeyAnbieterBez = ?1");
        s.bind(1, profile);
        while (s.step()) {
            values[s.toInt(0)] = {s.text(1), s.text(2)};
        }
        return values;
    }

    qint64 profileCount() {
        store::Statement s = session.projectDb().prepare("SELECT count(*) FROM AnbieterBezeichnung");
        s.step();
        return s.toInt(0);
    }

    QString report(const ValueRow& row, const QString& name, bool textValue) const {
        return QStringLiteral("Die Daten an der Stelle: Kapitel: ") + row.chapter +
               QStringLiteral("; Zeile: ") + QString::number(row.gridRow) +
               QStringLiteral("; Merkmalsname: ") + name +
               (textValue
                    ? QStringLiteral(" müssen in die Bemerkungsspalte eingetragen werden (Textmerkmal).")
                    : QStringLiteral(" passen nicht zueinander oder ungültige Bewertung!"));
    }

    // Answers every rated row with its first label (or 1 point) and gives every fifth row a remark;
    // the rating each row should then have.
    std::map<qint64, QString> fillValid(const std::vector<ValueRow>& rows, std::vector<Row*>& sheetRows) {
        std::map<qint64, QString> ratings;
        for (size_t n = 0; n < rows.size() && n < sheetRows.size(); ++n) {
            const ValueRow& row = rows[n];
            if (row.textValue) {
                cellOf(*sheetRows[n], 4).text = QStringLiteral("Antwort %1").arg(n);
                continue;
            }
            if (row.system == 0) {
                cellOf(*sheetRows[n], 2).number = 1;
                ratings[row.key] = QStringLiteral("1");
            } else {
                cellOf(*sheetRows[n], 2).text = session.ratings.system(row.system).labels.at(0);
                ratings[row.key] = QStringLiteral("0");
            }
            if (row.featureType == core::EntryCode::AlternativeFeature ||
                row.featureType == core::EntryCode::IncrementalFeature) {
                ratings.erase(row.key);
            }
        }
        return ratings;
    }

    std::unique_ptr<ExcelImport> importer;
    QStringList summaryCaptions;
    QStringList summaries;
    QStringList proposedNames;
    bool cancelSelection = false;
    QString pick;
    qint64 chosenKey = -1;
};

class ExcelImportRoundTrip : public ExcelImportTest, public ::testing::WithParamInterface<int> {};

} // namespace

TEST(ExcelImportCompare, sheetTextsStandForGridTexts) {
    struct Case {
        QString grid;
        QString sheet;
        bool equal;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Schnittstelle"), QStringLiteral("Schnittstelle"), true},
        {QStringLiteral("Zeile 1\r\nZeile 2"), QStringLiteral("Zeile 1\nZeile 2"), true},
        {QStringLiteral("Er sagte \"ja\""), QStringLiteral("Er sagte 'ja'"), true},
        {QStringLiteral("Er sagte 'ja'"), QStringLiteral("Er sagte 'ja'"), true},
        {QStringLiteral("Schnittstelle"), QStringLiteral("schnittstelle"), false},
        {QStringLiteral("-1"), QStringLiteral("-1"), false},
        {QString(), QString(), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExcelImport::Datenvergleichen(c.grid, c.sheet), c.equal) << c.sheet.toStdString();
    }
}

// The questionnaire of the demo project, filled as vendors fill it, comes back value by value in
// every rating system of the project: labels, the capitals of the further lists, empty answers,
// points with decimals and at the maximum, remarks with line breaks, and answers that are not
// allowed (reported, imported as the lowest level or 0).
TEST_P(ExcelImportRoundTrip, everyAnswerArrivesInTheNewProfile) {
    const int projectSystem = GetParam();
    openRatedIn(projectSystem);
    const std::vector<ValueRow> rows = valueRows();
    Workbook book = questionnaire();
    std::vector<Row*> sheetRows = answerRows(book);
    ASSERT_EQ(sheetRows.size(), rows.size());
    ASSERT_GT(rows.size(), 100u);

    std::map<qint64, Expected> expected;
    QStringList messages;
    std::set<int> systems;
    for (size_t n = 0; n < rows.size(); ++n) {
        const ValueRow& row = rows[n];
        Row& sheetRow = *sheetRows[n];
        ASSERT_EQ(textOf(sheetRow, 1), row.text);
        Cell& answer = cellOf(sheetRow, 2);
        Expected e;
        const session::RatingSystem& rating = session.ratings.system(row.system);
        const QStringList further = session::RatingSystems::items(
            session.programParameters.furtherLists[static_cast<size_t>(row.system)]);
        if (row.textValue) {
            // Text features are answered in the remark; a rating there is reported.
            if (n % 7 == 3) {
                answer.text = QStringLiteral("siehe Anlage");
                messages << report(row, row.text, true);
            }
            e.rating = QString::number(rating.zeroLevel);
        } else if (row.system == 0) {
            systems.insert(0);
            switch (n % 4) {
            case 0:
                answer.number = 7.5;
                e.rating = QStringLiteral("7,5");
                break;
            case 1:
                answer.number = rating.maximum;
                e.rating = core::numberText(rating.maximum);
                break;
            case 2:
                answer.number = rating.maximum + 2;
                e.rating = QStringLiteral("0");
                messages << report(row, row.text, false);
                break;
            default:
                answer.text = QStringLiteral(" ");
                break;
            }
        } else {
            systems.insert(row.system);
            const int level = static_cast<int>(n % static_cast<size_t>(rating.labels.size()));
            switch (n % 5) {
            case 0:
                e.rating = QString::number(rating.zeroLevel);
                break;
            case 1:
                answer.text = rating.labels.at(level);
                e.rating = QString::number(level);
                break;
            case 2:
                // Typed in small letters: either a label itself or the capitals of the list.
                answer.text = further.value(level).toLower();
                e.rating = QString::number(answer.text.isEmpty() ? rating.zeroLevel : level);
                break;
            case 3:
                answer.text = QStringLiteral("vielleicht");
                e.rating = QString::number(rating.zeroLevel);
                messages << report(row, row.text, false);
                break;
            default:
                answer.text = rating.labels.at(0);
                e.rating = QStringLiteral("0");
                break;
            }
        }
        if (n % 3 == 0) {
            cellOf(sheetRow, 4).text = QStringLiteral("Bemerkung %1\nmit \"Zitat\"\nund drei Zeilen").arg(n);
            e.remark = QStringLiteral("Bemerkung %1\r\nmit \"Zitat\"\r\nund drei Zeilen").arg(n);
        }
        // The rules of alternative and increasing features change the other values of the feature.
        if (row.featureType == core::EntryCode::AlternativeFeature ||
            row.featureType == core::EntryCode::IncrementalFeature) {
            e.rating.reset();
        }
        expected[row.key] = e;
    }
    EXPECT_TRUE(systems.count(projectSystem) == 1 || projectSystem == 1) << projectSystem;

    const QString path = write(book, QStringLiteral("Angebot Nimbus.v2.xlsx"));
    const qint64 before = profileCount();
    ASSERT_EQ(import(path), ExcelImport::Outcome::Imported);

    EXPECT_EQ(proposedNames, QStringList{QStringLiteral("Angebot Nimbus")});
    EXPECT_EQ(profileCount(), before + 1);
    EXPECT_EQ(importer->messages(), messages);
    ASSERT_EQ(summaries.size(), messages.isEmpty() ? 0 : 1);
    if (!messages.isEmpty()) {
        EXPECT_EQ(summaryCaptions, QStringList{QStringLiteral("Zusammenfassung des Excel Import")});
        EXPECT_TRUE(summaries[0].startsWith(QStringLiteral("Es sind folgende Fehler aufgetreten:\r\n\r\n") +
                                            messages[0]));
    }
    EXPECT_FALSE(session.profileImportRunning);
    EXPECT_EQ(workspace->activeMode, Mode::PerformanceEntry);
    EXPECT_EQ(workspace->tree.selected(), workspace->tree.firstNode());

    const auto values = stored(chosenKey);
    int compared = 0;
    for (const ValueRow& row : rows) {
        const Expected& e = expected[row.key];
        const auto it = values.find(row.key);
        ASSERT_NE(it, values.end()) << row.text.toStdString();
        EXPECT_EQ(it->second.second, e.remark) << row.text.toStdString();
        if (e.rating) {
            EXPECT_EQ(it->second.first, *e.rating)
                << row.chapter.toStdString() << " / " << row.text.toStdString();
            ++compared;
        } else if (row.featureType != core::EntryCode::AlternativeFeature &&
                   row.featureType != core::EntryCode::IncrementalFeature) {
            // No answer: the chapter saving stores 0.
            EXPECT_EQ(it->second.first, QStringLiteral("0")) << row.text.toStdString();
        }
    }
    EXPECT_GT(compared, 100);
}

TEST_F(ExcelImportTest, aRenamedSheetStopsTheImportAtItsChapter) {
    openRatedIn(2);
    const std::vector<ValueRow> rows = valueRows();
    Workbook book = questionnaire();
    std::vector<Row*> sheetRows = answerRows(book);
    const std::map<qint64, QString> ratings = fillValid(rows, sheetRows);
    ASSERT_EQ(book.sheets.at(1).name, QStringLiteral("2. Vertrieb"));
    book.sheets[1].name = QStringLiteral("2. Vertrieb (alt)");

    ASSERT_EQ(import(write(book, QStringLiteral("Angebot.xlsx"))), ExcelImport::Outcome::Imported);
    EXPECT_EQ(
        importer->messages(),
        QStringList{mismatch + crlf +
                    QStringLiteral("Bezeichnung des Tabellenblattes stimmt nicht mit der Kapitelüberschrift "
                                   "'2. Vertrieb' überein")});
    ASSERT_EQ(summaries.size(), 1);
    const auto values = stored(chosenKey);
    int first = 0;
    int later = 0;
    for (const ValueRow& row : rows) {
        if (row.chapter.startsWith(QStringLiteral("1."))) {
            ASSERT_TRUE(values.count(row.key)) << row.text.toStdString();
            if (ratings.count(row.key)) {
                EXPECT_EQ(values.at(row.key).first, ratings.at(row.key)) << row.text.toStdString();
            }
            ++first;
        } else {
            EXPECT_EQ(values.count(row.key), 0u) << row.text.toStdString();
            ++later;
        }
    }
    EXPECT_GT(first, 10);
    EXPECT_GT(later, 100);
}

// A row that the vendor inserted makes every later row of its chapter a mismatch; the next chapter
// finds its rows again below its heading.
TEST_F(ExcelImportTest, anInsertedRowIsReportedForEachLaterRowOfItsChapter) {
    openRatedIn(2);
    const std::vector<ValueRow> rows = valueRows();
    Workbook book = questionnaire();
    std::vector<Row*> sheetRows = answerRows(book);
    const std::map<qint64, QString> ratings = fillValid(rows, sheetRows);
    const QString chapter = QStringLiteral("1.1. Stammdaten");
    size_t firstOfChapter = rows.size();
    int lastGridRow = 0;
    for (size_t n = 0; n < rows.size(); ++n) {
        if (rows[n].chapter == chapter) {
            firstOfChapter = std::min(firstOfChapter, n);
            lastGridRow = std::max(lastGridRow, rows[n].gridRow);
        }
    }
    ASSERT_LT(firstOfChapter, rows.size());
    const int insertedAt = sheetRows[firstOfChapter]->index + 1; // 0-based
    Sheet& sheet = book.sheets.at(0);
    for (Row& r : sheet.rows) {
        if (r.index >= insertedAt) {
            ++r.index;
        }
    }
    Row added;
    added.index = insertedAt;
    added.cells = {Cell{0, QStringLiteral("9)"), {}, {}},
                   Cell{1, QStringLiteral("Zusätzliche Angabe des Anbieters"), {}, {}},
                   Cell{2, QStringLiteral("ja"), {}, {}}};
    sheet.rows.insert(std::find_if(sheet.rows.begin(), sheet.rows.end(),
                                   [&](const Row& r) { return r.index > insertedAt; }),
                      added);
    sheet.validations.clear();

    ASSERT_EQ(import(write(book, QStringLiteral("Angebot.xlsx"))), ExcelImport::Outcome::Imported);
    QStringList expected;
    for (int j = rows[firstOfChapter].gridRow + 1; j <= lastGridRow; ++j) {
        expected << mismatch + crlf +
                        QStringLiteral(
                            "Bezeichnung der Merkmalsausprägung unterschiedlich in Excel Tabellenblatt '") +
                        chapter + QStringLiteral("', Zeile ") +
                        QString::number(insertedAt + 1 + j - rows[firstOfChapter].gridRow - 1);
    }
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(importer->messages(), expected);
    const auto values = stored(chosenKey);
    for (const ValueRow& row : rows) {
        if (row.chapter == chapter && row.gridRow > rows[firstOfChapter].gridRow) {
            continue;
        }
        if (ratings.count(row.key)) {
            ASSERT_TRUE(values.count(row.key)) << row.text.toStdString();
            EXPECT_EQ(values.at(row.key).first, ratings.at(row.key)) << row.text.toStdString();
        }
    }
}

TEST_F(ExcelImportTest, onlyWorkbookNamesAreAccepted) {
    openRatedIn(2);
    const std::vector<ValueRow> rows = valueRows();
    Workbook book = questionnaire();
    std::vector<Row*> sheetRows = answerRows(book);
    fillValid(rows, sheetRows);
    const QString written = write(book, QStringLiteral("Angebot.xlsx"));
    const qint64 before = profileCount();
    for (const QString& name : {QStringLiteral("Angebot.txt"), QStringLiteral("Angebot.xlsm"),
                                QStringLiteral("Angebot"), QStringLiteral("Angebot.xlsx.bak")}) {
        summaries.clear();
        const QString path = env.path(name);
        QFile::copy(written, path);
        EXPECT_EQ(import(path), ExcelImport::Outcome::Unreadable) << name.toStdString();
        EXPECT_EQ(importer->messages(), QStringList{QStringLiteral("Keine Excel-Datei ausgewählt")});
        EXPECT_EQ(summaries, QStringList{QStringLiteral("Es sind folgende Fehler aufgetreten:\r\n\r\n"
                                                        "Keine Excel-Datei ausgewählt")});
    }
    EXPECT_TRUE(proposedNames.isEmpty());
    EXPECT_EQ(profileCount(), before);

    // The extension in capitals is a workbook all the same.
    const QString upper = env.path(QStringLiteral("ANGEBOT.XLSX"));
    QFile::copy(written, upper);
    EXPECT_EQ(import(upper), ExcelImport::Outcome::Imported);
    EXPECT_EQ(profileCount(), before + 1);
    EXPECT_TRUE(importer->messages().isEmpty());
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Der Import wurde erfolgreich durchgeführt."));
}

TEST_F(ExcelImportTest, aFileThatCannotBeReadChangesNothing) {
    openRatedIn(2);
    const qint64 before = profileCount();
    const QString path = env.path(QStringLiteral("Angebot.xlsx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Dies ist keine Arbeitsmappe.");
    file.close();
    EXPECT_EQ(import(path), ExcelImport::Outcome::Unreadable);
    ASSERT_FALSE(ui.messages.isEmpty());
    EXPECT_TRUE(ui.messages.last().contains(QStringLiteral("keine Excel-Arbeitsmappe")))
        << ui.messages.last().toStdString();
    EXPECT_TRUE(proposedNames.isEmpty());
    EXPECT_TRUE(summaries.isEmpty());
    EXPECT_EQ(profileCount(), before);
    EXPECT_FALSE(session.profileImportRunning);
}

TEST_F(ExcelImportTest, aCancelledChoiceImportsNothing) {
    openRatedIn(2);
    const qint64 before = profileCount();
    // No file chosen.
    ui.fileChoices.push_back(QString());
    EXPECT_EQ(importer->ExcelImportDoIt(), ExcelImport::Outcome::Cancelled);
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].title, QStringLiteral("Excel-Datei auswählen zum importieren"));
    EXPECT_FALSE(ui.fileDialogs[0].save);

    // No profile chosen.
    const std::vector<ValueRow> rows = valueRows();
    Workbook book = questionnaire();
    std::vector<Row*> sheetRows = answerRows(book);
    fillValid(rows, sheetRows);
    cancelSelection = true;
    const int shown = static_cast<int>(ui.messages.size());
    EXPECT_EQ(import(write(book, QStringLiteral("Angebot.xlsx"))), ExcelImport::Outcome::Cancelled);
    EXPECT_EQ(proposedNames, QStringList{QStringLiteral("Angebot")});
    EXPECT_EQ(profileCount(), before);
    EXPECT_EQ(ui.messages.size(), shown);
    EXPECT_TRUE(summaries.isEmpty());
    EXPECT_FALSE(session.profileImportRunning);
}

TEST_F(ExcelImportTest, anExistingProfileIsFilledAgain) {
    openRatedIn(2);
    const std::vector<ValueRow> rows = valueRows();
    Workbook book = questionnaire();
    std::vector<Row*> sheetRows = answerRows(book);
    const std::map<qint64, QString> ratings = fillValid(rows, sheetRows);
    const qint64 before = profileCount();
    pick = QStringLiteral("Serviqo 8");
    ui.fileChoices.push_back(write(book, QStringLiteral("Serviqo.xlsx")));
    EXPECT_EQ(importer->ExcelImportDoIt(), ExcelImport::Outcome::Imported);
    EXPECT_EQ(profileCount(), before);
    EXPECT_EQ(chosenKey, 2);
    const auto values = stored(2);
    for (const ValueRow& row : rows) {
        if (ratings.count(row.key)) {
            EXPECT_EQ(values.at(row.key).first, ratings.at(row.key)) << row.text.toStdString();
        }
    }
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Der Import wurde erfolgreich durchgeführt."));
}

// A questionnaire that LibreOffice saved again (shared strings, its own styles) after a vendor
// filled it in.
TEST_F(ExcelImportTest, aWorkbookSavedByLibreOfficeComesBack) {
    openRatedIn(-1);
    const std::vector<ValueRow> rows = valueRows();
    ASSERT_EQ(rows[0].system, 4);
    ASSERT_EQ(rows[3].system, 1);
    const QString path = env.path(QStringLiteral("Angebot Kundaro.xlsx"));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(AW_EXCHANGE_DATA_DIR "/questionnaire-filled-libreoffice.xlsx"), path));
    ASSERT_EQ(import(path), ExcelImport::Outcome::Imported);
    EXPECT_EQ(proposedNames, QStringList{QStringLiteral("Angebot Kundaro")});
    EXPECT_EQ(importer->messages(),
              QStringList{
                  QStringLiteral("Die Daten an der Stelle: Kapitel: 1.1. Stammdaten; Zeile: 4; Merkmalsname: "
                                 "Eigene Felder ohne Programmierung anlegen passen nicht zueinander oder "
                                 "ungültige Bewertung!")});
    const auto values = stored(chosenKey);
    const QString zero = QString::number(session.ratings.system(4).zeroLevel);
    const std::vector<std::pair<QString, QString>> expected = {
        {QStringLiteral("1"), QStringLiteral("Zeile eins\r\nZeile zwei")}, // "2 gut"
        {QStringLiteral("2"), QString()},                                  // "3", the list of capitals
        {zero, QStringLiteral("Siehe \"Handbuch\"")},                      // "vielleicht"
        {QStringLiteral("1"), QString()},                                  // "NEIN"
        {QStringLiteral("0"), QString()},                                  // "ja"
        {QStringLiteral("0"), QString()},                                  // "Ja"
    };
    for (size_t n = 0; n < expected.size(); ++n) {
        ASSERT_TRUE(values.count(rows[n].key)) << n;
        EXPECT_EQ(values.at(rows[n].key), expected[n]) << n << " " << rows[n].text.toStdString();
    }
    const auto second = std::find_if(rows.begin(), rows.end(), [](const ValueRow& r) {
        return r.chapter.startsWith(QStringLiteral("2."));
    });
    ASSERT_NE(second, rows.end());
    EXPECT_EQ(values.at(second->key), std::pair(QStringLiteral("0"), QStringLiteral("Nur gegen Aufpreis")));
}

INSTANTIATE_TEST_SUITE_P(EveryRatingSystem, ExcelImportRoundTrip, ::testing::Values(0, 1, 2, 3, 4, 5));

} // namespace aw::exchange
