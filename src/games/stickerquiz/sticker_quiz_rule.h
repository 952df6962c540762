/// The sticker quiz's rules without the engine: which keyword the tutorial shows, which four
/// stickers a question offers, how a picture's name gives the sticker or keyword that it shows, and
/// what a row needs to be played.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/masterdata/tables/tesslo2_stem_stickerquiz.h"

namespace tesslo::StickerQuiz {

/// Draws an integer from `min` up to, but not including, `max`.
using Draw = std::function<int(int min, int max)>;

/// Stickers that every question offers: the keyword's own and three wrong answers.
constexpr int kStickerCount = 4;
constexpr int kWrongPerQuestion = kStickerCount - 1;
/// The effect sounds of a row, in the order of its list.
enum class Effect { ObjectShown, StickerPicked, Wrong, Correct, Bomb, CameraMove, Complete };

/// The place in the play order whose keyword the tutorial shows: neither the first nor the last
/// when there are three or more, the second of two, and the only one of one.
int TutorialPosition(int keywordCount, const Draw& draw);

/// The first piece of `name` split at `separator`, empty pieces dropped; empty when none is left.
std::string FirstPiece(std::string_view name, std::string_view separator);

/// A sticker's picture, "img_<sticker>", and the sticker that a picture's name shows.
std::string StickerPicture(std::string_view sticker);
std::string StickerOfPicture(std::string_view pictureName);
/// A keyword's name picture, "<background>_text_<keyword>", and the keyword it names.
std::string NamePicture(std::string_view background, std::string_view keyword);
std::string KeywordOfNamePicture(std::string_view background, std::string_view pictureName);

/// The wrong answers of one keyword: its entry split at ',' as written, untrimmed.
std::vector<std::string> WrongAnswersOf(std::string_view entry);

/// The four stickers of a question, in the order shown: the keyword, and the first three of its
/// wrong answers once `shuffle` has mixed them, mixed again.
std::vector<std::string> QuestionStickers(
    const std::string& keyword, std::string_view wrongEntry,
    const std::function<void(std::vector<std::string>&)>& shuffle);

/// Why the row cannot be played, or none.
std::optional<std::string> RowProblem(const MasterInfoTesslo2StemStickerquiz& row);

}  // namespace tesslo::StickerQuiz
