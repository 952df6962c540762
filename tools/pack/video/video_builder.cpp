/*
 * Makes an MP4 clip from each video file by painting its frames and piping them to FFmpeg along
 * with its sounds. BuildVideos reads the files in parallel and asks the cache for each clip by a
 * recipe of what goes into it, with Encode as the way to make it. Encode runs FFmpeg once for the
 * clip and once for its first picture, then joins the two.
 */
#include "tools/pack/video/video_builder.h"

#include <fmt/format.h>

#include "engine/core/strings.h"
#include "tools/pack/common/parallel.h"
#include "tools/pack/common/settings.h"
#include "tools/pack/common/workshop.h"
#include "tools/pack/sound/score.h"
#include "tools/pack/sound/speech.h"
#include "tools/pack/video/frame_painter.h"

namespace tesslo {
namespace {

// Opens each recipe. kEncoding and the painting code are not in the recipe themselves, so this
// must change along with them for clips to be made anew.
constexpr char kConverter[] = "video 2";

/// A fixed number of threads and no version tags keep the bytes the same on every run. The colour
/// space is the one that FFmpeg converts to by default.
constexpr char kEncoding[] =
    "-c:v libx264 -preset veryfast -tune fastdecode -crf 22 -pix_fmt yuv420p -colorspace smpte170m "
    "-threads 4 -c:a aac -b:a 128k -fflags +bitexact -flags +bitexact -movflags +faststart";

struct Cue {
  double at = 0;
  double volume = 1;
  bool loops = false;
  /// Ogg Vorbis.
  std::string sound;
};

struct Video {
  double length = 0;
  int rate = 0;
  glm::ivec2 pixels{0};
  VideoLayer stage;
  std::vector<Cue> cues;
};

// Speech is recorded in one call for the whole video, so its cues wait with an empty sound and are
// filled afterwards in the same order.
std::vector<Cue> ReadCues(const SourceNode& video, Cache& cache, const BuiltAssets& assets) {
  std::vector<Cue> cues;
  std::vector<Utterance> utterances;
  for (const SourceNode& node : ListOr(video, "sounds")) {
    node.AllowOnly({"at", "volume", "loop", "say", "voice", "pace", "score", "play"});
    Cue cue{NumberOr(node, "at", 0, 0, kLongestVideoSeconds), NumberOr(node, "volume", 1, 0, 4),
            BooleanOr(node, "loop", false)};
    if (const SourceNode* say = node.Find("say")) {
      utterances.push_back(Utterance::Read(*say, node));
    } else if (const SourceNode* score = node.Find("score")) {
      cue.sound = RecordScore(*score, cache);
    } else {
      const SourceNode& path = node.Require("play");
      const BuiltAsset* clip = assets.Find({path.Text(), asset_type::kAudioClip});
      if (!clip) path.Fail("missing sound " + path.text);
      cue.sound = clip->bytes;
    }
    cues.push_back(std::move(cue));
  }
  const std::vector<Recording> recordings = RecordSpeech(utterances, cache);
  auto recording = recordings.begin();
  for (Cue& cue : cues) {
    // Needs one recording per utterance, and scores and clips that are not empty, or recordings
    // would go to the wrong cues.
    if (cue.sound.empty()) cue.sound = (recording++)->sound;
  }
  return cues;
}

Video ReadVideo(const SourceFile& file, const PictureSet& set, Cache& cache,
                const BuiltAssets& assets) {
  const SourceNode& yaml = file.yaml;
  yaml.AllowOnly({"length", "height", "rate", "layers", "sounds"});
  // The encoder wants even sides.
  const auto even = [](double pixels) { return 2 * static_cast<int>(std::lround(pixels / 2)); };
  // A height of 500 gives a width of 888.9, which is rounded to 888, the nearest even number.
  const double height = NumberOr(yaml, "height", 720, 18, 1080);
  // Wraps the list in a node of its own, so that the whole stage reads as one layer with default
  // settings.
  SourceNode stage;
  stage.Set(yaml.Require("layers"));
  return {.length = NumberWithin(yaml.Require("length"), 0.1, kLongestVideoSeconds),
          .rate = static_cast<int>(NumberOr(yaml, "rate", 30, 1, 60)),
          .pixels = {even(height * 16 / 9), even(height)},
          .stage = VideoLayer::Read(stage, file, set),
          .cues = ReadCues(yaml, cache, assets)};
}

// The YAML only refers to its pictures; with their SVG text in the recipe, an edited picture gives
// a new one.
std::string PicturesOf(const VideoLayer& layer) {
  std::string text;
  if (const std::optional<Drawing>& drawing = layer.drawing) {
    text = fmt::format("{} {} {}", drawing->pivot.x, drawing->pivot.y, drawing->svg);
  }
  for (const VideoLayer& child : layer.layers) text += PicturesOf(child);
  return text;
}

/// Input 0 is the frames, 1 silence, and the cues follow.
std::string MixOf(const Video& video) {
  constexpr double kFadeSeconds = 0.3;
  std::string graph;
  std::string inputs = "[1]";
  for (size_t i = 0; i < video.cues.size(); ++i) {
    // Cue 0 is input 2, and a cue at 1.5 seconds is delayed by 1500 milliseconds on all its
    // channels.
    graph += fmt::format("[{0}]aresample=44100,volume={1},adelay={2}:all=1[cue{0}];", i + 2,
                         video.cues[i].volume, std::lround(video.cues[i].at * 1000));
    inputs += fmt::format("[cue{}]", i + 2);
  }
  // The silence gives the mix an input even without cues. normalize=0 keeps FFmpeg from turning
  // sounds down for the number of inputs, and the limiter holds down the peaks of their sum. A
  // video of 10 seconds fades from 9.7. The graph must hold no spaces, as Encode splits the
  // command at them.
  return fmt::format("{}{}amix=inputs={}:normalize=0,alimiter=level=0,afade=out:st={}:d={}", graph,
                     inputs, video.cues.size() + 1, std::max(0.0, video.length - kFadeSeconds),
                     kFadeSeconds);
}

/// Adds the picture after the clip's boxes in one of its own, which the player reads (VideoClip)
/// and FFmpeg passes over.
std::string WithFirstPicture(std::string clip, const std::string& jpeg) {
  // The size counts its own 4 bytes and the 4 of the name, and goes highest byte first: a JPEG of
  // 1000 bytes gives 1008, or 00 00 03 f0.
  const uint32_t size = 8 + jpeg.size();
  for (const int shift : {24, 16, 8, 0}) clip += static_cast<char>(size >> shift & 0xff);
  return clip + "fpic" + jpeg;
}

std::string Encode(const Video& video) {
  const Workshop workshop;
  std::string command = fmt::format(
      "ffmpeg -v error -f rawvideo -pix_fmt bgr0 -s {}x{} -r {} -i - "
      "-f lavfi -i anullsrc=r=44100:cl=stereo",
      video.pixels.x, video.pixels.y, video.rate);
  // The order of the inputs must match the numbers in MixOf. A loop of -1 repeats without end, and
  // -t cuts it off at the video's length.
  for (size_t i = 0; i < video.cues.size(); ++i) {
    workshop.Put(fmt::format("{}.ogg", i), video.cues[i].sound);
    command += fmt::format(" -stream_loop {} -i {}.ogg", video.cues[i].loops ? -1 : 0, i);
  }
  // A key frame every second makes seeking quick.
  command += fmt::format(" -filter_complex {} -t {} -g {} {} clip.mp4", MixOf(video), video.length,
                         video.rate, kEncoding);
  FramePainter painter(video.stage, video.pixels);
  workshop.Run(Split(command, ' '), [&](std::FILE* input) {
    // A video of 2.5 seconds at a rate of 30 gets frames 0 to 74. Working out the time from the
    // frame's number keeps rounding errors from adding up.
    for (int frame = 0; frame < video.length * video.rate; ++frame) {
      const std::string_view bytes = painter.Paint(static_cast<double>(frame) / video.rate);
      if (std::fwrite(bytes.data(), bytes.size(), 1, input) != 1) return;
    }
  });
  // The first picture as the decoder gives it, for the player to show before its decoder opens.
  workshop.Run(
      Split("ffmpeg -v error -i clip.mp4 -frames:v 1 -q:v 2 -fflags +bitexact "
            "-flags +bitexact first.jpg",
            ' '));
  return WithFirstPicture(workshop.Take("clip.mp4"), workshop.Take("first.jpg"));
}

}  // namespace

void BuildVideos(std::span<const SourceFile> sources, const PictureSet& set, Cache& cache,
                 BuiltAssets& assets) {
  const std::vector<const SourceFile*> files = SourcesOfKind(sources, {SourceKind::Video});
  std::vector<std::string> clips(files.size());
  ParallelFor(files.size(), [&](size_t i) {
    const Video video = ReadVideo(*files[i], set, cache, assets);
    std::string recipe = kConverter + Canonical(files[i]->yaml) + PicturesOf(video.stage);
    // The YAML says where a sound comes from but does not hold its bytes, so a changed sound would
    // otherwise leave the recipe as it was.
    for (const Cue& cue : video.cues) recipe += cue.sound;
    clips[i] = cache.Get(recipe, [&] { return Encode(video); });
  });
  // Adding waits until here because the threads search `assets` while they run; it also keeps the
  // files' order.
  for (size_t i = 0; i < files.size(); ++i) {
    assets.Add({{files[i]}, {files[i]->Path(), asset_type::kVideoClip}, std::move(clips[i])});
  }
}

}  // namespace tesslo
