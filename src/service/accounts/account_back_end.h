/// What an account service can do for a parent. An operation hides the loading popup that its page
/// showed. A refusal is answered once its box has closed; a failed transfer restarts the app and is
/// never answered. Every callback may be empty.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "service/messages/codes.h"
#include "shell/localized_text_manager.h"

namespace tesslo {

/// `user` is an e-mail address when `useEmail` is set, and else a phone number.
class IAccountInfo : public std::enable_shared_from_this<IAccountInfo> {
 public:
  using Text = const std::string&;
  using InitializeCallback = std::function<void(bool signedIn, SystemLanguage language)>;
  /// `passingData` is "<user>;<account id>", for the verification pages.
  using LogInCallback = std::function<void(ErrCode, Text passingData, const std::any& request)>;
  using SignUpCallback = std::function<void(ErrCode, Text passingData)>;
  using CodeCallback = std::function<void(ErrCode)>;
  /// `success` says that the service was asked and replied; the code says what it replied.
  using ResultCallback = std::function<void(bool success, ErrCode)>;
  using TokenCallback = std::function<void(bool success, ErrCode, Text accessToken)>;

  virtual ~IAccountInfo() = default;

  virtual std::string Email() const = 0;
  virtual bool IsNullOrEmpty() const = 0;

  /// Signs in with what is stored.
  virtual void Initialize(InitializeCallback complete) = 0;
  virtual void LogIn(Text user, Text password, bool useEmail, LogInCallback response) = 0;
  virtual void SignUp(Text user, Text password, bool useEmail, SignUpCallback response) = 0;
  /// To the token back end, `user` is the account id in these two.
  virtual void ResendVerificationToSignUp(Text user, bool useEmail, CodeCallback response) = 0;
  virtual void SendVerificationCodeToSignUp(Text user, bool useEmail, Text code,
                                            CodeCallback response) = 0;
  virtual void IsVerifiedUser(Text accountId, bool useEmail, ResultCallback response) = 0;
  virtual void LogOut(ResultCallback response) = 0;

  virtual void ResetPassword(Text user, bool useEmail, ResultCallback response) = 0;
  virtual void SendVerificationCodeToResetPassword(Text user, Text password, bool useEmail,
                                                   Text code, ResultCallback response) = 0;
  virtual void ChangePassword(Text currentPassword, Text newPassword, ResultCallback response) = 0;
  virtual void ChangeEmail(Text newEmail, ResultCallback response) = 0;
  virtual void SendVerificationCodeToChangeEmail(Text newEmail, Text code,
                                                 ResultCallback response) = 0;

  /// By the time of a good answer the new token is stored, and is the global one.
  virtual void RefreshAccessToken(TokenCallback response) = 0;
  virtual void RefreshAccessToken(Text sessionId, TokenCallback response) = 0;
};

}  // namespace tesslo
