/*
 * Makes six-digit codes, prints them to standard output and checks them when they come back.
 * Sending keeps a row with the code's digest, expiry and remaining tries. Redeeming deletes that
 * row on a match and otherwise uses up a try.
 */
#include "tools/service/verification_codes.h"

#include <fmt/format.h>

#include <cstring>

#include "engine/core/strings.h"
#include "engine/store/digest.h"

namespace tesslo::server {
namespace {

constexpr std::chrono::hours kLifetime{24};
constexpr int kTries = 5;

std::string SixRandomDigits() {
  uint64_t number = 0;
  std::memcpy(&number, SecureRandomBytes(sizeof number).data(), sizeof number);
  // Pads with zeros: 42 becomes 000042.
  return fmt::format("{:06}", number % 1'000'000);
}

std::string_view Wording(Purpose purpose) {
  switch (purpose) {
    case Purpose::SignUp: return "confirm your account";
    case Purpose::ResetPassword: return "reset your password";
    case Purpose::ChangeEmail: return "confirm your new address";
  }
}

}  // namespace

void VerificationCodes::Send(State& state, const std::string& accountId, Purpose purpose,
                             const std::string& recipient) {
  const std::string code = SixRandomDigits();
  state.database.Execute("INSERT OR REPLACE INTO code VALUES(?, ?, ?, ?, ?, ?)", accountId,
                         static_cast<int>(purpose), recipient, ToHex(Sha256(code)),
                         state.Now(kLifetime), kTries);
  fmt::print("To {}: {} with the code {}", recipient, Wording(purpose), code);
  if (purpose == Purpose::SignUp && Contains(recipient, "@")) {
    fmt::print(" or open {}/verify?account={}&code={}", state.baseUrl, accountId, code);
  }
  fmt::print("\n");
  // Without the flush, a program reading this through a pipe could be left waiting for the code.
  std::fflush(stdout);
}

bool VerificationCodes::Redeem(State& state, const std::string& accountId, Purpose purpose,
                               const std::string& recipient, const std::string& code) {
  const int kind = static_cast<int>(purpose);
  // Checking and deleting are one statement, so a code cannot match twice.
  const int matches = state.database.Execute(
      "DELETE FROM code WHERE account = ? AND purpose = ? AND recipient = ? AND hash = ? "
      "AND expires > ? AND tries_left > 0",
      accountId, kind, recipient, ToHex(Sha256(Trim(code))), state.Now());
  // After a match the row is gone and this changes nothing; otherwise it takes one try. Starting
  // from 5, the fifth wrong guess leaves 0, and then even the right code fails.
  state.database.Execute(
      "UPDATE code SET tries_left = tries_left - 1 WHERE account = ? AND purpose = ?", accountId,
      kind);
  return matches > 0;
}

void VerificationCodes::Withdraw(State& state, const std::string& accountId) {
  state.database.Execute("DELETE FROM code WHERE account = ?", accountId);
}

}  // namespace tesslo::server
