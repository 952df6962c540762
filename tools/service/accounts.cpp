/*
 * An account is a database row whose salt stays null until a password is set for it. Accounts from
 * a sample file start without one: their password is held in `state.samplePasswords` and counts
 * until the account gets its own. Setting a password also ends other sign-ins and withdraws codes
 * already sent, so whatever must outlast it has to come afterwards.
 */
#include "tools/service/accounts.h"

#include <fmt/format.h>

#include "engine/core/json.h"
#include "engine/store/digest.h"
#include "engine/store/files.h"
#include "tools/service/profiles.h"
#include "tools/service/tokens.h"
#include "tools/service/verification_codes.h"

namespace tesslo::server {
namespace {

constexpr size_t kSaltBytes = 16;
constexpr char kFirstKidName[] = "Kid";
constexpr int kFirstKidAge = 4;

TESSLO_UNIT(SampleAccount, (std::string, accountId), (std::string, user), (std::string, password),
            (std::string, session), (std::string, refreshToken), (std::vector<Profile>, profiles));

void Insert(State& state, const Parent& parent) {
  state.database.Execute("INSERT INTO account(id, user, verified, created) VALUES(?, ?, ?, ?)",
                         parent.id, parent.user, parent.isVerified, state.Now());
}

/// The app cannot make an account's first profile.
Profile FirstKid(const State& state) {
  using namespace std::chrono;
  // The date is taken in UTC. Any day in 2024 gives the birth year 2020.
  const year_month_day today(floor<days>(sys_time<milliseconds>(milliseconds(state.Now()))));
  return {.profName = kFirstKidName, .birthYear = static_cast<int>(today.year()) - kFirstKidAge};
}

// SetPassword is what writes a salt, so a null salt marks an account that still depends on its
// sample password.
bool HasOwnPassword(State& state, const std::string& id) {
  return state.database.Query("SELECT 1 FROM account WHERE id = ? AND salt NOT NULL", id).Next();
}

// Works for a new account and for one added by an earlier run. An account that is already there
// gets no new row or profiles, but its sample password and tokens are admitted again as long as it
// has no password of its own.
void AddSample(State& state, const SampleAccount& sample) {
  if (!Accounts::Find(state, sample.accountId)) {
    // The id is new but its user text belongs to another account, so the whole sample is skipped.
    if (Accounts::Find(state, sample.user)) return;
    Insert(state, {sample.accountId, sample.user, /*isVerified=*/true});
    for (const Profile& profile : sample.profiles) Profiles::Add(state, sample.accountId, profile);
  }
  if (HasOwnPassword(state, sample.accountId)) return;
  state.samplePasswords[sample.accountId] = sample.password;
  const SignIn launcher{sample.accountId, "launcher"};
  if (!sample.session.empty()) Tokens::Admit(state, TokenKind::Session, launcher, sample.session);
  if (!sample.refreshToken.empty()) {
    Tokens::Admit(state, TokenKind::Refresh, launcher, sample.refreshToken);
  }
}

}  // namespace

std::optional<Parent> Accounts::Find(State& state, const std::string& userOrId) {
  // Both places use ?1, so one bound value is compared with the id and with the user text.
  Statement row = state.database.Query(
      "SELECT id, user, verified FROM account WHERE id = ?1 OR user = ?1", userOrId);
  if (!row.Next()) return std::nullopt;
  return Parent{row.Text(0), row.Text(1), row.Integer(2) != 0};
}

// The row must exist before SetPassword can update it, and the code must be sent last, since
// SetPassword withdraws the account's codes.
Parent Accounts::SignUp(State& state, const std::string& user, const std::string& password) {
  const Parent parent{NewGuid(), user};
  Insert(state, parent);
  SetPassword(state, parent, password);
  Profiles::Add(state, parent.id, FirstKid(state));
  VerificationCodes::Send(state, parent.id, Purpose::SignUp, user);
  return parent;
}

void Accounts::SignUpAgain(State& state, const Parent& parent, const std::string& password) {
  // Repeating the same password changes nothing, so a code already sent stays usable.
  if (!HasPassword(state, parent, password)) SetPassword(state, parent, password);
}

bool Accounts::Verify(State& state, const Parent& parent, const std::string& code) {
  // The code must match the account, the purpose and the address that SignUp sent it for.
  if (!VerificationCodes::Redeem(state, parent.id, Purpose::SignUp, parent.user, code))
    return false;
  state.database.Execute("UPDATE account SET verified = 1 WHERE id = ?", parent.id);
  return true;
}

bool Accounts::HasPassword(State& state, const Parent& parent, const std::string& password) {
  // A sample password counts only while the account has none of its own. After a change, the check
  // falls through to the stored hash.
  if (const auto sample = state.samplePasswords.find(parent.id);
      sample != state.samplePasswords.end() && !HasOwnPassword(state, parent.id)) {
    return SecretsEqual(password, sample->second);
  }
  Statement row =
      state.database.Query("SELECT salt, password_hash FROM account WHERE id = ?", parent.id);
  // The hash is made from the salt's hex text, not from its raw bytes, just as SetPassword makes
  // it. Changing one side alone would make every stored password fail.
  return row.Next() && SecretsEqual(ToHex(Scrypt(password, row.Text(0))), row.Text(1));
}

void Accounts::SetPassword(State& state, const Parent& parent, const std::string& password,
                           const std::string& keptSignIn) {
  // Sixteen random bytes become 32 hex digits. Each call draws a new salt, so equal passwords get
  // different hashes.
  const std::string salt = ToHex(SecureRandomBytes(kSaltBytes));
  state.database.Execute("UPDATE account SET salt = ?, password_hash = ? WHERE id = ?", salt,
                         ToHex(Scrypt(password, salt)), parent.id);
  Tokens::RevokeOthers(state, {parent.id, keptSignIn});
  VerificationCodes::Withdraw(state, parent.id);
}

void Accounts::AddSamples(State& state, const std::string& path) {
  try {
    const std::optional<std::string> text = Files::Read(path);
    if (!text) throw FileError("there is no such file");
    const auto samples = FromJson<std::vector<SampleAccount>>(*text);
    state.database.Transaction([&] {
      for (const SampleAccount& sample : samples) AddSample(state, sample);
    });
  } catch (const std::exception& error) {
    // A missing file, malformed JSON and a failed insertion all end here, so the caller gets one
    // kind of error that names the file.
    throw std::runtime_error(fmt::format("cannot use the accounts in {}: {}", path, error.what()));
  }
}

}  // namespace tesslo::server
