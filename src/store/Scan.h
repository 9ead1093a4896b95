#pragma once

#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace aw::store {

class Database;

// A read-only statement for long scans of millions of rows: the columns are read straight from the
// engine, without the checks and the shared ownership that Statement pays for on every column. Bind
// by position (1-based), step, read columns (0-based) of the current row only.
class Scan final {
public:
    Scan(Database& db, std::string_view sql);
    ~Scan();
    Scan(const Scan&) = delete;
    Scan& operator=(const Scan&) = delete;

    void bind(int pos, std::int64_t value);
    // Moves to the next row; false at the end. Engine errors come out as aw::Error.
    bool step();
    // Makes the scan ready to run again from the start; bindings stay.
    void reset();

    std::int64_t integer(int col) const;
    // The column's UTF-8 text, valid until the next step or reset; empty for NULL.
    std::string_view text(int col) const;

private:
    [[noreturn]] void fail(int code) const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace aw::store
