/*
 * Runs one prepared SQLite statement directly on the connection's handle: bind, step through the
 * rows, read columns, reset to run again. Failures in preparing, binding and stepping are thrown
 * as the error engineError builds. Only the raw handle is kept, so the Database has to outlive the
 * Scan.
 */
#include "store/Scan.h"

#include "store/Database.h"
#include "store/EngineError.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

namespace aw::store {

Scan::Scan(Database& db, std::string_view sql) : m_db(db.handle().getHandle()) {
    const int code = sqlite3_prepare_v3(m_db, sql.data(), static_cast<int>(sql.size()),
                                        SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
    if (code != SQLITE_OK) {
        // The destructor does not run when the constructor throws, so the statement is released
        // here.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        fail(code);
    }
}

Scan::~Scan() {
    sqlite3_finalize(m_stmt);
}

void Scan::fail(int code) const {
    throw engineError(code, sqlite3_errmsg(m_db));
}

void Scan::bind(int pos, std::int64_t value) {
    if (const int code = sqlite3_bind_int64(m_stmt, pos, value); code != SQLITE_OK) {
        fail(code);
    }
}

bool Scan::step() {
    const int code = sqlite3_step(m_stmt);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code == SQLITE_DONE) {
        return false;
    }
    // The next run starts clean.
    const aw::Error error = engineError(code, sqlite3_errmsg(m_db));
    // Comes after the error was built, because a reset may change the connection's message.
    sqlite3_reset(m_stmt);
    throw error;
}

void Scan::reset() {
    sqlite3_reset(m_stmt);
}

std::int64_t Scan::integer(int col) const {
    return sqlite3_column_int64(m_stmt, col);
}

std::string_view Scan::text(int col) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
    if (data == nullptr) {
        return {};
    }
    // The length is asked for after the text call, so it counts the bytes of the UTF-8 form.
    return {data, static_cast<size_t>(sqlite3_column_bytes(m_stmt, col))};
}

} // namespace aw::store
