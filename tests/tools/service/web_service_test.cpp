#include "tests/tools/service/service_test.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using ServiceHost = ServiceTest;

constexpr char kPing[] = R"({"msgType":1107})";
constexpr char kPong[] = R"({"msgType":1108,"errCode":0})";

std::vector<std::string> Sign(LocalService& service, const std::vector<std::string>& paths) {
  const Json request = {{"msgType", 3003}, {"accessToken", "expired"}, {"paths", paths}};
  return ParseJson(service.Post(PrintJson(request)))["signedURLs"];
}

TEST_F(ServiceHost, TheVersionCheckOffersTheRegionsAndTheContentsPhase) {
  service.SetRegions({{"Asia Pacific", 3'600'000}, {"Europe"}});
  const Json reply =
      ParseJson(Fetch(service.BaseUrl() + "/version/", R"({"msgType":1105,"phase":"qa"})").body);
  EXPECT_EQ(reply["phase"], "prod");
  ASSERT_EQ(reply["regionURLs"].size(), 2);
  EXPECT_EQ(reply["regionURLs"][0]["regionName"], "Asia Pacific");
  EXPECT_FALSE(Fetch(reply["regionURLs"][0]["URI"], kPing, 100).isWhole);
  EXPECT_EQ(Fetch(reply["regionURLs"][1]["URI"], kPing).body, kPong);
  EXPECT_EQ(Fetch(reply["regionURLs"][1]["DataCollectionURI"], R"({"msgType":5501})").body,
            R"({"msgType":5502,"errCode":0})");
}

TEST_F(ServiceHost, TermsAreKeptPerDevice) {
  Succeed(R"({"msgType":2803,"uId":"d1","privacyPolicy":true,"dataPrivacy":true})");
  EXPECT_THAT(
      Post(R"({"msgType":2801,"uId":"d1"})"),
      testing::StartsWith(R"({"msgType":2802,"errCode":0,"IsExistHistory":true,)"
                          R"("privacyPolicy":true,"termsOfService":false,"dataPrivacy":true)"));
  EXPECT_EQ(Succeed(R"({"msgType":2801,"uId":"d2"})")["IsExistHistory"], false);
}

TEST_F(ServiceHost, FilesAreServedOnlySignedAndOnlyFromTheContentFolder) {
  Files::Replace(root / "served/Android/a b+c", "bundle");
  Files::Replace(root / "secret", "secret");
  std::filesystem::create_symlink(root / "secret", root / "served/link");
  const std::string content = service.BaseUrl() + "/content/";
  const auto urls =
      Sign(service, {content + "/Android/a b+c", "Android/a b+c", content + "none",
                     content + "../secret", content + "link", content + "Android", ""});
  ASSERT_EQ(urls.size(), 7);
  service.Restart();
  EXPECT_EQ(Fetch(urls[0]).body, "bundle");
  EXPECT_EQ(Fetch(urls[1]).body, "bundle");
  for (size_t i = 2; i < urls.size(); ++i) EXPECT_EQ(Fetch(urls[i]).status, 404) << i;

  EXPECT_EQ(Fetch(Split(urls[0], '?')[0]).status, 403);
  EXPECT_EQ(Fetch(Split(urls[0], '?')[0] + "?" + Split(urls[2], '?')[1]).status, 403);
  EXPECT_EQ(Fetch(ReplaceAll(urls[0], "expires=", "expires=9")).status, 403);
  service.SetTime(4'000'000'000'000);
  EXPECT_EQ(Fetch(urls[0]).status, 403);
}

TEST_F(ServiceHost, AFaultStrikesOnlyItsChosenRequests) {
  const std::string save = R"({"msgType":2803,"uId":"d1"})";
  service.AddFault({.msgType = MsgType::ACCEPT_TERMS_SAVE_REQ, .errCode = ErrCode::SYS_DB_ERROR});
  service.AddFault({.msgType = MsgType::ADDR_PING_REQ, .skip = 1, .times = 2, .status = 500});
  std::vector<int> statuses;
  statuses.reserve(4);
  for (int i = 0; i < 4; ++i) statuses.push_back(Fetch(service.BaseUrl(), kPing).status);
  EXPECT_THAT(statuses, ElementsAre(200, 500, 500, 200));
  EXPECT_EQ(Post(save), R"({"msgType":2804,"errCode":1016})");
  EXPECT_EQ(Succeed(R"({"msgType":2801,"uId":"d1"})")["IsExistHistory"], false);

  service.AddFault({.times = server::Fault::kAlways, .reply = "<html>"});
  EXPECT_EQ(Post(kPing) + Post(save), "<html><html>");
  service.ClearFaults();
  EXPECT_EQ(Post(kPing), kPong);
  EXPECT_EQ(Fetch(service.BaseUrl() + "/control/fault", R"({"errCode":"NO_SUCH"})").status, 400);

  // A request that one fault strikes still counts towards another's skip.
  service.AddFault({.msgType = MsgType::ADDR_PING_REQ, .status = 503});
  service.AddFault({.msgType = MsgType::ADDR_PING_REQ, .skip = 1, .status = 400});
  statuses.clear();
  for (int i = 0; i < 3; ++i) statuses.push_back(Fetch(service.BaseUrl(), kPing).status);
  EXPECT_THAT(statuses, ElementsAre(503, 400, 200));
}

TEST_F(ServiceHost, ADownloadCanBeCutOrCorrupted) {
  Files::Replace(root / "served/lesson", "12345678");
  const std::string url = Sign(service, {"lesson"})[0];
  service.AddFault({.path = "/lesson", .cut = true});
  service.AddFault({.path = "/lesson", .corrupt = true});
  const WebAnswer cut = Fetch(url);
  EXPECT_FALSE(cut.isWhole);
  EXPECT_EQ(cut.body, "1234");
  const WebAnswer corrupt = Fetch(url);
  EXPECT_TRUE(corrupt.isWhole);
  EXPECT_THAT(corrupt.body, testing::AllOf(testing::SizeIs(8), testing::Ne("12345678")));
  EXPECT_EQ(Fetch(url).body, "12345678");
}

TEST_F(ServiceHost, AReplyCanComeInTheWrongShapeAndEveryRequestIsListed) {
  LogIn();
  service.AddFault({.msgType = MsgType::ACCEPT_TERMS_INFO_REQ, .reshape = true});
  EXPECT_EQ(Post(R"({"msgType":2801,"uId":"d1"})"),
            R"({"msgType":2802,"errCode":0,"IsExistHistory":"false","privacyPolicy":"false",)"
            R"("termsOfService":"false","dataPrivacy":"false","acceptTm":"0"})");
  service.AddFault({.msgType = MsgType::PROFILE_GA_LIST_REQ, .reshape = true});
  const Json list = ParseJson(Post(R"({"msgType":1321,"accessToken":"$accessToken"})"));
  EXPECT_EQ(list["errCode"], 0);
  EXPECT_TRUE(list["profiles"].is_object()) << list;
  service.AddFault({.path = "/lesson", .reshape = true});
  Files::Replace(root / "served/lesson", "no JSON");
  EXPECT_EQ(Fetch(Sign(service, {"lesson"})[0]).body, "[]");

  std::vector<std::string> requests = service.Requests();
  for (std::string& line : requests) line = line.substr(line.find(' ') + 1);
  EXPECT_THAT(requests, ElementsAre("/ 3201", "/ 2801", "/ 1321", "/ 3003", "/content/lesson 0"));
}

TEST_F(ServiceHost, AHangingRequestHoldsUpNeitherOthersNorTheShutdown) {
  service.AddFault({.msgType = MsgType::VERSION_CHECK_EMBED_REQ, .hang = true});
  EXPECT_FALSE(Fetch(service.BaseUrl(), R"({"msgType":1103})", 100).isWhole);
  EXPECT_EQ(Post(kPing), kPong);
  service.Stop();
  EXPECT_EQ(Fetch(service.BaseUrl(), kPing).status, 0);
}

TEST_F(ServiceHost, TheJournalHoldsEachBodyAsReceivedButForPasswords) {
  Post(R"({"msgType":3201, "email":"pw","pw" : "a\"b","appId":"x"})");
  Post("{\"msgType\":1107,\n\"n\":1.50}");
  Post(R"({"oldPw":"a","newPw":"cut of)");
  EXPECT_THAT(service.Journal(),
              ElementsAre(R"({"msgType":3201, "email":"pw","pw" : "***","appId":"x"})",
                          R"({"msgType":1107, "n":1.50})", R"({"oldPw":"***","newPw":"***")"));
  EXPECT_THAT(service.Journal(MsgType::ADDR_PING_REQ), testing::SizeIs(1));
}

}  // namespace
}  // namespace tesslo
