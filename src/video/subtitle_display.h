/// What the subtitle line shows, frame by frame: a block's text as playback enters it, faded in,
/// held, and faded out so that it is gone when the block ends. A block that starts while an
/// earlier one is still due to fade out takes over its timing, so a seek never hides a new line
/// early.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "video/subtitle_srt_parser.h"

namespace tesslo {

class SubtitleFade {
 public:
  /// Fade steps a second: one fade lasts 1 / fadeSpeed.
  static constexpr float kDefaultFadeSpeed = 2;

  /// A block with `remaining` seconds to run has started.
  void Show(double remaining);
  /// Advances by a frame; answers the alpha.
  float Step(float seconds);
  float Alpha() const { return alpha_; }

  bool useFade = true;
  float fadeSpeed = kDefaultFadeSpeed;

 private:
  /// Close to either end, the fade snaps there.
  static constexpr float kSnap = 0.05f;

  bool isFadingIn_ = false;
  float alpha_ = 0;
  /// Progress of the fade, 0 to 1; nothing has shown yet.
  float fadeTime_ = 1;
  /// Until the fade-out starts; none once it has.
  std::optional<double> holdLeft_;
};

class SubtitleDisplay {
 public:
  SubtitleDisplay() = default;
  explicit SubtitleDisplay(SubtitleSrtParser parser) : parser_(std::move(parser)) {}

  struct Frame {
    /// A new line to show, when one starts.
    std::optional<std::string> text;
    float alpha = 0;
  };
  /// One frame of a playing video at `playerTime`.
  Frame Step(double playerTime, float seconds);

  SubtitleFade fade;

 private:
  SubtitleSrtParser parser_;
  /// The index of the block shown.
  std::optional<int> current_;
};

/// The file suffix of a language: its name in lower case.
std::string_view LanguageName(SubtitleSrtParser::eLanguage language);
/// From a name in any case; none for a name of no language.
std::optional<SubtitleSrtParser::eLanguage> LanguageFromName(std::string_view name);
/// The subtitle asset of a clip: in the clip's bundle, its name, '_' and the suffix.
std::string SubtitlePath(std::string_view clipName, SubtitleSrtParser::eLanguage language);
/// Those whose file exists, in the order of the languages.
std::vector<SubtitleSrtParser::eLanguage> SubtitleLanguages(
    std::string_view clipName, const std::function<bool(const std::string& path)>& exists);
/// Subtitles show while they are switched on and a language is chosen.
bool ShowsSubtitles(bool isOn, SubtitleSrtParser::eLanguage selected);

}  // namespace tesslo
