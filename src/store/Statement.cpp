/*
 * Wraps one SQLiteCpp statement so that callers deal in Qt types and see engine failures as the
 * program's own errors. The constructor compiles the SQL, the bind family sets values and returns
 * the statement for chaining, step or exec runs it, and the column readers take values from the
 * current row. After a run, reset comes before new values are bound.
 */
#include "store/Statement.h"

#include "store/Database.h"
#include "store/EngineError.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

namespace aw::store {

Statement::Statement(Database& db, std::string_view sql) {
    try {
        m_stmt = std::make_unique<SQLite::Statement>(db.handle(), std::string(sql));
    } catch (const SQLite::Exception& e) {
        throw engineError(e);
    }
}

// Defaulted here because unique_ptr needs the complete SQLite::Statement to delete it, and the
// header only declares that type. A moved-from Statement holds no engine statement; it may only be
// destroyed or assigned to.
Statement::~Statement() = default;
Statement::Statement(Statement&&) noexcept = default;
Statement& Statement::operator=(Statement&&) noexcept = default;

namespace {

// Runs an engine call and turns its error into the program's numbers.
template <typename F> auto engine(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const SQLite::Exception& e) {
        throw engineError(e);
    }
}

} // namespace

Statement& Statement::bind(int pos, long long value) {
    // The cast picks SQLiteCpp's int64_t overload; where int64_t is long, a plain long long
    // matches none exactly.
    engine([&] { m_stmt->bind(pos, static_cast<int64_t>(value)); });
    return *this;
}

Statement& Statement::bind(int pos, double value) {
    engine([&] { m_stmt->bind(pos, value); });
    return *this;
}

Statement& Statement::bind(int pos, const QString& value) {
    // SQLiteCpp copies the bound text, so the temporary UTF-8 string may end with this call.
    engine([&] { m_stmt->bind(pos, value.toStdString()); });
    return *this;
}

Statement& Statement::bindValueOf(int pos, const Statement& from, int col) {
    engine([&] {
        const SQLite::Column value = from.m_stmt->getColumn(col);
        // Goes by the type of the value in this row, not by the column's declared type, so rows of
        // mixed types keep theirs.
        switch (value.getType()) {
        case SQLITE_INTEGER:
            m_stmt->bind(pos, value.getInt64());
            break;
        case SQLITE_FLOAT:
            m_stmt->bind(pos, value.getDouble());
            break;
        case SQLITE_TEXT:
            m_stmt->bind(pos, std::string(value.getText(), static_cast<size_t>(value.getBytes())));
            break;
        case SQLITE_BLOB:
            m_stmt->bind(pos, value.getBlob(), value.getBytes());
            break;
        default:
            m_stmt->bind(pos);
            break;
        }
    });
    return *this;
}

Statement& Statement::bindBlob(int pos, const QByteArray& value) {
    // An empty blob must stay a blob, not become null.
    static const char empty = 0;
    engine([&] {
        m_stmt->bind(pos, value.isEmpty() ? static_cast<const void*>(&empty) : value.constData(),
                     static_cast<int>(value.size()));
    });
    return *this;
}

Statement& Statement::bindNull(int pos) {
    engine([&] { m_stmt->bind(pos); });
    return *this;
}

bool Statement::step() {
    return engine([&] { return m_stmt->executeStep(); });
}

void Statement::exec() {
    // Rows that do come back are dropped.
    while (step()) {
    }
}

void Statement::reset() {
    engine([&] { m_stmt->reset(); });
}

int Statement::columnCount() const {
    return m_stmt->getColumnCount();
}

QString Statement::columnName(int col) const {
    return engine([&] { return QString::fromUtf8(m_stmt->getColumnName(col)); });
}

bool Statement::isNull(int col) const {
    return engine([&] { return m_stmt->isColumnNull(col); });
}

bool Statement::isBlob(int col) const {
    return engine([&] { return m_stmt->getColumn(col).isBlob(); });
}

std::int64_t Statement::toInt(int col) const {
    return engine([&] { return static_cast<std::int64_t>(m_stmt->getColumn(col).getInt64()); });
}

double Statement::toDouble(int col) const {
    return engine([&] { return m_stmt->getColumn(col).getDouble(); });
}

QString Statement::text(int col) const {
    return engine([&] {
        const SQLite::Column column = m_stmt->getColumn(col);
        if (column.isNull()) {
            return QString();
        }
        // getText comes first: SQLite may convert a number to text here, and getBytes then gives
        // the length of that text.
        const char* data = column.getText();
        return QString::fromUtf8(data, column.getBytes());
    });
}

std::string_view Statement::textView(int col) const {
    return engine([&] {
        const SQLite::Column column = m_stmt->getColumn(col);
        if (column.isNull()) {
            return std::string_view();
        }
        return std::string_view(column.getText(), static_cast<size_t>(column.getBytes()));
    });
}

QByteArray Statement::bytes(int col) const {
    return engine([&] {
        const SQLite::Column column = m_stmt->getColumn(col);
        if (column.isNull()) {
            return QByteArray();
        }
        const void* data = column.getBlob();
        // Copies the bytes out of SQLite's buffer, which ends with the next step. A zero-length
        // blob reads as empty, as null does; isNull tells them apart.
        return QByteArray(static_cast<const char*>(data), column.getBytes());
    });
}

} // namespace aw::store
