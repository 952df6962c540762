/// An SQLite database. Values reach SQL only as bound parameters. Failures throw DatabaseError.
///
///     Statement kids = database.Query("SELECT name FROM kid WHERE account = ?", accountId);
///     while (kids.Next()) names.push_back(kids.Text(0));
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tesslo {

class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A query and its current row. Parameters and columns count from 0.
class Statement {
 public:
  void Bind(int parameter, std::integral auto value) { BindInteger(parameter, value); }
  void Bind(int parameter, double value);
  void Bind(int parameter, std::string_view text);
  void Bind(int parameter, std::nullptr_t);

  /// Moves to the next row. False after the last, when it is ready to be bound and run anew.
  bool Next();

  int ColumnCount() const;
  std::string_view ColumnName(int column) const;
  bool IsNull(int column) const;
  /// NULL reads as 0 or the empty text.
  int64_t Integer(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;
  /// The same without a copy; good until the statement moves on.
  std::string_view TextView(int column) const;

 private:
  friend class Database;
  explicit Statement(sqlite3_stmt* handle);
  void BindInteger(int parameter, int64_t value);
  void Check(int result) const;

  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> handle_;
};

class Database {
 public:
  enum class Access { ReadOnly, ReadWrite };

  /// ReadWrite makes a missing file, owner-only.
  Database(const std::string& path, Access access);
  static Database InMemory();

  template <class... Values>
  [[nodiscard]] Statement Query(std::string_view sql, const Values&... values) const {
    Statement statement = Prepare(sql);
    [[maybe_unused]] int parameter = 0;
    (statement.Bind(parameter++, values), ...);
    return statement;
  }

  /// Runs one statement and gives the number of rows that it changed.
  template <class... Values>
  int Execute(std::string_view sql, const Values&... values) {
    return RunToEnd(Query(sql, values...));
  }

  /// Runs several statements that take no parameters.
  void ExecuteScript(const std::string& sql);
  /// Keeps all that `work` does or, when it throws, none of it. Transactions may nest.
  void Transaction(const std::function<void()>& work);
  /// The database as the bytes of its file.
  std::string ToBytes() const;

 private:
  Statement Prepare(std::string_view sql) const;
  int RunToEnd(Statement statement);

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> handle_;
};

}  // namespace tesslo
