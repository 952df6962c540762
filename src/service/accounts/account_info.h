/// The legacy back end: the e-mail accounts that the embedded editions share with the launcher. It
/// is also the record that they keep of one.
#pragma once

#include "service/accounts/account_back_end.h"
#include "service/messages/legacy_account_messages.h"

namespace tesslo {

class SessionSet;

class AccountInfo final : public IAccountInfo {
 public:
  static constexpr int kLimitedDaysFromSignIn = 15;

  AccountInfo() : AccountInfo(Account()) {}
  /// Signed in now.
  explicit AccountInfo(Account signedIn);

  /// Empty when nothing readable is stored.
  static AccountInfo Stored();
  void Store() const;

  std::string Email() const override { return account.email; }
  bool IsNullOrEmpty() const override { return account.email.empty(); }
  bool IsExpired() const;
  void Reset() { *this = AccountInfo(); }

  /// Fetches the pair's account. When that works, it is installed and the pair is saved.
  static void RequestAccountInfo(Text session, Text accId, ResultCallback response);
  static void RequestAccountInfo(const SessionSet& pair, ResultCallback response);

  void Initialize(InitializeCallback complete) override;
  void LogIn(Text user, Text password, bool useEmail, LogInCallback response) override;
  void SignUp(Text user, Text password, bool useEmail, SignUpCallback response) override;
  void ResendVerificationToSignUp(Text email, bool useEmail, CodeCallback response) override;
  void SendVerificationCodeToSignUp(Text email, bool useEmail, Text code,
                                    CodeCallback response) override;
  void IsVerifiedUser(Text accountId, bool useEmail, ResultCallback response) override;
  void LogOut(ResultCallback response) override;
  void ResetPassword(Text user, bool useEmail, ResultCallback response) override;
  void SendVerificationCodeToResetPassword(Text user, Text password, bool useEmail, Text code,
                                           ResultCallback response) override;
  void ChangePassword(Text currentPassword, Text newPassword, ResultCallback response) override;
  void ChangeEmail(Text newEmail, ResultCallback response) override;
  void SendVerificationCodeToChangeEmail(Text newEmail, Text code,
                                         ResultCallback response) override;
  void RefreshAccessToken(TokenCallback response) override;
  void RefreshAccessToken(Text sessionId, TokenCallback response) override;

  Account account;
  /// Unix milliseconds.
  int64_t signInDate;

  TESSLO_DESCRIBE(AccountInfo, (), account, signInDate)
};

}  // namespace tesslo
