/*
 * Drives the service through its JSON messages, from sign-up to log-out, and checks the code that
 * each step answers with, 0 being success. Requests are texts with $names, filled in from
 * remembered values; answers supply ids and tokens, while a test stores a code itself once the
 * service has sent it. The order inside a test therefore matters: one and the same request can
 * fail, succeed and fail again as the account moves on.
 */
#include "tests/tools/service/service_test.h"

namespace tesslo {
namespace {

using ServiceAccounts = ServiceTest;
using server::TokenKind;

constexpr char kList[] = R"({"msgType":1321,"accessToken":"$accessToken"})";
// The session id is one that was never issued, and the refresh still succeeds: the account, the
// refresh token and the device decide.
constexpr char kRefresh[] =
    R"({"msgType":3203,"sessionId":"never-issued","accountId":"$accountId","deviceId":"d1",)"
    R"("refreshToken":"$refreshToken"})";

TEST_F(ServiceAccounts, SignUpByEmailIsConfirmedByItsLinkAndBringsAKid) {
  const std::string signUp = R"({"msgType":3101,"email":"new@example.com","pw":"Meadow123"})";
  const std::string id = Succeed(signUp)["accountId"];
  // Until the address is confirmed, a repeated sign-up gets 2203 and the id of the first one.
  // After that it gets 2303.
  EXPECT_EQ(Post(signUp), R"({"msgType":3102,"errCode":2203,"accountId":")" + id + R"("})");
  const Json early =
      ParseJson(Post(R"({"msgType":3201,"email":"new@example.com","pw":"Meadow123"})"));
  EXPECT_EQ(early["errCode"], 2203);
  EXPECT_EQ(early["accountId"], id);
  EXPECT_EQ(early["accessToken"], "");

  // One character too many spoils the link, and the failed visit neither confirms the address nor
  // uses up the real link.
  EXPECT_EQ(Fetch(service.LastLink("new@example.com") + "0").status, 403);
  EXPECT_EQ(Succeed(R"({"msgType":3119,"accountId":"new@example.com"})")["verified"], false);
  EXPECT_EQ(Fetch(service.LastLink("new@example.com")).status, 200);
  EXPECT_EQ(Succeed(R"({"msgType":3119,"accountId":"$accountId"})")["verified"], true);
  ExpectCodes({{signUp, 2303}, {R"({"msgType":3109,"accountId":"$accountId"})", 2403}});

  // The address was signed up in small letters, so log-in does not depend on case.
  LogIn("NEW@example.com");
  EXPECT_EQ(Succeed(kList)["profiles"].size(), 1);
}

TEST_F(ServiceAccounts, APhoneCodeDiesAfterWrongGuessesAndCanBeSentAgain) {
  const std::string logIn = R"({"msgType":3201,"phoneNr":"+821012345678","pw":"Meadow123"})";
  const std::string verify =
      R"({"msgType":3115,"accountId":"$accountId","verificationCode":"$code"})";
  Succeed(R"({"msgType":3101,"phoneNr":"+821012345678","pw":"Meadow123"})");
  EXPECT_EQ(Code(logIn), 2207);
  // The test has not stored a code yet, so these are five wrong guesses. They also kill the real
  // code, which is refused right after.
  for (int guess = 0; guess < 5; ++guess) EXPECT_EQ(Code(verify), 2401);
  remembered["code"] = service.LastCode("+821012345678");
  EXPECT_EQ(Code(verify), 2401);

  Succeed(R"({"msgType":3117,"accountId":"$accountId"})");
  // The code must be read again here, because 3117 has sent a new one and the first stays dead.
  remembered["code"] = service.LastCode("+821012345678");
  EXPECT_EQ(Post(verify), R"({"msgType":3116,"errCode":0,"phoneNr":"+821012345678"})");
  EXPECT_EQ(Succeed(logIn)["phoneNr"], "+821012345678");
}

TEST_F(ServiceAccounts, BadInputGetsItsOwnCode) {
  // Each password breaks one rule: too short, no digit, no capital, no small letter. The \n is a
  // JSON escape, so the address really holds a line break. A number in place of a text gets the
  // same 1018 as torn JSON, and a valid text without a message type the same 1001 as an unknown
  // type.
  ExpectCodes({
      {R"({"msgType":3101,"email":"a\nb@example.com","pw":"Meadow123"})", 2301},
      {R"({"msgType":3101,"email":"a@example","pw":"Meadow123"})", 2302},
      {R"({"msgType":3101,"phoneNr":"+1x","pw":"Meadow123"})", 2503},
      {R"({"msgType":3101,"phoneNr":"+15555550100","pw":"Meadow123"})", 2309},
      {R"({"msgType":3101,"email":"a@example.com","pw":"Meadow1"})", 2304},
      {R"({"msgType":3101,"email":"a@example.com","pw":"Meadowland"})", 2306},
      {R"({"msgType":3101,"email":"a@example.com","pw":"meadow123"})", 2307},
      {R"({"msgType":3101,"email":"a@example.com","pw":"MEADOW123"})", 2308},
      {R"({"msgType":3201,"email":"' OR 1=1 --","pw":"Meadow123"})", 2201},
      {R"({"msgType":3201,"email":"parent@example.com","pw":""})", 2202},
      {R"({"msgType":3201,"email":7})", 1018},
      {R"({"msgType":3201,)", 1018},
      {R"({"msgType":9001})", 1001},
      {"[]", 1001},
  });
}

TEST_F(ServiceAccounts, TokensExpireRefreshAndEndWithTheLogOut) {
  service.SetTime(1'800'000'000'000);
  LogIn();
  // This is 7'200'000 ms, or two hours, after the log-in: the access token is refused from that
  // moment, while the refresh token still works.
  service.SetTime(1'800'007'200'000);
  EXPECT_EQ(Code(kList), 2101);
  Succeed(kRefresh);
  // The same text passes now because the refresh has replaced the remembered access token.
  Succeed(kList);
  service.ExpireTokens(TokenKind::Access);
  EXPECT_EQ(Code(kList), 2101);
  Succeed(kRefresh);
  // The three mismatches come before the log-out, while the tokens still work, so their codes can
  // only stem from the wrong device, account or kind of token. The log-out then ends both tokens.
  ExpectCodes({{ReplaceAll(kRefresh, "d1", "d2"), 2205},
               {ReplaceAll(kRefresh, "$accountId", "sample-phone"), 2206},
               {ReplaceAll(kList, "$accessToken", "$refreshToken"), 2101},
               {R"({"msgType":3205,"accessToken":"$accessToken"})", 0},
               {kList, 2101},
               {kRefresh, 2206}});
}

TEST_F(ServiceAccounts, ANewPasswordOutlivesARestartAndIsNowhereInTheClear) {
  const std::string change =
      R"({"msgType":3111,"accessToken":"$accessToken","currPass":"Meadow123","newPass":"Orchard45"})";
  const std::string reset =
      R"({"msgType":3107,"accountEmail":"parent@example.com","verificationCode":"$code",)"
      R"("pw":"Harbour67"})";
  LogIn();
  // The second change fails because Meadow123 is no longer the current password.
  ExpectCodes({{change, 0}, {change, 2202}});
  service.Restart();
  // The access token outlives the restart, and so does the password change. The reset fails here
  // because the code just sent has not been stored yet.
  ExpectCodes({{kList, 0},
               {R"({"msgType":3201,"email":"parent@example.com","pw":"Meadow123"})", 2202},
               {R"({"msgType":3105,"email":"parent@example.com"})", 0},
               {reset, 2401}});
  remembered["code"] = service.LastCode("parent@example.com");
  // A reset code works once, and the reset also ends the refresh token handed out before it.
  ExpectCodes({{reset, 0}, {reset, 2401}, {kRefresh, 2206}});
  Succeed(R"({"msgType":3201,"email":"parent@example.com","pw":"Harbour67"})");

  // Stopped first, so that the service is not writing to the database while its bytes are read.
  service.Stop();
  const std::optional<std::string> database = Files::Read(service.DataDir() + "/service.db");
  ASSERT_TRUE(database) << "the service keeps no database";
  const std::string stored = database.value_or("");
  const std::string journal = Join(service.Journal(), "\n");
  for (const char* password : {"Meadow123", "Orchard45", "Harbour67"}) {
    EXPECT_FALSE(Contains(stored + journal, password));
  }
  // Finding the address in plain text shows that the search for passwords looked at real content.
  EXPECT_TRUE(Contains(stored, "parent@example.com"));
  EXPECT_FALSE(Contains(stored, remembered["refreshToken"]));
}

TEST_F(ServiceAccounts, ALegacyAccountGoesFromSignUpToANewAddress) {
  Succeed(R"({"msgType":1227,"email":"old@example.com","pw":"Meadow123","sysLang":23})");
  ExpectCodes({{R"({"msgType":1213,"email":"old@example.com","pw":"Meadow123"})", 1012},
               {R"({"msgType":1231,"email":"old@example.com"})", 0}});
  remembered["code"] = service.LastCode("old@example.com");
  Succeed(R"({"msgType":1229,"email":"old@example.com","verifyCode":"$code"})");
  EXPECT_EQ(Succeed(R"({"msgType":1215,"email":"old@example.com"})")["emailAvailable"], 0);

  const std::string pair = R"("session":"$session","logAccId":"$accId")";
  Succeed(R"({"msgType":1211,)" + pair + R"(,"sysLang":14,"useCellular":1})");
  Succeed(R"({"msgType":1221,)" + pair + R"(,"oldPw":"Meadow123","newPw":"Orchard45"})");
  Succeed(R"({"msgType":1223,)" + pair + R"(,"newEmail":"next@example.com"})");
  remembered["code"] = service.LastCode("next@example.com");
  const std::string change =
      R"({"msgType":1225,)" + pair + R"(,"newEmail":"next@example.com","verifyCode":"$code"})";
  // A code counts only for the address it was sent to, and this miss does not use it up.
  EXPECT_EQ(Code(ReplaceAll(change, "next@", "unproven@")), 1013);
  Succeed(change);

  Succeed(R"({"msgType":1217,"email":"next@example.com"})");
  remembered["code"] = service.LastCode("next@example.com");
  Succeed(R"({"msgType":1219,"email":"next@example.com","pw":"Harbour67","verifyCode":"$code"})");
  // The session still works after a changed password, a changed address and a reset.
  Json account = Succeed(R"({"msgType":1205,)" + pair + "}")["account"];
  // The creation time depends on the clock, so it is left out of the comparison.
  account.erase("createTm");
  EXPECT_EQ(
      PrintJson(account),
      R"({"email":"next@example.com","sysLang":14,"useCellular":1,"option":"","profLimit":25})");
}

TEST_F(ServiceAccounts, TheLaunchersRefreshTokenBuysASessionForItsOwnAccountOnly) {
  const std::string check =
      R"({"msgType":1245,"accountId":"sample-korea","refreshToken":"sample-korea-refresh"})";
  Succeed(check);
  // The replaced text includes its quotes, so the account id changes while sample-korea-refresh
  // stays whole.
  ExpectCodes({{R"({"msgType":1303,"session":"$session","logAccId":"sample-korea"})", 0},
               {R"({"msgType":1303,"session":"$session","logAccId":"sample-parent"})", 1023},
               {R"({"msgType":1303})", 1003},
               {ReplaceAll(check, R"("sample-korea")", R"("sample-parent")"), 1023}});
  // An expired token gets 1024, apart from the 1023 for a token of another account.
  service.ExpireTokens(TokenKind::Refresh);
  EXPECT_EQ(Code(check), 1024);
}

}  // namespace
}  // namespace tesslo
