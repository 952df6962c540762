/*
 * Builds and takes apart the names and lists that the quiz works with, as plain functions without
 * state of their own. The splitter at the top serves both the picture names and the wrong answers.
 * Randomness comes in through the caller's draw and shuffle, so the same draws give the same
 * result. RowProblem is meant to run before a question is built, since QuestionStickers itself
 * accepts too few wrong answers.
 */
#include "games/stickerquiz/sticker_quiz_rule.h"

#include <fmt/format.h>

namespace tesslo::StickerQuiz {
namespace {

constexpr char kStickerPrefix[] = "img_";
constexpr char kNameInfix[] = "_text_";

// "a,,b" gives "a", "" and "b", and an empty text gives one empty piece. The separator must not be
// empty: it would be found at `start` each time and the loop would not end.
std::vector<std::string> SplitKeepingEmpty(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t found; (found = text.find(separator, start)) != std::string_view::npos;) {
    pieces.emplace_back(text.substr(start, found - start));
    start = found + separator.size();
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

}  // namespace

int TutorialPosition(int keywordCount, const Draw& draw) {
  if (keywordCount <= 1) return 0;
  if (keywordCount == 2) return 1;
  // The upper bound is exclusive: five keywords draw from 1 to 3, and three keywords leave only 1.
  return draw(1, keywordCount - 1);
}

std::string FirstPiece(std::string_view name, std::string_view separator) {
  // Keeps an empty separator away from the splitter; the name comes back whole.
  if (separator.empty()) return std::string(name);
  for (const std::string& piece : SplitKeepingEmpty(name, separator)) {
    if (!piece.empty()) return piece;
  }
  return {};
}

std::string StickerPicture(std::string_view sticker) {
  return fmt::format("{}{}", kStickerPrefix, sticker);
}

std::string StickerOfPicture(std::string_view pictureName) {
  // "img_cat" splits into "" and "cat", and the empty piece before the prefix is skipped. A name
  // without the prefix comes back unchanged.
  return FirstPiece(pictureName, kStickerPrefix);
}

std::string NamePicture(std::string_view background, std::string_view keyword) {
  return fmt::format("{}{}{}", background, kNameInfix, keyword);
}

std::string KeywordOfNamePicture(std::string_view background, std::string_view pictureName) {
  // Background and infix together are the separator: with "farm", "farm_text_cow" gives "cow".
  return FirstPiece(pictureName, fmt::format("{}{}", background, kNameInfix));
}

std::vector<std::string> WrongAnswersOf(std::string_view entry) {
  return SplitKeepingEmpty(entry, ",");
}

std::vector<std::string> QuestionStickers(
    const std::string& keyword, std::string_view wrongEntry,
    const std::function<void(std::vector<std::string>&)>& shuffle) {
  std::vector<std::string> wrong = WrongAnswersOf(wrongEntry);
  // This shuffle decides which wrong answers are taken, the one below where the keyword stands;
  // without the second, the right sticker would always come first.
  shuffle(wrong);
  std::vector<std::string> stickers{keyword};
  // With fewer than three wrong answers the question just gets fewer stickers, instead of reading
  // past the end.
  const size_t taken = std::min<size_t>(wrong.size(), kWrongPerQuestion);
  stickers.insert(stickers.end(), wrong.begin(), wrong.begin() + static_cast<ptrdiff_t>(taken));
  shuffle(stickers);
  return stickers;
}

std::optional<std::string> RowProblem(const MasterInfoTesslo2StemStickerquiz& row) {
  const size_t keywords = row.Keywords.size();
  if (keywords == 0) return "no keywords";
  const std::pair<const std::vector<std::string>*, const char*> lists[] = {
      {&row.QuizAudio, "QuizAudio"},
      {&row.KeywordAudio, "KeywordAudio"},
      {&row.WrongAnswer, "WrongAnswer"}};
  for (const auto& [list, name] : lists) {
    // Longer lists are accepted. Shorter ones must be turned down before the loop below, which
    // reads WrongAnswer by keyword index.
    if (list->size() < keywords) {
      return fmt::format("{} has {} entries for {} keywords", name, list->size(), keywords);
    }
  }
  for (size_t k = 0; k < keywords; ++k) {
    const std::vector<std::string> wrong = WrongAnswersOf(row.WrongAnswer[k]);
    if (wrong.size() < kWrongPerQuestion) {
      return fmt::format("\"{}\" has fewer than {} wrong answers", row.Keywords[k],
                         kWrongPerQuestion);
    }
    if (std::ranges::find(wrong, row.Keywords[k]) != wrong.end()) {
      return fmt::format("\"{}\" is among its own wrong answers", row.Keywords[k]);
    }
  }
  if (row.OutroSentence.size() != row.OutroSentenceAudio.size()) return "outro lists differ";
  return std::nullopt;
}

}  // namespace tesslo::StickerQuiz
