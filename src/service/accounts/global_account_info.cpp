#include "service/accounts/global_account_info.h"

#include "engine/device/device.h"
#include "engine/store/digest.h"
#include "service/accounts/account_call.h"
#include "service/accounts/account_manager.h"
#include "service/messages/token_account_messages.h"
#include "shell/app_manager.h"
#include "shell/global_state_data.h"
#include "shell/loading_popup.h"
#include "shell/localized_text_manager.h"

namespace tesslo {
namespace {

constexpr AccountCallStyle kLogInCall{.popup = AccountCallStyle::Popup::HideOnRefusal,
                                      .refusalLog = "AccountLoginAck erroCode : ",
                                      .expected = ErrCode::SYS_GOING_SIGN_UP};
constexpr AccountCallStyle kSignUpCall{.refusalLog = "GlobalAccountSignUpAck : ",
                                       .expected = ErrCode::SYS_EMAIL_ALREADY_IN_USE,
                                       .unblocksButtons = true};
constexpr AccountCallStyle kRefreshCall{.popup = AccountCallStyle::Popup::Leave,
                                        .transferLog = "GlobalAuthRefreshTokenAck error message : ",
                                        .refusalLog = "GlobalAuthRefreshTokenAck errCode: "};

constexpr const char* kSignUpComplete = "COMMON_POPUP_SIGN_UP_COMPLETE";

GlobalAccount TokensOf(const GlobalAuthLoginAck& reply) {
  return {reply.sessionId, reply.accountId, reply.email, reply.accessToken, reply.refreshToken};
}

/// Sends the e-mail form or the phone form of one operation, whose fields differ only in name.
template <class ByEmail, class ByPhone, class Handler, class... Field>
void CallEither(bool useEmail, const Handler& onReply, AccountCallStyle style,
                const Field&... fields) {
  useEmail ? AccountCall(ByEmail{ByEmail::Ack::kRequestType, fields...}, onReply, style)
           : AccountCall(ByPhone{ByPhone::Ack::kRequestType, fields...}, onReply, style);
}

}  // namespace

GlobalAccountInfo::GlobalAccountInfo(const GlobalAuthLoginAck& reply)
    : globalAccount(TokensOf(reply)) {}

GlobalAccount GlobalAccountInfo::SignedInAccount() {
  const auto installed = std::dynamic_pointer_cast<GlobalAccountInfo>(AccountManager::Info());
  return installed && !installed->IsNullOrEmpty() ? installed->globalAccount : GlobalAccount();
}

std::shared_ptr<GlobalAccountInfo> GlobalAccountInfo::Self() {
  return std::static_pointer_cast<GlobalAccountInfo>(shared_from_this());
}

void GlobalAccountInfo::Keep(GlobalAccount account) {
  globalAccount = std::move(account);
  globalAccount.Save();
}

void GlobalAccountInfo::Initialize(InitializeCallback complete) {
  GlobalAccount stored = GlobalAccount::LoadFromPlayerPrefs();
  if (stored.IsEmpty()) return AnswerSignedOut(complete);
  if (CommonGlobalStateData::initial_execution) {
    stored.sessionId = NewGuid();
    Log::Info("InitializeSessionID new sessionID");
  }
  Refresh(stored, [complete](bool, ErrCode errCode, Text) {
    if (errCode != ErrCode::NONE) return AnswerSignedOut(complete);
    CallIfSet(complete, true, LocalizedTextManager::systemLanguage);
    CallIfSet(AccountManager::OnAccountChanged, Action());
  });
}

void GlobalAccountInfo::LogIn(Text user, Text password, bool useEmail, LogInCallback response) {
  useEmail ? SendLogIn(GlobalAuthLoginReq{.email = user}, user, password, response)
           : SendLogIn(GlobalAuthLoginByPhoneNumberReq{.phoneNr = user}, user, password, response);
}

template <class Request>
void GlobalAccountInfo::SendLogIn(Request request, Text user, Text password,
                                  LogInCallback response) {
  const DeviceIdentity device = Device::Current().Identity();
  request.pw = password;
  request.deviceId = device.id;
  request.deviceName = device.name;
  request.deviceModel = device.model;
  request.appId = CommonGlobalStateData::appProductId;
  request.accountType = AccountManager::AccType();

  const auto onReply = [self = Self(), request, user, response](const GlobalAuthLoginAck& reply) {
    const Action answer = [=] {
      CallIfSet(response, reply.errCode, user + ";" + reply.accountId, request);
    };
    if (reply.errCode != ErrCode::NONE) return answer();

    GlobalAccount account = TokensOf(reply).ForThisEdition();
    if constexpr (requires { request.phoneNr; }) account.email = reply.phoneNr;
    account.appId = request.appId;
    account.deviceId = request.deviceId;
    self->Keep(account);
    AccountManager::ExcuteOnChangedAction(ErrCode::NONE, [answer] {
      LoadingPopup::Hide();
      answer();
    });
  };
  AccountCall(request, onReply, kLogInCall);
}

void GlobalAccountInfo::SignUp(Text user, Text password, bool useEmail, SignUpCallback response) {
  const auto onReply = [user, response](const GlobalAccountSignUpAck& reply) {
    CallIfSet(response, reply.errCode, user + ";" + reply.accountId);
  };
  CallEither<GlobalAccountSignUpReq, GlobalAccountSignUpByPhoneNumberReq>(
      useEmail, onReply, kSignUpCall, user, password, LocalizedTextManager::GetLanguageAsCode());
}

void GlobalAccountInfo::ResendVerificationToSignUp(Text accountId, bool useEmail,
                                                   CodeCallback response) {
  CallEither<GlobalAccountResendVerificationCodeReq,
             GlobalAccountResendVerificationCodeByPhoneNumberReq>(useEmail, Answering(response), {},
                                                                  accountId);
}

void GlobalAccountInfo::SendVerificationCodeToSignUp(Text accountId, bool useEmail, Text code,
                                                     CodeCallback response) {
  const auto onReply = [response](const auto& reply) {
    if (reply.errCode != ErrCode::NONE) return CallIfSet(response, reply.errCode);
    ShowTextBox(kSignUpComplete, [response] { CallIfSet(response, ErrCode::NONE); });
  };
  CallEither<GlobalAccountVerifyReq, GlobalAccountVerifyByPhoneNumberReq>(useEmail, onReply, {},
                                                                          accountId, code);
}

void GlobalAccountInfo::IsVerifiedUser(Text accountId, bool useEmail, ResultCallback response) {
  const ErrCode notYet =
      useEmail ? ErrCode::VUMS_EMAIL_NOT_VERIFIED : ErrCode::VUMS_PHONE_NUMBER_NOT_VERIFIED;
  const auto onReply = [response, notYet](const auto& reply) {
    if (reply.errCode != ErrCode::NONE) return CallIfSet(response, true, reply.errCode);
    const ErrCode result = reply.verified ? ErrCode::NONE : notYet;
    ShowTextBox(reply.verified ? kSignUpComplete : "COMMON_POPUP_FAIL_VERIFY_LINK",
                [response, result] { CallIfSet(response, true, result); });
  };
  CallEither<GlobalAccountCheckEmailVerifyReq, GlobalAccountCheckPhoneNumberVerifyReq>(
      useEmail, onReply, {}, accountId);
}

void GlobalAccountInfo::LogOut(ResultCallback response) {
  const GlobalAuthLogoutReq request{.accessToken = globalAccount.accessToken,
                                    .deviceId = globalAccount.deviceId,
                                    .appId = globalAccount.appId};
  AccountCall(request, [self = Self(), response](const auto& reply) {
    if (reply.errCode != ErrCode::NONE) return CallIfSet(response, true, reply.errCode);
    ShowTextBox("COMMON_POPUP_SUCCESSED_SIGN_OUT", [self, response] {
      self->Keep({});
      CallIfSet(response, true, ErrCode::NONE);
    });
  });
}

void GlobalAccountInfo::ResetPassword(Text user, bool useEmail, ResultCallback response) {
  CallEither<GlobalAccountPwForgottenReq, GlobalAccountPwForgottenByPhoneNumberReq>(
      useEmail, Answering(response), {}, user, LocalizedTextManager::GetLanguageAsCode());
}

void GlobalAccountInfo::SendVerificationCodeToResetPassword(Text user, Text password, bool useEmail,
                                                            Text code, ResultCallback response) {
  const auto onReply = [response](const auto& reply) {
    const Action answer = [response, errCode = reply.errCode] {
      CallIfSet(response, true, errCode);
    };
    if (reply.errCode != ErrCode::NONE) return answer();
    AccountManager::ExcuteOnChangedAction(ErrCode::NONE, answer);
  };
  CallEither<GlobalAccountRestoreForgottenPwByAccountEmailReq,
             GlobalAccountRestoreForgottenPwByPhoneNumberReq>(useEmail, onReply, {}, user, code,
                                                              password);
}

void GlobalAccountInfo::ChangePassword(Text currentPassword, Text newPassword,
                                       ResultCallback response) {
  const GlobalAccountChangePwReq request{.accessToken = globalAccount.accessToken,
                                         .accountType = globalAccount.accountType,
                                         .currPass = currentPassword,
                                         .newPass = newPassword};
  AccountCall(request, Answering(response));
}

void GlobalAccountInfo::ChangeEmail(Text, ResultCallback response) {
  RefuseAtOnce(response, ErrCode::SYS_NOT_ALLOWED);
}

void GlobalAccountInfo::SendVerificationCodeToChangeEmail(Text, Text, ResultCallback response) {
  RefuseAtOnce(response, ErrCode::SYS_NOT_ALLOWED);
}

void GlobalAccountInfo::RefreshAccessToken(TokenCallback response) {
  Refresh(globalAccount, std::move(response));
}

void GlobalAccountInfo::RefreshAccessToken(Text sessionId, TokenCallback response) {
  GlobalAccount account = globalAccount.ForThisEdition();
  account.sessionId = sessionId;
  Refresh(std::move(account), std::move(response));
}

void GlobalAccountInfo::Refresh(GlobalAccount account, TokenCallback response) {
  const GlobalAuthRefreshTokenReq request{.sessionId = account.sessionId,
                                          .accountId = account.accountId,
                                          .deviceId = account.deviceId,
                                          .refreshToken = account.refreshToken,
                                          .appId = account.appId,
                                          .accountType = account.accountType};
  const auto onReply = [self = Self(), account, response](const GlobalAuthRefreshTokenAck& reply) {
    if (reply.errCode == ErrCode::VUMS_DEVICE_NOT_FOUND) {
      self->Keep({});
      return AppManager::Restart();
    }
    if (reply.errCode == ErrCode::NONE) {
      GlobalAccount renewed = account.ForThisEdition();
      renewed.accessToken = reply.accessToken;
      self->Keep(std::move(renewed));
    }
    CallIfSet(response, true, reply.errCode, reply.accessToken);
  };
  AccountCall(request, onReply, kRefreshCall);
}

}  // namespace tesslo
