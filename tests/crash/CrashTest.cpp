#include "TestEnvironment.h"
#include "store/Database.h"
#include "store/Statement.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <map>

namespace aw::test {

namespace {

struct DriverRun {
    bool killed = false;
    int exitCode = 0;
    long steps = 0;
    QString err;
};

DriverRun runDriver(const QString& kind, const QString& project, const QString& file, long killAt) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("AW_KILL_AT"), QString::number(killAt));
    p.setProcessEnvironment(env);
    QStringList arguments{kind, project};
    if (!file.isEmpty()) {
        arguments << file;
    }
    p.start(QStringLiteral(AW_CRASH_DRIVER), arguments);
    p.waitForFinished(120000);
    DriverRun r;
    r.killed = p.exitStatus() == QProcess::CrashExit;
    r.exitCode = p.exitCode();
    r.steps = QString::fromUtf8(p.readAllStandardOutput()).trimmed().toLong();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The state of a project file: every row of every table, as text; "kaputt: …" when the file does
// not open or fails the integrity check.
QString stateOf(const QString& path) {
    if (!QFile::exists(path)) {
        return QStringLiteral("fehlt");
    }
    try {
        // Opening rolls back what a killed writer left in its journal.
        auto db = store::Database::open(path, false, false);
        store::Statement check = db->prepare("PRAGMA integrity_check");
        if (!check.step() || check.text(0) != u"ok") {
            return QStringLiteral("kaputt: ") + check.text(0);
        }
        QCryptographicHash hash(QCryptographicHash::Sha1);
        store::Statement tables =
            db->prepare("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name");
        QStringList names;
        while (tables.step()) {
            names << tables.text(0);
        }
        for (const QString& name : names) {
            hash.addData(name.toUtf8());
            // The names come from the file's own catalogue of tables.
            store::Statement rows =
                db->prepare(QStringLiteral("SELECT * FROM \"%1\"").arg(name).toStdString());
            while (rows.step()) {
                for (int c = 0; c < rows.columnCount(); ++c) {
                    hash.addData(rows.isNull(c) ? QByteArray("\x01") : rows.bytes(c));
                    hash.addData(QByteArray("\x00", 1));
                }
            }
        }
        return QString::fromLatin1(hash.result().toHex());
    } catch (const std::exception& e) {
        return QStringLiteral("kaputt: ") + QString::fromUtf8(e.what());
    }
}

class CrashTest : public ::testing::Test {
protected:
    CrashTest() {
        demo = env.path(QStringLiteral("Demo.awx"));
        QFile::copy(TestEnvironment::shareFolder() + QStringLiteral("/Demo-Auswahl.awx"), demo);
        QFile(demo).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }

    QString fresh(const QString& name, const QString& source = {}) {
        const QString path = env.path(name);
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
        QFile::copy(source.isEmpty() ? demo : source, path);
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    TestEnvironment env;
    QString demo;
};

} // namespace

// Every kind of write, killed at each of its writes, syncs and deletes in turn: the file opens,
// passes the integrity check and holds exactly the old or exactly the new state.
TEST_F(CrashTest, aKilledWriteLeavesTheOldOrTheNewState) {
    // A vendor's file to import, made by the program itself.
    const QString vendorFile = env.path(QStringLiteral("Anbieter.awx"));
    {
        const DriverRun made =
            runDriver(QStringLiteral("vendor-copy"), fresh(QStringLiteral("Quelle.awx")), vendorFile, 0);
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    }
    // The structure of the checklist can only change while no profile exists.
    const QString withoutProfiles = env.path(QStringLiteral("OhneProfile.awx"));
    QFile::copy(demo, withoutProfiles);
    QFile(withoutProfiles).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    store::Database::open(withoutProfiles, false, false)
        ->exec("DELETE FROM AnforderungBezeichnung; DELETE FROM AnbieterBezeichnung");
    struct Kind {
        const char* name;
        QString file;
        bool checksTarget;   // the write makes a new file: that file is the one checked
        QString source = {}; // the project the write starts from, when not the demo
    };
    const std::vector<Kind> kinds = {
        {"requirement-chapter", {}, false},
        {"performance-chapter", {}, false},
        {"profile-copy", {}, false},
        {"profile-delete", {}, false},
        {"questionnaire-import",
         QStringLiteral(AW_EXCHANGE_DATA_DIR "/questionnaire-filled-libreoffice.xlsx"), false},
        {"vendor-import", vendorFile, false},
        {"contact-save", {}, false},
        {"checklist-save", {}, false},
        {"vendor-copy", env.path(QStringLiteral("Kopie.awx")), true},
        {"save-as", env.path(QStringLiteral("Neu.awx")), true},
        {"structure-change", {}, false, withoutProfiles},
        {"options-save", {}, false},
        {"picture-load", TestEnvironment::shareFolder() + QStringLiteral("/AuswahlwerkHintergrundbild.bmp"),
         false},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const QString name = QString::fromLatin1(kind.name);
        const QString checked = kind.checksTarget ? kind.file : env.path(QStringLiteral("Projekt.awx"));
        if (kind.checksTarget) {
            QFile::remove(kind.file);
        }
        const QString source = kind.source.isEmpty() ? demo : kind.source;
        const QString before = stateOf(kind.checksTarget ? kind.file : source);
        const DriverRun whole = runDriver(name, fresh(QStringLiteral("Projekt.awx"), source), kind.file, 0);
        ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
        ASSERT_GT(whole.steps, 0);
        const QString after = stateOf(checked);
        ASSERT_NE(after, before);
        ASSERT_FALSE(after.startsWith(u"kaputt"));

        std::map<QString, int> found;
        for (long n = 1; n <= whole.steps; ++n) {
            if (kind.checksTarget) {
                QFile::remove(kind.file);
            }
            const DriverRun killed =
                runDriver(name, fresh(QStringLiteral("Projekt.awx"), source), kind.file, n);
            EXPECT_TRUE(killed.killed) << "Schritt " << n;
            const QString state = stateOf(checked);
            ++found[state == before ? QStringLiteral("alt") : state == after ? QStringLiteral("neu") : state];
            EXPECT_TRUE(state == before || state == after) << "Schritt " << n << ": " << state.toStdString();
            if (kind.checksTarget) {
                // The open project is never touched by its copy.
                EXPECT_EQ(stateOf(env.path(QStringLiteral("Projekt.awx"))), stateOf(demo)) << "Schritt " << n;
            }
        }
        std::printf("%s: %ld Abbruchpunkte, alt %d, neu %d\n", kind.name, whole.steps,
                    found[QStringLiteral("alt")], found[QStringLiteral("neu")]);
    }
}

} // namespace aw::test
