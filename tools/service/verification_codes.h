/// The short codes that prove an address or a number. No mail is sent: they are printed.
#pragma once

#include "tools/service/state.h"

namespace tesslo::server {

enum class Purpose { SignUp, ResetPassword, ChangeEmail };

namespace VerificationCodes {

/// Replaces the account's earlier code of that purpose.
void Send(State& state, const std::string& accountId, Purpose purpose,
          const std::string& recipient);
/// A code works once, and not after a few wrong guesses.
bool Redeem(State& state, const std::string& accountId, Purpose purpose,
            const std::string& recipient, const std::string& code);
void Withdraw(State& state, const std::string& accountId);

}  // namespace VerificationCodes

}  // namespace tesslo::server
