/*
 * Wraps SQLite's C interface so that failed calls become IoError and the destructors release the
 * handles. A Database opens the connection; a Statement compiles SQL on it, takes its values in
 * order, steps through the rows and reads columns of the current one. A Statement borrows the
 * connection and must be destroyed before its Database, because sqlite3_close refuses while
 * statements are still open. Parameters count from 1, columns from 0.
 */
#include "sandbox/web/database.h"

#include <sqlite3.h>

#include <fmt/core.h>

#include "core/errors.h"

namespace quennath::sandbox {

Statement::Statement(sqlite3* database, std::string_view sql) : database_(database) {
  // The length is passed, so the text needs no terminating zero. A failed prepare leaves the
  // handle null, so the throw below leaks nothing although the destructor will not run.
  if (sqlite3_prepare_v2(database_, sql.data(), static_cast<int>(sql.size()), &statement_,
                         nullptr) != SQLITE_OK) {
    Fail("prepare a statement");
  }
}

Statement::~Statement() { sqlite3_finalize(statement_); }

Statement& Statement::Bind(std::int64_t value) {
  if (sqlite3_bind_int64(statement_, ++bound_, value) != SQLITE_OK) Fail("bind a number");
  return *this;
}

Statement& Statement::Bind(std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may be gone by the time
  // the statement steps.
  if (sqlite3_bind_text(statement_, ++bound_, value.data(), static_cast<int>(value.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK) {
    Fail("bind a text");
  }
  return *this;
}

Statement& Statement::Bind(const std::optional<std::string>& value) {
  if (value) return Bind(std::string_view(*value));
  // A null takes up a position too, which keeps the values bound after it on their own parameters.
  if (sqlite3_bind_null(statement_, ++bound_) != SQLITE_OK) Fail("bind a null");
  return *this;
}

Statement& Statement::Bind(const std::optional<std::int64_t>& value) {
  if (value) return Bind(*value);
  if (sqlite3_bind_null(statement_, ++bound_) != SQLITE_OK) Fail("bind a null");
  return *this;
}

bool Statement::Step() {
  const int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  Fail("run a statement");
}

void Statement::Run() {
  while (Step()) {
  }
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(statement_, column); }

std::string Statement::Text(int column) const {
  const auto* text = sqlite3_column_text(statement_, column);
  // SQL null reads as an empty string here; OptionalText tells the two apart.
  if (text == nullptr) return {};
  return {reinterpret_cast<const char*>(text),
          static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
}

std::optional<std::string> Statement::OptionalText(int column) const {
  if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::nullopt;
  return Text(column);
}

std::optional<std::int64_t> Statement::OptionalInt(int column) const {
  if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::nullopt;
  return Int(column);
}

void Statement::Fail(std::string_view doing) const {
  throw IoError(
      fmt::format("The sandbox's database could not {}: {}.", doing, sqlite3_errmsg(database_)));
}

Database::Database(const std::filesystem::path& file) {
  if (sqlite3_open(file.c_str(), &database_) != SQLITE_OK) {
    // A failed open usually still yields a handle, which carries the message and must be closed.
    // The message is copied first, since closing frees it.
    const std::string reason = database_ ? sqlite3_errmsg(database_) : "out of memory";
    sqlite3_close(database_);
    throw IoError(
        fmt::format("The sandbox could not open its database {}: {}. Give --data a "
                    "folder that it may write in.",
                    file.string(), reason));
  }
  // Waits up to five seconds for a lock held by another connection before a statement fails as
  // busy.
  sqlite3_busy_timeout(database_, 5000);
  // Foreign key enforcement belongs to the connection, not the file, so it is switched on at each
  // open.
  Execute("PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON;");
}

Database::~Database() { sqlite3_close(database_); }

void Database::Execute(std::string_view sql) {
  char* error = nullptr;
  if (sqlite3_exec(database_, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    // Copied before sqlite3_free releases SQLite's own buffer.
    const std::string reason = error ? error : "unknown";
    sqlite3_free(error);
    throw IoError(fmt::format("The sandbox's database refused its schema: {}.", reason));
  }
}

int Database::Changes() const { return sqlite3_changes(database_); }

}  // namespace quennath::sandbox
