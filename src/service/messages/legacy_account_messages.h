/// The account messages of the embedded editions, which sign in with a session and an account id.
#pragma once

#include "service/messages/message.h"

namespace tesslo {

// AccountSaveOptionReq can write back sysLang, useCellular and option; the email changes through
// messages of its own, and no request here sets profLimit.
TESSLO_UNIT(Account, (std::string, email), (int64_t, createTm), (int, sysLang), (int, useCellular),
            (std::string, option), (int, profLimit));

// A reply must stand above its request, which takes its message code from the reply's
// kRequestType.
TESSLO_REPLY(AccountInfoGetAck, ACCOUNT_INFO, (Account, account));
TESSLO_SESSION_REQUEST(AccountInfoGetReq, AccountInfoGetAck);

TESSLO_REPLY(AccountSaveOptionAck, ACCOUNT_SAVE_OPTION);
// The three settings travel together. One that is left out of the initializer is 0 or empty text,
// so fill in all three even to change one.
TESSLO_SESSION_REQUEST(AccountSaveOptionReq, AccountSaveOptionAck, (int, sysLang),
                       (int, useCellular), (std::string, option));

// This pair opens the session requests, where the account id goes by the name logAccId.
TESSLO_REPLY(AccountLoginAck, ACCOUNT_LOGIN, (std::string, session), (std::string, accId));
// A plain request, as there is no session before the login.
TESSLO_REQUEST(AccountLoginReq, AccountLoginAck, (std::string, email), (std::string, pw),
               (int, accountType));

// errCode tells only how the call went; the answer itself is in emailAvailable.
TESSLO_REPLY(AccountCheckEmailAck, ACCOUNT_CHECK_EMAIL, (int, emailAvailable));
TESSLO_REQUEST(AccountCheckEmailReq, AccountCheckEmailAck, (std::string, email),
               (int, accountType));

// Brings nothing but the code: the session pair comes with AccountResetPwAck, once the verify code
// has been sent back.
TESSLO_REPLY(AccountSendResetPwAck, ACCOUNT_SEND_RESET_PW);
TESSLO_REQUEST(AccountSendResetPwReq, AccountSendResetPwAck, (std::string, email), (int, sysLang),
               (int, accountType));

TESSLO_REPLY(AccountResetPwAck, ACCOUNT_RESET_PW_COMPLETE, (std::string, session),
             (std::string, accId));
// Second step of the reset: the verify code stands in for the old password, and no session is
// needed.
TESSLO_REQUEST(AccountResetPwReq, AccountResetPwAck, (std::string, email), (std::string, pw),
               (std::string, verifyCode), (int, accountType));

TESSLO_REPLY(AccountChangePwAck, ACCOUNT_CHANGE_PW);
// Needs both a session and the old password. Its reply has no new pair, unlike those of the reset
// and the email change.
TESSLO_SESSION_REQUEST(AccountChangePwReq, AccountChangePwAck, (std::string, oldPw),
                       (std::string, newPw));

TESSLO_REPLY(AccountSendChangeEmailAck, ACCOUNT_SEND_CHANGE_EMAIL);
TESSLO_SESSION_REQUEST(AccountSendChangeEmailReq, AccountSendChangeEmailAck,
                       (std::string, newEmail), (int, sysLang));

// Brings a session pair again, as a login does.
TESSLO_REPLY(AccountChangeEmailAck, ACCOUNT_CHANGE_EMAIL_COMPLETE, (std::string, session),
             (std::string, accId));
TESSLO_SESSION_REQUEST(AccountChangeEmailReq, AccountChangeEmailAck, (std::string, newEmail),
                       (std::string, verifyCode));

// Holds no session yet; AccountSignUpCompleteAck brings it.
TESSLO_REPLY(AccountSignUpAck, ACCOUNT_SIGN_UP);
TESSLO_REQUEST(AccountSignUpReq, AccountSignUpAck, (std::string, email), (std::string, pw),
               (int, accountType), (int, sysLang));

TESSLO_REPLY(AccountSignUpCompleteAck, ACCOUNT_SIGN_UP_COMPLETE, (std::string, session),
             (std::string, accId));
TESSLO_REQUEST(AccountSignUpCompleteReq, AccountSignUpCompleteAck, (std::string, email),
               (std::string, verifyCode), (int, accountType));

TESSLO_REPLY(AccountSignUpReAck, ACCOUNT_SIGN_UP_RE);
// Names the account by email alone, without the password that AccountSignUpReq carries.
TESSLO_REQUEST(AccountSignUpReReq, AccountSignUpReAck, (std::string, email), (int, sysLang),
               (int, accountType));

// Has a session and an access token but no accId, so a caller cannot build the whole pair from
// this reply alone.
TESSLO_REPLY(AccountLoginForRefreshTokenAck, ACCOUNT_LOGIN_FOR_REFRESHTOKEN, (std::string, session),
             (std::string, accessToken), (int64_t, accessTokenExpire));
TESSLO_REQUEST(AccountLoginForRefreshTokenReq, AccountLoginForRefreshTokenAck,
               (std::string, accountId), (std::string, deviceId), (std::string, refreshToken),
               (int, accountType));

}  // namespace tesslo
