/// Parent accounts and their passwords. The token and the legacy messages reach the same accounts.
#pragma once

#include <optional>

#include "tools/service/state.h"

namespace tesslo::server {

struct Parent {
  std::string id;
  /// An e-mail address or a phone number.
  std::string user;
  bool isVerified = false;

  bool HasPhone() const { return user.find('@') == std::string::npos; }
};

namespace Accounts {

/// Takes the user text or the account id: the verification pages send whichever they have.
std::optional<Parent> Find(State& state, const std::string& userOrId);

/// Makes an account that waits for verification, with its first kid profile, and sends the code.
Parent SignUp(State& state, const std::string& user, const std::string& password);
/// A second sign-up before verification. A new password voids the code already sent.
void SignUpAgain(State& state, const Parent& parent, const std::string& password);
/// False when the code is wrong.
bool Verify(State& state, const Parent& parent, const std::string& code);

bool HasPassword(State& state, const Parent& parent, const std::string& password);
/// Ends every sign-in of the account but `keptSignIn`.
void SetPassword(State& state, const Parent& parent, const std::string& password,
                 const std::string& keptSignIn = {});

/// Adds the accounts of a sample file that are not there yet. Throws when it cannot be read.
void AddSamples(State& state, const std::string& path);

}  // namespace Accounts

}  // namespace tesslo::server
