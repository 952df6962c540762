/*
 * Wraps SQLite's C calls so that a failing result code becomes a DatabaseError. A Database
 * prepares a Statement, values are bound to it, and Next steps through its rows until it resets
 * the statement for another run. Closing goes through sqlite3_close_v2, which puts off the real
 * close until the last statement is finalized, so a Statement may outlive the Database that made
 * it.
 */
#include "engine/store/database.h"

#include <sqlite3.h>

#include "engine/store/files.h"

namespace tesslo {
namespace {

/// The most of a read-only file that is mapped into memory.
constexpr int64_t kLargestMapping = 256 << 20;

constexpr const char* kInMemory = ":memory:";
// How long a call waits for a lock that another connection holds before it fails as busy.
constexpr int kBusyTimeoutMilliseconds = 5000;

// Call this straight after the failing call, since sqlite3_errmsg tells of the connection's latest
// one.
void CheckResult(sqlite3* database, int result) {
  if (result == SQLITE_OK) return;
  throw DatabaseError(result == SQLITE_FULL ? std::string(kDiskFull) : sqlite3_errmsg(database));
}

}  // namespace

Statement::Statement(sqlite3_stmt* handle) : handle_(handle, sqlite3_finalize) {}

void Statement::Check(int result) const { CheckResult(sqlite3_db_handle(handle_.get()), result); }

// SQLite counts parameters from 1 but columns from 0, so only the binding methods add 1.
void Statement::BindInteger(int parameter, int64_t value) {
  Check(sqlite3_bind_int64(handle_.get(), parameter + 1, value));
}

void Statement::Bind(int parameter, double value) {
  Check(sqlite3_bind_double(handle_.get(), parameter + 1, value));
}

// SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call.
void Statement::Bind(int parameter, std::string_view text) {
  // A null pointer would bind NULL instead of the empty text.
  Check(sqlite3_bind_text64(handle_.get(), parameter + 1, text.empty() ? "" : text.data(),
                            text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Statement::Bind(int parameter, std::nullptr_t) {
  Check(sqlite3_bind_null(handle_.get(), parameter + 1));
}

// The reset keeps the bound values. After a false, another call runs the statement again from its
// first row.
bool Statement::Next() {
  if (sqlite3_step(handle_.get()) == SQLITE_ROW) return true;
  // Resetting reports the failure of the step, if there was one.
  Check(sqlite3_reset(handle_.get()));
  return false;
}

int Statement::ColumnCount() const { return sqlite3_column_count(handle_.get()); }

std::string_view Statement::ColumnName(int column) const {
  const char* name = sqlite3_column_name(handle_.get(), column);
  return name ? name : "";
}

bool Statement::IsNull(int column) const {
  return sqlite3_column_type(handle_.get(), column) == SQLITE_NULL;
}

int64_t Statement::Integer(int column) const { return sqlite3_column_int64(handle_.get(), column); }
double Statement::Real(int column) const { return sqlite3_column_double(handle_.get(), column); }

std::string Statement::Text(int column) const { return std::string(TextView(column)); }

std::string_view Statement::TextView(int column) const {
  // The text is fetched before its length, because fetching may convert the value and so change
  // its byte count.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle_.get(), column));
  return text ? std::string_view(text, sqlite3_column_bytes(handle_.get(), column))
              : std::string_view();
}

Database::Database(const std::string& path, Access access) : handle_(nullptr, sqlite3_close_v2) {
  const bool canWrite = access == Access::ReadWrite;
  // SQLite would make the file readable by all.
  if (canWrite && path != kInMemory && !Files::IsFile(path)) Files::Append(path, "");
  sqlite3* handle = nullptr;
  // Neither mode lets SQLite create a file. For ReadWrite the empty file made above serves, which
  // SQLite takes as an empty database.
  const int result = sqlite3_open_v2(
      path.c_str(), &handle, canWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, nullptr);
  // SQLite can hand back a handle even when opening fails, so it is owned before the result is
  // checked.
  handle_.reset(handle);
  if (result != SQLITE_OK) throw DatabaseError(path + ": " + sqlite3_errstr(result));
  sqlite3_busy_timeout(handle, kBusyTimeoutMilliseconds);
  // A read-only file is read where it lies, in place of copying each page that a query visits.
  if (!canWrite) ExecuteScript(fmt::format("PRAGMA mmap_size = {}", kLargestMapping));
}

Database Database::InMemory() { return Database(kInMemory, Access::ReadWrite); }

Statement Database::Prepare(std::string_view sql) const {
  sqlite3_stmt* statement = nullptr;
  CheckResult(handle_.get(), sqlite3_prepare_v2(handle_.get(), sql.data(),
                                                static_cast<int>(sql.size()), &statement, nullptr));
  return Statement(statement);
}

int Database::RunToEnd(Statement statement) {
  while (statement.Next()) continue;
  return sqlite3_changes(handle_.get());
}

void Database::ExecuteScript(const std::string& sql) {
  CheckResult(handle_.get(), sqlite3_exec(handle_.get(), sql.c_str(), nullptr, nullptr, nullptr));
}

void Database::Transaction(const std::function<void()>& work) {
  // Unlike BEGIN, a savepoint can be opened inside another, and a repeated name means the
  // innermost. ROLLBACK TO undoes the work but leaves the savepoint open, so a RELEASE has to
  // follow it.
  ExecuteScript("SAVEPOINT work");
  try {
    work();
    ExecuteScript("RELEASE work");
  } catch (...) {
    // Unchecked: after some failures SQLite has already rolled back.
    sqlite3_exec(handle_.get(), "ROLLBACK TO work; RELEASE work", nullptr, nullptr, nullptr);
    throw;
  }
}

std::string Database::ToBytes() const {
  sqlite3_int64 size = 0;
  const std::unique_ptr<void, void (*)(void*)> bytes(
      sqlite3_serialize(handle_.get(), "main", &size, 0), sqlite3_free);
  // A null with size 0 passes as an empty database; with another size it is a failure.
  if (!bytes && size != 0) throw DatabaseError("cannot copy the database");
  return bytes ? std::string(static_cast<const char*>(bytes.get()), size) : std::string();
}

}  // namespace tesslo
