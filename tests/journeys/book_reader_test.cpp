#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "books/book.h"
#include "books/book_animator_curl.h"
#include "books/book_loader.h"
#include "books/narrator.h"
#include "engine/anim/animator.h"
#include "engine/core/json.h"
#include "engine/scene/scenes.h"
#include "engine/ui/image.h"
#include "learning/datacollection/data_collection_sender.h"
#include "shell/boot/loading_manager.h"
#include "shell/global_state_data.h"
#include "tests/support/app_test.h"

namespace tesslo {
namespace {

using testing::ElementsAre;

constexpr int kLesson = 801;
constexpr int64_t kDuckContent = 80301;
constexpr int kDuckBook = 1;
/// Six pages of a story and the end page.
constexpr int kDuckPages = 7;

/// Reads the duck's story as a child would: by swipes over the pages and by the buttons.
class BookReader : public AppTest {
 protected:
  void OpenBook(bool untilShown = true, int book = kDuckBook,
                const std::string& bundle = "Book_Duck") {
    GlobalStateData::subjectID = 8;
    GlobalStateData::subjectGroupID = 21;
    GlobalStateData::lessonID = kLesson;
    GlobalStateData::exerciseInfo = {kDuckContent, ExerciseType::book, book};
    GlobalStateData::masterdata_version = 1;
    BookLoader::bookName = bundle;
    BookLoader::lessonId = kLesson;
    BookLoader::subjectMid = 21;
    BookLoader::contentId = book;
    BookLoader::contentsMid = kDuckContent;
    BookLoader::contentTypeMid = 11;
    BookLoader::mid = book;
    BookLoader::version = 1;
    LoadingManager::AddBundleList(std::vector<std::string>{bundle, "BookPageCommon"});
    LoadingManager::StartLoading(SceneLevel::Exercise_Book);
    ASSERT_TRUE(app->StepUntil(
        [&] { return app->CanTap("Pair/Yes") || Scenes::IsLoaded("Exercise_Book"); }));
    if (app->CanTap("Pair/Yes")) app->Tap("Pair/Yes");
    app->WaitScene("Exercise_Book");
    if (untilShown) ASSERT_TRUE(app->StepUntil([] { return Reader() && Reader()->IsReady(); }));
  }

  static Book* Reader() { return Scenes::Find<Book>(); }
  /// What the four buttons show: back, first page, repeat, next.
  static std::vector<std::string> Faces() {
    std::vector<std::string> faces;
    for (const char* button : {"BackPage", "FirstPage", "Repeat", "NextPage"}) {
      faces.push_back(Scenes::FindObject(button)->Require<Image>().ShownSprite()->name);
    }
    return faces;
  }
  static BookAnimatorCurl* Curl() { return Scenes::Find<BookAnimatorCurl>(); }
  static int Page() { return Reader() ? Reader()->CurrentPageIndex() : -1; }
  /// Once the page is shown and no turn runs.
  void WaitForPage(int index) {
    ASSERT_TRUE(app->StepUntil([&] {
      return Page() == index && Reader()->IsReady() && !Curl()->IsAnimating();
    })) << "page "
        << index << ", at " << Page();
  }
  /// A quick swipe from the right half over to the left: the next page. The book keeps to the
  /// middle of the screen, so its places are those of a 1280x720 one, moved and scaled.
  void SwipeForward() { app->Drag(FromDesign({1100, 520}), FromDesign({200, 480}), 0.4); }
  void SwipeBack() { app->Drag(FromDesign({180, 520}), FromDesign({1080, 480}), 0.4); }

  /// A button turn, a picture every fifth of a second until it lands.
  void Filmstrip(const std::string& name) {
    for (int frame = 1; frame <= 4; ++frame) {
      app->Step(0.2);
      Shot(name + "_" + std::to_string(frame));
    }
  }

  void MarkJournal() { skipped_ = Service().Journal().size(); }
  /// The reading records that reached the service.
  std::vector<Json> Records() {
    app->StepUntil([] { return DataCollectionSender::instance->Count() == 0; });
    std::vector<Json> records;
    const std::vector<std::string> journal = Service().Journal();
    for (const std::string& body : std::span(journal).subspan(skipped_)) {
      if (body.starts_with(R"({"msgType":5403)")) records.push_back(Json::parse(body));
    }
    return records;
  }
  static std::string Scrub(Json event) {
    for (const char* varying :
         {"accId", "profId", "timestamp", "actionCompletionTimestamp", "playingDuration"}) {
      event.erase(varying);
    }
    Json extra = Json::parse(event["contentAdditionalFields"].get<std::string>());
    extra.erase("narrationDuration");
    event["contentAdditionalFields"] = extra.dump();
    return event.dump();
  }
  /// The duck's reading record as `Scrub` leaves it: all but how far the child read is fixed.
  static std::string DuckRecord(std::string_view percentage, bool isCompleted, int passedPages,
                                int exitPage) {
    return fmt::format(
        R"({{"msgType":5403,"sessionId":"","contentsMid":80301,"subjectMid":21,"lessonId":801,)"
        R"("contentTypeMid":11,"contentId":1,"exercisePercentage":{},"isCompleted":{},)"
        R"("version":1,"appId":"Tesslo2_Stem","contentAdditionalFields":)"
        R"("{{\"numPassedPage\":{},\"maximumPageIndex\":7,\"exitPageIndex\":{}}}"}})",
        percentage, isCompleted, passedPages, exitPage);
  }
  size_t skipped_ = 0;
};

TEST_F(BookReader, SwipesReadTheStoryToTheEndPageWhoseButtonClosesTheBook) {
  Start();
  app->Home();
  MarkJournal();
  OpenBook();
  Shot("open");
  for (int page = 1; page < kDuckPages; ++page) {
    SwipeForward();
    WaitForPage(page);
  }
  Shot("end");
  app->Tap("Close");
  app->WaitScene("MainScene");
  const std::vector<Json> records = Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(Scrub(records[0]), DuckRecord("1.0", true, 7, 7));
}

TEST_F(BookReader, TheButtonsTurnForwardBackAndToTheFirstPageAndAFlickCannotUndoTheirTurn) {
  Start();
  app->Home();
  OpenBook();
  app->Step(0.2);
  Shot("buttons_first_page");
  // Back and first page are off on the first page, and look it: pressed flat, not faded.
  EXPECT_THAT(Faces(),
              ElementsAre("button_round_off", "button_round_off", "button_round", "button_round"));
  app->Tap(Vec2(72, 360));
  app->Tap(Vec2(196, 72));
  app->Step(1.2);
  EXPECT_EQ(Page(), 0);
  app->Tap("NextPage");
  Filmstrip("button_forward");
  WaitForPage(1);
  Shot("button_forward_landed");
  EXPECT_THAT(Faces(), testing::Each("button_round"));
  EXPECT_EQ(Scenes::FindObject("BackPage")->Require<Button>().DrawnTint(), Color::White());

  // A finger flicks across the book while the button turns the page, and lets go before the turn
  // lands: the turn still goes to the next page, once.
  app->Tap("NextPage");
  app->Step(0.2);
  app->Drag(FromDesign({1100, 500}), FromDesign({700, 480}), 0.1);
  app->Drag(FromDesign({200, 500}), FromDesign({1000, 480}), 0.1);
  WaitForPage(2);
  app->Step(1.5);
  EXPECT_EQ(Page(), 2);

  app->Tap("FirstPage");
  Filmstrip("button_first");
  WaitForPage(0);
  app->Tap("NextPage");
  WaitForPage(1);
  // From page 1 the first-page button is the back button.
  app->Tap("FirstPage");
  WaitForPage(0);
  app->Tap("NextPage");
  WaitForPage(1);
  app->Tap("BackPage");
  WaitForPage(0);
}

TEST_F(BookReader, AFingerDragsTheCornerAndThePageFallsBackOrTurnsByWhereItIsLetGo) {
  Start();
  app->Home();
  OpenBook();
  // Slowly: a press and a slow move turn nothing.
  app->Drag(FromDesign({1100, 520}), FromDesign({900, 520}), 3);
  app->Step(0.5);
  EXPECT_EQ(Page(), 0);
  EXPECT_FALSE(Curl()->IsAnimating());

  // Quickly over the spine, then let go near the far edge: the turn completes.
  const std::vector<Vec2> path = {{1000, 560}, {780, 500}, {560, 440}, {340, 420}};
  app->Press(FromDesign({1200, 600}));
  app->MoveTo(FromDesign({1120, 590}), 0.05);
  for (size_t i = 0; i < path.size(); ++i) {
    app->MoveTo(FromDesign(path[i]), 0.1);
    app->Step(0.05);
    Shot("drag_forward_" + std::to_string(i + 1));
  }
  EXPECT_EQ(Curl()->Direction(), FlipDirection::Left);
  app->Release();
  WaitForPage(1);
  Shot("drag_forward_landed");

  // Back: the left half over to the right, let go before the spine: the page falls back.
  app->Press(FromDesign({80, 600}));
  app->MoveTo(FromDesign({160, 590}), 0.05);
  app->MoveTo(FromDesign({420, 520}), 0.15);
  app->Step(0.05);
  Shot("drag_back_1");
  EXPECT_EQ(Curl()->Direction(), FlipDirection::Right);
  app->Release();
  WaitForPage(1);
  app->Step(0.5);
  EXPECT_EQ(Page(), 1);

  const std::vector<Vec2> back = {{300, 560}, {520, 480}, {760, 440}, {980, 430}};
  app->Press(FromDesign({80, 600}));
  app->MoveTo(FromDesign({160, 590}), 0.05);
  for (size_t i = 0; i < back.size(); ++i) {
    app->MoveTo(FromDesign(back[i]), 0.1);
    app->Step(0.05);
    Shot("drag_back_full_" + std::to_string(i + 1));
  }
  app->Release();
  WaitForPage(0);
}

TEST_F(BookReader, WhenTheNarratorIsDoneTheHintLiftsTheCornerAndLetsItFallBack) {
  Start();
  app->Home();
  OpenBook();
  Narrator* narrator = Scenes::Find<Narrator>();
  ASSERT_TRUE(app->StepUntil([&] { return narrator->IsReading(); }));
  ASSERT_TRUE(app->StepUntil([&] { return !narrator->IsReading(); }, 60));
  ASSERT_TRUE(app->StepUntil([] { return Reader()->IsHintingPageTurn(); }, 8));
  EXPECT_EQ(Curl()->Direction(), FlipDirection::Left);
  app->Step(0.6);
  Shot("hint");
  ASSERT_TRUE(app->StepUntil([] { return !Curl()->IsAnimating(); }, 3));
  EXPECT_EQ(Page(), 0);

  // A tap on "Little Duck", a word of its own, reads it alone.
  app->Tap(Vec2(370, 627));
  EXPECT_TRUE(narrator->IsReading());
  EXPECT_EQ(narrator->ReadingSentenceIndex(), -1);
}

TEST_F(BookReader, LeavingMidBookRecordsTheFurthestPageAndTheOneLeftFrom) {
  Start();
  app->Home();
  MarkJournal();
  OpenBook();
  SwipeForward();
  WaitForPage(1);
  SwipeForward();
  WaitForPage(2);
  SwipeBack();
  WaitForPage(1);
  app->Tap("Back");
  app->Tap("Back");
  app->WaitScene("MainScene");
  const std::vector<Json> records = Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(Scrub(records[0]), DuckRecord("0.42857142857142855", false, 3, 2));
}

TEST_F(BookReader, QuittingTheAppInsideTheBookRecordsTheReadingForTheNextStartToSend) {
  InEarlierRun([&] {
    Start();
    app->Home();
    OpenBook();
    SwipeForward();
    WaitForPage(1);
  });
  Start();
  app->Home();
  const std::vector<Json> records = Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(Scrub(records[0]), DuckRecord("0.2857142857142857", false, 2, 2));
}

TEST_F(BookReader, ADeviceThatCannotDrawTheSmallFormatFilmsThePagesInFullColour) {
  SetDevice(R"({"language":"en","systemMemoryMegabytes":256,"renderFormats":["Rgba32","Rgb24"]})");
  Start();
  app->Home();
  OpenBook();
  for (const PageRenderer* renderer :
       {&Reader()->currentPageRenderer, &Reader()->transitionPageRenderer}) {
    ASSERT_TRUE(renderer->renderTexture);
    EXPECT_EQ(renderer->renderTexture->format, PixelFormat::Rgba32);
  }
  SwipeForward();
  WaitForPage(1);
  Shot("full_colour_on_a_small_device");
}

TEST_F(BookReader, ASwipeWhilePagesAreMadeTurnsNothing) {
  Start();
  app->Home();
  OpenBook(false);
  ASSERT_FALSE(Reader()->IsReady());
  app->Drag(FromDesign({1100, 520}), FromDesign({700, 480}), 0.1);
  ASSERT_TRUE(app->StepUntil([] { return Reader()->IsReady(); }));
  app->Step(0.5);
  EXPECT_EQ(Page(), 0);
  EXPECT_FALSE(Curl()->IsAnimating());
}

TEST_F(BookReader, AMonkeyCanTurnAndTapAnythingAndEachVisitClosesOnce) {
  Start();
  app->Home();
  MarkJournal();
  const auto inBook = [] { return Scenes::IsLoaded("Exercise_Book"); };
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    OpenBook();
    // In short bursts, so that the monkey leaves no more than the book.
    for (int second = 0; second < 15 && inBook(); ++second) app->Monkey(1);
    if (inBook()) app->Key("Escape");
    app->WaitScene("MainScene");
  }
  EXPECT_EQ(Records().size(), 3u);
}

TEST_F(BookReader, ABookWithoutItsRowGoesBackAndRecordsNothingRead) {
  Start();
  app->Home();
  MarkJournal();
  OpenBook(false, 99);
  app->WaitScene("MainScene");
  EXPECT_THAT(app->TakeErrors(), testing::ElementsAre("not found MasterInfoBooks : 99"));
  const std::vector<Json> records = Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["exercisePercentage"], 0.0);
  EXPECT_EQ(records[0]["isCompleted"], false);
  EXPECT_EQ(records[0]["contentAdditionalFields"],
            R"({"narrationDuration":0,"numPassedPage":1,"maximumPageIndex":0,"exitPageIndex":1})");
}

TEST_F(BookReader, TheWhalesStoryReadsToItsEndByTheNextButton) {
  Start();
  app->Home();
  MarkJournal();
  OpenBook(true, 2, "Book_Whale");
  for (int page = 1; page < kDuckPages; ++page) {
    Shot("whale_" + std::to_string(page));
    app->Tap("NextPage");
    WaitForPage(page);
    if (page == 4) {
      // The evening: the page's animator animation puts the moon's glow layer into its pulse.
      Object* moon = Scenes::FindObject("Moon");
      ASSERT_TRUE(moon && moon->Get<Animator>());
      EXPECT_EQ(moon->Get<Animator>()->CurrentState(1).name, "pulse");
      EXPECT_EQ(moon->Get<Animator>()->CurrentState(0).name, "still");
    }
  }
  app->Tap("Close");
  app->WaitScene("MainScene");
  const std::vector<Json> records = Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["contentId"], 2);
  EXPECT_EQ(records[0]["isCompleted"], true);
  EXPECT_EQ(Json::parse(records[0]["contentAdditionalFields"].get<std::string>())["numPassedPage"],
            kDuckPages);
}

}  // namespace
}  // namespace tesslo
