// The operations of the token account, by e-mail address and by phone number.

#include "engine/store/digest.h"
#include "service/messages/token_account_messages.h"
#include "tools/service/accounts.h"
#include "tools/service/input_rules.h"
#include "tools/service/operations.h"
#include "tools/service/tokens.h"
#include "tools/service/verification_codes.h"

namespace tesslo::server {
namespace {

// Picks at compile time the field that names the user, so one template serves the e-mail and the
// phone form of an operation. The first name that exists wins, in the order below. The result
// refers into the request and must not outlive it.
template <class Request>
const std::string& UserOf(const Request& request) {
  if constexpr (requires { request.phoneNr; }) {
    return request.phoneNr;
  } else if constexpr (requires { request.accountPhoneNr; }) {
    return request.accountPhoneNr;
  } else if constexpr (requires { request.accountEmail; }) {
    return request.accountEmail;
  } else {
    return request.email;
  }
}

// Takes a user name or an account id, whichever the request carries. The caller picks the code, as
// operations report an unknown account differently.
Parent Known(State& state, const std::string& userOrId, ErrCode otherwise) {
  return Required(Accounts::Find(state, userOrId), otherwise);
}

// For steps that make sense only before confirmation.
Parent Pending(State& state, const std::string& userOrId) {
  const Parent parent = Known(state, userOrId, ErrCode::VUMS_VERIFICATION_NOT_FOUND);
  Require(!parent.isVerified, ErrCode::VUMS_ALREADY_VERIFIED);
  return parent;
}

// The refusal carries the account id, which the verify and resend requests ask for, so a caller
// who knows only the address can go on from here.
void RequireVerified(const Parent& parent) {
  if (parent.isVerified) return;
  throw Refusal{parent.HasPhone() ? ErrCode::VUMS_PHONE_NUMBER_NOT_VERIFIED
                                  : ErrCode::VUMS_EMAIL_NOT_VERIFIED,
                parent.id};
}

template <class Request>
GlobalAccountSignUpAck SignUp(State& state, const Request& request) {
  // Inside a template a missing field makes this false instead of an error.
  constexpr bool kByPhone = requires { request.phoneNr; };
  (kByPhone ? CheckPhoneNumber : CheckEmail)(UserOf(request));
  CheckPassword(request.pw);
  const std::optional<Parent> parent = Accounts::Find(state, UserOf(request));
  if (!parent) return {.accountId = Accounts::SignUp(state, UserOf(request), request.pw).id};
  // `parent` was read before this call and still says unverified, so the next line throws. A new
  // address thus gets an acknowledgement, an unverified one the not-verified refusal with its id,
  // and a verified one falls through to the already-used refusal.
  if (!parent->isVerified) Accounts::SignUpAgain(state, *parent, request.pw);
  RequireVerified(*parent);
  throw Refusal{kByPhone ? ErrCode::VUMS_PHONE_NUMBER_ALREADY_USED
                         : ErrCode::VUMS_EMAIL_ALREADY_USED};
}

// Pending refuses a verified account before the code is looked at. The two callers differ only in
// the field they put the returned user in.
std::string VerifyUser(State& state, const std::string& accountId, const std::string& code) {
  const Parent parent = Pending(state, accountId);
  Require(Accounts::Verify(state, parent, code), ErrCode::VUMS_INVALID_VERIFICATION_CODE);
  return parent.user;
}

GlobalAccountVerifyAck VerifyEmail(State& state, const GlobalAccountVerifyReq& request) {
  return {.email = VerifyUser(state, request.accountId, request.verificationCode)};
}

GlobalAccountVerifyByPhoneNumberAck VerifyPhone(
    State& state, const GlobalAccountVerifyByPhoneNumberReq& request) {
  return {.phoneNr = VerifyUser(state, request.accountId, request.verificationCode)};
}

// Sending replaces the earlier sign-up code, so only the newest works, with a fresh lifetime and
// count of tries.
template <class Request>
void Resend(State& state, const Request& request) {
  const Parent parent = Pending(state, request.accountId);
  VerificationCodes::Send(state, parent.id, Purpose::SignUp, parent.user);
}

template <class Request>
Request::Ack IsVerified(State& state, const Request& request) {
  return {.verified = Known(state, request.accountId, ErrCode::VUMS_ITEM_NOT_FOUND).isVerified};
}

template <class Request>
void SendResetCode(State& state, const Request& request) {
  const Parent parent = Known(state, UserOf(request), ErrCode::VUMS_INVALID_LOGIN);
  RequireVerified(parent);
  // Bound to this purpose and recipient; ResetPassword has to redeem the code with the same pair.
  VerificationCodes::Send(state, parent.id, Purpose::ResetPassword, parent.user);
}

template <class Request>
void ResetPassword(State& state, const Request& request) {
  const Parent parent = Known(state, UserOf(request), ErrCode::VUMS_INVALID_LOGIN);
  // Checked before the code is redeemed, since a match deletes the code. A password that breaks
  // the rules leaves it usable for another attempt.
  CheckPassword(request.pw);
  Require(VerificationCodes::Redeem(state, parent.id, Purpose::ResetPassword, parent.user,
                                    request.verificationCode),
          ErrCode::VUMS_INVALID_VERIFICATION_CODE);
  Accounts::SetPassword(state, parent, request.pw);
}

void ChangePassword(State& state, const GlobalAccountChangePwReq& request) {
  const SignIn signIn = Authenticate(state, request);
  // A sign-in whose account is gone allows nothing.
  const Parent parent =
      Required(Accounts::Find(state, signIn.accountId), ErrCode::VUMS_UNAUTHORIZED);
  // A valid sign-in is not enough: the current password is needed too, and a wrong one is reported
  // before the new one is checked.
  Require(Accounts::HasPassword(state, parent, request.currPass), ErrCode::VUMS_INVALID_PASSWORD);
  CheckPassword(request.newPass);
  Accounts::SetPassword(state, parent, request.newPass, signIn.id);
}

template <class Request>
GlobalAuthLoginAck LogIn(State& state, const Request& request) {
  const Parent parent = Known(state, UserOf(request), ErrCode::VUMS_INVALID_LOGIN);
  // Comes before the verified check, so a log-in reveals that the account is unverified, and its
  // id, only to someone with the right password.
  Require(Accounts::HasPassword(state, parent, request.pw), ErrCode::VUMS_INVALID_PASSWORD);
  RequireVerified(parent);
  // Each log-in gets an id of its own, shared by both tokens, so logging out can end this one and
  // leave the account's others alone.
  const SignIn signIn{parent.id, NewGuid(), request.deviceId};
  const Token refresh = Tokens::Issue(state, TokenKind::Refresh, signIn);
  const Token access = Tokens::Issue(state, TokenKind::Access, signIn);
  return {.sessionId = signIn.id,
          .accountId = parent.id,
          .email = parent.HasPhone() ? "" : parent.user,
          .phoneNr = parent.HasPhone() ? parent.user : "",
          .refreshToken = refresh.text,
          .refreshTokenExpire = refresh.expires,
          .accessToken = access.text,
          .accessTokenExpire = access.expires};
}

/// The `sessionId` is not looked at: the app makes up a new one at every first start.
GlobalAuthRefreshTokenAck Refresh(State& state, const GlobalAuthRefreshTokenReq& request) {
  const SignIn signIn = Required(Tokens::Find(state, TokenKind::Refresh, request.refreshToken),
                                 ErrCode::VUMS_EXPIRED_REFRESH_TOKEN);
  // A token of another account gets the same code as one that is unknown, revoked or expired.
  Require(signIn.accountId == request.accountId, ErrCode::VUMS_EXPIRED_REFRESH_TOKEN);
  Require(signIn.IsFor(request.deviceId), ErrCode::VUMS_DEVICE_NOT_FOUND);
  // Only the access token is new. The refresh token keeps its expiry, so 90 days after the log-in
  // the user has to log in again.
  const Token access = Tokens::Issue(state, TokenKind::Access, signIn);
  return {.accessToken = access.text, .accessTokenExpire = access.expires};
}

void LogOut(State& state, const GlobalAuthLogoutReq& request) {
  // Revokes by sign-in, so the log-in's other tokens go together with the one presented.
  Tokens::Revoke(state, Authenticate(state, request));
}

}  // namespace

void AddTokenAccountOperations(Operations& operations) {
  operations.Add(SignUp<GlobalAccountSignUpReq>);
  operations.Add(SignUp<GlobalAccountSignUpByPhoneNumberReq>, "phoneNr");
  operations.Add(VerifyEmail);
  operations.Add(VerifyPhone);
  operations.Add(Resend<GlobalAccountResendVerificationCodeReq>);
  operations.Add(Resend<GlobalAccountResendVerificationCodeByPhoneNumberReq>);
  operations.Add(IsVerified<GlobalAccountCheckEmailVerifyReq>);
  operations.Add(IsVerified<GlobalAccountCheckPhoneNumberVerifyReq>);
  operations.Add(SendResetCode<GlobalAccountPwForgottenReq>);
  operations.Add(SendResetCode<GlobalAccountPwForgottenByPhoneNumberReq>, "phoneNr");
  operations.Add(ResetPassword<GlobalAccountRestoreForgottenPwByAccountEmailReq>);
  operations.Add(ResetPassword<GlobalAccountRestoreForgottenPwByPhoneNumberReq>, "accountPhoneNr");
  operations.Add(ChangePassword);
  operations.Add(LogIn<GlobalAuthLoginReq>);
  operations.Add(LogIn<GlobalAuthLoginByPhoneNumberReq>, "phoneNr");
  operations.Add(Refresh);
  operations.Add(LogOut);
}

}  // namespace tesslo::server
