/// Subtitles from an SRT file: numbered blocks, each a time line "from --> to" and its text, and
/// the lookup that a video's frames make, which answers a block only as playback enters it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesslo {

struct SubtitleBlock {
  SubtitleBlock(int index, double from, double to, std::string text);
  /// All 0, empty text.
  static const SubtitleBlock& Blank();

  int Index = 0;
  /// Seconds of the video.
  double From = 0;
  double To = 0;
  double Length = 0;
  std::string Text;

  bool operator==(const SubtitleBlock&) const = default;
};

/// "[days.]hours:minutes[:seconds[.fraction]]" in seconds; a comma may stand for the point.
std::optional<double> ParseTimeSpan(std::string_view text);

class SubtitleSrtParser {
 public:
  enum class eLanguage { NONE = 0, US = 1, KR = 2, JP = 3, CN = 4, ES = 5 };
  enum class eReadState { Index = 0, Time = 1, Text = 2 };

  SubtitleSrtParser() = default;
  /// As Load.
  explicit SubtitleSrtParser(std::optional<std::string_view> textAsset);

  /// Lines that fit no block are skipped. Throws std::invalid_argument for bytes that are no UTF-8
  /// text, which leaves no blocks. None leaves no blocks either.
  void Load(std::optional<std::string_view> textAsset);

  /// None but on the frame at which playback enters a block.
  const SubtitleBlock* GetForTime(double time);
  /// The first block that holds `time`, which the lookup then goes on from.
  const SubtitleBlock* FindSubtitleByTime(double time);

  bool IsLoaded() const { return subtitles_.has_value(); }
  /// Empty when none was loaded.
  const std::vector<SubtitleBlock>& Subtitles() const;

 private:
  std::optional<std::vector<SubtitleBlock>> subtitles_;
  /// The block answered last; an index into the list, -1 for none.
  int buffSubtitle_ = -1;
  /// The block to look at next.
  int subtitleCouter_ = 0;
};

}  // namespace tesslo
