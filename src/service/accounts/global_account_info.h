/// The token back end: the account platform of the online editions, by e-mail or phone number.
#pragma once

#include "service/accounts/account_back_end.h"
#include "service/accounts/global_account.h"

namespace tesslo {

struct GlobalAuthLoginAck;

class GlobalAccountInfo final : public IAccountInfo {
 public:
  GlobalAccountInfo() = default;
  explicit GlobalAccountInfo(const GlobalAccount& account)
      : globalAccount(account.ForThisEdition()) {}
  explicit GlobalAccountInfo(const GlobalAuthLoginAck& reply);

  /// The installed back end's account; empty when that is no token back end or is signed out.
  static GlobalAccount SignedInAccount();

  std::string Email() const override { return IsNullOrEmpty() ? "" : globalAccount.email; }
  bool IsNullOrEmpty() const override { return globalAccount.IsEmpty(); }
  void Reset() { globalAccount = {}; }

  void Initialize(InitializeCallback complete) override;
  void LogIn(Text user, Text password, bool useEmail, LogInCallback response) override;
  void SignUp(Text user, Text password, bool useEmail, SignUpCallback response) override;
  void ResendVerificationToSignUp(Text accountId, bool useEmail, CodeCallback response) override;
  void SendVerificationCodeToSignUp(Text accountId, bool useEmail, Text code,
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

  GlobalAccount globalAccount;

 private:
  /// For callbacks: a reply updates the back end that asked, even if another is installed by then.
  std::shared_ptr<GlobalAccountInfo> Self();
  template <class Request>
  void SendLogIn(Request request, Text user, Text password, LogInCallback response);
  void Refresh(GlobalAccount account, TokenCallback response);
  void Keep(GlobalAccount account);
};

}  // namespace tesslo
