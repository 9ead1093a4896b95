#include "store/Database.h"

#include "base/Error.h"
#include "store/EngineError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace aw::store {

namespace {

// Project files may come from outside: keep the engine from running schema-defined code and from
// trusting damaged page contents.
void hardenConnection(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 256 * 1024 * 1024);
}

} // namespace

Database::Database(const QString& path, bool exclusive, bool readOnly, bool create)
    : m_path(path), m_exclusive(exclusive), m_readOnly(readOnly) {
    // Every connection is used by one thread only: the engine's locks per call would only cost time.
    int flags = (readOnly ? SQLite::OPEN_READONLY : SQLite::OPEN_READWRITE) | SQLite::OPEN_NOMUTEX;
    if (create) {
        flags |= SQLite::OPEN_CREATE;
    }
    try {
        m_db = std::make_unique<SQLite::Database>(QFileInfo(path).absoluteFilePath().toStdString(), flags, 0);
        sqlite3* h = m_db->getHandle();
        hardenConnection(h);
        if (!readOnly && sqlite3_db_readonly(h, "main") == 1) {
            throw aw::Error(errnum::DbNoPermission,
                            QCoreApplication::translate("Database",
                                                        "Die Datei '%1' kann nicht geöffnet werden: keine "
                                                        "Berechtigung oder schreibgeschützt.")
                                .arg(path));
        }
        m_db->exec("PRAGMA foreign_keys=ON; PRAGMA cell_size_check=ON; PRAGMA mmap_size=0;");
        if (exclusive) {
            m_db->exec("PRAGMA locking_mode=EXCLUSIVE");
            // Take the lock now so that a second instance fails at once, not at its first write.
            m_db->exec(readOnly ? "SELECT count(*) FROM sqlite_master" : "BEGIN EXCLUSIVE; COMMIT");
        }
        // Reading the schema proves that the file is a database and that nobody holds it.
        {
            SQLite::Statement probe(*m_db, "SELECT count(*) FROM sqlite_master");
            probe.executeStep();
        }
        // A shared file may be busy for a moment while another program writes to it; the probe
        // above has already told a file that is held for good.
        if (!exclusive) {
            sqlite3_busy_timeout(h, 2000);
        }
    } catch (const SQLite::Exception& e) {
        throw engineError(e, path);
    }
}

std::unique_ptr<Database> Database::open(const QString& path, bool exclusive, bool readOnly) {
    const QFileInfo info(path);
    if (path.trimmed().isEmpty() || !info.exists()) {
        throw aw::Error(
            errnum::DbFileNotFound,
            QCoreApplication::translate("Database", "Die Datei '%1' wurde nicht gefunden.").arg(path));
    }
    if (info.isDir() || !info.isReadable()) {
        throw aw::Error(errnum::DbNoPermission,
                        QCoreApplication::translate(
                            "Database", "Die Datei '%1' kann nicht geöffnet werden: keine Berechtigung.")
                            .arg(path));
    }
    return std::unique_ptr<Database>(new Database(path, exclusive, readOnly, false));
}

std::unique_ptr<Database> Database::create(const QString& path) {
    if (QFileInfo::exists(path)) {
        throw aw::Error(
            errnum::TargetExists,
            QCoreApplication::translate("Database", "Die Datenbank '%1' ist bereits vorhanden.").arg(path));
    }
    return std::unique_ptr<Database>(new Database(path, false, false, true));
}

Database::~Database() = default;

void Database::exec(std::string_view sql) {
    try {
        m_db->exec(std::string(sql));
    } catch (const SQLite::Exception& e) {
        throw engineError(e);
    }
}

std::int64_t Database::lastInsertId() const {
    return m_db->getLastInsertRowid();
}

int Database::changes() const {
    return m_db->getChanges();
}

bool Database::tableExists(const QString& name) {
    Statement st(*this, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE");
    st.bind(1, name);
    return st.step();
}

int Database::typeCode(const QString& declaredType, int* size) {
    static const QRegularExpression widthPattern(QStringLiteral("\\((\\d+)\\)"));
    const QString t = declaredType.trimmed().toUpper();
    int width = 0;
    if (const auto m = widthPattern.match(t); m.hasMatch()) {
        width = m.captured(1).toInt();
    }
    if (size) {
        *size = width;
    }
    if (t.startsWith(QLatin1String("SMALLINT")) || t.startsWith(QLatin1String("SHORT"))) {
        return 3;
    }
    if (t.contains(QLatin1String("INT")) || t.startsWith(QLatin1String("LONG")) ||
        t.startsWith(QLatin1String("COUNTER"))) {
        return t.startsWith(QLatin1String("LONGTEXT")) ? 12 : 4;
    }
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("DOUB")) ||
        t.contains(QLatin1String("FLOA"))) {
        return 7;
    }
    if (t.contains(QLatin1String("BLOB")) || t.contains(QLatin1String("BINARY"))) {
        return 11;
    }
    if (t.contains(QLatin1String("CHAR")) || (t.startsWith(QLatin1String("TEXT")) && width > 0)) {
        return 10;
    }
    return 12;
}

QList<FieldInfo> Database::fields(const QString& table) {
    QList<FieldInfo> result;
    Statement st(*this, "SELECT name, type FROM pragma_table_info(?1)");
    st.bind(1, table);
    while (st.step()) {
        FieldInfo f;
        f.name = st.text(0);
        f.type = typeCode(st.text(1), &f.size);
        result.append(f);
    }
    return result;
}

QList<TableInfo> Database::tables() {
    QList<TableInfo> result;
    Statement st(
        *this, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
               "ORDER BY name");
    while (st.step()) {
        result.append(TableInfo{st.text(0), {}});
    }
    for (TableInfo& t : result) {
        t.fields = fields(t.name);
    }
    return result;
}

namespace {

// Engine steps between two calls of the poll function of a long statement.
constexpr int PollSteps = 50000;

int pollHandler(void* poll) {
    try {
        (*static_cast<const std::function<void()>*>(poll))();
    } catch (...) {
        // Nothing may leave through the engine; the statement simply goes on.
    }
    return 0;
}

} // namespace

void Database::compactInto(const QString& target, const std::function<void()>& poll) {
    if (QFileInfo::exists(target)) {
        throw aw::Error(
            errnum::TargetExists,
            QCoreApplication::translate("Database", "Die Datenbank '%1' ist bereits vorhanden.").arg(target));
    }
    sqlite3* raw = m_db->getHandle();
    if (poll) {
        sqlite3_progress_handler(raw, PollSteps, pollHandler, const_cast<std::function<void()>*>(&poll));
    }
    try {
        Statement st(*this, "VACUUM INTO ?1");
        st.bind(1, QFileInfo(target).absoluteFilePath());
        st.exec();
    } catch (...) {
        sqlite3_progress_handler(raw, 0, nullptr, nullptr);
        throw;
    }
    sqlite3_progress_handler(raw, 0, nullptr, nullptr);
}

void Database::vacuum() {
    exec("VACUUM");
}

// Savepoints nest: a step that saves in a transaction of its own can run inside a larger one,
// and only the outermost release writes to the file.
Transaction::Transaction(Database& db) : m_db(db) {
    m_db.exec("SAVEPOINT aw_step");
}

Transaction::~Transaction() {
    if (!m_done) {
        try {
            m_db.exec("ROLLBACK TO aw_step; RELEASE aw_step");
        } catch (...) {
            // The engine rolls back by itself when the connection is closed.
        }
    }
}

void Transaction::commit() {
    m_db.exec("RELEASE aw_step");
    m_done = true;
}

} // namespace aw::store
