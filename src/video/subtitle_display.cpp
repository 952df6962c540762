/*
 * Turns a playback time into a line of text and an alpha. SubtitleDisplay::Step advances the fade,
 * then asks the parser for a block that playback has just entered and, if it is a new one,
 * restarts the fade with the time the block has left. The language functions share one table,
 * which gives the names, the file suffixes and the order in which languages are listed.
 */
#include "video/subtitle_display.h"

#include <algorithm>
#include <array>

#include "engine/core/strings.h"

namespace tesslo {
namespace {

using Language = SubtitleSrtParser::eLanguage;

constexpr std::array<std::pair<Language, std::string_view>, 6> kLanguages{{{Language::NONE, "NONE"},
                                                                           {Language::US, "US"},
                                                                           {Language::KR, "KR"},
                                                                           {Language::JP, "JP"},
                                                                           {Language::CN, "CN"},
                                                                           {Language::ES, "ES"}}};

}  // namespace

void SubtitleFade::Show(double remaining) {
  // Without fading too, the line goes a fade's time before its block ends.
  const double fadeLength = fadeSpeed > 0 ? 1.0 / fadeSpeed : 0;
  // At a fade speed of 2 a fade lasts 0.5 s. With 3 s remaining the hold is 2.5 s, fade-in
  // included, and the fade-out fills the last 0.5 s. With 0.8 s remaining, 0.3 s is less than a
  // fade, so the hold is 0.
  const double hold = remaining - fadeLength < fadeLength ? 0 : remaining - fadeLength;
  alpha_ = 0;
  fadeTime_ = 0;
  // Too short to fade both ways: it shows at once and fades out over one fade.
  isFadingIn_ = hold > 0;
  holdLeft_ = isFadingIn_ ? std::optional(hold) : std::nullopt;
}

float SubtitleFade::Step(float seconds) {
  const bool fades = useFade && fadeSpeed > 0;
  if (!fades) {
    alpha_ = isFadingIn_ ? 1.0f : 0.0f;
  } else if (isFadingIn_ && alpha_ < 1) {
    fadeTime_ += seconds * fadeSpeed;
    alpha_ = std::clamp(fadeTime_, 0.0f, 1.0f);
    // Reaching exactly 1 also ends this branch, which runs while the alpha is below 1.
    if (alpha_ > 1 - kSnap) alpha_ = 1;
  } else if (!isFadingIn_ && fadeTime_ < 1) {
    fadeTime_ = std::min(fadeTime_ + seconds * fadeSpeed, 1.0f);
    alpha_ = 1 - fadeTime_;
    if (alpha_ < kSnap) alpha_ = 0;
  }
  if (!holdLeft_) return alpha_;
  *holdLeft_ -= seconds;
  // The hold is counted after the alpha is worked out, so the fade-out begins with the next step.
  // Progress goes back to 0 because both directions count it upwards.
  if (*holdLeft_ <= 0) {
    holdLeft_.reset();
    isFadingIn_ = false;
    fadeTime_ = 0;
  }
  return alpha_;
}

SubtitleDisplay::Frame SubtitleDisplay::Step(double playerTime, float seconds) {
  // The fade steps before a new block can restart it, so the frame that carries a new text still
  // has the alpha of the old fade.
  Frame frame{std::nullopt, fade.Step(seconds)};
  const SubtitleBlock* block = parser_.GetForTime(playerTime);
  if (!block) return frame;
  // The block points into the parser's own list, so its distance from the start is its index.
  const int index = static_cast<int>(block - parser_.Subtitles().data());
  if (current_ == index) return frame;
  current_ = index;
  fade.Show(block->To - playerTime);
  frame.text = block->Text;
  return frame;
}

std::string_view LanguageName(Language language) {
  for (const auto& [one, name] : kLanguages) {
    if (one == language) return name;
  }
  return "NONE";
}

std::optional<Language> LanguageFromName(std::string_view name) {
  const std::string lower = ToLowerAscii(name);
  for (const auto& [one, known] : kLanguages) {
    if (ToLowerAscii(known) == lower) return one;
  }
  return std::nullopt;
}

std::string SubtitlePath(std::string_view clipName, Language language) {
  std::string path(clipName);
  // Clip "song" in US gives "song/song_us".
  return path.append("/").append(clipName).append("_").append(ToLowerAscii(LanguageName(language)));
}

std::vector<Language> SubtitleLanguages(std::string_view clipName,
                                        const std::function<bool(const std::string&)>& exists) {
  std::vector<Language> found;
  for (const auto& [language, name] : kLanguages) {
    // The table holds NONE as well, so a file with the suffix "_none" is asked for too.
    if (exists(SubtitlePath(clipName, language))) found.push_back(language);
  }
  return found;
}

bool ShowsSubtitles(bool isOn, Language selected) { return isOn && selected != Language::NONE; }

}  // namespace tesslo
