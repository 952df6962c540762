/*
 * Pins the JSON that messages exchange with the service, without the app or a network. Requests
 * are written with ToJson and compared as raw text, so a renamed, reordered, added or dropped
 * field fails here even where a JSON parser would see no difference. Most requests are left at
 * their defaults, which shows that unset fields are still written out, as empty text, zero, false
 * or an empty list. The first two tests cover the numbers and names of codes and how replies with
 * missing or unknown codes are read.
 */
#include <gtest/gtest.h>

#include "engine/core/json.h"
#include "service/messages/dashboard_messages.h"
#include "service/messages/learning_event_messages.h"
#include "service/messages/legacy_account_messages.h"
#include "service/messages/lesson_messages.h"
#include "service/messages/startup_messages.h"
#include "service/messages/sync_messages.h"
#include "service/messages/token_account_messages.h"

namespace tesslo {
namespace {

// The numbers travel on the wire while the names serve lookups, so both directions are pinned:
// number to name, and with EnumFromName name to number.
TEST(Messages, CodesHaveTheirNamesAndNumbers) {
  EXPECT_EQ(EnumName(MsgType{1105}), "VERSION_CHECK_GET_REGION_URL_REQ");
  EXPECT_EQ(EnumName(MsgType{9030}), "CHEAT_EXEC_SCRIPT_ACK");
  EXPECT_EQ(EnumName(ErrCode{1026}), "SYS_ACCESSTOKEN_EXPIRED");
  EXPECT_EQ(EnumName(ErrCode{1226}), "ACCOUNT_DEVICE_GET_ITEM_FAILED");
  EXPECT_EQ(EnumFromName<ErrCode>("VUMS_EXPIRED_REFRESH_TOKEN"), ErrCode{2206});
}

// A reply lacking errCode must not pass for a success, so it reads as UNKNOWN. A number without a
// name, such as 7777, survives the reading and is shown as its digits.
TEST(Messages, AReplyWithoutACodeFailsAndAStrangeCodeKeepsItsNumber) {
  EXPECT_EQ(FromJson<PingAck>(R"({"msgType":1108})").errCode, ErrCode::UNKNOWN);
  EXPECT_EQ(EnumName(FromJson<PingAck>(R"({"errCode":7777})").errCode), "7777");
}

TEST(Messages, StartUpWireText) {
  EXPECT_EQ(ToJson(PingReq{}), R"({"msgType":1107})");
  EXPECT_EQ(ToJson(VersionCheckGetRegionsReq{.version = "1.0", .osType = OsType::Android}),
            R"({"msgType":1105,"appIdentificationMid":"","identification":"","version":"1.0",)"
            R"("osType":2,"deviceId":"","phase":""})");
  EXPECT_EQ(ToJson(AcceptTermsSaveReq{.uId = "d", .dataPrivacy = true}),
            R"({"msgType":2803,"uId":"d","appIdentificationMid":"","privacyPolicy":false,)"
            R"("termsOfService":false,"dataPrivacy":true})");
  EXPECT_EQ(ToJson(GABucketAssetSignedURLReq{.accountType = 1, .paths = {"a", "b"}}),
            R"({"msgType":3003,"accessToken":"","accountType":1,"storeType":0,"receiptId":"",)"
            R"("receipt":"","paths":["a","b"]})");
}

TEST(Messages, AccountWireText) {
  EXPECT_EQ(ToJson(AccountChangePwReq{.session = "s", .logAccId = "a"}),
            R"({"msgType":1221,"session":"s","logAccId":"a","oldPw":"","newPw":""})");
  EXPECT_EQ(ToJson(AccountLoginForRefreshTokenReq{}),
            R"({"msgType":1245,"accountId":"","deviceId":"","refreshToken":"","accountType":0})");
  EXPECT_EQ(ToJson(GlobalAccountSignUpReq{}), R"({"msgType":3101,"email":"","pw":"","lang":""})");
  EXPECT_EQ(ToJson(GlobalAccountRestoreForgottenPwByPhoneNumberReq{}),
            R"({"msgType":3107,"accountPhoneNr":"","verificationCode":"","pw":""})");
  EXPECT_EQ(ToJson(GlobalAuthLoginByPhoneNumberReq{}),
            R"({"msgType":3201,"phoneNr":"","pw":"","deviceId":"","deviceName":"",)"
            R"("deviceModel":"","appId":"","accountType":0})");
}

TEST(Messages, ProfileAndProgressWireText) {
  // Legacy requests start with session and logAccId, token requests with accessToken and
  // accountType. The order of the remaining fields differs too: avatar comes last when creating
  // and before birthYear when editing.
  EXPECT_EQ(ToJson(ProfileCreateReq{}),
            R"({"msgType":1301,"session":"","logAccId":"","profName":"","birthYear":0,)"
            R"("gender":0,"avatar":0})");
  EXPECT_EQ(ToJson(GAProfileEditReq{}),
            R"({"msgType":1325,"accessToken":"","accountType":0,"profId":"","profName":"",)"
            R"("avatar":0,"birthYear":0,"gender":0})");
  // 5,000,000,000 is above the 32-bit limit of 4,294,967,295, so the text comes out whole just
  // when exerciseId is held in 64 bits.
  EXPECT_EQ(ToJson(GAWuzzTesslo2StemCompleteExerciseReq{.exerciseId = 5'000'000'000}),
            R"({"msgType":2613,"accessToken":"","accountType":0,"profId":"",)"
            R"("exerciseId":5000000000,"dateTime":0})");
  EXPECT_EQ(ToJson(GADashBoardAppprogressReq{}),
            R"({"msgType":4023,"accessToken":"","accountType":0,"profId":"","appId":""})");
}

TEST(Messages, SyncWireText) {
  // This request shares number 1301 with ProfileCreateReq but also carries profId and createTm, so
  // the two types cannot stand in for each other.
  EXPECT_EQ(ToJson(embed_ProfileCreateReq{}),
            R"({"msgType":1301,"session":"","logAccId":"","profId":"","profName":"",)"
            R"("birthYear":0,"gender":0,"avatar":0,"createTm":0})");
  // The braces fill the entry in the order its fields are declared: 7 becomes iMid, 1 isActive and
  // 9 dateTm.
  EXPECT_EQ(ToJson(embed_ProfileDataMergeLocalReq{.booksFavs = {{7, 1, 9}}}),
            R"({"msgType":1315,"session":"","logAccId":"","profId":"","blinkets":[],)"
            R"("iBlinketStar":0,"dateTmBlinketStar":0,)"
            R"("booksFavs":[{"iMid":7,"isActive":1,"dateTm":9}],"songsFavs":[],)"
            R"("chimsyLessons":[],"chimsy2Lessons":[],"tesslo1Lessons":[],"tesslo2Lessons":[],)"
            R"("tesslo3Lessons":[],"tesslo4Lessons":[],"tesslo5Lessons":[],"tesslo6Lessons":[],)"
            R"("tesslo7Lessons":[],"tesslo8Lessons":[],"tesslo9Lessons":[],"tesslo10Lessons":[]})");
  EXPECT_EQ(ToJson(embed_WuzzChimsyListExAck{}),
            R"({"msgType":2216,"errCode":1,"lessonsOfProfile":[]})");
  // Each packet is a string that happens to hold JSON, not a nested object, so its quotes are
  // escaped in the result.
  EXPECT_EQ(ToJson(DataCollectionAllTogetherV2Req{.dataCollectionPackets = {R"({"a":1})"}}),
            R"({"msgType":5003,"session":"","logAccId":"","dataCollectionPackets":["{\"a\":1}"]})");
}

TEST(Messages, LearningEventWireText) {
  // Key spelling is part of the wire text and differs between messages: appID here, appId in the
  // two below.
  EXPECT_EQ(ToJson(DataCollectionCommonExerciseReq{}),
            R"({"msgType":5501,"accId":"","profId":"","sessionId":"","contentsMid":0,)"
            R"("subjectMid":0,"lessonId":0,"contentTypeMid":0,"contentId":0,"timestamp":0,)"
            R"("specificField":"","version":0,"appID":"","eventName":""})");
  // A floating-point field is written with its fraction even for a whole value, so 1 becomes 1.0.
  EXPECT_EQ(ToJson(DataCollectionChimsyExerciseReq{.exercisePercentage = 1}),
            R"({"msgType":5403,"accId":"","profId":"","sessionId":"","contentsMid":0,)"
            R"("subjectMid":0,"lessonId":0,"contentTypeMid":0,"contentId":0,"playingDuration":0,)"
            R"("actionCompletionTimestamp":0,"exercisePercentage":1.0,"isCompleted":false,)"
            R"("version":0,"appId":"","contentAdditionalFields":""})");
  EXPECT_EQ(ToJson(DataCollectionBooksLogPlayingReq{}),
            R"({"msgType":5205,"accId":"","profId":"","sessionId":"","booksMid":0,)"
            R"("actionCompletionTimestamp":0,"playingDuration":0,"narrationDuratioin":0,)"
            R"("numPassedPage":0,"maximumPageIndex":0,"exitPageIndex":0,)"
            R"("completedPagePercent":0.0,"version":0,"appId":""})");
}

}  // namespace
}  // namespace tesslo
