/*
 * Follows a kid's data through the service: profiles, cleared exercises, the launcher's sync and
 * the dashboard. Requests come by two routes, with the access token of a signed-in account or with
 * the launcher's session, and both act on kids of their own account only. Most checks compare
 * whole answers as text, so the order of fields and list entries counts. Times that the service
 * takes from its clock are erased first or pinned by setting the clock.
 */
#include "tests/tools/service/service_test.h"

namespace tesslo {
namespace {

using ServiceKidData = ServiceTest;

/// A request for Mia by the signed-in token account.
std::string ForMia(int type, const std::string& fields = {}) {
  // Extra fields must bring their own leading comma, as they are pasted in before the closing
  // brace.
  return R"({"msgType":)" + std::to_string(type) +
         R"(,"accessToken":"$accessToken","profId":"sample-mia")" + fields + "}";
}

/// A request by the launcher's sample session.
std::string FromLauncher(int type, const std::string& fields = {}) {
  return R"({"msgType":)" + std::to_string(type) +
         R"(,"session":"sample-korea-session","logAccId":"sample-korea")" + fields + "}";
}

TEST_F(ServiceKidData, ProfilesAreCreatedEditedAndDeletedUpToTheLimit) {
  LogIn();
  Succeed(ForMia(1325, R"(,"profName":"Mimi","avatar":5,"birthYear":2019,"gender":0)"));
  Json mia = Succeed(ForMia(1321))["profiles"][0];
  // The edit moves the update time, which is then erased because it varies; the sample's creation
  // time is constant and stays in the comparison.
  EXPECT_GT(mia["updateTm"], mia["createTm"]);
  mia.erase("updateTm");
  EXPECT_EQ(PrintJson(mia), R"({"profId":"sample-mia","profName":"Mimi","birthYear":2019,)"
                            R"("gender":0,"avatar":5,"createTm":1600000002000})");
  const std::string create = R"({"msgType":1319,"accessToken":"$accessToken","profName":"Ada"})";
  // Counting from 2 to 9 makes eight more kids, which fills the account.
  for (int count = 2; count < 10; ++count) EXPECT_EQ(Succeed(create)["profile"]["profName"], "Ada");
  // Deleting Mia frees one place, so the last creation succeeds. Deleting her again gets 1309.
  ExpectCodes({{create, 1310}, {ForMia(1323), 0}, {ForMia(1323), 1309}, {create, 0}});
}

TEST_F(ServiceKidData, NoAccountReachesAnothersKid) {
  LogIn("korea@example.com");
  // Another account's kid gets 1309, the same code as a deleted one, so the answer does not tell
  // whether she exists.
  for (const int type : {1323, 1325, 2611, 2613, 2615, 2617, 4023}) {
    EXPECT_EQ(Code(ForMia(type)), 1309) << type;
  }
  // One set of fields serves the eight request types below, whether they name a kid singly, in a
  // list or as the source of a merge.
  const std::string mia = R"(,"profId":"sample-mia","profIds":["sample-mia"],)"
                          R"("fromProfId":"sample-mia","toProfId":"sample-minjun")";
  for (const int type : {1307, 1309, 1313, 1315, 1511, 1611, 1711, 2215}) {
    EXPECT_EQ(Code(FromLauncher(type, mia)), 1309) << type;
  }
  // A kid id is unique within its account only: the launcher may create its own sample-mia, and
  // Mia keeps her name through it.
  Succeed(FromLauncher(1301, R"(,"profId":"sample-mia","profName":"Twin")"));
  Succeed(FromLauncher(1307, R"(,"profId":"sample-mia")"));
  LogIn();
  EXPECT_EQ(Succeed(ForMia(1321))["profiles"][0]["profName"], "Mia");
}

TEST_F(ServiceKidData, ClearedExercisesAreFiledUnderTheirLessonUntilItIsReplayed) {
  LogIn();
  // A request names just the exercise, and the service finds the lesson. Exercise 102 is filed
  // once, in the order of first clearing, hence [102,101]. A later score of 1 does not lower the
  // 3, and the replay by 2617 empties lesson 2's exercises but leaves its score.
  ExpectCodes({{ForMia(2613, R"(,"exerciseId":102)"), 0},
               {ForMia(2613, R"(,"exerciseId":101)"), 0},
               {ForMia(2613, R"(,"exerciseId":102)"), 0},
               {ForMia(2613, R"(,"exerciseId":201)"), 0},
               {ForMia(2613, R"(,"exerciseId":999)"), 1006},
               {ForMia(2615, R"(,"lessonId":2,"scoreStar":3)"), 0},
               {ForMia(2615, R"(,"lessonId":2,"scoreStar":1)"), 0},
               {ForMia(2617, R"(,"lessonId":2)"), 0}});
  // What follows is read after a restart, so it must have been stored.
  service.Restart();
  EXPECT_EQ(Post(ForMia(2611)),
            R"({"msgType":2612,"errCode":0,"lessons1":[)"
            R"({"lessonId":1,"scoreStar":0,"exerciseIds":[102,101]},)"
            R"({"lessonId":2,"scoreStar":3,"exerciseIds":[]}],"lessons2":[],"lessons3":[]})");
}

TEST_F(ServiceKidData, TheSyncKeepsADevicesIdAndTimesAndMergesItsData) {
  const std::string create = FromLauncher(1301, R"(,"profId":"p1","profName":"Ana","createTm":50)");
  // An id that is taken gets 1009, and one with the characters of a path gets 2503.
  ExpectCodes({{create, 0}, {create, 1009}, {ReplaceAll(create, "p1", "../x"), 2503}});
  Succeed(FromLauncher(1309, R"(,"profId":"p1","profName":"Anna","updateTm":60)"));
  // The new kid comes third in the list and keeps the launcher's times, 50 and 60, instead of the
  // service's clock.
  EXPECT_EQ(PrintJson(Succeed(FromLauncher(1303))["profiles"][2]),
            R"({"profId":"p1","profName":"Anna","birthYear":0,"gender":0,"avatar":0,)"
            R"("createTm":50,"updateTm":60})");

  Succeed(FromLauncher(
      1315,
      R"(,"profId":"p1","blinkets":[1,2],"iBlinketStar":4,"dateTmBlinketStar":9,)"
      R"("booksFavs":[{"iMid":7,"isActive":1,"dateTm":1},{"iMid":8,"isActive":1,"dateTm":5}],)"
      R"("chimsyLessons":[{"lessonId":1,"scoreStar":3,"exerciseIds":[10],"dateTm":1}])"));
  // This side is set against p1's data entry by entry, and the later time wins. The star stays 4
  // because 9 is later than 2, although 8 is the larger number. Book 7 was dropped at 2, after 1,
  // while book 8 was chosen at 5, after 2. Unlocked blinkets and exercises are united, and the
  // lesson takes its score from one kid and its seed from the other.
  Succeed(FromLauncher(
      1315,
      R"(,"profId":"sample-minjun","blinkets":[2,3],"iBlinketStar":8,"dateTmBlinketStar":2,)"
      R"("booksFavs":[{"iMid":7,"isActive":0,"dateTm":2},{"iMid":8,"isActive":0,"dateTm":2}],)"
      R"("songsFavs":[{"iMid":5,"isActive":1}],)"
      R"("chimsyLessons":[{"lessonId":1,"seedValue":6,"exerciseIds":[11],"dateTm":2}])"));
  const std::string merge = FromLauncher(1313, R"(,"fromProfId":"sample-minjun","toProfId":"p1")");
  // Merging twice changes nothing more, and the merged data stays with p1 after 1307 on the
  // source.
  ExpectCodes({{merge, 0}, {merge, 0}, {FromLauncher(1307, R"(,"profId":"sample-minjun")"), 0}});

  const auto list = [this](int type) { return Post(FromLauncher(type, R"(,"profIds":["p1"])")); };
  EXPECT_EQ(list(1511),
            R"({"msgType":1512,"errCode":0,"list":[{"profId":"p1","star":4,"unlocked":[1,2,3]}]})");
  EXPECT_EQ(list(1611), R"({"msgType":1612,"errCode":0,"list":[{"profId":"p1","favorites":[8]}]})");
  EXPECT_EQ(list(1711), R"({"msgType":1712,"errCode":0,"list":[{"profId":"p1","favorites":[5]}]})");
  EXPECT_EQ(list(2215),
            R"({"msgType":2216,"errCode":0,"lessonsOfProfile":[{"profId":"p1","lessons":)"
            R"([{"lessonId":1,"scoreStar":3,"seedValue":6,"exerciseIds":[10,11]}]}]})");
}

TEST_F(ServiceKidData, TheDashboardAddsUpTheKidsOwnEvents) {
  // Noon of Thursday 18 June 2026; no event is within a time zone of a week's or month's edge.
  constexpr int64_t kNow = 1'781'784'000'000;
  // The LL is needed: 30 days are 2'592'000'000 ms, which does not fit a 32-bit int.
  const auto play = [](const char* kid, int content, int type, int daysAgo, int ms, bool done) {
    return PrintJson({{"msgType", 5403},
                      {"accId", "sample-korea"},
                      {"profId", kid},
                      {"contentsMid", content},
                      {"contentTypeMid", type},
                      {"playingDuration", ms},
                      {"actionCompletionTimestamp", kNow - daysAgo * 86'400'000LL},
                      {"isCompleted", done}});
  };
  service.SetTime(kNow);
  LogIn("korea@example.com");
  // This second log-in supplies the session and account id that the upload uses; the first one
  // supplies the access token.
  Succeed(R"({"msgType":1213,"email":"korea@example.com","pw":"Meadow123"})");
  // Each duration has its own decimal place, so a sum shows which events it holds: 1 + 20 = 21
  // this week, 300 last week, 321 this month and 4000 last month. The other kid's 999 must appear
  // nowhere.
  Succeed(play("sample-minjun", 101, 34, 0, 1, true));
  Succeed(play("sample-minjun", 102, 11, 1, 20, false));
  Succeed(play("sample-minjun", 202, 11, 7, 300, true));
  Succeed(play("sample-seoyeon", 102, 11, 0, 999, true));
  Succeed(R"({"msgType":5205,"accId":"sample-korea","profId":"sample-minjun","booksMid":8})");
  // Packets are texts inside the message, and a torn one does not spoil the upload.
  const std::string upload = PrintJson(
      {{"msgType", 5003},
       {"session", "$session"},
       {"logAccId", "$accId"},
       {"dataCollectionPackets", {play("sample-minjun", 201, 10, 30, 4000, false), "torn li"}}});
  // Sent twice, the packet counts once: last month stays at 4000 instead of 8000.
  ExpectCodes({{upload, 0}, {upload, 0}});

  EXPECT_EQ(Post(R"({"msgType":4023,"accessToken":"$accessToken","profId":"sample-minjun"})"),
            R"({"msgType":4024,"errCode":0,"timeSpentLastWeek":300,"timeSpentLastMonth":4000,)"
            R"("timeSpentCurrentWeek":21,"timeSpentCurrentMonth":321,"appProgress":0.5,)"
            R"("completedContents":[101,202],"lastMetricCreateTime":1781784000000,)"
            R"("favoriteContents":[)"
            R"({"productId":"book.202","completedTrials":2,"masterDataContentId":202},)"
            R"({"productId":"video.201","completedTrials":1,"masterDataContentId":201}]})");
}

}  // namespace
}  // namespace tesslo
