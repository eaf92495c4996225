#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace quennath::sandbox {

/// One SQLite statement, its values always bound, never joined into its text. Used by one thread
/// at a time, under its database's owner's lock.
class Statement {
 public:
  Statement(sqlite3* database, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  /// Binds the parameters in order, from the first.
  Statement& Bind(std::int64_t value);
  Statement& Bind(std::string_view value);
  Statement& Bind(const std::string& value) { return Bind(std::string_view(value)); }
  /// Null for none.
  Statement& Bind(const std::optional<std::string>& value);
  Statement& Bind(const std::optional<std::int64_t>& value);

  /// True while there is a row to read.
  bool Step();
  /// Steps to the end, for a statement that gives no rows.
  void Run();

  std::int64_t Int(int column) const;
  std::string Text(int column) const;
  /// None for a null.
  std::optional<std::string> OptionalText(int column) const;
  std::optional<std::int64_t> OptionalInt(int column) const;

 private:
  [[noreturn]] void Fail(std::string_view doing) const;

  sqlite3* database_;
  sqlite3_stmt* statement_ = nullptr;
  int bound_ = 0;
};

/// A database file, made with its tables when it is new. Not thread-safe: its owner locks.
class Database {
 public:
  /// Throws `IoError` naming the file when it cannot be opened.
  explicit Database(const std::filesystem::path& file);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  Statement Prepare(std::string_view sql) { return Statement(database_, sql); }
  /// Runs statements without parameters, as the schema.
  void Execute(std::string_view sql);
  /// The rows that the last statement changed.
  int Changes() const;

 private:
  sqlite3* database_ = nullptr;
};

}  // namespace quennath::sandbox
