/// The messages of the token account. An e-mail and a phone form may share a code; the service
/// tells them apart by their fields.
#pragma once

#include "service/messages/message.h"

namespace tesslo {

// The reply names the account by accountId, the field that the verify, resend and check requests
// below carry in place of an address.
TESSLO_REPLY(GlobalAccountSignUpAck, GLOBAL_ACCOUNT_SIGN_UP, (std::string, accountId));
TESSLO_REQUEST(GlobalAccountSignUpReq, GlobalAccountSignUpAck, (std::string, email),
               (std::string, pw), (std::string, lang));
// Differs from the e-mail form only in its first field and answers with the same reply type, so
// one handler can serve both. The service has nothing but phoneNr against email to go by, so the
// two names must stay distinct.
TESSLO_REQUEST(GlobalAccountSignUpByPhoneNumberReq, GlobalAccountSignUpAck, (std::string, phoneNr),
               (std::string, pw), (std::string, lang));

TESSLO_REPLY(GlobalAccountVerifyAck, GLOBAL_ACCOUNT_VERIFY, (std::string, email));
TESSLO_REQUEST(GlobalAccountVerifyReq, GlobalAccountVerifyAck, (std::string, accountId),
               (std::string, verificationCode));

// No fields of its own: the errCode that Call reads from each reply is the whole answer.
TESSLO_REPLY(GlobalAccountPwForgottenAck, GLOBAL_ACCOUNT_PW_FORGOTTEN);
TESSLO_REQUEST(GlobalAccountPwForgottenReq, GlobalAccountPwForgottenAck, (std::string, email),
               (std::string, lang));
TESSLO_REQUEST(GlobalAccountPwForgottenByPhoneNumberReq, GlobalAccountPwForgottenAck,
               (std::string, phoneNr), (std::string, lang));

TESSLO_REPLY(GlobalAccountRestoreForgottenPwAck, GLOBAL_ACCOUNT_RESTORE_FORGOTTEN_PW);
// The address field is accountEmail here, not email as in the request that asks for the code; the
// phone form likewise has accountPhoneNr. The two forms share a code, so these names are what
// separates them.
TESSLO_REQUEST(GlobalAccountRestoreForgottenPwByAccountEmailReq, GlobalAccountRestoreForgottenPwAck,
               (std::string, accountEmail), (std::string, verificationCode), (std::string, pw));
TESSLO_REQUEST(GlobalAccountRestoreForgottenPwByPhoneNumberReq, GlobalAccountRestoreForgottenPwAck,
               (std::string, accountPhoneNr), (std::string, verificationCode), (std::string, pw));

TESSLO_REPLY(GlobalAccountResendVerificationCodeAck, GLOBAL_ACCOUNT_RESEND_VERIFICATION_CODE);
TESSLO_REQUEST(GlobalAccountResendVerificationCodeReq, GlobalAccountResendVerificationCodeAck,
               (std::string, accountId));

TESSLO_REPLY(GlobalAccountChangePwAck, GLOBAL_ACCOUNT_CHANGE_PW);
// No field names the account here. It is a token request, and Signed fills in the access token and
// the account type.
TESSLO_TOKEN_REQUEST(GlobalAccountChangePwReq, GlobalAccountChangePwAck, (std::string, currPass),
                     (std::string, newPass));

// Verifying by phone has a code of its own, unlike signing up. Both verify requests carry just
// accountId and verificationCode, so their fields could not tell them apart. The same holds for
// the resend and check pairs.
TESSLO_REPLY(GlobalAccountVerifyByPhoneNumberAck, GLOBAL_ACCOUNT_VERIFY_BY_PHONENUMBER,
             (std::string, phoneNr));
TESSLO_REQUEST(GlobalAccountVerifyByPhoneNumberReq, GlobalAccountVerifyByPhoneNumberAck,
               (std::string, accountId), (std::string, verificationCode));

TESSLO_REPLY(GlobalAccountResendVerificationCodeByPhoneNumberAck,
             GLOBAL_ACCOUNT_RESEND_VERIFICATION_CODE_BY_PHONENUMBER);
TESSLO_REQUEST(GlobalAccountResendVerificationCodeByPhoneNumberReq,
               GlobalAccountResendVerificationCodeByPhoneNumberAck, (std::string, accountId));

// A code of NONE says only that the question was answered. An address still unverified comes as
// NONE with verified false, so a caller has to read both.
TESSLO_REPLY(GlobalAccountCheckEmailVerifyAck, GLOBAL_ACCOUNT_CHECK_EMAIL_VERIFY, (bool, verified));
TESSLO_REQUEST(GlobalAccountCheckEmailVerifyReq, GlobalAccountCheckEmailVerifyAck,
               (std::string, accountId));

TESSLO_REPLY(GlobalAccountCheckPhoneNumberVerifyAck, GLOBAL_ACCOUNT_CHECK_PHONENUMBER_VERIFY,
             (bool, verified));
TESSLO_REQUEST(GlobalAccountCheckPhoneNumberVerifyReq, GlobalAccountCheckPhoneNumberVerifyAck,
               (std::string, accountId));

// The session id, the account id and the refresh token have to be kept after the login, because
// GlobalAuthRefreshTokenReq sends them back. Each token has its own expiry.
TESSLO_REPLY(GlobalAuthLoginAck, GLOBAL_AUTH_LOGIN, (std::string, sessionId),
             (std::string, accountId), (std::string, email), (std::string, phoneNr),
             (std::string, refreshToken), (int64_t, refreshTokenExpire), (std::string, accessToken),
             (int64_t, accessTokenExpire));
TESSLO_REQUEST(GlobalAuthLoginReq, GlobalAuthLoginAck, (std::string, email), (std::string, pw),
               (std::string, deviceId), (std::string, deviceName), (std::string, deviceModel),
               (std::string, appId), (int, accountType));
TESSLO_REQUEST(GlobalAuthLoginByPhoneNumberReq, GlobalAuthLoginAck, (std::string, phoneNr),
               (std::string, pw), (std::string, deviceId), (std::string, deviceName),
               (std::string, deviceModel), (std::string, appId), (int, accountType));

// Brings a new access token but no new refresh token, so the one from the login remains the one to
// send.
TESSLO_REPLY(GlobalAuthRefreshTokenAck, GLOBAL_AUTH_REFRESH_TOKEN, (std::string, accessToken),
             (int64_t, accessTokenExpire));
// Carries the refresh token and no access token. WebRequestManager::SendPost knows this message by
// its type and does not try a refresh on its behalf, which would otherwise start a refresh from
// within a refresh.
TESSLO_REQUEST(GlobalAuthRefreshTokenReq, GlobalAuthRefreshTokenAck, (std::string, sessionId),
               (std::string, accountId), (std::string, deviceId), (std::string, refreshToken),
               (std::string, appId), (int, accountType));

TESSLO_REPLY(GlobalAuthLogoutAck, GLOBAL_AUTH_LOGOUT);
// The token is an ordinary field and there is no accountType, so Signed does not fit this request:
// the caller fills in the token.
TESSLO_REQUEST(GlobalAuthLogoutReq, GlobalAuthLogoutAck, (std::string, accessToken),
               (std::string, deviceId), (std::string, appId));

}  // namespace tesslo
