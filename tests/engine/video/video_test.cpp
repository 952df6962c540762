/*
 * Plays a small generated film whose pictures carry their own number as a shade of red, so that a
 * test can tell from a capture which picture is on show. The fixture registers the film as an
 * asset, builds a player that draws to a camera and sounds through an audio source, and logs the
 * player's callbacks in order. Opening is not immediate: a test calls Play or Prepare and then
 * steps frames before it relies on the film. From there the tests cover the clock, seeking,
 * release at the end, the first picture, the worker's feed and damaged files.
 */
#include <fmt/core.h>

#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_store.h"
#include "engine/store/files.h"
#include "engine/video/ffmpeg.h"
#include "engine/video/picture_feed.h"
#include "engine/video/video_player.h"
#include "tests/support/engine_test.h"
#include "tests/support/media.h"
#include "tests/support/temp_dir.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Two seconds at ten pictures a second. The top half of picture n has the red value 12 n, and the
/// bottom half is blue. The tone sounds during the second second only.
std::string Film() {
  // Twenty pictures keep the red at 12 * 19 = 228 at most, within a byte. Key pictures come at
  // most six apart with others reordered between them, so an exact seek has to decode forward from
  // an earlier one. Faststart puts the index ahead of the picture data, which the damaged-file
  // test relies on.
  return Encode(
      "-f lavfi -i "
      "\"color=s=64x36:r=10:d=2,format=gbrp,geq=r='12*N*lt(Y,18)':g=0:b='255*gte(Y,18)'\""
      " -f lavfi -i \"sine=440:d=2,volume=0:enable='lt(t,1)'\""
      " -c:v libx264 -crf 10 -g 6 -bf 2 -pix_fmt yuv420p -movflags +faststart",
      "mp4");
}

// Rounding absorbs what the encoding does to the colour: a red of 63 gives 5.25 and so picture 5.
long NumberOf(const Bitmap& picture) {
  // The clip's number is written in grey steps of twelve, low in the middle of the picture.
  const int x = picture.width / 2;
  // Rows count from the bottom, so this lands in the red top half.
  const int y = picture.height * 3 / 4;
  return std::lround(picture.At(x, y).r / 12.0);
}

class VideoTest : public EngineTest {
 protected:
  VideoTest() {
    // The asset has to exist before the scene that names it is shown.
    AddAsset("Film", VideoClip::kAssetType, film);
    ShowScene(R"(
- name: Player
  Camera: {backgroundColor: "#00ff00"}
  AudioSource: {volume: 2}
  VideoPlayer: {clip: Film, targetCamera: ., audioSource: .})");
    player = Named("Player").Get<VideoPlayer>();
    player->onPrepared.Add([this] { events.push_back("prepared"); });
    player->onEnd.Add([this] { events.push_back(fmt::format("end at {}", player->Time())); });
    player->onError.Add([this](const std::string&) { events.push_back("error"); });
  }

  const std::string film = Film();
  Ref<VideoPlayer> player;
  std::vector<std::string> events;
};

TEST_F(VideoTest, PlaysByTheClockToAnEndThatEqualsItsLength) {
  EXPECT_NEAR(player->clip->Length(), 2, 0.03);
  player->Play();
  // The film opens during the next frame, and until then the player does not count as playing.
  EXPECT_FALSE(player->IsPlaying());
  StepFrames();
  Step(0.55);
  const Bitmap screen = Renderer::Capture();
  // Pictures last 0.1 s, so 0.55 s falls within picture 5.
  EXPECT_EQ(NumberOf(screen), 5);
  EXPECT_GT(screen.At(640, 100).b, 240);

  player->Pause();
  Step(5);
  EXPECT_NEAR(player->Time(), 0.55, 1e-6);
  player->opacity = 0.5f;
  // Half of the camera's green background shows through the blue, which has no green of its own.
  EXPECT_NEAR(Renderer::Capture().At(640, 100).g, 128, 4);

  player->Play();
  Step(3);
  // The texts match only if Time() equals Length() exactly inside the callback. A single
  // "prepared" shows that going on after a pause does not open the film again.
  EXPECT_THAT(events, ElementsAre("prepared", fmt::format("end at {}", player->Length())));
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(VideoTest, SeeksExactlyInPictureAndSound) {
  player->targetTexture = RenderTexture::Create(16, 16);
  player->Prepare();
  StepFrames();
  // The order mixes jumps back and ahead with single steps back across multiples of six, such as 6
  // to 5 and 12 to 11.
  for (const int number : {19, 0, 7, 6, 5, 12, 11, 17, 18, 1}) {
    player->SetTime(number / 10.0);
    EXPECT_EQ(NumberOf(Renderer::Capture(*player->targetTexture)), number);
  }

  Audio::StartRecording();
  player->SetTime(0.8);
  player->Play();
  // This plays from 0.8 to 0.98 s, just short of the tone's start at 1 s; the next step runs on to
  // 1.1 s.
  Step(0.18);
  EXPECT_LT(TakePeak(), 0.02);
  Step(0.12);
  // Twice the tone's own peak, because the scene sets the source's volume to 2.
  EXPECT_NEAR(TakePeak(), 2 * kTonePeak, 0.04);
}

TEST_F(VideoTest, ReleasedAtItsEndItShowsItsLastPictureLetsFfmpegGoAndOpensAnewToPlayAgain) {
  player->targetTexture = RenderTexture::Create(16, 16);
  player->releaseAtEnd = true;
  player->Play();
  StepFrames();
  Renderer::Capture(*player->targetTexture);
  // Weak pointers, so that the test itself does not keep alive what the player should let go.
  const std::weak_ptr<TextureStore> fed = player->targetTexture->Store();
  const std::weak_ptr<PictureLender> ring = fed.lock()->lender;
  Step(2.5);
  StepFrames(2);
  EXPECT_THAT(events, ElementsAre("prepared", fmt::format("end at {}", player->Length())));
  EXPECT_FALSE(player->IsPrepared());
  EXPECT_FALSE(Ffmpeg::IsLoaded());
  EXPECT_EQ(NumberOf(Renderer::Capture(*player->targetTexture)), 19);
  EXPECT_EQ(NumberOf(Renderer::Capture()), 19);
  // The still is the picture that the driver already has: nothing is decoded again, and neither
  // the buffers for the next pictures nor a copy of the last stay.
  ASSERT_EQ(player->targetTexture->Store(), fed.lock());
  EXPECT_TRUE(ring.expired());
  EXPECT_TRUE(fed.lock()->bytes.empty());

  player->Play();
  // The still stays up until the film has opened again, so no frame in between is empty.
  EXPECT_EQ(NumberOf(Renderer::Capture()), 19);
  StepFrames();
  Step(0.55);
  EXPECT_EQ(events.back(), "prepared");
  EXPECT_TRUE(Ffmpeg::IsLoaded());
  EXPECT_EQ(NumberOf(Renderer::Capture()), 5);

  // A stop lets the still go too; a loop never lets go.
  Step(2);
  // The film has run to 2.55 s by now, past its end, so the stop meets a player that is already
  // released and shows its still.
  player->Stop();
  StepFrames(2);
  EXPECT_FALSE(player->IsPrepared());
  EXPECT_FALSE(Ffmpeg::IsLoaded());
  EXPECT_EQ(Renderer::Capture().At(640, 100).g, 255);
  player->loop = true;
  player->Play();
  StepFrames();
  Step(2.5);
  EXPECT_TRUE(player->IsPlaying());
}

TEST_F(VideoTest, AClipShowsTheFirstPictureThatItCarriesUntilItsDecoderHasOpened) {
  // Appends an MP4 box to the film: a big-endian length that counts its own eight header bytes,
  // the type, then the content. "not a picture" has 13 characters, so its length bytes are 0, 0,
  // 0, 21.
  const auto withBox = [this](const std::string& content) {
    const uint32_t size = 8 + content.size();
    std::string box;
    for (const int shift : {24, 16, 8, 0}) box += static_cast<char>(size >> shift & 0xff);
    return film + box + std::string(VideoClip::kFirstPictureBox) + content;
  };
  const Bitmap magenta{.width = 8, .height = 8, .pixels = std::vector(64, Pixel{255, 0, 255, 255})};
  AddAsset("Marked", VideoClip::kAssetType, withBox(magenta.ToPng()));
  AddAsset("Garbled", VideoClip::kAssetType, withBox("not a picture"));
  // A first picture that cannot be read costs the clip only that picture, not its loading.
  ASSERT_NE(Assets::Load<VideoClip>("Garbled"), nullptr);
  EXPECT_EQ(Assets::Load<VideoClip>("Garbled")->FirstPicture(), nullptr);

  player->clip = Assets::Load<VideoClip>("Marked");
  EXPECT_EQ(Renderer::Capture().At(640, 100), (Pixel{0, 255, 0, 255}));
  player->Prepare();
  EXPECT_EQ(Renderer::Capture().At(640, 100), (Pixel{255, 0, 255, 255}));
  StepFrames();
  EXPECT_EQ(NumberOf(Renderer::Capture()), 0);
  // The green background would also read as number 0; the blue proves that the film is showing.
  EXPECT_GT(Renderer::Capture().At(640, 100).b, 240);
  // Once the decoder shows its own, the clip's first picture is let go.
  EXPECT_EQ(player->clip->FirstPicture(), nullptr);
}

TEST_F(VideoTest, TheFeedKeepsUpFromAWorkerAndFollowsASeek) {
  const auto decoder = std::make_shared<VideoDecoder>(player->clip->Bytes());
  VideoPicture first;
  decoder->PictureAt(0, first);
  PictureFeed feed(decoder, first, [](const std::string& reason) { FAIL() << reason; });
  const auto shown = RenderTexture::Create(1, 1);
  shown->Show(*feed.Picture());
  const auto follow = [&](double time) {
    feed.Follow(time);
    StepFrames();
    return NumberOf(Renderer::Capture(*shown));
  };
  // Each picture lasts two of these steps: frame 7 is at 0.35 s and expects picture 3.
  for (int frame = 0; frame < 24; ++frame) EXPECT_EQ(follow(frame * 0.05), frame / 2);
  for (const int number : {3, 19}) {
    // The first call's result is ignored, which gives the worker one frame to catch up after a
    // jump.
    follow(number / 10.0);
    EXPECT_EQ(follow(number / 10.0), number);
  }
}

TEST_F(VideoTest, PlaysAFileAndReportsDamageByName) {
  AddAsset("Short", VideoClip::kAssetType, film.substr(0, film.size() / 2));
  EXPECT_EQ(Assets::Load<VideoClip>("Short"), nullptr);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Short")));

  const TempDir folder;
  const size_t data = film.find("mdat") + 4;
  Files::Replace(folder / "good.mp4", film);
  // Everything up to the picture data stays whole and the size is unchanged, so the damage lies in
  // the data alone.
  Files::Replace(folder / "garbled.mp4",
                 film.substr(0, data) + std::string(film.size() - data, 'x'));
  player->source = VideoPlayer::Source::Url;
  for (const std::string name : {"garbled.mp4", "missing.mp4", "good.mp4"}) {
    player->url = "file://" + (folder / name).string();
    player->Play();
    StepFrames(2);
    if (!player->IsPlaying()) EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(name)));
  }
  // This pins down which files failed, since the loop checks errors only when the player is not
  // playing.
  EXPECT_THAT(events, ElementsAre("error", "error", "prepared"));
  EXPECT_NEAR(player->Length(), 2, 0.03);

  // The opening lands after its player has gone.
  player->Prepare();
  player->Owner().Destroy();
  StepFrames(2);
  // An opening that finishes late must not call back for a destroyed player.
  EXPECT_EQ(events.size(), 3u);
}

}  // namespace
}  // namespace tesslo
