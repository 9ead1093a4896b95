/*
 * Checks that a filled questionnaire comes back into a performance profile. The usual path is:
 * openRatedIn() prepares the project and the importer, valueRows() collects the values as the
 * entry grid shows them, questionnaire() exports the form, the test fills its cells in memory, and
 * write() and import() send it through a real file. The results are read from the database with
 * stored() and compared by catalogue key. valueRows() and answerRows() have the same order, so the
 * same position in both means the same value; the filling of the forms relies on this.
 */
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
// First line of the messages about a sheet or a row that does not fit; the detail follows after
// crlf.
const QString mismatch = QStringLiteral("Die Excel Datei passt nicht zur ausgewählten Checkliste.");

// A value row of the checklist as the entry grid shows it, in the order of the questionnaire.
struct ValueRow {
    // The catalogue key, under which stored() returns the imported rating and remark.
    qint64 key = 0;
    QString chapter;
    // The row in the grid of its own chapter, where row 0 is the header. The importer's messages
    // name this number, not the row of the sheet.
    int gridRow = 0;
    QString text;
    // 0 means that points are entered as a number; the other systems are answered with one of
    // their labels.
    int system = 0;
    int featureType = 0;
    // A text value is answered in the remark column; a rating entered for it is reported.
    bool textValue = false;
    // The feature the value belongs to, as its row in the grid shows it.
    QString featureNumber;
    QString featureText;
};

// In these two types the answers of one feature depend on each other, so they cannot be filled
// independently of their neighbours.
bool ruledFeature(int featureType) {
    return featureType == core::EntryCode::AlternativeFeature ||
           featureType == core::EntryCode::IncrementalFeature;
}

// What a filled row should leave in the profile: the rating (none: no answer) and the remark.
struct Expected {
    // No value means that the cell was left without points. That is different from an expected
    // "0", although both end up as 0 in the profile.
    std::optional<QString> rating;
    QString remark;
};

// Finds the cell or creates it. The reference becomes invalid as soon as another cell is added to
// the same row, so finish with one cell before asking for the next.
Cell& cellOf(Row& row, int column) {
    for (Cell& c : row.cells) {
        if (c.column == column) {
            return c;
        }
    }
    row.cells.push_back(Cell{column, {}, {}, {}});
    // Keeps the cells in column order after the new one was appended. The sort moves it, so the
    // call below looks it up again; it finds it at once and does not go deeper.
    std::sort(row.cells.begin(), row.cells.end(),
              [](const Cell& a, const Cell& b) { return a.column < b.column; });
    return cellOf(row, column);
}

// Gives an empty text for a missing cell without creating it, unlike cellOf().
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
    // The pointers lead into the book. Changing cells keeps them valid, but inserting rows or
    // sheets does not, so a test has to read what it needs from them before it inserts anything.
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

// Adds to the demo workspace an importer, a scripted profile selection and records of what the
// user would have seen. Each test calls one of the openRatedIn() variants before anything else,
// because the importer does not exist until then.
class ExcelImportTest : public test::DemoWorkspace {
protected:
    // Leaves the demo project closed at first, so that openRatedIn() can still change its
    // parameters in the database.
    ExcelImportTest() : DemoWorkspace(false) {}

    // Opens the demo project rated in the given system, with one decimal place (-1: as it is).
    void openRatedIn(int system) {
        if (system >= 0) {
            // A separate connection, which is gone at the end of this block, before the project
            // itself is opened.
            auto db = store::Database::open(session.project.path, false, false);
            // One decimal place is set along with the system, because the round trip enters 7.5
            // points.
            for (const auto& [key, value] : {std::pair{core::ProjectParameter::RatingSystem, system},
                                             std::pair{core::ProjectParameter::Decimals, 1}}) {
                db->prepare(
                      "INSERT OR REPLACE INTO ProjektParameter (KeyParameter, ParameterWert) VALUES (?1, ?2)")
                    .bind(1, key)
                    .bind(2, QString::number(value))
                    .exec();
            }
        }
        // Has to come after the parameters were written, so that the session reads them, and
        // before the importer, which needs the session, the workspace and the entry grid.
        openDemo();
        importer = std::make_unique<ExcelImport>(session, *workspace, *entryGrid);
        // Stands in for the summary window: caption and text are kept in two lists with the same
        // positions.
        importer->showSummary = [this](const QString& caption, const QString& text) {
            summaryCaptions << caption;
            summaries << text;
        };
        installSelection();
    }

    // The profile selection as the window shows it: the user takes the proposed name, or picks the
    // profile named in pick.
    void installSelection() {
        // Runs the real profile selection and replaces only its window, so names, lists and the
        // creation of profiles are those of the program.
        workspace->hooks.chooseProfile = [this](workspace::ProfileRequest request) {
            EXPECT_EQ(request, workspace::ProfileRequest::ImportTarget);
            profiles::ProfileSelection selection(session);
            selection.show = [this](profiles::ProfileSelection& s) {
                proposedNames << s.name();
                // Holds the list of the latest selection only, whereas proposedNames grows with
                // each import until a test clears it.
                listedNames.clear();
                for (const profiles::SelectionEntry& e : s.entries()) {
                    listedNames << e.name;
                }
                // Cancelling goes before a name in pick.
                if (cancelSelection) {
                    s.cancel();
                    return;
                }
                for (int i = 0; i < static_cast<int>(s.entries().size()); ++i) {
                    // If pick is empty or not in the list, the loop ends without a choice and a
                    // new profile is created under the proposed name.
                    if (!pick.isEmpty() && s.entries()[static_cast<size_t>(i)].name == pick) {
                        s.doubleClick(i);
                        return;
                    }
                }
                s.create();
            };
            workspace::ProfileChoice choice;
            choice.key = selection.chooseProfile(session.projectDb(), profiles::SelectionMode::ImportTarget,
                                                 choice.name);
            choice.takenName = selection.takenName();
            // Kept for the tests, which read the stored values of exactly this profile afterwards.
            chosenKey = choice.key;
            return choice;
        };
    }

    // Goes straight to the file. The way through the file dialog is ExcelImportDoIt(), which two
    // of the tests below use.
    ExcelImport::Outcome import(const QString& path) { return importer->importWorkbook(path); }

    Workbook questionnaire() {
        std::optional<Workbook> book = exporter->questionnaireWorkbook();
        EXPECT_TRUE(book.has_value());
        // A failed export leaves an empty book, so the test is marked as failed without reading a
        // value that is not there.
        return book.value_or(Workbook{});
    }

    // The value rows of every lowest chapter in the order of the questionnaire.
    std::vector<ValueRow> valueRows() {
        // Kept and put back around enter(), so that the import after it still meets the scripted
        // selection, whatever hook enter() leaves behind.
        const auto selection = workspace->hooks.chooseProfile;
        enter(Mode::PerformanceEntry, 1);
        workspace->hooks.chooseProfile = selection;
        std::vector<ValueRow> rows;
        // Goes down the tree depth first, which is the order of the questionnaire. It is a
        // std::function because the lambda has to call itself.
        const std::function<void(TreeNode*)> walk = [&](TreeNode* node) {
            for (TreeNode* child : node->children) {
                workspace->tree.select(child);
                // The grid holds only the chapter shown, so the node must be selected and shown
                // before its rows can be read.
                workspace->showNode(child);
                if (child->hasChildren()) {
                    walk(child);
                    continue;
                }
                for (int r = 1; r < static_cast<int>(entryGrid->gridInfo().size()); ++r) {
                    // Only value rows carry a key; the row of a feature has none and is skipped.
                    if (entryGrid->getmstrGridInfo(0, r).isEmpty()) {
                        continue;
                    }
                    int feature = r - 1;
                    // Walks up to the nearest row without a key, which is the feature. With the
                    // feature in row 1 and values in rows 2 to 4, row 4 starts at 3, passes 2 and
                    // stops at 1.
                    while (feature > 0 && !entryGrid->getmstrGridInfo(0, feature).isEmpty()) {
                        --feature;
                    }
                    // The order here is the order of the fields in ValueRow. A single blank in the
                    // first checkbox column marks a text value.
                    rows.push_back({entryGrid->getmstrGridInfo(0, r).toLongLong(), child->text, r,
                                    workspace->grid.text(r, 1), entryGrid->getBewertungssystemProZeile(r, 1),
                                    entryGrid->GetMerkmalsTypByLine(r),
                                    workspace->grid.text(r, workspace->gridSettings.firstCheckboxColumn) ==
                                        QLatin1String(" "),
                                    workspace->grid.text(feature, 0).trimmed(),
                                    workspace->grid.text(feature, 1).trimmed()});
                }
            }
        };
        walk(workspace->tree.firstNode());
        return rows;
    }

    // Returns the path even if writing failed; the failure is recorded here, and the import that
    // follows fails on its own.
    QString write(const Workbook& book, const QString& name) {
        const QString path = env.path(name);
        QString error;
        EXPECT_TRUE(writeXlsx(book, path, &error)) << error.toStdString();
        return path;
    }

    // The stored rating and remark of each entry of the profile.
    std::map<qint64, std::pair<QString, QString>> stored(qint64 profile) {
        // An entry that was not saved is missing from the map. This lets a test tell a value that
        // was not touched from one stored as 0.
        std::map<qint64, std::pair<QString, QString>> values;
        store::Statement s = session.projectDb().prepare(
            "SELECT ToKeyKatalog, AnbBewertung, AnbBemerkung FROM Anbieter WHERE ToKeyAnbieterBez = ?1");
        s.bind(1, profile);
        while (s.step()) {
            values[s.toInt(0)] = {s.text(1), s.text(2)};
        }
        return values;
    }

    // Counts profiles of all types, so a leftover of any kind changes the number.
    qint64 profileCount() {
        store::Statement s = session.projectDb().prepare("SELECT count(*) FROM AnbieterBezeichnung");
        s.step();
        return s.toInt(0);
    }

    // Builds the message that the importer should give for this row. A text value with a rating
    // and an answer that is not allowed differ only in the ending.
    QString report(const ValueRow& row, const QString& name, bool textValue) const {
        return QStringLiteral("Die Daten an der Stelle: Kapitel: ") + row.chapter +
               QStringLiteral("; Zeile: ") + QString::number(row.gridRow) +
               QStringLiteral("; Merkmalsname: ") + name +
               (textValue
                    ? QStringLiteral(" müssen in die Bemerkungsspalte eingetragen werden (Textmerkmal).")
                    : QStringLiteral(" passen nicht zueinander oder ungültige Bewertung!"));
    }

    // Whether the row is the first value of its feature.
    static bool firstOfFeature(const std::vector<ValueRow>& rows, size_t n) {
        // The values of a feature lie in consecutive grid rows, and the row of the next feature
        // breaks the sequence. After row 4 a value in row 6 is a first one, since 4 is not 6 - 1.
        // The test for n == 0 has to come first, because the others read the row before.
        return n == 0 || rows[n - 1].chapter != rows[n].chapter || rows[n - 1].gridRow != rows[n].gridRow - 1;
    }

    // Answers every rated row with its first label (or 1 point), an alternative feature with "ja" in
    // its first value only, and gives every text value a remark; the rating each row should then have.
    std::map<qint64, QString> fillValid(const std::vector<ValueRow>& rows, std::vector<Row*>& sheetRows) {
        // Holds the rated values only. Text values get a remark and no entry, so the tests look a
        // key up before they compare.
        std::map<qint64, QString> ratings;
        for (size_t n = 0; n < rows.size() && n < sheetRows.size(); ++n) {
            const ValueRow& row = rows[n];
            if (row.textValue) {
                cellOf(*sheetRows[n], 4).text = QStringLiteral("Antwort %1").arg(n);
                continue;
            }
            // Level 1 is "nein" for the later values of an alternative, which leaves exactly one
            // "ja". An increasing feature gets "ja" throughout, which obeys its rule too. So the
            // import has nothing to report.
            const int level =
                row.featureType == core::EntryCode::AlternativeFeature && !firstOfFeature(rows, n) ? 1 : 0;
            if (row.system == 0) {
                cellOf(*sheetRows[n], 2).number = 1;
                ratings[row.key] = QStringLiteral("1");
            } else {
                cellOf(*sheetRows[n], 2).text = session.ratings.system(row.system).labels.at(level);
                // The sheet gets the label, but the profile stores its position, so the number is
                // what is expected.
                ratings[row.key] = QString::number(level);
            }
        }
        return ratings;
    }

    std::unique_ptr<ExcelImport> importer;
    QStringList summaryCaptions;
    QStringList summaries;
    // Stays empty if an import ends before the selection, which the tests of refused files check.
    QStringList proposedNames;
    QStringList listedNames;
    bool cancelSelection = false;
    QString pick;
    // -1 until a selection has run.
    qint64 chosenKey = -1;
};

// Runs its test once for each rating system in the list at the end.
class ExcelImportRoundTrip : public ExcelImportTest, public ::testing::WithParamInterface<int> {};

} // namespace

// The export changes texts, so equality is judged between the grid text as exported and the sheet
// text. "-1" does not match "-1", since the export would have written " -1" with a blank in front.
// The case of letters still counts.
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
    // Read before the questionnaire is built, so that both describe the checklist with the same
    // rating systems.
    const std::vector<ValueRow> rows = valueRows();
    Workbook book = questionnaire();
    std::vector<Row*> sheetRows = answerRows(book);
    // The rows are paired by position alone, so a different count has to stop the test.
    ASSERT_EQ(sheetRows.size(), rows.size());
    // Enough rows for the patterns by remainder below to reach their different branches.
    ASSERT_GT(rows.size(), 100u);

    std::map<qint64, Expected> expected;
    QStringList messages;
    // Collects the systems met in rows outside the ruled features, to prove later that the system
    // under test really occurred.
    std::set<int> systems;
    for (size_t n = 0; n < rows.size(); ++n) {
        const ValueRow& row = rows[n];
        Row& sheetRow = *sheetRows[n];
        // Confirms the pairing row by row, before an answer could land at the wrong value.
        ASSERT_EQ(textOf(sheetRow, 1), row.text);
        Cell& answer = cellOf(sheetRow, 2);
        Expected e;
        const session::RatingSystem& rating = session.ratings.system(row.system);
        // The second list of words that a system accepts, next to its labels.
        const QStringList further = session::RatingSystems::items(
            session.programParameters.furtherLists[static_cast<size_t>(row.system)]);
        if (ruledFeature(row.featureType) && !row.textValue) {
            // Answers that obey the feature's rule arrive exactly as given: "ja" in the first value
            // of an alternative, "ja" down to the second value of an increasing feature.
            const bool first = firstOfFeature(rows, n);
            // The second value is the one whose predecessor is a first one. Reading n - 1 is
            // allowed, since row 0 is always a first value.
            const bool second = !first && firstOfFeature(rows, n - 1);
            const int level =
                first || (second && row.featureType == core::EntryCode::IncrementalFeature) ? 0 : 1;
            answer.text = rating.labels.at(level);
            e.rating = QString::number(level);
        } else if (row.textValue) {
            // Text features are answered in the remark; a rating there is reported.
            if (n % 7 == 3) {
                // Only some text values get a rating, so both the reported and the silent case
                // occur. The rating should be dropped in either case and the zero level stored.
                answer.text = QStringLiteral("siehe Anlage");
                messages << report(row, row.text, true);
            }
            e.rating = QString::number(rating.zeroLevel);
        } else if (row.system == 0) {
            systems.insert(0);
            switch (n % 4) {
            case 0:
                // A number in the cell, but stored as text with a decimal comma.
                answer.number = 7.5;
                e.rating = QStringLiteral("7,5");
                break;
            case 1:
                // The maximum itself is still allowed; the next case goes 2 above it and is
                // reported and stored as 0.
                answer.number = rating.maximum;
                e.rating = core::numberText(rating.maximum);
                break;
            case 2:
                answer.number = rating.maximum + 2;
                e.rating = QStringLiteral("0");
                messages << report(row, row.text, false);
                break;
            default:
                // A single blank counts as no answer: no message and no expected rating, and the
                // check at the end wants a stored 0.
                answer.text = QStringLiteral(" ");
                break;
            }
        } else {
            systems.insert(row.system);
            // Varies with the row, so that different labels of the system are tried and not just
            // the first.
            const int level = static_cast<int>(n % static_cast<size_t>(rating.labels.size()));
            switch (n % 5) {
            case 0:
                // The cell stays empty, which should arrive as the zero level of the system
                // without a message.
                e.rating = QString::number(rating.zeroLevel);
                break;
            case 1:
                answer.text = rating.labels.at(level);
                e.rating = QString::number(level);
                break;
            case 2:
                // Typed in small letters: either a label itself or the capitals of the list.
                answer.text = further.value(level).toLower();
                // value() gives an empty text if the further list is shorter than the labels. The
                // cell is then empty and the zero level is expected.
                e.rating = QString::number(answer.text.isEmpty() ? rating.zeroLevel : level);
                break;
            case 3:
                answer.text = QStringLiteral("vielleicht");
                // A word from neither list: stored as the zero level as well, but this time with a
                // message.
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
            // A cell breaks lines with a line feed alone, while the profile stores carriage return
            // and line feed. The double quotes have to survive unchanged.
            cellOf(sheetRow, 4).text = QStringLiteral("Bemerkung %1\nmit \"Zitat\"\nund drei Zeilen").arg(n);
            e.remark = QStringLiteral("Bemerkung %1\r\nmit \"Zitat\"\r\nund drei Zeilen").arg(n);
        }
        expected[row.key] = e;
    }
    // Shows that the parameter written by openRatedIn() reached the checklist; otherwise six runs
    // could test the same thing. System 1 is exempt from this check.
    EXPECT_TRUE(systems.count(projectSystem) == 1 || projectSystem == 1) << projectSystem;

    const QString path = write(book, QStringLiteral("Angebot Nimbus.v2.xlsx"));
    const qint64 before = profileCount();
    ASSERT_EQ(import(path), ExcelImport::Outcome::Imported);

    // The proposed name ends at the first dot, not at the extension: ".v2" is dropped as well.
    EXPECT_EQ(proposedNames, QStringList{QStringLiteral("Angebot Nimbus")});
    EXPECT_EQ(profileCount(), before + 1);
    // Compares the order too: the messages have to come in the order of the questionnaire.
    EXPECT_EQ(importer->messages(), messages);
    // An import without messages must not open a summary.
    ASSERT_EQ(summaries.size(), messages.isEmpty() ? 0 : 1);
    if (!messages.isEmpty()) {
        EXPECT_EQ(summaryCaptions, QStringList{QStringLiteral("Zusammenfassung des Excel Import")});
        EXPECT_TRUE(summaries[0].startsWith(QStringLiteral("Es sind folgende Fehler aufgetreten:\r\n\r\n") +
                                            messages[0]));
    }
    // The flag has to be reset at the end, or the program would go on as if an import were
    // running.
    EXPECT_FALSE(session.profileImportRunning);
    EXPECT_EQ(workspace->activeMode, Mode::PerformanceEntry);
    EXPECT_EQ(workspace->tree.selected(), workspace->tree.firstNode());

    const auto values = stored(chosenKey);
    int compared = 0;
    for (const ValueRow& row : rows) {
        const Expected& e = expected[row.key];
        const auto it = values.find(row.key);
        // Every value of the checklist needs a stored row, whether it was answered or not.
        ASSERT_NE(it, values.end()) << row.text.toStdString();
        EXPECT_EQ(it->second.second, e.remark) << row.text.toStdString();
        if (e.rating) {
            EXPECT_EQ(it->second.first, *e.rating)
                << row.chapter.toStdString() << " / " << row.text.toStdString();
            ++compared;
        } else {
            // No answer: the chapter saving stores 0.
            EXPECT_EQ(it->second.first, QStringLiteral("0")) << row.text.toStdString();
        }
    }
    // Makes sure that the loop compared a good number of ratings and did not mostly take the
    // branch for missing answers.
    EXPECT_GT(compared, 100);
}

// A vendor answers an alternative or increasing feature as a whole: answers that obey its rule
// arrive exactly as filled, an empty cell changes no other value, and answers that break the rule
// are brought into line the least surprising way and named in the summary.
TEST_F(ExcelImportTest, alternativeAndIncreasingFeaturesKeepTheirAnswersAsAWhole) {
    openRatedIn(2);
    const std::vector<ValueRow> rows = valueRows();
    Workbook book = questionnaire();
    std::vector<Row*> sheetRows = answerRows(book);
    // Fills the whole form with valid answers first. The cases below overwrite single features, so
    // each message can only come from one of them.
    std::map<qint64, QString> ratings = fillValid(rows, sheetRows);

    // The rated values of each feature of a type, in the order of the questionnaire.
    const auto features = [&](int type) {
        // Each inner list holds the positions of one feature's rated values, usable for rows and
        // sheetRows alike.
        std::vector<std::vector<size_t>> found;
        for (size_t n = 0; n < rows.size(); ++n) {
            if (rows[n].featureType != type || rows[n].textValue) {
                continue;
            }
            // The comparison of numbers is needed because text values are skipped: if a feature
            // starts with one, its first rated value is not the first of the feature. The test for
            // an empty list must stand before it, since back() needs an element.
            if (firstOfFeature(rows, n) || found.empty() ||
                rows[found.back().back()].featureNumber != rows[n].featureNumber) {
                found.emplace_back();
            }
            found.back().push_back(n);
        }
        // The cases below give three answers each, so shorter features are of no use.
        std::erase_if(found, [](const std::vector<size_t>& f) { return f.size() < 3; });
        return found;
    };
    const std::vector<std::vector<size_t>> alternatives = features(core::EntryCode::AlternativeFeature);
    const std::vector<std::vector<size_t>> increasing = features(core::EntryCode::IncrementalFeature);
    ASSERT_GE(alternatives.size(), 3u);
    ASSERT_GE(increasing.size(), 2u);
    const QStringList labels = session.ratings.system(1).labels;
    const QString ja = labels.at(0);
    const QString nein = labels.at(1);
    // "nein" is the zero level, so an empty cell should arrive as "1", the same as a "nein".
    ASSERT_EQ(session.ratings.system(1).zeroLevel, 1);
    // Fills the values of a feature; an empty text leaves the cell empty. The ratings they should
    // arrive with.
    const auto fill = [&](const std::vector<size_t>& feature, const QStringList& answers,
                          const QStringList& arriving) {
        for (size_t i = 0; i < feature.size(); ++i) {
            // A feature may have more values than the lists. The rest gets "nein" here and "1" as
            // its rating below, so the short lists describe features of any length.
            const QString answer = answers.value(static_cast<int>(i), nein);
            Cell& cell = cellOf(*sheetRows[feature[i]], 2);
            cell.text = answer;
            ratings[rows[feature[i]].key] = arriving.value(static_cast<int>(i), QStringLiteral("1"));
        }
    };
    // "ja" in the first value and "nein" in the others: exactly so.
    fill(alternatives[0], {ja, nein, nein}, {"0", "1", "1"});
    // "ja" in the last value only.
    QStringList lastOnly;
    QStringList lastOnlyArriving;
    // Stops one before the end; the "ja" for the last value is added in the call below, whatever
    // the length of the feature.
    for (size_t i = 0; i + 1 < alternatives[1].size(); ++i) {
        lastOnly << nein;
        lastOnlyArriving << QStringLiteral("1");
    }
    fill(alternatives[1], lastOnly << ja, lastOnlyArriving << QStringLiteral("0"));
    // Empty cells around a "ja" change nothing else.
    fill(alternatives[2], {QString(), ja, QString()}, {"1", "0", "1"});
    // Two "ja": the first wins.
    if (alternatives.size() > 3) {
        fill(alternatives[3], {nein, ja, ja}, {"1", "0", "1"});
    } else {
        // With only three alternatives the broken case takes the third one over and replaces the
        // answers just filled in. The index for the expected message follows the same choice.
        fill(alternatives[2], {nein, ja, ja}, {"1", "0", "1"});
    }
    const ValueRow& brokenAlternative = rows[alternatives[alternatives.size() > 3 ? 3 : 2][0]];
    // "ja" from the top down to the second value.
    fill(increasing[0], {ja, ja, nein}, {"0", "0", "1"});
    // A "ja" below a "nein": the lowest "ja" decides.
    fill(increasing[1], {nein, ja, nein}, {"0", "0", "1"});
    // Answered "nein, ja, nein", it should arrive as 0, 0, 1: the lowest "ja" is the second value,
    // so the first is raised to "ja" and the third stays.
    const ValueRow& brokenIncreasing = rows[increasing[1][0]];

    ASSERT_EQ(import(write(book, QStringLiteral("Angebot.xlsx"))), ExcelImport::Outcome::Imported);
    const QStringList expectedMessages{
        QStringLiteral("Merkmal %1 '%2' (Alternativ-Merkmal): Mehr als eine Ausprägung ist mit 'ja' "
                       "beantwortet. Übernommen wurde die erste, die übrigen wurden auf 'nein' gesetzt.")
            .arg(brokenAlternative.featureNumber, brokenAlternative.featureText),
        QStringLiteral(
            "Merkmal %1 '%2' (Steigerungs-Merkmal): Eine Ausprägung ist mit 'ja' beantwortet, eine "
            "darüber nicht. Alle Ausprägungen über der untersten mit 'ja' wurden auf 'ja' gesetzt.")
            .arg(brokenIncreasing.featureNumber, brokenIncreasing.featureText),
    };
    QStringList sorted = importer->messages();
    // Exactly the two broken features are reported. The loop below looks for each text without
    // asking for an order between them.
    EXPECT_EQ(sorted.size(), 2) << sorted.join(QLatin1Char('\n')).toStdString();
    for (const QString& m : expectedMessages) {
        EXPECT_TRUE(sorted.contains(m)) << m.toStdString() << "\n"
                                        << sorted.join(QLatin1Char('\n')).toStdString();
    }
    ASSERT_EQ(summaries.size(), 1);
    const auto values = stored(chosenKey);
    // Covers the rated values of the whole form, which also shows that putting one feature in
    // order left the others alone.
    for (const auto& [key, rating] : ratings) {
        ASSERT_TRUE(values.count(key)) << key;
        EXPECT_EQ(values.at(key).first, rating) << key;
    }
}

TEST_F(ExcelImportTest, aRenamedSheetStopsTheImportAtItsChapter) {
    openRatedIn(2);
    const std::vector<ValueRow> rows = valueRows();
    Workbook book = questionnaire();
    std::vector<Row*> sheetRows = answerRows(book);
    const std::map<qint64, QString> ratings = fillValid(rows, sheetRows);
    // Confirms that position 1 is the chapter expected in the message before its sheet is renamed.
    ASSERT_EQ(book.sheets.at(1).name, QStringLiteral("2. Vertrieb"));
    book.sheets[1].name = QStringLiteral("2. Vertrieb (alt)");

    // The outcome is still Imported: what was read before the mismatch stays in the profile, and
    // the message tells where it ended.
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
        // The dot matters: "1." takes chapter 1 and those below it, but not a chapter 10.
        if (row.chapter.startsWith(QStringLiteral("1."))) {
            ASSERT_TRUE(values.count(row.key)) << row.text.toStdString();
            if (ratings.count(row.key)) {
                EXPECT_EQ(values.at(row.key).first, ratings.at(row.key)) << row.text.toStdString();
            }
            ++first;
        } else {
            // The later chapters must have no stored row at all; a stored 0 would look like an
            // answer.
            EXPECT_EQ(values.count(row.key), 0u) << row.text.toStdString();
            ++later;
        }
    }
    // Both groups have to be well filled, or one half of the check would say nothing.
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
    // The size of the list stands for "not found" and is ruled out by the assertion after the
    // loop.
    size_t firstOfChapter = rows.size();
    int lastGridRow = 0;
    for (size_t n = 0; n < rows.size(); ++n) {
        if (rows[n].chapter == chapter) {
            firstOfChapter = std::min(firstOfChapter, n);
            lastGridRow = std::max(lastGridRow, rows[n].gridRow);
        }
    }
    ASSERT_LT(firstOfChapter, rows.size());
    // The position just below the first value of the chapter. It is read now, because the
    // insertion further down makes the pointers in sheetRows invalid.
    const int insertedAt = sheetRows[firstOfChapter]->index + 1; // 0-based
    Sheet& sheet = book.sheets.at(0);
    // Moves the later rows down by one, so that no two rows share a number when the new one comes
    // in.
    for (Row& r : sheet.rows) {
        if (r.index >= insertedAt) {
            ++r.index;
        }
    }
    Row added;
    added.index = insertedAt;
    // Has the number, text and answer of a real value row, so only its text can give it away.
    added.cells = {Cell{0, QStringLiteral("9)"), {}, {}},
                   Cell{1, QStringLiteral("Zusätzliche Angabe des Anbieters"), {}, {}},
                   Cell{2, QStringLiteral("ja"), {}, {}}};
    // Puts the row before the first one with a higher number, which keeps the rows in ascending
    // order for the writer.
    sheet.rows.insert(std::find_if(sheet.rows.begin(), sheet.rows.end(),
                                   [&](const Row& r) { return r.index > insertedAt; }),
                      added);
    // The drop-downs still name the old row numbers; the import does not need them.
    sheet.validations.clear();

    ASSERT_EQ(import(write(book, QStringLiteral("Angebot.xlsx"))), ExcelImport::Outcome::Imported);
    QStringList expected;
    // Each grid row after the first value meets the sheet row one above its own. If the first
    // value is in sheet row 4, insertedAt is 4, and the messages begin with 4 + 1 + 1 - 1 = 5, the
    // inserted row itself, and go up by one. The loop counts grid rows and not values, so the row
    // of a feature in between is expected as well.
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
        // These rows found no match, so nothing is claimed about their ratings. The first value
        // lies above the insertion and is compared like the other chapters.
        if (row.chapter == chapter && row.gridRow > rows[firstOfChapter].gridRow) {
            continue;
        }
        if (ratings.count(row.key)) {
            ASSERT_TRUE(values.count(row.key)) << row.text.toStdString();
            EXPECT_EQ(values.at(row.key).first, ratings.at(row.key)) << row.text.toStdString();
        }
    }
}

// The refused files are copies of a valid workbook, so only the name can be the cause.
// "Angebot.xlsx.bak" shows that the end of the name decides.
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
        // Leaves one entry per pass, which the comparison below expects.
        summaries.clear();
        const QString path = env.path(name);
        QFile::copy(written, path);
        EXPECT_EQ(import(path), ExcelImport::Outcome::Unreadable) << name.toStdString();
        EXPECT_EQ(importer->messages(), QStringList{QStringLiteral("Keine Excel-Datei ausgewählt")});
        EXPECT_EQ(summaries, QStringList{QStringLiteral("Es sind folgende Fehler aufgetreten:\r\n\r\n"
                                                        "Keine Excel-Datei ausgewählt")});
    }
    // The name is checked before a profile is chosen, so the selection was not reached for any of
    // the four files.
    EXPECT_TRUE(proposedNames.isEmpty());
    EXPECT_EQ(profileCount(), before);

    // The extension in capitals is a workbook all the same.
    const QString upper = env.path(QStringLiteral("ANGEBOT.XLSX"));
    QFile::copy(written, upper);
    EXPECT_EQ(import(upper), ExcelImport::Outcome::Imported);
    EXPECT_EQ(profileCount(), before + 1);
    EXPECT_TRUE(importer->messages().isEmpty());
    // Without messages the success is told in a plain message and not in the summary.
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Der Import wurde erfolgreich durchgeführt."));
}

// The counterpart of the test above: the name is right but the content is not a workbook.
TEST_F(ExcelImportTest, aFileThatCannotBeReadChangesNothing) {
    openRatedIn(2);
    const qint64 before = profileCount();
    const QString path = env.path(QStringLiteral("Angebot.xlsx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Dies ist keine Arbeitsmappe.");
    // Closed first, so that the text is on disk when the import opens the file.
    file.close();
    EXPECT_EQ(import(path), ExcelImport::Outcome::Unreadable);
    ASSERT_FALSE(ui.messages.isEmpty());
    // This error comes as a message of its own; the summary stays empty, as checked below.
    EXPECT_TRUE(ui.messages.last().contains(QStringLiteral("keine Excel-Arbeitsmappe")))
        << ui.messages.last().toStdString();
    EXPECT_TRUE(proposedNames.isEmpty());
    EXPECT_TRUE(summaries.isEmpty());
    EXPECT_EQ(profileCount(), before);
    // The flag has to be down on this early way out too.
    EXPECT_FALSE(session.profileImportRunning);
}

TEST_F(ExcelImportTest, aCancelledChoiceImportsNothing) {
    openRatedIn(2);
    const qint64 before = profileCount();
    // No file chosen.
    ui.fileChoices.push_back(QString());
    // The empty choice queued above is what a cancelled file dialog returns.
    EXPECT_EQ(importer->ExcelImportDoIt(), ExcelImport::Outcome::Cancelled);
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].title, QStringLiteral("Excel-Datei auswählen zum importieren"));
    // It has to be a dialog for opening, not for saving.
    EXPECT_FALSE(ui.fileDialogs[0].save);

    // No profile chosen.
    const std::vector<ValueRow> rows = valueRows();
    Workbook book = questionnaire();
    std::vector<Row*> sheetRows = answerRows(book);
    fillValid(rows, sheetRows);
    cancelSelection = true;
    // Remembers the number of messages, since cancelling the selection should add none.
    const int shown = static_cast<int>(ui.messages.size());
    EXPECT_EQ(import(write(book, QStringLiteral("Angebot.xlsx"))), ExcelImport::Outcome::Cancelled);
    // Proves that the import got as far as the selection and was stopped there, not earlier.
    EXPECT_EQ(proposedNames, QStringList{QStringLiteral("Angebot")});
    EXPECT_EQ(profileCount(), before);
    EXPECT_EQ(ui.messages.size(), shown);
    EXPECT_TRUE(summaries.isEmpty());
    EXPECT_FALSE(session.profileImportRunning);
}

// After a GAP analysis the import still fills a vendor's performance profile: the selection lists
// the vendors, and a new profile whose name is taken gets a distinction that the message tells.
TEST_F(ExcelImportTest, anImportAfterAGapAnalysisListsTheVendorsAndKeepsNamesApart) {
    openRatedIn(2);
    const std::vector<ValueRow> rows = valueRows();
    Workbook book = questionnaire();
    std::vector<Row*> sheetRows = answerRows(book);
    fillValid(rows, sheetRows);
    // Called at once, so the list holds the names before the first import adds to them.
    const QStringList vendors = [this] {
        QStringList names;
        for (const profiles::ProfileEntry& e : profiles::ProfileStore::list(
                 session.projectDb(), profiles::ProfileSource::performance(profiles::VendorProfile))) {
            names << e.name;
        }
        return names;
    }();
    // The clash needs a vendor of this name in the demo data.
    ASSERT_TRUE(vendors.contains(QStringLiteral("Serviqo 8")));
    const QString path = write(book, QStringLiteral("Serviqo 8.xlsx"));
    // The same file goes in twice: the first pass takes "(2)", so the second has to find "(3)".
    for (const QString& name : {QStringLiteral("Serviqo 8 (2)"), QStringLiteral("Serviqo 8 (3)")}) {
        // Set in each pass, because the import is expected to switch the type back to vendors.
        workspace->profileType = profiles::ActualStateOrganisation;
        ASSERT_EQ(import(path), ExcelImport::Outcome::Imported);
        EXPECT_TRUE(listedNames.contains(QStringLiteral("Serviqo 8")));
        EXPECT_FALSE(listedNames.contains(QStringLiteral("Ist-Zustand Organisation")))
            << listedNames.join(", ").toStdString();
        EXPECT_EQ(workspace->profileType, profiles::VendorProfile);
        EXPECT_TRUE(importer->messages().isEmpty())
            << importer->messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(ui.messages.last(), QStringLiteral("Der Import wurde erfolgreich durchgeführt.\nDer Name "
                                                     "'Serviqo 8' ist bereits vergeben; das importierte "
                                                     "Leistungsprofil heißt '%1'.")
                                          .arg(name));
        // Reads name and type from the database, so the message is not the only witness of the new
        // name.
        store::Statement st = session.projectDb().prepare(
            "SELECT AnbBezeichnung, AnbTyp FROM AnbieterBezeichnung WHERE KeyAnbieterBez=?1");
        st.bind(1, chosenKey);
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.text(0), name);
        EXPECT_EQ(st.toInt(1), profiles::VendorProfile);
    }
}

TEST_F(ExcelImportTest, anExistingProfileIsFilledAgain) {
    openRatedIn(2);
    const std::vector<ValueRow> rows = valueRows();
    Workbook book = questionnaire();
    std::vector<Row*> sheetRows = answerRows(book);
    const std::map<qint64, QString> ratings = fillValid(rows, sheetRows);
    const qint64 before = profileCount();
    // Must be set before the import, whose selection then takes this profile and does not create a
    // new one.
    pick = QStringLiteral("Serviqo 8");
    // Answers the file dialog with a real path; here ExcelImportDoIt() runs all the way through.
    ui.fileChoices.push_back(write(book, QStringLiteral("Serviqo.xlsx")));
    EXPECT_EQ(importer->ExcelImportDoIt(), ExcelImport::Outcome::Imported);
    EXPECT_EQ(profileCount(), before);
    // Ties the name to its key, under which the values are read below. The unchanged count shows
    // that no copy was made.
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
    // -1 leaves the parameters alone, because the stored files were filled for the project as it
    // is.
    openRatedIn(-1);
    const std::vector<ValueRow> rows = valueRows();
    // The answers in the files fit these systems at these positions. If the demo checklist
    // changes, the test stops here and not at a puzzling rating further down.
    ASSERT_EQ(rows[0].system, 4);
    ASSERT_EQ(rows[3].system, 1);
    // Saved as .xlsx and as OpenDocument, it arrives alike.
    for (const QString& suffix : {QStringLiteral("xlsx"), QStringLiteral("ods")}) {
        SCOPED_TRACE(suffix.toStdString());
        const QString path = env.path(QStringLiteral("Angebot Kundaro.") + suffix);
        // Copied under a new name, because the proposed profile name comes from the file name.
        ASSERT_TRUE(QFile::copy(
            QStringLiteral(AW_EXCHANGE_DATA_DIR "/questionnaire-filled-libreoffice.") + suffix, path));
        proposedNames.clear();
        ASSERT_EQ(import(path), ExcelImport::Outcome::Imported);
        EXPECT_EQ(proposedNames, QStringList{QStringLiteral("Angebot Kundaro")});
        // The only answer that is not allowed is "vielleicht" in the third value. With the feature
        // in grid row 1 that value is in row 4, as the message says.
        EXPECT_EQ(importer->messages(),
                  QStringList{QStringLiteral(
                      "Die Daten an der Stelle: Kapitel: 1.1. Stammdaten; Zeile: 4; Merkmalsname: "
                      "Eigene Felder ohne Programmierung anlegen passen nicht zueinander oder "
                      "ungültige Bewertung!")});
        const auto values = stored(chosenKey);
        // Looked up and not written out, so the expected value follows the rating system.
        const QString zero = QString::number(session.ratings.system(4).zeroLevel);
        // In the order of the first six values. A level is one less than the number in its label,
        // so "2 gut" arrives as 1, and the case of letters in "NEIN" or "Ja" makes no difference.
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
        // Takes one value from the next chapter, to show that the second sheet is read as well and
        // not just the first.
        const auto second = std::find_if(rows.begin(), rows.end(), [](const ValueRow& r) {
            return r.chapter.startsWith(QStringLiteral("2."));
        });
        ASSERT_NE(second, rows.end());
        EXPECT_EQ(values.at(second->key),
                  std::pair(QStringLiteral("0"), QStringLiteral("Nur gegen Aufpreis")));
    }
}

// Each number becomes a test of its own, 0 being the system with points, so a failure names the
// system concerned.
INSTANTIATE_TEST_SUITE_P(EveryRatingSystem, ExcelImportRoundTrip, ::testing::Values(0, 1, 2, 3, 4, 5));

} // namespace aw::exchange
