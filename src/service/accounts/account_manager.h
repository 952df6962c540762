/// The parent account that is signed in. Every account operation runs through here, on whichever
/// back end is installed; IAccountInfo tells how they answer.
#pragma once

#include "engine/core/ref.h"
#include "service/accounts/account_back_end.h"

namespace tesslo {

class AccountInfo;
struct Account;
struct AccountCheckEmailAck;

class AccountManager {
 public:
  using Text = IAccountInfo::Text;
  using ResultCallback = IAccountInfo::ResultCallback;

  /// Lives as long as the process.
  static AccountManager& Instance();
  /// The installed back end; none before the first reset.
  static std::shared_ptr<IAccountInfo>& Info() { return Instance().info_; }

  static bool IsNullOrEmpty() { return !Info() || Info()->IsNullOrEmpty(); }
  static std::string Email() { return IsNullOrEmpty() ? "" : Info()->Email(); }
  /// The edition, as requests carry it.
  static int AccType();

  /// Installs an empty token back end. What is stored stays, and so does the global access token.
  static void Reset();
  /// Signs in with the stored token account.
  void Initialize(IAccountInfo::InitializeCallback complete);
  /// Takes over the stored session pair, and the stored legacy record if it holds an account.
  void InitializeForEmbedded();
  void SetAccountInfo(const AccountInfo& info);
  void SetAccountInfo(const Account& account);

  void LogIn(Text user, Text password, bool useEmail, IAccountInfo::LogInCallback response) {
    BackEnd()->LogIn(user, password, useEmail, std::move(response));
  }
  void SignUp(Text user, Text password, bool useEmail, IAccountInfo::SignUpCallback response) {
    BackEnd()->SignUp(user, password, useEmail, std::move(response));
  }
  void SignUpToVerify(Text user, bool useEmail, IAccountInfo::CodeCallback response) {
    BackEnd()->ResendVerificationToSignUp(user, useEmail, std::move(response));
  }
  void SendVerificationCodeToSignUp(Text user, bool useEmail, Text code,
                                    IAccountInfo::CodeCallback response) {
    BackEnd()->SendVerificationCodeToSignUp(user, useEmail, code, std::move(response));
  }
  void IsVerifiedUser(Text accountId, bool useEmail, ResultCallback response) {
    BackEnd()->IsVerifiedUser(accountId, useEmail, std::move(response));
  }
  void ResetPassword(Text user, bool useEmail, ResultCallback response) {
    BackEnd()->ResetPassword(user, useEmail, std::move(response));
  }
  void SendVerificationCodeToResetPassword(Text user, Text password, bool useEmail, Text code,
                                           ResultCallback response) {
    BackEnd()->SendVerificationCodeToResetPassword(user, password, useEmail, code,
                                                   std::move(response));
  }
  void ChangePassword(Text currentPassword, Text newPassword, ResultCallback response) {
    BackEnd()->ChangePassword(currentPassword, newPassword, std::move(response));
  }
  void ChangeEmail(Text newEmail, ResultCallback response) {
    BackEnd()->ChangeEmail(newEmail, std::move(response));
  }
  void SendVerificationCodeToChangeEmail(Text newEmail, Text code, ResultCallback response) {
    BackEnd()->SendVerificationCodeToChangeEmail(newEmail, code, std::move(response));
  }
  void RefreshAccessToken(IAccountInfo::TokenCallback response) {
    BackEnd()->RefreshAccessToken(std::move(response));
  }
  /// When it worked, announces the change and goes back one scene.
  void LogOut();
  /// Asks the legacy service whether an address is free.
  void CheckEmail(Text email, std::function<void(const AccountCheckEmailAck&)> response);

  /// Lets the shell react to another account. It gets what to do afterwards, which may be empty.
  static inline std::function<void(Action afterwards)> OnAccountChanged;
  /// Runs that hook, and after it GoBackToPrevSceneAction.
  static void ExcuteOnChangedAction(ErrCode errCode, Action onPrevSceneLoaded);
  /// The action does nothing for a code other than NONE.
  static Action GoBackToPrevSceneAction(ErrCode errCode, Action onPrevSceneLoaded);

  static bool IsSessionOrAccIdEmpty(Text session, Text accId);
  static void ShowMessageBox(Text message, Action onComplete = {}, bool shouldRestart = false);
  static void ShowDNSFailureMessageAndRestart();

 private:
  /// Without a back end, an empty token one serves. The copy keeps it alive through the call.
  std::shared_ptr<IAccountInfo> BackEnd();

  std::shared_ptr<IAccountInfo> info_;
};

}  // namespace tesslo
