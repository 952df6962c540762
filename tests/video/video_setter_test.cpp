#include "video/video_setter.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/video/video_clip.h"
#include "tests/support/engine_test.h"
#include "tests/support/media.h"

namespace tesslo {
namespace {

using testing::Contains;
using testing::HasSubstr;

/// Two seconds of picture and sound.
std::string Film() {
  return Encode(
      "-f lavfi -i color=s=64x36:r=10:d=2 -f lavfi -i sine=440:d=2 -c:v libx264 "
      "-pix_fmt yuv420p -movflags +faststart",
      "mp4");
}

/// The generic video player, with the controls that it needs, playing what the store names.
class VideoSetterTest : public EngineTest {
 protected:
  void Open(const std::string& clip) {
    VideoDataStorage::videoInfo = {.fileName = clip, .name = "A little film", .contentId = 7};
    VideoDataStorage::videoPlayData.Reset();
    VideoSetterBase::OnComplete = [this](const std::function<void()>&) { ++leaves; };
    ShowScene(R"(
- name: Player
  children:
    - name: Screen
      Canvas: {}
      children:
        - {name: Video, RawImage: {}, VideoPlayer: {}, VideoSetter: {controller: Overlay}}
    - name: Controls
      Canvas: {order: 1}
      children:
        - name: Overlay
          VideoController: {player: Video}
          children:
            - name: UnderBar
              children:
                - {name: PlayButton, Image: {}}
                - {name: RemainTime, Text: {}}
                - {name: AllTime, Text: {}}
            - name: AboveTap
              children:
                - {name: Title, Text: {}}
                - {name: BackButton, Image: {}, Button: {}})");
  }
  ~VideoSetterTest() override { VideoSetterBase::OnComplete = nullptr; }

  static void PressBack() { Named("BackButton").Get<Button>()->onClick.Invoke(); }
  static std::string TextOf(std::string_view name) { return Named(name).Get<Text>()->text; }

  int leaves = 0;
};

TEST_F(VideoSetterTest, AClipWatchedToItsEndIsWhollyCoveredAndLeavesOnce) {
  AddAsset("Film/Film", VideoClip::kAssetType, Film());
  Open("Film");
  EXPECT_FALSE(Named("Video").Get<RawImage>()->IsEnabled());
  Step(0.5);
  EXPECT_TRUE(Named("Video").Get<RawImage>()->IsEnabled());
  EXPECT_EQ(TextOf("Title"), "A little film");
  EXPECT_EQ(TextOf("AllTime"), "0:02");
  Step(2);
  EXPECT_EQ(leaves, 1);
  PressBack();
  EXPECT_EQ(leaves, 1);
  const VideoPlayData& played = VideoDataStorage::videoPlayData;
  EXPECT_EQ(played.videoMid, 7);
  EXPECT_EQ(played.completionRate, 1.0);
  EXPECT_EQ(played.exitPlayingSec, 2);
  EXPECT_NEAR(static_cast<double>(played.playingDuration), 2000, 100);
  EXPECT_FALSE(Named("Video").Get<RawImage>()->IsEnabled());
}

TEST_F(VideoSetterTest, AMissingOrDamagedClipShowsNothingAndBackStillLeavesOnce) {
  const std::string film = Film();
  AddAsset("Short/Short", VideoClip::kAssetType, film.substr(0, film.size() / 2));
  for (const char* clip : {"Nothing", "Short"}) {
    SCOPED_TRACE(clip);
    leaves = 0;
    Open(clip);
    Step(1);
    EXPECT_THAT(log.lines, Contains(HasSubstr(std::string(clip) + " - VideoClip is null.")));
    EXPECT_FALSE(Named("Video").Get<RawImage>()->IsEnabled());
    PressBack();
    PressBack();
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(VideoDataStorage::videoPlayData.completionRate, 0);
    EXPECT_EQ(VideoDataStorage::videoPlayData.playingDuration, 0);
  }
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("Short/Short cannot be loaded")));
}

TEST_F(VideoSetterTest, WithoutAVideoInTheStoreNothingPlays) {
  Open("");
  Step(0.5);
  EXPECT_THAT(log.lines, Contains(HasSubstr("No Video information")));
  EXPECT_EQ(leaves, 0);
}

}  // namespace
}  // namespace tesslo
