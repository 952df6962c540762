/*
 * Opens song videos as a lesson does and checks the playback, the controls and the single result
 * that a visit sends. OpenSong fills the shared learning state before it starts the loading, and
 * WatchFromTheStart goes on until the clip plays. A test then waits, taps or drags until the app
 * has left the song, and only then calls Results, which lets the sender's queue run empty before
 * it reads the service's journal.
 */
#include <nlohmann/json.hpp>

#include "content/masterdata/tables/course_tables.h"
#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"
#include "learning/datacollection/data_collection_sender.h"
#include "learning/sequence_manager.h"
#include "shell/boot/loading_manager.h"
#include "shell/global_state_data.h"
#include "tests/support/app_test.h"
#include "video/video_data.h"
#include "video/video_setter.h"

namespace tesslo {
namespace {

constexpr int kLesson = 903;
// The songs' ids in the MasterInfoSongs table, which come back as contentId in the results.
constexpr int kRain = 1;
constexpr int kMoon = 2;

/// Opens the song videos from a lesson as the learning screen does, and watches them.
class SongVideos : public AppTest {
 protected:
  /// The bundle is the songs row's, as the lesson's launch names it.
  void OpenSong(int song, int64_t content, const std::string& bundle) {
    // Set before the loading starts, as these values come back in the result: lesson 903, and as
    // subjectMid the group's 22, not the 9 of subjectID.
    GlobalStateData::subjectID = 9;
    GlobalStateData::subjectGroupID = 22;
    GlobalStateData::lessonID = kLesson;
    Songs::DataCollectionData::InitChimsyData(kLesson, 22, song, content, 10,
                                              static_cast<float>(Clock::Now()));
    GlobalStateData::masterdata_version = 1;
    GlobalStateData::exerciseInfo = {content, ExerciseType::song, song};
    SequenceManager::ShowStart(true);
    LoadingManager::AddBundleList({bundle});
    LoadingManager::StartLoading(SceneLevel::Exercise_Song);
    // The song's bundle is fetched on first use.
    ASSERT_TRUE(app->StepUntil(
        [&] { return app->CanTap("Pair/Yes") || Scenes::IsLoaded("Exercise_Song"); }));
    // The question comes only if the bundle still has to be fetched. Otherwise the scene loads
    // directly and there is nothing to answer, which is why the wait accepts either.
    if (app->CanTap("Pair/Yes")) app->Tap("Pair/Yes");
  }
  // Needs a song that has a row in the table, because the bundle's name is read from it. The test
  // without such a row calls OpenSong itself.
  void WatchFromTheStart(int song, int64_t content) {
    OpenSong(song, content, MasterTable<MasterInfoSongs>::GetInfo(song)->FileName);
    app->WaitScene("Exercise_Song");
    ASSERT_TRUE(app->StepUntil([] { return Playing(); }));
  }

  // There is no player before the scene has loaded or after it is left. Playing and Time then give
  // false and 0, so they can be polled at any moment.
  static VideoPlayer* Player() {
    const std::vector<VideoPlayer*> players = Scenes::FindAll<VideoPlayer>();
    return players.empty() ? nullptr : players.front();
  }
  static bool Playing() { return Player() && Player()->IsPlaying(); }
  static double Time() { return Player() ? Player()->Time() : 0; }
  static std::string TextOf(const std::string& name) {
    const Object* found = Scenes::FindObject(name);
    return found && found->Get<Text>() ? found->Get<Text>()->text : "";
  }
  /// The point of the seek track at that share of its length, in window pixels.
  static Vec2 OnTrack(float share) {
    const Rect track =
        ScreenRectOf(*Scenes::FindObject("Seek")->FindChild("Track")).value_or(Rect{});
    // The rect's y counts from the bottom and the window's from the top, so the track's middle is
    // flipped: y 40 and height 20 give 720 - 50 = 670. On a track that starts at x 100 and is 900
    // wide, a share of 2/3 gives x 700.
    return {track.x + track.width * share, 720 - (track.y + track.height / 2)};
  }

  /// The exercise results that reached the service, without who and when.
  std::vector<std::string> Results() {
    // A result may still be queued when the scene has closed, and reading the journal too early
    // would miss it.
    app->StepUntil([] { return DataCollectionSender::instance->Count() == 0; });
    std::vector<std::string> results;
    for (const std::string& body : Service().Journal()) {
      // Compares the beginning of the text, so msgType has to be the first field of the body.
      if (!body.starts_with(R"({"msgType":5403)")) continue;
      Json event = Json::parse(body);
      for (const char* varying : {"accId", "profId", "actionCompletionTimestamp"}) {
        event.erase(varying);
      }
      // The tests compare this text, so Json has to keep the fields in the order received; sorted
      // keys would put appId first.
      results.push_back(event.dump());
    }
    return results;
  }
};

TEST_F(SongVideos, ASongWatchedToItsEndIsCompleteAndGoesBackOnce) {
  Start();
  app->Home();
  WatchFromTheStart(kMoon, 90302);
  EXPECT_TRUE(app->Shows("Hello, Moon"));
  app->WaitText("0:28");
  // The picture comes up out of black over the first second.
  EXPECT_LT(Scenes::FindObject("Video")->Get<RawImage>()->color.r, 0.5f);
  // Goes past the one-second rise. The red channel stands for the picture's brightness, below 0.5
  // just after the start and 1 when the rise is over.
  app->Step(1.5);
  EXPECT_FLOAT_EQ(Scenes::FindObject("Video")->Get<RawImage>()->color.r, 1);
  EXPECT_TRUE(app->Shows("0:01"));
  Shot("start");
  // Songs play without subtitles.
  EXPECT_EQ(TextOf("Subtitle"), "");
  app->WaitText("0:14");
  Shot("midway");
  // The limit has to outlast the second half of the 28-second clip.
  app->WaitScene("MainScene", 40);
  // Leaves time for a second return or a second result to show up.
  app->Step(2);
  EXPECT_FALSE(Scenes::IsLoaded("Exercise_Song"));
  const std::vector<std::string> results = Results();
  ASSERT_EQ(results.size(), 1u);
  const Json result = Json::parse(results[0]);
  // 28 seconds are 28000 ms. The duration varies a little between runs, so it is checked within
  // 200 ms and then removed, and the rest is compared exactly.
  EXPECT_NEAR(result["playingDuration"].get<double>(), 28000, 200);
  Json fixed = result;
  fixed.erase("playingDuration");
  EXPECT_EQ(fixed.dump(),
            R"({"msgType":5403,"sessionId":"","contentsMid":90302,"subjectMid":22,"lessonId":903,)"
            R"("contentTypeMid":10,"contentId":2,"exercisePercentage":1.0,"isCompleted":true,)"
            R"("version":1,"appId":"Tesslo2_Stem","contentAdditionalFields":""})");
  EXPECT_EQ(VideoDataStorage::videoPlayData.videoMid, kMoon);
  EXPECT_EQ(VideoDataStorage::videoPlayData.completionRate, 1.0);
}

TEST_F(SongVideos, PausingHoldsTheSongAndASeekLeavesTheSkippedStretchUnwatched) {
  Start();
  app->Home();
  WatchFromTheStart(kRain, 90301);
  app->WaitText("0:30");
  app->Step(3);
  app->Tap("PlayButton");
  EXPECT_FALSE(Playing());
  const double pausedAt = Time();
  app->Step(2);
  EXPECT_DOUBLE_EQ(Time(), pausedAt);
  app->Tap("PlayButton");
  EXPECT_TRUE(Playing());
  app->Step(1);

  // Drag the slider on to two thirds: the clip goes on from there.
  app->Drag(OnTrack(static_cast<float>(Time() / 30)), OnTrack(2.0f / 3));
  // Two thirds of the 30 seconds are 20. The drag began at the share already played, where the
  // handle stood.
  EXPECT_NEAR(Time(), 20, 0.5);
  app->Step(0.5);
  EXPECT_TRUE(app->Shows("0:20"));
  app->Step(3);
  // Back, twice: it leaves once.
  app->Tap("BackButton");
  // Taps a point and not a name, because the button may no longer take taps after the first one.
  app->Tap(Vec2(78, 74));
  app->WaitScene("MainScene");
  app->Step(2);
  EXPECT_FALSE(Scenes::IsLoaded("Exercise_Song"));

  const std::vector<std::string> results = Results();
  ASSERT_EQ(results.size(), 1u);
  // Five seconds at the start and four after the seek make 9 of 30, or 0.3. If the skipped stretch
  // counted as watched, it would be about 24 of 30, or 0.8.
  Json result = Json::parse(results[0]);
  // Seconds 0 to 4 and 20 to 23 of 30 were seen.
  EXPECT_NEAR(result["exercisePercentage"].get<double>(), 9.0 / 30, 0.04);
  EXPECT_EQ(result["isCompleted"], false);
  result.erase("exercisePercentage");
  result.erase("playingDuration");
  EXPECT_EQ(result.dump(),
            R"({"msgType":5403,"sessionId":"","contentsMid":90301,"subjectMid":22,"lessonId":903,)"
            R"("contentTypeMid":10,"contentId":1,"isCompleted":false,)"
            R"("version":1,"appId":"Tesslo2_Stem","contentAdditionalFields":""})");
  // This is the place in the clip and not the time watched: 20 from the seek and about 4 seconds
  // played on.
  EXPECT_NEAR(VideoDataStorage::videoPlayData.exitPlayingSec, 24, 1);
}

TEST_F(SongVideos, ATapOnThePictureHidesTheControlsAndAnotherBringsThemBack) {
  Start();
  app->Home();
  WatchFromTheStart(kRain, 90301);
  app->Step(0.5);
  ASSERT_TRUE(app->CanTap("BackButton"));
  // The middle of the 1280 by 720 window, away from the controls.
  app->Tap(Vec2(640, 360));
  app->Step(0.5);
  EXPECT_FALSE(app->CanTap("BackButton"));
  // A tap in the middle of the hide is not taken.
  app->Tap(Vec2(640, 360));
  // One frame later the controls are still moving. If the next tap counted, they would end up
  // hidden and the check below would fail.
  app->StepFrame();
  app->Tap(Vec2(640, 360));
  app->Step(0.5);
  EXPECT_TRUE(app->CanTap("BackButton"));
  EXPECT_TRUE(Playing());
}

TEST_F(SongVideos, RandomTapsAndDragsLeaveTheSongOnceWithOneResult) {
  Start();
  app->Home();
  WatchFromTheStart(kRain, 90301);
  // In short bursts, so that the monkey leaves no more than the song.
  const auto inSong = [] { return Scenes::IsLoaded("Exercise_Song"); };
  // The scene is checked before each burst, so the taps stop once the song is left. The pause at
  // burst 20 happens only if the song is still open by then.
  for (int burst = 0; burst < 48 && inSong(); ++burst) {
    app->Monkey(0.25);
    if (burst == 20) app->PauseAndResume();
  }
  // If the taps did not leave the song, the clip may still have to play to its end, which takes up
  // to 30 seconds.
  app->StepUntil([&] { return !inSong(); }, 40);
  app->Step(1);
  EXPECT_FALSE(inSong());
  EXPECT_EQ(Results().size(), 1u);
}

TEST_F(SongVideos, WithoutTheLessonsSongItGoesStraightBackAndRecordsNothing) {
  Start();
  app->Home();
  // There is no row 99 to read the bundle's name from, so it is given here directly.
  OpenSong(99, 90399, "Song_Rain");
  app->WaitScene("MainScene");
  app->Step(2);
  EXPECT_TRUE(Results().empty());
}

}  // namespace
}  // namespace tesslo
