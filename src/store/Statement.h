#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <string_view>

namespace SQLite {
class Statement;
}

namespace aw::store {

class Database;

// A prepared statement: prepare once, bind by position (1-based), step, read typed columns
// (0-based). Engine errors come out as aw::Error with the numbers the program branches on.
class Statement final {
public:
    Statement(Database& db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;

    Statement& bind(int pos, long long value);
    Statement& bind(int pos, int value) { return bind(pos, static_cast<long long>(value)); }
    Statement& bind(int pos, long value) { return bind(pos, static_cast<long long>(value)); }
    Statement& bind(int pos, double value);
    Statement& bind(int pos, const QString& value);
    Statement& bind(int pos, const char* value) { return bind(pos, QString::fromUtf8(value)); }
    Statement& bindBlob(int pos, const QByteArray& value);
    Statement& bindNull(int pos);
    // Binds the value of a column of another statement's current row as it is: integer, real,
    // text, blob or null.
    Statement& bindValueOf(int pos, const Statement& from, int col);

    // Moves to the next row; false at the end.
    bool step();
    // Runs a statement that returns no rows.
    void exec();
    // Makes the statement ready to run again; bindings stay unless cleared.
    void reset();

    int columnCount() const;
    QString columnName(int col) const;
    bool isNull(int col) const;
    bool isBlob(int col) const;
    std::int64_t toInt(int col) const;
    double toDouble(int col) const;
    // Text of a column; a null reads as the empty text.
    QString text(int col) const;
    // The column's UTF-8 text without a copy; valid until the next step or reset. Empty for NULL.
    std::string_view textView(int col) const;
    QByteArray bytes(int col) const;

private:
    std::unique_ptr<SQLite::Statement> m_stmt;
};

} // namespace aw::store
