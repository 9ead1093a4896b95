#pragma once

#include "store/Statement.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace SQLite {
class Database;
}

namespace aw::store {

// Field type codes of the schema listing: 3 16-bit integer, 4 long integer, 7 real,
// 10 text of limited width, 11 binary, 12 memo.
struct FieldInfo {
    QString name;
    int type = 0;
    int size = 0;
};

struct TableInfo {
    QString name;
    QList<FieldInfo> fields;
};

// One connection to a project file or to the parameter database.
class Database final {
public:
    // Opens an existing file. Errors: 3024 file not found, 3045 in use (another connection holds
    // it exclusively), 3051 no permission, 3343 not a database or damaged.
    static std::unique_ptr<Database> open(const QString& path, bool exclusive, bool readOnly);
    // Creates a new, empty database file (the file must not exist).
    static std::unique_ptr<Database> create(const QString& path);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return m_path; }
    bool isReadOnly() const { return m_readOnly; }
    bool isExclusive() const { return m_exclusive; }

    // Runs fixed SQL text (one or several statements, no values).
    void exec(std::string_view sql);
    Statement prepare(std::string_view sql) { return Statement(*this, sql); }

    std::int64_t lastInsertId() const;
    int changes() const;

    bool tableExists(const QString& name);
    QList<TableInfo> tables();
    QList<FieldInfo> fields(const QString& table);

    // Writes a compacted copy of this database to target. Error 3204 when target exists. poll, when
    // given, runs now and then while the copy is written (to keep a progress window alive).
    void compactInto(const QString& target, const std::function<void()>& poll = {});

    // Rewrites the file without its free pages, so that deleted rows leave no trace in it.
    void vacuum();

    SQLite::Database& handle() { return *m_db; }

    static int typeCode(const QString& declaredType, int* size = nullptr);

private:
    Database(const QString& path, bool exclusive, bool readOnly, bool create);

    QString m_path;
    bool m_exclusive = false;
    bool m_readOnly = false;
    std::unique_ptr<SQLite::Database> m_db;
};

// A write transaction: rolled back unless commit() was called. Transactions nest.
class Transaction final {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_db;
    bool m_done = false;
};

} // namespace aw::store
