/*
 * Opens the service's database, brings its tables and signing key into being, and keeps the clock
 * that the operations read. The constructor works in a fixed order: connection settings, then
 * tables and key in one transaction, then reading the key back. `Now` and `SetNow` share
 * `clockOffset`, which shifts the system's time.
 */
#include "tools/service/state.h"

#include "engine/store/digest.h"
#include "engine/store/files.h"

namespace tesslo::server {
namespace {

constexpr size_t kSigningKeyBytes = 32;

// Run outside the transaction, since SQLite ignores a change of `foreign_keys` inside one. That
// setting belongs to the connection, so it is needed at every start; without it the cascades on
// `profile` do nothing.
constexpr char kSettings[] = R"(
  PRAGMA journal_mode = WAL;
  PRAGMA synchronous = NORMAL;
  PRAGMA foreign_keys = ON;)";

// Runs at every start and leaves existing tables as they are, so a column added here does not
// reach a database that already has the table.
constexpr char kSchema[] = R"(
  CREATE TABLE IF NOT EXISTS secret(name TEXT PRIMARY KEY, value TEXT NOT NULL);

  -- "user" is an e-mail address or a phone number.
  CREATE TABLE IF NOT EXISTS account(
    id TEXT PRIMARY KEY, user TEXT NOT NULL UNIQUE COLLATE NOCASE, verified INTEGER NOT NULL,
    created INTEGER NOT NULL, salt TEXT, password_hash TEXT,
    language INTEGER, use_cellular INTEGER, option TEXT);

  CREATE TABLE IF NOT EXISTS code(
    account TEXT REFERENCES account, purpose INTEGER, recipient TEXT, hash TEXT,
    expires INTEGER, tries_left INTEGER, PRIMARY KEY(account, purpose));

  CREATE TABLE IF NOT EXISTS token(
    hash TEXT PRIMARY KEY, kind INTEGER, account TEXT REFERENCES account, sign_in TEXT,
    device TEXT, expires INTEGER);

  -- Devices choose profile ids, so an id is unique only within its account.
  CREATE TABLE IF NOT EXISTS profile(
    kid INTEGER PRIMARY KEY AUTOINCREMENT, account TEXT REFERENCES account, id TEXT, name TEXT,
    birth_year INTEGER, gender INTEGER, avatar INTEGER, created INTEGER, updated INTEGER,
    app_data TEXT NOT NULL DEFAULT '{}', UNIQUE(account, id));

  CREATE TABLE IF NOT EXISTS cleared_exercise(
    kid INTEGER REFERENCES profile ON DELETE CASCADE, exercise INTEGER, lesson INTEGER,
    PRIMARY KEY(kid, exercise));

  CREATE TABLE IF NOT EXISTS lesson_score(
    kid INTEGER REFERENCES profile ON DELETE CASCADE, lesson INTEGER, stars INTEGER,
    PRIMARY KEY(kid, lesson));

  CREATE TABLE IF NOT EXISTS terms(
    device TEXT, app TEXT, privacy_policy INTEGER, terms_of_service INTEGER,
    data_privacy INTEGER, accepted INTEGER, PRIMARY KEY(device, app));

  CREATE TABLE IF NOT EXISTS event(
    position INTEGER PRIMARY KEY, account TEXT, profile TEXT, type INTEGER, body TEXT);
  CREATE INDEX IF NOT EXISTS event_of_profile ON event(account, profile, type);)";

Database Open(const std::string& dataDir) {
  // SQLite creates a missing database file but not the folder around it.
  Files::MakeFolder(dataDir);
  return Database(dataDir + "/service.db", Database::Access::ReadWrite);
}

}  // namespace

State::State(const std::string& dataDir, std::string contentDir)
    : database(Open(dataDir)), contentDir(std::move(contentDir)) {
  database.ExecuteScript(kSettings);
  database.Transaction([this] {
    database.ExecuteScript(kSchema);
    // A fresh key is drawn at each start, but once the row exists the insert is ignored and the
    // stored key stays.
    database.Execute("INSERT OR IGNORE INTO secret VALUES('signing', ?)",
                     ToHex(SecureRandomBytes(kSigningKeyBytes)));
  });
  Statement key = database.Query("SELECT value FROM secret WHERE name = 'signing'");
  key.Next();
  // The key in use is the stored hex text of 64 characters, not the 32 bytes behind it.
  signingKey = key.Text(0);
}

int64_t State::Now(std::chrono::milliseconds later) const {
  using namespace std::chrono;
  const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
  return (now + later).count() + clockOffset;
}

// `Now` already includes the old offset, so only the difference is added. With a system time of
// 1000 and an offset of 500, setting 2000 adds 500, and `Now` gives 1000 + 1000.
void State::SetNow(int64_t unixMilliseconds) { clockOffset += unixMilliseconds - Now(); }

}  // namespace tesslo::server
