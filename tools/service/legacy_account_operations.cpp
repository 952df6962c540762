// The account operations of the embedded editions.

#include "engine/store/digest.h"
#include "service/messages/legacy_account_messages.h"
#include "tools/service/accounts.h"
#include "tools/service/input_rules.h"
#include "tools/service/operations.h"
#include "tools/service/profiles.h"
#include "tools/service/tokens.h"
#include "tools/service/verification_codes.h"

namespace tesslo::server {
namespace {

// Accepts an id as well as an address, because Accounts::Find matches both.
Parent Known(State& state, const std::string& emailOrId) {
  return Required(Accounts::Find(state, emailOrId), ErrCode::USER_NOT_FOUND);
}

// The refusal carries the account id besides the code.
void RequireVerified(const Parent& parent) {
  if (!parent.isVerified) throw Refusal{ErrCode::SYS_GOING_SIGN_UP, parent.id};
}

// The format is checked first, so a malformed address is reported as such and is never looked up.
void RequireFree(State& state, const std::string& email) {
  CheckEmail(email);
  Require(!Accounts::Find(state, email), ErrCode::SYS_EMAIL_ALREADY_IN_USE);
}

// Starts a new sign-in with an id of its own and issues a session token for it. The replies that
// use it share the fields `session` and `accId`, hence the template.
template <class Ack>
Ack OpenSession(State& state, const std::string& accountId) {
  return {.session = Tokens::Issue(state, TokenKind::Session, {accountId, NewGuid()}).text,
          .accId = accountId};
}

AccountInfoGetAck GetAccount(State& state, const AccountInfoGetReq& request) {
  Statement row = state.database.Query(
      "SELECT user, created, language, use_cellular, option FROM account WHERE id = ?",
      Authenticate(state, request).accountId);
  Require(row.Next(), ErrCode::ACCOUNT_NOT_FOUND);
  return {.account = {.email = row.Text(0),
                      .createTm = row.Integer(1),
                      .sysLang = static_cast<int>(row.Integer(2)),
                      .useCellular = static_cast<int>(row.Integer(3)),
                      .option = row.Text(4),
                      .profLimit = Profiles::kEmbeddedLimit}};
}

void SaveOption(State& state, const AccountSaveOptionReq& request) {
  state.database.Execute(
      "UPDATE account SET language = ?, use_cellular = ?, option = ? WHERE id = ?", request.sysLang,
      request.useCellular, request.option, Authenticate(state, request).accountId);
}

// The password is checked before the verification, so a wrong one gives USER_PASSWD_INVALID
// whether or not the account is verified.
AccountLoginAck LogIn(State& state, const AccountLoginReq& request) {
  const Parent parent = Known(state, request.email);
  Require(Accounts::HasPassword(state, parent, request.pw), ErrCode::USER_PASSWD_INVALID);
  RequireVerified(parent);
  return OpenSession<AccountLoginAck>(state, parent.id);
}

// Trades a refresh token for a session and an access token. Both are issued for the sign-in that
// the refresh token belongs to, rather than a new one, so ending that sign-in concerns them
// together.
AccountLoginForRefreshTokenAck LogInFromLauncher(State& state,
                                                 const AccountLoginForRefreshTokenReq& request) {
  const SignIn signIn = Required(Tokens::Find(state, TokenKind::Refresh, request.refreshToken),
                                 ErrCode::SYS_TOKEN_EXPIRED);
  // Finding the token is not enough: it must also belong to the account and the device that the
  // request names.
  Require(signIn.accountId == request.accountId && signIn.IsFor(request.deviceId),
          ErrCode::SYS_TOKEN_INVALID);
  const Token access = Tokens::Issue(state, TokenKind::Access, signIn);
  return {.session = Tokens::Issue(state, TokenKind::Session, signIn).text,
          .accessToken = access.text,
          .accessTokenExpire = access.expires};
}

AccountCheckEmailAck IsEmailAvailable(State& state, const AccountCheckEmailReq& request) {
  CheckEmail(request.email);
  // 1 means that the address is free, 0 that it is taken.
  return {.emailAvailable = Accounts::Find(state, request.email) ? 0 : 1};
}

void SignUp(State& state, const AccountSignUpReq& request) {
  CheckPassword(request.pw);
  // An unverified account may sign up again. Its password is updated if it differs, and then
  // RequireVerified always throws, since `earlier` is known to be unverified; nothing below runs.
  // A verified account passes on to RequireFree, which refuses the address as in use.
  if (const auto earlier = Accounts::Find(state, request.email); earlier && !earlier->isVerified) {
    Accounts::SignUpAgain(state, *earlier, request.pw);
    RequireVerified(*earlier);
  }
  RequireFree(state, request.email);
  const Parent parent = Accounts::SignUp(state, request.email, request.pw);
  // Accounts::SignUp takes no language, so it is stored once the row exists.
  state.database.Execute("UPDATE account SET language = ? WHERE id = ?", request.sysLang,
                         parent.id);
}

void Resend(State& state, const AccountSignUpReReq& request) {
  const Parent parent = Known(state, request.email);
  Require(!parent.isVerified, ErrCode::VUMS_ALREADY_VERIFIED);
  // The code goes to the address stored with the account, which Accounts::Verify later redeems it
  // against.
  VerificationCodes::Send(state, parent.id, Purpose::SignUp, parent.user);
}

AccountSignUpCompleteAck CompleteSignUp(State& state, const AccountSignUpCompleteReq& request) {
  const Parent parent = Known(state, request.email);
  Require(!parent.isVerified, ErrCode::VUMS_ALREADY_VERIFIED);
  Require(Accounts::Verify(state, parent, request.verifyCode),
          ErrCode::SYS_VERIFICATION_CODE_INVALID);
  // Completing the sign-up also signs the parent in, with no separate login.
  return OpenSession<AccountSignUpCompleteAck>(state, parent.id);
}

void SendResetCode(State& state, const AccountSendResetPwReq& request) {
  const Parent parent = Known(state, request.email);
  RequireVerified(parent);
  // The purpose and address must be the same as in ResetPassword. A sign-up code has another
  // purpose and does not fit there.
  VerificationCodes::Send(state, parent.id, Purpose::ResetPassword, parent.user);
}

AccountResetPwAck ResetPassword(State& state, const AccountResetPwReq& request) {
  const Parent parent = Known(state, request.email);
  // The new password is checked before the code is redeemed, so a refused password leaves the code
  // untouched.
  CheckPassword(request.pw);
  Require(VerificationCodes::Redeem(state, parent.id, Purpose::ResetPassword, parent.user,
                                    request.verifyCode),
          ErrCode::SYS_VERIFICATION_CODE_INVALID);
  // No sign-in is named to be kept, so all earlier ones end. The new session must be opened after
  // this, or it would be ended too.
  Accounts::SetPassword(state, parent, request.pw);
  return OpenSession<AccountResetPwAck>(state, parent.id);
}

void ChangePassword(State& state, const AccountChangePwReq& request) {
  const SignIn signIn = Authenticate(state, request);
  const Parent parent = Known(state, signIn.accountId);
  Require(Accounts::HasPassword(state, parent, request.oldPw), ErrCode::USER_PASSWD_INVALID);
  CheckPassword(request.newPw);
  // Passing the caller's own sign-in keeps this device signed in while the others are signed out.
  Accounts::SetPassword(state, parent, request.newPw, signIn.id);
}

void SendChangeEmailCode(State& state, const AccountSendChangeEmailReq& request) {
  const SignIn signIn = Authenticate(state, request);
  RequireFree(state, request.newEmail);
  // The code goes to the new address, so redeeming it shows that the parent can read mail there.
  // The account keeps its old address until ChangeEmail.
  VerificationCodes::Send(state, signIn.accountId, Purpose::ChangeEmail, request.newEmail);
}

AccountChangeEmailAck ChangeEmail(State& state, const AccountChangeEmailReq& request) {
  const std::string id = Authenticate(state, request).accountId;
  // Checked again, because another account may have taken the address since the code was sent.
  RequireFree(state, request.newEmail);
  // The code is tied to the new address as well as to the account, so a code sent to one address
  // cannot confirm another.
  Require(VerificationCodes::Redeem(state, id, Purpose::ChangeEmail, request.newEmail,
                                    request.verifyCode),
          ErrCode::SYS_VERIFICATION_CODE_INVALID);
  state.database.Execute("UPDATE account SET user = ? WHERE id = ?", request.newEmail, id);
  return OpenSession<AccountChangeEmailAck>(state, id);
}

}  // namespace

void AddLegacyAccountOperations(Operations& operations) {
  operations.Add(GetAccount);
  operations.Add(SaveOption);
  operations.Add(LogIn);
  operations.Add(LogInFromLauncher);
  operations.Add(IsEmailAvailable);
  operations.Add(SignUp);
  operations.Add(Resend);
  operations.Add(CompleteSignUp);
  operations.Add(SendResetCode);
  operations.Add(ResetPassword);
  operations.Add(ChangePassword);
  operations.Add(SendChangeEmailCode);
  operations.Add(ChangeEmail);
}

}  // namespace tesslo::server
