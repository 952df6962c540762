/*
 * Lists, creates, edits and deletes kid profiles, with one set of templates serving several
 * request types. Each operation first goes from the request to the sender's account, and editing
 * and deleting go on through `KidOf` to the integer `kid`, the key that the progress tables refer
 * to. `Profiles::Add` and `Profiles::Get` hold the insert and the lookup, so that other code can
 * share them.
 */
#include "tools/service/profiles.h"

#include "engine/store/digest.h"
#include "engine/store/files.h"
#include "service/messages/sync_messages.h"
#include "tools/service/operations.h"

namespace tesslo::server {
namespace {

std::vector<Profile> ProfilesOf(State& state, const std::string& accountId) {
  Statement row = state.database.Query(
      "SELECT id, name, birth_year, gender, avatar, created, updated FROM profile "
      "WHERE account = ? ORDER BY kid",
      accountId);
  // Reads from whichever row the statement stands on, so it may be called only after `Next` has
  // returned true.
  const auto number = [&row](int column) { return static_cast<int>(row.Integer(column)); };
  std::vector<Profile> profiles;
  while (row.Next()) {
    profiles.push_back({row.Text(0), row.Text(1), number(2), number(3), number(4), row.Integer(5),
                        row.Integer(6)});
  }
  return profiles;
}

template <class Request>
Request::Ack List(State& state, const Request& request) {
  return {.profiles = ProfilesOf(state, Authenticate(state, request).accountId)};
}

template <class Request, size_t kLimit>
Request::Ack Create(State& state, const Request& request) {
  const std::string accountId = Authenticate(state, request).accountId;
  Profile profile{.profName = request.profName,
                  .birthYear = request.birthYear,
                  .gender = request.gender,
                  .avatar = request.avatar};
  // Decided at compile time for each request type. A request without a `profId` field leaves the
  // id empty, and `Profiles::Add` then makes one.
  if constexpr (requires { request.profId; }) {
    // Every device of the account will name a file after it.
    Require(Files::IsSafeSegment(request.profId), ErrCode::VUMS_INPUT_INVALID_FORMAT);
    profile.profId = request.profId;
    profile.createTm = request.createTm;
  }
  const std::vector<Profile> siblings = ProfilesOf(state, accountId);
  // Checked before the limit, so sending an existing id again gets SYS_ALREADY_EXIST even when the
  // account is full.
  Require(std::ranges::count(siblings, profile.profId, &Profile::profId) == 0,
          ErrCode::SYS_ALREADY_EXIST);
  // The count is taken before the insert: with a limit of 10, nine siblings let the tenth profile
  // in and ten refuse the eleventh.
  Require(siblings.size() < kLimit, ErrCode::PROFILE_MAX_COUNT);
  return {.profile = Profiles::Add(state, accountId, profile)};
}

template <class Request>
void Edit(State& state, const Request& request) {
  int64_t updated = state.Now();
  // Requests that carry their own `updateTm` keep that time; the others get the service's clock.
  if constexpr (requires { request.updateTm; }) updated = request.updateTm;
  state.database.Execute(
      "UPDATE profile SET name = ?, birth_year = ?, gender = ?, avatar = ?, updated = ? "
      "WHERE kid = ?",
      request.profName, request.birthYear, request.gender, request.avatar, updated,
      KidOf(state, request).key);
}

template <class Request>
void Delete(State& state, const Request& request) {
  // The foreign keys cascade, so the kid's cleared exercises and lesson scores go too. Rows in
  // `event` name the profile by plain text and stay.
  state.database.Execute("DELETE FROM profile WHERE kid = ?", KidOf(state, request).key);
}

}  // namespace

Profile Profiles::Add(State& state, const std::string& accountId, Profile profile) {
  if (profile.profId.empty()) profile.profId = NewGuid();
  if (profile.createTm == 0) profile.createTm = state.Now();
  // Must follow the line that fills `createTm`, so that a new profile without times starts with
  // both equal.
  if (profile.updateTm == 0) profile.updateTm = profile.createTm;
  state.database.Execute(
      "INSERT INTO profile(account, id, name, birth_year, gender, avatar, created, updated) "
      "VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
      accountId, profile.profId, profile.profName, profile.birthYear, profile.gender,
      profile.avatar, profile.createTm, profile.updateTm);
  return profile;
}

Kid Profiles::Get(State& state, const std::string& accountId, const std::string& profId) {
  // An id is unique only within its account, so both columns are needed to pick out one row.
  Statement row = state.database.Query("SELECT kid FROM profile WHERE account = ? AND id = ?",
                                       accountId, profId);
  Require(row.Next(), ErrCode::PROFILE_NOT_FOUND);
  return {row.Integer(0), accountId, profId};
}

void AddProfileOperations(Operations& operations) {
  operations.Add(List<GAProfileListReq>);
  operations.Add(Create<GAProfileCreateReq, Profiles::kOnlineLimit>);
  operations.Add(Edit<GAProfileEditReq>);
  operations.Add(Delete<GAProfileDeleteReq>);

  // The sync lists and deletes with the very same text as the legacy form.
  operations.Add(List<ProfileListReq>);
  operations.Add(Create<ProfileCreateReq, Profiles::kEmbeddedLimit>);
  // Shares its code with the form above: a body that contains `profId` comes here, any other goes
  // to `ProfileCreateReq`.
  operations.Add(Create<embed_ProfileCreateReq, Profiles::kEmbeddedLimit>, "profId");
  operations.Add(Edit<ProfileEditReq>);
  operations.Add(Edit<embed_ProfileEditReq>, "updateTm");
  operations.Add(Delete<ProfileDeleteReq>);
}

}  // namespace tesslo::server
