/*
 * Reads the bytes of an SRT file into timed blocks and finds the block that playback is entering.
 * Load checks the bytes, cuts them into lines and walks three states: a number, a time line, then
 * text up to an empty line. GetForTime keeps two indices, the block shown last and the one
 * expected next, so in normal playback a call looks at no more than these; when the time leaves
 * that order, it scans from the start. Both indices belong to the loaded list, so Load resets them
 * with it.
 */
#include "video/subtitle_srt_parser.h"

#include <limits>
#include <stdexcept>

#include "engine/core/strings.h"

namespace tesslo {
namespace {

constexpr std::string_view kArrow = "-->";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr double kSecondsPerDay = 86400;
constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerHour = 60;
constexpr int kSecondsPerMinute = 60;
/// Digits of a fraction beyond these are finer than the time lines can mean.
constexpr size_t kMostFractionDigits = 7;

/// Digits only, below `limit`.
std::optional<int> Field(std::string_view text, int limit) {
  // Digits are checked first, so that a sign or a space, as in "-5" or " 5", is refused whatever
  // ParseNumber accepts.
  if (text.empty() || text.find_first_not_of("0123456789") != text.npos) return std::nullopt;
  const std::optional<int> value = ParseNumber<int>(text);
  if (!value || *value >= limit) return std::nullopt;
  return value;
}

std::optional<double> Fraction(std::string_view digits) {
  if (digits.empty() || digits.size() > kMostFractionDigits ||
      digits.find_first_not_of("0123456789") != digits.npos) {
    return std::nullopt;
  }
  double fraction = 0;
  double scale = 1;
  // Each digit is worth a tenth of the one before it: "250" adds 0.2, 0.05 and 0, which makes
  // 0.25.
  for (const char digit : digits) fraction += (digit - '0') * (scale /= 10);
  return fraction;
}

/// A NUL, or bytes that form no UTF-8, mark a file that is no text.
bool IsUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead == 0) return false;
    if (lead < 0x80) continue;
    // The top bits of the lead byte tell how many bytes follow: 0xC3 wants one, 0xEA two and 0xF0
    // three. A continuation byte in the lead's place gives 0 and is refused.
    const size_t more = (lead >> 5) == 0x6    ? 1
                        : (lead >> 4) == 0xE  ? 2
                        : (lead >> 3) == 0x1E ? 3
                                              : 0;
    // Also refuses a character that is cut off at the end of the file, which keeps the reads below
    // in range.
    if (more == 0 || i + more >= bytes.size()) return false;
    for (size_t k = 1; k <= more; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) >> 6) != 0x2) return false;
    }
    i += more;
  }
  return true;
}

/// At "\r\n", "\r" and "\n", keeping empty lines.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // Skips the second half of "\r\n", which would otherwise count as an empty line and end a
    // block's text too early.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

std::optional<std::pair<double, double>> TimeLine(std::string_view line) {
  // The pieces below are views into this copy, so it has to live until both times are parsed.
  std::string text(line);
  for (char& c : text) c = c == ',' ? '.' : c;
  std::vector<std::string_view> pieces;
  for (std::string_view rest = text;;) {
    const size_t arrow = rest.find(kArrow);
    if (!rest.substr(0, arrow).empty()) pieces.push_back(rest.substr(0, arrow));
    if (arrow == rest.npos) break;
    rest.remove_prefix(arrow + kArrow.size());
  }
  // "00:00:01,000 --> 00:00:02,500" leaves two pieces and gives 1 and 2.5; a line without the
  // arrow leaves one at most and is refused.
  if (pieces.size() != 2) return std::nullopt;
  const std::optional<double> from = ParseTimeSpan(pieces[0]);
  const std::optional<double> to = ParseTimeSpan(pieces[1]);
  if (!from || !to) return std::nullopt;
  return std::pair(*from, *to);
}

}  // namespace

SubtitleBlock::SubtitleBlock(int index, double from, double to, std::string text)
    : Index(index), From(from), To(to), Length(to - from), Text(std::move(text)) {}

const SubtitleBlock& SubtitleBlock::Blank() {
  static const SubtitleBlock blank(0, 0, 0, "");
  return blank;
}

std::optional<double> ParseTimeSpan(std::string_view text) {
  text = Trim(text);
  double days = 0;
  const size_t colon = text.find(':');
  const size_t dot = text.find('.');
  // A point before the first colon ends the days: "1.02:00" is one day and two hours, 93600
  // seconds. Without a colon the point is taken for days too, but the count of fields then refuses
  // the text.
  if (dot != text.npos && dot < colon) {
    const std::optional<int> whole = Field(text.substr(0, dot), std::numeric_limits<int>::max());
    if (!whole) return std::nullopt;
    days = *whole;
    text.remove_prefix(dot + 1);
  }
  std::string_view fraction;
  if (const size_t point = text.find('.'); point != text.npos) {
    fraction = text.substr(point + 1);
    text = text.substr(0, point);
    if (fraction.empty()) return std::nullopt;
  }
  std::vector<std::string_view> fields;
  for (size_t start = 0;;) {
    const size_t next = text.find(':', start);
    fields.push_back(text.substr(start, next - start));
    if (next == text.npos) break;
    start = next + 1;
  }
  // A fraction belongs to the seconds, which need hours and minutes before them.
  if (fields.size() < 2 || fields.size() > 3 || (!fraction.empty() && fields.size() != 3)) {
    return std::nullopt;
  }
  // Two fields are hours and minutes, not minutes and seconds: "01:30" gives 5400, while
  // "00:01:30" gives 90.
  const std::optional<int> hours = Field(fields[0], kHoursPerDay);
  const std::optional<int> minutes = Field(fields[1], kMinutesPerHour);
  const std::optional<int> seconds =
      fields.size() == 3 ? Field(fields[2], kSecondsPerMinute) : std::optional<int>(0);
  const std::optional<double> part =
      fraction.empty() ? std::optional<double>(0) : Fraction(fraction);
  if (!hours || !minutes || !seconds || !part) return std::nullopt;
  return days * kSecondsPerDay + *hours * 3600.0 + *minutes * 60.0 + *seconds + *part;
}

SubtitleSrtParser::SubtitleSrtParser(std::optional<std::string_view> textAsset) { Load(textAsset); }

void SubtitleSrtParser::Load(std::optional<std::string_view> textAsset) {
  // Dropped before anything can return or throw, so a failed load leaves IsLoaded false. A valid
  // text without a block ends with an empty list and IsLoaded true.
  subtitles_.reset();
  buffSubtitle_ = -1;
  subtitleCouter_ = 0;
  if (!textAsset) return;
  std::string_view text = *textAsset;
  // The mark would otherwise stand in front of the first block's number.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (!IsUtf8(text)) throw std::invalid_argument("the subtitle file is no UTF-8 text");

  std::vector<SubtitleBlock> blocks;
  eReadState state = eReadState::Index;
  int index = 0;
  std::pair<double, double> times;
  std::string lines;
  const std::vector<std::string_view> all = Lines(text);
  for (size_t i = 0; i < all.size(); ++i) {
    const std::string_view line = all[i];
    if (state == eReadState::Index) {
      if (const std::optional<int> number = ParseNumber<int>(Trim(line))) {
        index = *number;
        state = eReadState::Time;
      }
    } else if (state == eReadState::Time) {
      // A line that is no time line is passed over and the number is kept until one comes.
      if (const auto parsed = TimeLine(line)) {
        times = *parsed;
        state = eReadState::Text;
      }
    } else {
      // The empty line that closes a block adds no line break: "Hi", "there" and "" make
      // "Hi\nthere".
      if (!lines.empty() && !line.empty()) lines += '\n';
      lines += line;
      // The last line closes its block as well, so a file that does not end in an empty line keeps
      // its final text.
      if (line.empty() || i + 1 == all.size()) {
        blocks.emplace_back(index, times.first, times.second, std::move(lines));
        // A string that was moved from has no defined content, so it is cleared before the next
        // block collects into it.
        lines.clear();
        state = eReadState::Index;
      }
    }
  }
  subtitles_ = std::move(blocks);
}

const std::vector<SubtitleBlock>& SubtitleSrtParser::Subtitles() const {
  static const std::vector<SubtitleBlock> none;
  return subtitles_ ? *subtitles_ : none;
}

// The pointer leads into the list and holds until the next Load or the end of the parser.
const SubtitleBlock* SubtitleSrtParser::GetForTime(double time) {
  if (!subtitles_ || subtitles_->empty()) return nullptr;
  const std::vector<SubtitleBlock>& blocks = *subtitles_;
  // Entering the last block leaves the index one past the end. This call puts it back to 0 and
  // answers nothing, which keeps the accesses below in range and lets a replay find the first
  // block again.
  if (subtitleCouter_ >= static_cast<int>(blocks.size())) {
    subtitleCouter_ = 0;
    return nullptr;
  }
  if (buffSubtitle_ >= 0) {
    const SubtitleBlock& shown = blocks[buffSubtitle_];
    // Still inside the block answered last, which is answered once per entry. `To` itself is
    // outside, so a block that begins there can follow at once.
    if (shown.From <= time && time < shown.To) return nullptr;
    // Playback went back, or past the block looked for: search from the start.
    if (time < shown.From || time > blocks[subtitleCouter_].To) FindSubtitleByTime(time);
  }
  const SubtitleBlock& next = blocks[subtitleCouter_];
  if (next.From <= time && time < next.To) {
    // Remembers this block as shown and expects the one after it.
    buffSubtitle_ = subtitleCouter_++;
    return &next;
  }
  // Each call passes over one block at most. On a fresh list of blocks in order, a time inside the
  // third takes two calls to pass the first two, and the third call answers it.
  if (time > next.To) ++subtitleCouter_;
  return nullptr;
}

const SubtitleBlock* SubtitleSrtParser::FindSubtitleByTime(double time) {
  const std::vector<SubtitleBlock>& blocks = Subtitles();
  for (size_t i = 0; i < blocks.size(); ++i) {
    // Where blocks overlap, the earliest in the list wins. When none matches, the index stays
    // where it was and GetForTime goes on from there.
    if (blocks[i].From <= time && time < blocks[i].To) {
      subtitleCouter_ = static_cast<int>(i);
      return &blocks[i];
    }
  }
  return nullptr;
}

}  // namespace tesslo
