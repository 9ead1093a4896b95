/*
 * Imports filled questionnaires into a fresh project and compares the stored profile with a table
 * of expected answers, for six rating systems and three saved forms. openRatedIn() builds the
 * project file and opens it; the import then asks the chooseProfile hook for a target, which
 * creates a profile and notes its key, and stored() reads the rows under that key. expected()
 * supplies the other side of the comparison from a tab-separated file. The project must be built
 * before the import, and the key is known only after it.
 */
#include "DemoWorkspace.h"
#include "core/ParameterKeys.h"
#include "exchange/ExcelImport.h"
#include "profiles/ProfileSelection.h"
#include "store/Statement.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <map>
#include <string>

namespace aw::exchange {

namespace {

const QString dataDir = QStringLiteral(AW_EXCHANGE_DATA_DIR);

// Who saved the filled questionnaire, as the file names say.
const char* const savedBy[] = {"openpyxl.xlsx", "libreoffice.xlsx", "libreoffice.ods"};

// What a filled value row leaves in the profile: the rating ("*": any, a text value) and the remark.
struct Stored {
    QString rating;
    QString remark;
};

// The questionnaires of roundtrip-checklist.sql, filled by a script and saved by openpyxl, by
// LibreOffice as .xlsx and as .ods (see make-roundtrip-fixtures.py), with what each should leave.
class QuestionnaireRoundTripTest : public test::DemoWorkspace,
                                   public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    QuestionnaireRoundTripTest() : DemoWorkspace(false) {}

    // Replaces the demo project file with a copy of the template, fills it by script, sets the
    // rating system and then opens it. The file has to be complete before openDemo(), as the
    // session works on it from there on.
    void openRatedIn(int system) {
        QFile::remove(session.project.path);
        ASSERT_TRUE(
            QFile::copy(test::TestEnvironment::shareFolder() + QStringLiteral("/AuswahlwerkVorlage.awx"),
                        session.project.path));
        // The copy takes over the permissions of its source, so a read-only template would yield a
        // project that cannot be written.
        QFile(session.project.path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        {
            QFile sql(dataDir + QStringLiteral("/roundtrip-checklist.sql"));
            ASSERT_TRUE(sql.open(QIODevice::ReadOnly));
            // Lives in this block so that the connection is closed before openDemo() opens the
            // same file.
            auto db = store::Database::open(session.project.path, false, false);
            db->exec(sql.readAll().toStdString());
            db->prepare(
                  "INSERT OR REPLACE INTO ProjektParameter (KeyParameter, ParameterWert) VALUES (?1, ?2)")
                .bind(1, core::ProjectParameter::RatingSystem)
                .bind(2, QString::number(system))
                .exec();
        }
        openDemo();
        workspace->hooks.chooseProfile = [this](workspace::ProfileRequest) {
            profiles::ProfileSelection selection(session);
            selection.show = [](profiles::ProfileSelection& s) { s.create(); };
            workspace::ProfileChoice choice;
            choice.key = selection.chooseProfile(session.projectDb(), profiles::SelectionMode::ImportTarget,
                                                 choice.name);
            chosenKey = choice.key;
            return choice;
        };
    }

    static std::map<qint64, Stored> expected(int system) {
        std::map<qint64, Stored> rows;
        QFile file(dataDir + QStringLiteral("/roundtrip-expected.tsv"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QStringList fields = in.readLine().split(QLatin1Char('\t'));
            if (fields.size() == 4 && fields[0].toInt() == system) {
                // A line holds system, entry key, rating and remark. A remark spells a line break
                // as a backslash and an n, since a real one would end the line; it becomes
                // carriage return and line feed here, as the import stores it.
                rows[fields[1].toLongLong()] = {
                    fields[2], QString(fields[3]).replace(QStringLiteral("\\n"), QStringLiteral("\r\n"))};
            }
        }
        return rows;
    }

    std::map<qint64, Stored> stored() {
        std::map<qint64, Stored> values;
        store::Statement s = session.projectDb().prepare(
            "SELECT ToKeyKatalog, AnbBewertung, AnbBemerkung FROM Anbieter WHERE ToKeyAnbieterBez = ?1");
        s.bind(1, chosenKey);
        while (s.step()) {
            values[s.toInt(0)] = {s.text(1), s.text(2)};
        }
        return values;
    }

    // Noted by the chooseProfile hook while the import runs; stored() is of use only afterwards.
    qint64 chosenKey = -1;
};

} // namespace

// Every answer and remark arrives as the vendor filled it, whichever program saved the workbook;
// sheet names cleaned of ":", "/", "[", "]", "*", "?", "\" and a closing apostrophe are found again.
TEST_P(QuestionnaireRoundTripTest, everyAnswerArrivesAsFilled) {
    const auto [system, program] = GetParam();
    // System 2 and program 1 give roundtrip-s2-libreoffice.xlsx.
    const QString file = QStringLiteral("roundtrip-s%1-").arg(system) + QString::fromLatin1(savedBy[program]);
    openRatedIn(system);
    const std::map<qint64, Stored> wanted = expected(system);
    // An expected file that is missing or has changed its layout would leave the loop below with
    // nothing to compare.
    ASSERT_EQ(wanted.size(), 31u);

    ExcelImport importer(session, *workspace, *entryGrid);
    QStringList summaries;
    importer.showSummary = [&summaries](const QString&, const QString& text) { summaries << text; };
    const QString path = env.path(QStringLiteral("Angebot Rundreise.") + QFileInfo(file).suffix());
    ASSERT_TRUE(QFile::copy(dataDir + QLatin1Char('/') + file, path));
    ASSERT_EQ(importer.importWorkbook(path), ExcelImport::Outcome::Imported);
    EXPECT_EQ(importer.messages(), QStringList())
        << importer.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(summaries.isEmpty());
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Der Import wurde erfolgreich durchgeführt."));

    const std::map<qint64, Stored> values = stored();
    // The loop runs over the expected rows, so further rows in the profile are not looked at.
    for (const auto& [key, want] : wanted) {
        const auto it = values.find(key);
        ASSERT_NE(it, values.end()) << key;
        if (want.rating != u"*") {
            EXPECT_EQ(it->second.rating, want.rating) << key;
        }
        EXPECT_EQ(it->second.remark, want.remark) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRatingSystemAndProgram, QuestionnaireRoundTripTest,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3, 4, 5), ::testing::Values(0, 1, 2)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             // Gives names such as system2_libreoffice_ods; GoogleTest allows no
                             // dots in them, hence the replacement.
                             std::string name = "system" + std::to_string(std::get<0>(info.param)) + "_" +
                                                savedBy[std::get<1>(info.param)];
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

} // namespace aw::exchange
