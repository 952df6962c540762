/*
 * Carries out the account operations by e-mail and session. Log-in and the codes for sign-up,
 * password reset and e-mail change each bring a reply with a session and account id; these go
 * through RequestAccountInfo, which fetches the account, hands it to AccountManager and saves the
 * pair before it answers. Asking for a new password or e-mail while signed in needs a session that
 * is already there. Replies arrive later, so the callbacks hold their own copies of what they
 * need. A failed transfer does not reach them, because AccountCall restarts the app instead.
 */
#include "service/accounts/account_info.h"

#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "service/accounts/account_call.h"
#include "service/accounts/account_manager.h"
#include "shell/config_records.h"
#include "shell/global_state_data.h"
#include "shell/localized_text_manager.h"

namespace tesslo {
namespace {

// A day is 86,400,000 ms. From 25 days on the product in IsExpired passes the 32-bit range, so the
// constant is 64 bits wide.
constexpr int64_t kMillisecondsPerDay = int64_t{24} * 60 * 60 * 1000;

// Leaves the loading popup alone: where this request follows another one here, that one has hidden
// it already.
constexpr AccountCallStyle kAccountCall{
    .popup = AccountCallStyle::Popup::Leave,
    .transferLog = "AccountManager AccountInfoGetReq error message : ",
    .refusalLog = "AccountInfoGetReq errCode: "};
// SYS_GOING_SIGN_UP still shows its box and reaches the callback; expected only keeps it out of
// the error log.
constexpr AccountCallStyle kLogInCall{.refusalLog = "AccountLoginAck erroCode : ",
                                      .expected = ErrCode::SYS_GOING_SIGN_UP};
constexpr AccountCallStyle kSignUpCall{.refusalLog = "AccountSignUpAck : ",
                                       .expected = ErrCode::SYS_EMAIL_ALREADY_IN_USE,
                                       .unblocksButtons = true};
constexpr AccountCallStyle kSendChangeEmailCall{
    .transferLog = "AccountManager AccountSendChangeEmailReq failed message : ",
    .refusalLog = "AccountSendChangeEmailReq errCode: "};
constexpr AccountCallStyle kChangeEmailCall{
    .transferLog = "AccountManager AccountChangeEmailReq failed message : ",
    .refusalLog = "AccountChangeEmailReq errCode: "};

int Language() { return static_cast<int>(LocalizedTextManager::systemLanguage); }

/// English for a number that names none of the app's languages.
SystemLanguage LanguageFromNumber(int number) {
  return EnumFromName<SystemLanguage>(EnumName(static_cast<SystemLanguage>(number)))
      .value_or(SystemLanguage::English);
}

/// A reply that signs the parent in is followed by the request for the account. `answer` gets the
/// code of whichever came last; the change is announced only if the first one was accepted.
template <class Reply>
void SignIn(const Reply& reply, IAccountInfo::CodeCallback answer) {
  if (reply.errCode != ErrCode::NONE) return answer(reply.errCode);
  AccountInfo::RequestAccountInfo(reply.session, reply.accId,
                                  [answer = std::move(answer)](bool, ErrCode errCode) {
                                    // The page hears first and the change is announced second, so
                                    // callers of SignIn must not announce it again.
                                    answer(errCode);
                                    AccountManager::ExcuteOnChangedAction(errCode, {});
                                  });
}

/// True when there is a session; else the caller has been refused.
bool RequireSession(const IAccountInfo::ResultCallback& response) {
  if (!CommonGlobalStateData::sessionSet.IsNullOrEmpty()) return true;
  // This runs the callback, so a caller that gets false must return without answering again.
  RefuseAtOnce(response, ErrCode::SYS_SESSION_REQUIRED);
  return false;
}

}  // namespace

AccountInfo::AccountInfo(Account signedIn)
    : account(std::move(signedIn)), signInDate(Clock::UnixMilliseconds()) {}

AccountInfo AccountInfo::Stored() {
  try {
    // Nothing stored and an unreadable record both give a default account; only the log tells them
    // apart.
    return ConfigPlayerPrefs::Load<AccountInfo>(CONFIGIDX::ACCOUNT_INFO).value_or(AccountInfo());
  } catch (const std::runtime_error& error) {
    Log::Warning("The stored account is unreadable: {}", error.what());
    return {};
  }
}

void AccountInfo::Store() const { ConfigPlayerPrefs::Save(CONFIGIDX::ACCOUNT_INFO, *this); }

bool AccountInfo::IsExpired() const {
  // The limit itself counts as expired: with a limit of n days, a sign-in exactly n days old is
  // out, one a millisecond younger is not.
  return signInDate <= Clock::UnixMilliseconds() - kLimitedDaysFromSignIn * kMillisecondsPerDay;
}

void AccountInfo::RequestAccountInfo(const SessionSet& pair, ResultCallback response) {
  RequestAccountInfo(pair.Session(), pair.AccId(), std::move(response));
}

void AccountInfo::RequestAccountInfo(Text session, Text accId, ResultCallback response) {
  // Refused without a request: the answer has success false, and RefuseAtOnce hides the loading
  // popup, which kAccountCall would leave.
  if (AccountManager::IsSessionOrAccIdEmpty(session, accId) ||
      !SessionSet::IsAcceptable(session, accId)) {
    return RefuseAtOnce(response, ErrCode::SYS_SESSION_REQUIRED);
  }
  // Text is a reference, but capturing by value copies the strings, so they last until the reply
  // comes.
  const auto onReply = [session, accId,
                        response = std::move(response)](const AccountInfoGetAck& reply) {
    if (reply.errCode == ErrCode::NONE) {
      Log::Info("############ ask.account: {}", ToJson(reply.account));
      Log::Info("############ accId: {}", accId);
      // Set before the callback runs, because Initialize reads the account back from
      // AccountManager in its callback.
      AccountManager::Instance().SetAccountInfo(reply.account);
      // The sign-in holds even when the launcher's folder cannot be written.
      Guarded("saving the session",
              [&] { CommonGlobalStateData::sessionSet.SaveSession(session, accId); });
    }
    CallIfSet(response, true, reply.errCode);
  };
  AccountCall(AccountInfoGetReq{.session = session, .logAccId = accId}, onReply, kAccountCall);
}

void AccountInfo::Initialize(InitializeCallback complete) {
  // The pair in memory wins; the stored one is read only when that is empty.
  const SessionSet pair = CommonGlobalStateData::sessionSet.IsNullOrEmpty()
                              ? SessionSet::Stored()
                              : CommonGlobalStateData::sessionSet;
  RequestAccountInfo(pair, [complete](bool, ErrCode errCode) {
    if (errCode == ErrCode::NONE) {
      // Read only after NONE, when the fetched account has been handed to AccountManager. A
      // reference cast throws std::bad_cast if Info() is of another type.
      const auto& fetched = dynamic_cast<const AccountInfo&>(*AccountManager::Info());
      CallIfSet(complete, true, LanguageFromNumber(fetched.account.sysLang));
    } else {
      AnswerSignedOut(complete);
    }
    CallIfSet(AccountManager::OnAccountChanged, Action());
  });
}

void AccountInfo::LogIn(Text user, Text password, bool, LogInCallback response) {
  const AccountLoginReq request{
      .email = user, .pw = password, .accountType = AccountManager::AccType()};
  const auto onReply = [request, response](const AccountLoginAck& reply) {
    SignIn(reply, [=](ErrCode errCode) {
      // User and account id are joined, so user u with account 42 gives u;42. The useEmail flag is
      // ignored: whatever user holds is sent as the e-mail.
      CallIfSet(response, errCode, request.email + ";" + reply.accId, request);
    });
  };
  AccountCall(request, onReply, kLogInCall);
}

void AccountInfo::SignUp(Text user, Text password, bool, SignUpCallback response) {
  const AccountSignUpReq request{.email = user,
                                 .pw = password,
                                 .accountType = AccountManager::AccType(),
                                 .sysLang = Language()};
  // Only the user is passed on and no session is taken from this reply; that happens in
  // SendVerificationCodeToSignUp.
  const auto onReply = [user, response](const auto& reply) {
    CallIfSet(response, reply.errCode, user);
  };
  AccountCall(request, onReply, kSignUpCall);
}

void AccountInfo::ResendVerificationToSignUp(Text email, bool, CodeCallback response) {
  const AccountSignUpReReq request{
      .email = email, .sysLang = Language(), .accountType = AccountManager::AccType()};
  AccountCall(request, Answering(response));
}

void AccountInfo::SendVerificationCodeToSignUp(Text email, bool, Text code, CodeCallback response) {
  const AccountSignUpCompleteReq request{
      .email = email, .verifyCode = code, .accountType = AccountManager::AccType()};
  AccountCall(request, [response](const AccountSignUpCompleteAck& reply) {
    if (reply.errCode != ErrCode::NONE) return CallIfSet(response, reply.errCode);
    RequestAccountInfo(reply.session, reply.accId, [response](bool, ErrCode errCode) {
      const Action answer = [response, errCode] {
        CallIfSet(response, errCode);
        AccountManager::ExcuteOnChangedAction(errCode, {});
      };
      // On success the callback waits until this box has closed. Otherwise it runs at once, since
      // a refusal by the service has already shown its own box in EndAccountCall.
      errCode == ErrCode::NONE ? ShowTextBox("POPUP_SUCCESSED_VERIFY", answer) : answer();
    });
  });
}

void AccountInfo::IsVerifiedUser(Text, bool, ResultCallback response) {
  RefuseAtOnce(response, ErrCode::SYS_NOT_ALLOWED);
}

void AccountInfo::LogOut(ResultCallback response) {
  // Signing out is local: the pair is overwritten with empty strings and no request goes out, so
  // there is no refusal to pass on.
  CommonGlobalStateData::sessionSet.SaveSession("", "");
  CallIfSet(response, true, ErrCode::NONE);
}

void AccountInfo::ResetPassword(Text user, bool, ResultCallback response) {
  const AccountSendResetPwReq request{
      .email = user, .sysLang = Language(), .accountType = AccountManager::AccType()};
  AccountCall(request, Answering(response));
}

void AccountInfo::SendVerificationCodeToResetPassword(Text user, Text password, bool, Text code,
                                                      ResultCallback response) {
  const AccountResetPwReq request{
      .email = user, .pw = password, .verifyCode = code, .accountType = AccountManager::AccType()};
  AccountCall(request, [response](const AccountResetPwAck& reply) {
    // An accepted reset also signs the parent in. The answer keeps success true even if the
    // account request is refused before it is sent, since the service did reply to the reset.
    SignIn(reply, [response](ErrCode errCode) { CallIfSet(response, true, errCode); });
  });
}

void AccountInfo::ChangePassword(Text currentPassword, Text newPassword, ResultCallback response) {
  if (!RequireSession(response)) return;
  AccountCall(Signed(AccountChangePwReq{.oldPw = currentPassword, .newPw = newPassword}),
              Answering(response));
}

void AccountInfo::ChangeEmail(Text newEmail, ResultCallback response) {
  if (!RequireSession(response)) return;
  AccountCall(Signed(AccountSendChangeEmailReq{.newEmail = newEmail, .sysLang = Language()}),
              Answering(response), kSendChangeEmailCall);
}

void AccountInfo::SendVerificationCodeToChangeEmail(Text newEmail, Text code,
                                                    ResultCallback response) {
  if (!RequireSession(response)) return;
  const auto onReply = [response](const AccountChangeEmailAck& reply) {
    if (reply.errCode != ErrCode::NONE) return CallIfSet(response, true, reply.errCode);
    // The reply's own session and account id are used, and RequestAccountInfo saves them over the
    // old pair. The callback runs before the change is announced, and both happen even when the
    // account is refused.
    RequestAccountInfo(reply.session, reply.accId, [response](bool, ErrCode errCode) {
      CallIfSet(response, true, errCode);
      CallIfSet(AccountManager::OnAccountChanged, Action());
    });
  };
  AccountCall(Signed(AccountChangeEmailReq{.newEmail = newEmail, .verifyCode = code}), onReply,
              kChangeEmailCall);
}

void AccountInfo::RefreshAccessToken(TokenCallback response) {
  // Answers at once with an empty token and sends no request; the overload below ends here too.
  CallIfSet(response, false, ErrCode::SYS_INTERNAL_SERVER_ERROR, "");
}

void AccountInfo::RefreshAccessToken(Text, TokenCallback response) {
  RefreshAccessToken(std::move(response));
}

}  // namespace tesslo
