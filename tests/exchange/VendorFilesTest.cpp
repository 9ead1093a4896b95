/*
 * Writes vendor files from the demo project and imports them back, checking both by SQL and by the
 * raw bytes of the file. The tests script their dialogs beforehand: picks answers the profile
 * selection, while the answers and fileChoices of ui answer the questions and file dialogs, so
 * entries must be queued in the order the command asks. values() reduces a profile to its entries
 * with rating and remark, without the profile key, which lets a project profile be compared with
 * its copy in another file or under a new key.
 */
#include "exchange/VendorFiles.h"

#include "DemoWorkspace.h"
#include "profiles/ProfileSelection.h"
#include "store/Statement.h"

#include <QFile>

#include <map>

namespace aw::exchange {

namespace {

using Values = std::map<qint64, std::pair<QString, QString>>;

// The demo project with the vendor-file commands as the main window wires them: the profile
// selection picks the profile named in pick, or is cancelled when pick is empty.
class VendorFilesTest : public test::DemoWorkspace {
protected:
    VendorFilesTest() {
        // Stands in for the user: notes the mode, then double-clicks the entry named by the first
        // pick and drops that pick. A pick that matches no entry, such as an empty string, is
        // dropped too and the selection is cancelled; so one selection uses up one pick, and with
        // none left it is cancelled as well.
        selection.show = [this](profiles::ProfileSelection& s) {
            modes.push_back(s.mode());
            for (int i = 0; i < static_cast<int>(s.entries().size()); ++i) {
                if (!picks.empty() && s.entries()[static_cast<size_t>(i)].name == picks.front()) {
                    picks.pop_front();
                    s.doubleClick(i);
                    return;
                }
            }
            if (!picks.empty()) {
                picks.pop_front();
            }
            s.cancel();
        };
    }

    // Reads the first column of the first row. Key 0 means that the statement has no parameter to
    // bind; -1 means that it gave no row, which a count of 0 cannot be mistaken for.
    static long long count(store::Database& db, const char* sql, qint64 key = 0) {
        store::Statement st = db.prepare(sql);
        if (key != 0) {
            st.bind(1, key);
        }
        return st.step() ? st.toInt(0) : -1;
    }
    long long count(const char* sql, qint64 key = 0) { return count(session.projectDb(), sql, key); }

    // Keyed by checklist entry, with rating and remark as the value; two rows for one entry would
    // leave the later one.
    static Values values(store::Database& db, qint64 profile) {
        Values v;
        store::Statement st = db.prepare(
            "SELECT ToKeyKatalog, AnbBewertung, AnbBemerkung FROM Anbieter WHERE ToKeyAnbieterBez=?1");
        st.bind(1, profile);
        while (st.step()) {
            v[st.toInt(0)] = {st.text(1), st.text(2)};
        }
        return v;
    }

    // The raw file, not a query result: SQLite can leave deleted rows in free pages, where a
    // search of the bytes still finds them.
    static QByteArray bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The vendor file with one performance profile, written through the menu command.
    QString vendorFileWith(const QString& profile) {
        const QString target = env.path(QStringLiteral("Anbieter.awx"));
        // One pick for the performance profile selection, one target for the save dialog. The
        // selection also adds an entry to modes, which a test that checks the modes of its own
        // calls has to clear.
        picks = {profile};
        ui.fileChoices.push_back(target);
        EXPECT_EQ(files.mnuAnbieterversionSpeichernAnfProfil_Click(VendorFiles::WithPerformance), 0);
        return target;
    }

    // Declared before files, whose constructor takes it; the handler is set in the constructor
    // body, when picks and modes exist.
    profiles::ProfileSelection selection{session};
    VendorFiles files{session, *workspace, selection};
    std::deque<QString> picks;
    std::vector<int> modes;
};

} // namespace

// What a vendor file keeps: the whole checklist and the chosen profiles; the other profiles, their
// names and their values are gone from the bytes of the file. The open project stays as it was.
TEST_F(VendorFilesTest, aVendorFileKeepsOnlyTheChosenProfiles) {
    const long long entries = count("SELECT count(*) FROM Katalog");
    const long long profilesBefore = count("SELECT count(*) FROM AnbieterBezeichnung");
    const Values serviqo = values(session.projectDb(), 2);
    // With no rows at all, the comparisons with the vendor file below would hold for an empty copy
    // too.
    ASSERT_FALSE(serviqo.empty());
    // A remark that only another vendor's answers hold.
    QString foreignRemark;
    // Takes the first remark of profile 1 that none of the profiles 2 to 7 repeats. Finding it in
    // a file that keeps profile 2 would then mean that rows of another vendor were left behind.
    for (const auto& [entry, value] : values(session.projectDb(), 1)) {
        // A short remark could turn up in the file by chance.
        if (value.second.size() > 12) {
            bool elsewhere = false;
            for (qint64 other = 2; other <= 7 && !elsewhere; ++other) {
                for (const auto& [e, v] : values(session.projectDb(), other)) {
                    elsewhere = elsewhere || v.second == value.second;
                }
            }
            if (!elsewhere) {
                foreignRemark = value.second;
                break;
            }
        }
    }
    ASSERT_FALSE(foreignRemark.isEmpty());

    // Names that only the profile tables hold (the contacts name the vendors' products too).
    const QString kept = QStringLiteral("Serviqo Angebot Nord");
    const QString other = QStringLiteral("Geheimer Anbieter Zeta");
    session.projectDb()
        .prepare("UPDATE AnbieterBezeichnung SET AnbBezeichnung=?1 WHERE KeyAnbieterBez=2")
        .bind(1, kept)
        .exec();
    session.projectDb()
        .prepare("UPDATE AnbieterBezeichnung SET AnbBezeichnung=?1 WHERE KeyAnbieterBez=4")
        .bind(1, other)
        .exec();
    // No picked profile bears this name and no statement here writes it; it comes with the demo
    // data and has to be gone from the three files.
    const QString otherRequirement = QStringLiteral("Geschäftsführung und IT");
    // The buyer's contacts: the vendors' people and the buyer's own judgement stay in the house.
    const QString judgement = QStringLiteral("Funktionsumfang deutlich schmaler als vorgestellt");
    session.projectDb()
        .prepare("UPDATE Systemanbieter SET SystemanbieterBemerkungen=?1 WHERE KeySystemanbieter="
                 "(SELECT min(KeySystemanbieter) FROM Systemanbieter)")
        .bind(1, judgement)
        .exec();
    const long long contacts = count("SELECT count(*) FROM Systemanbieter");
    ASSERT_GT(contacts, 0);
    QStringList contactTexts{judgement};
    {
        store::Statement st =
            session.projectDb().prepare("SELECT SystemanbieterAnsprechpartner, SystemanbieterEMail, "
                                        "SystemanbieterTelefon FROM Systemanbieter");
        while (st.step()) {
            for (int c = 0; c < 3; ++c) {
                // Short texts are left out, as their bytes could occur elsewhere in the file.
                if (st.text(c).size() > 6) {
                    contactTexts << st.text(c);
                }
            }
        }
    }
    // The judgement counts as one, so at least three texts must come from the contacts themselves.
    ASSERT_GT(contactTexts.size(), 3);

    // One run of the command: the content asked for, the picks in the order of the selections
    // (requirement before performance), the number of requirement profiles and the keys of the
    // performance profiles expected in the file, and the names that its bytes must lack or hold.
    struct Case {
        int content;
        QStringList picks;
        long long requirements;
        std::vector<qint64> performance;
        QStringList gone;
        QStringList present;
    };
    const std::vector<Case> cases = {
        {VendorFiles::ChecklistOnly, {}, 0, {}, {kept, other, otherRequirement}, {}},
        {VendorFiles::WithPerformance, {kept}, 0, {2}, {other, otherRequirement}, {kept}},
        {VendorFiles::WithRequirementAndPerformance,
         {QStringLiteral("Fachbereich Vertrieb und Service"), kept},
         1,
         {2},
         {other, otherRequirement},
         {kept, QStringLiteral("Fachbereich Vertrieb und Service")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        const QString target = env.path(QStringLiteral("Anbieter-%1.awx").arg(c.content));
        picks.assign(c.picks.begin(), c.picks.end());
        ui.fileChoices.push_back(target);
        ASSERT_EQ(files.mnuAnbieterversionSpeichernAnfProfil_Click(c.content), 0);
        EXPECT_EQ(ui.messages.last(),
                  QStringLiteral("Anbieterversion wurde unter ") + target + QStringLiteral(" gespeichert."));
        EXPECT_EQ(ui.fileDialogs.back().title, QStringLiteral("Datei für Anbieter speichern unter"));

        auto copy = store::Database::open(target, false, true);
        EXPECT_EQ(count(*copy, "SELECT count(*) FROM Katalog"), entries);
        EXPECT_EQ(count(*copy, "SELECT count(*) FROM AnforderungBezeichnung"), c.requirements);
        EXPECT_EQ(count(*copy, "SELECT count(*) FROM AnbieterBezeichnung"),
                  static_cast<long long>(c.performance.size()));
        if (!c.performance.empty()) {
            // The chosen profile keeps its key 2 in the vendor file.
            EXPECT_EQ(values(*copy, 2), serviqo);
        }
        EXPECT_EQ(count(*copy, "SELECT count(*) FROM Anbieter WHERE ToKeyAnbieterBez<>2"), 0);
        EXPECT_EQ(count(*copy, "SELECT count(*) FROM Systemanbieter"), 0);
        // Closes the connection before the file is read as plain bytes.
        copy.reset();
        const QByteArray written = bytes(target);
        for (const QString& text : contactTexts) {
            EXPECT_FALSE(written.contains(text.toUtf8())) << text.toStdString();
        }
        for (const QString& name : c.gone) {
            EXPECT_FALSE(written.contains(name.toUtf8())) << name.toStdString();
        }
        for (const QString& name : c.present) {
            EXPECT_TRUE(written.contains(name.toUtf8())) << name.toStdString();
        }
        EXPECT_FALSE(written.contains(foreignRemark.toUtf8()));
    }
    // Removing the other profiles must touch the vendor file alone: the open project has the
    // counts and answers from before the first save.
    EXPECT_EQ(count("SELECT count(*) FROM AnbieterBezeichnung"), profilesBefore);
    EXPECT_EQ(count("SELECT count(*) FROM Systemanbieter"), contacts);
    EXPECT_EQ(values(session.projectDb(), 2), serviqo);
    EXPECT_TRUE(session.project.isOpen());
}

TEST_F(VendorFilesTest, aCancelledSelectionAsksWhetherToGoOnWithout) {
    const QString target = env.path(QStringLiteral("Anbieter.awx"));
    // Answered No: nothing is written, no file is asked for.
    picks = {QString()};
    ui.answers = {false};
    EXPECT_EQ(files.mnuAnbieterversionSpeichernAnfProfil_Click(VendorFiles::WithPerformance), -1);
    EXPECT_EQ(ui.questions.last(),
              QStringLiteral("Möchten Sie die Anbieterversion ohne Leistungsprofile speichern?"));
    EXPECT_TRUE(ui.fileDialogs.empty());

    // Here the requirement selection comes first; after No to its question the performance
    // selection is not opened, as the modes at the end show.
    picks = {QString()};
    ui.answers = {false};
    EXPECT_EQ(files.mnuAnbieterversionSpeichernAnfProfil_Click(VendorFiles::WithRequirementAndPerformance),
              -1);
    EXPECT_EQ(ui.questions.last(),
              QStringLiteral("Möchten Sie die Anbieterversion ohne Anforderungsprofile speichern?"));
    EXPECT_TRUE(ui.fileDialogs.empty());

    // Answered Yes: a file without performance profiles.
    picks = {QString()};
    ui.answers = {true};
    ui.fileChoices.push_back(target);
    EXPECT_EQ(files.mnuAnbieterversionSpeichernAnfProfil_Click(VendorFiles::WithPerformance), 0);
    auto copy = store::Database::open(target, false, true);
    EXPECT_EQ(count(*copy, "SELECT count(*) FROM AnbieterBezeichnung"), 0);
    EXPECT_EQ(count(*copy, "SELECT count(*) FROM Anbieter"), 0);
    // Three commands, three selections: the second one stopped at the requirement profile.
    EXPECT_EQ(modes, (std::vector<int>{profiles::SelectionMode::VendorPerformance,
                                       profiles::SelectionMode::VendorRequirement,
                                       profiles::SelectionMode::VendorPerformance}));
}

// The vendor answers in the file; the import adds the profile with all its values, twice if asked
// twice: the second time under a distinct name, so that both can be told apart.
TEST_F(VendorFilesTest, theVendorsProfileComesBackAsANewProfile) {
    const QString file = vendorFileWith(QStringLiteral("Serviqo 8"));
    {
        auto vendor = store::Database::open(file, false, false);
        // The subquery needs no profile key, as the file holds the rows of one performance
        // profile.
        vendor
            ->prepare(
                "UPDATE Anbieter SET AnbBewertung='1', AnbBemerkung='vom Anbieter' WHERE ToKeyKatalog IN "
                "(SELECT ToKeyKatalog FROM Anbieter LIMIT 3)")
            .exec();
    }
    // Read through a connection that ends with the lambda, so the file is free again when the
    // import opens it.
    const Values answered = [&] {
        auto vendor = store::Database::open(file, false, true);
        return values(*vendor, 2);
    }();
    const long long before = count("SELECT count(*) FROM AnbieterBezeichnung");
    modes.clear();
    // The project still has 'Serviqo 8', so the first import becomes (2) and, with that name taken
    // too, the second becomes (3).
    const QStringList names{QStringLiteral("Serviqo 8 (2)"), QStringLiteral("Serviqo 8 (3)")};
    for (const QString& name : names) {
        picks = {QStringLiteral("Serviqo 8")};
        ui.fileChoices.push_back(file);
        files.mnuProjektLeistungsprofilImport_Click();
        EXPECT_EQ(ui.messages.last(),
                  QStringLiteral("Import des Leistungsprofils '%1' abgeschlossen.\nDer Name 'Serviqo 8' ist "
                                 "bereits vergeben; das importierte Leistungsprofil heißt '%1'.")
                      .arg(name));
        EXPECT_EQ(files.importedName(), name);
        EXPECT_EQ(files.skippedRows(), 0);
        EXPECT_EQ(values(session.projectDb(), files.importedKey()), answered);
        EXPECT_EQ(count("SELECT count(*) FROM AnbieterBezeichnung WHERE AnbBezeichnung='Serviqo 8'"), 1);
    }
    {
        // The two newest keys come last first, (3) then (2); prepending turns them back into the
        // order of the imports.
        store::Statement st = session.projectDb().prepare(
            "SELECT AnbBezeichnung FROM AnbieterBezeichnung ORDER BY KeyAnbieterBez DESC LIMIT 2");
        QStringList last;
        while (st.step()) {
            last.prepend(st.text(0));
        }
        EXPECT_EQ(last, names);
    }
    EXPECT_EQ(count("SELECT count(*) FROM AnbieterBezeichnung"), before + 2);
    EXPECT_EQ(modes, (std::vector<int>{profiles::SelectionMode::VendorFileImport,
                                       profiles::SelectionMode::VendorFileImport}));
    EXPECT_TRUE(ui.unscriptedQuestions.isEmpty());
    EXPECT_TRUE(ui.errors.empty());
}

// A vendor who changed the checklist: the question, and rows for entries the project lacks
// counted instead of imported.
TEST_F(VendorFilesTest, aDifferentChecklistAsksAndCountsTheRowsThatDoNotFit) {
    const QString file = vendorFileWith(QStringLiteral("Serviqo 8"));
    {
        auto vendor = store::Database::open(file, false, false);
        // Changing the type of one existing entry makes the checklists differ without adding a
        // row.
        vendor->exec(
            "UPDATE Katalog SET KatTyp=9 WHERE KeyKatalog=(SELECT min(KeyKatalog) FROM Katalog WHERE "
            "KatTyp=7)");
        vendor->exec(
            "INSERT INTO Katalog (ToKeyKatalog, KatReihenfolge, KatTyp, KatBezeichnung) VALUES (0, 99, 0, "
            "'99. Eigenes Kapitel')");
        // last_insert_rowid() is the chapter inserted just above, and in the next statement this
        // entry; an insert in between would attach the rows elsewhere.
        vendor->exec("INSERT INTO Katalog (ToKeyKatalog, KatReihenfolge, KatTyp, KatBezeichnung) VALUES "
                     "(last_insert_rowid(), 1, 11, 'Eigene Angabe')");
        vendor->exec(
            "INSERT INTO Anbieter (ToKeyAnbieterBez, ToKeyKatalog, AnbBewertung, AnbBemerkung) VALUES (2, "
            "last_insert_rowid(), '0', 'zusätzlich')");
    }
    const long long before = count("SELECT count(*) FROM AnbieterBezeichnung");
    // Counts the added answer as well, so the import is expected to bring one row less.
    const std::size_t vendorRows = [&] {
        auto vendor = store::Database::open(file, false, true);
        return values(*vendor, 2).size();
    }();

    picks = {QStringLiteral("Serviqo 8")};
    ui.answers = {false};
    // With -1 as the key the profile selection is asked, which takes the pick; answering No ends
    // the import and leaves no new profile.
    EXPECT_EQ(files.InsertAnbieter(file, -1), -1);
    EXPECT_EQ(
        ui.questions.last(),
        QStringLiteral("Warnung: Die Checklisten sind nicht identisch. Möchten Sie trotzdem fortfahren?"));
    EXPECT_EQ(count("SELECT count(*) FROM AnbieterBezeichnung"), before);

    picks = {QStringLiteral("Serviqo 8")};
    ui.answers = {true};
    // Success even though a row was skipped: skippedRows() and the warning tell of it.
    ASSERT_EQ(files.InsertAnbieter(file, -1), 0);
    EXPECT_EQ(files.skippedRows(), 1);
    EXPECT_EQ(values(session.projectDb(), files.importedKey()).size(), vendorRows - 1);
    EXPECT_EQ(
        ui.messages.last(),
        QStringLiteral(
            "WARNUNG: Es sind 1 Fehler beim Import aufgetreten. Bitte kontrollieren Sie das Ergebnis."));
    EXPECT_EQ(count("SELECT count(*) FROM AnbieterBezeichnung"), before + 1);
}

TEST_F(VendorFilesTest, aMissingKeyImportsNothing) {
    const QString file = vendorFileWith(QStringLiteral("Serviqo 8"));
    const long long before = count("SELECT count(*) FROM AnbieterBezeichnung");
    // A key given directly needs no pick, and the file has no profile 99.
    EXPECT_EQ(files.InsertAnbieter(file, 99), -1);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].description, QStringLiteral("Schlüssel nicht gefunden: KeyAnbieterBez=99"));
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("*Thread mdlIO.InsertAnbieter"));
    EXPECT_EQ(count("SELECT count(*) FROM AnbieterBezeichnung"), before);

    // Through the menu, a cancelled choice ends with the message.
    picks = {QString()};
    ui.fileChoices.push_back(file);
    files.mnuProjektLeistungsprofilImport_Click();
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Es wurden keine Daten importiert."));
    EXPECT_EQ(count("SELECT count(*) FROM AnbieterBezeichnung"), before);
}

// Columns in another order go by their names; an error other than a missing checklist entry leaves
// the project exactly as it was.
TEST_F(VendorFilesTest, valuesAreCopiedByColumnNameAndAllOrNothing) {
    const QString file = vendorFileWith(QStringLiteral("Serviqo 8"));
    const Values serviqo = values(session.projectDb(), 2);
    {
        auto vendor = store::Database::open(file, false, false);
        // With foreign keys on, SQLite deletes the rows of a table before dropping it and checks
        // the references; the rebuild is meant to swap the table alone.
        vendor->exec("PRAGMA foreign_keys=OFF");
        // Remark stands before rating here, so copying by position would swap the two, and Zusatz
        // is an extra column. The table also has no uniqueness rule, which lets the doubled row
        // further down be stored in it.
        vendor->exec(
            "CREATE TABLE Umgestellt (KeyAnbieter INTEGER PRIMARY KEY AUTOINCREMENT, AnbBemerkung TEXT, "
            "AnbBewertung TEXT, ToKeyKatalog INTEGER NOT NULL, ToKeyAnbieterBez INTEGER NOT NULL, "
            "Zusatz TEXT)");
        vendor->exec(
            "INSERT INTO Umgestellt (AnbBemerkung, AnbBewertung, ToKeyKatalog, ToKeyAnbieterBez, Zusatz) "
            "SELECT AnbBemerkung, AnbBewertung, ToKeyKatalog, ToKeyAnbieterBez, 'x' FROM Anbieter");
        vendor->exec("DROP TABLE Anbieter");
        vendor->exec("ALTER TABLE Umgestellt RENAME TO Anbieter");
    }
    ASSERT_EQ(files.InsertAnbieter(file, 2), 0);
    EXPECT_EQ(values(session.projectDb(), files.importedKey()), serviqo);

    // A row twice for one entry breaks the import half-way: nothing of it stays.
    {
        auto vendor = store::Database::open(file, false, false);
        // The aggregate gives one row: a second answer for the highest entry key, which already
        // has one.
        vendor->exec(
            "INSERT INTO Anbieter (AnbBemerkung, AnbBewertung, ToKeyKatalog, ToKeyAnbieterBez) SELECT "
            "'doppelt', '1', max(ToKeyKatalog), 2 FROM Anbieter");
    }
    // Taken after the successful import above, whose profile and rows have to stay.
    const long long profiles = count("SELECT count(*) FROM AnbieterBezeichnung");
    const long long rows = count("SELECT count(*) FROM Anbieter");
    EXPECT_EQ(files.InsertAnbieter(file, 2), -1);
    // The one error belongs to this second import; the first reported none.
    EXPECT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(count("SELECT count(*) FROM AnbieterBezeichnung"), profiles);
    EXPECT_EQ(count("SELECT count(*) FROM Anbieter"), rows);
}

} // namespace aw::exchange
