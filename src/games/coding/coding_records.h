/// What the coding games record of each answer, as the game's own part of the learning event.
#pragma once

#include <string>
#include <vector>

#include "learning/datacollection/line_data_collection.h"

namespace tesslo {

/// One run of the block game's program.
struct CodingDataInfo {
  /// Each slot up to the last filled one (AnswerList).
  std::vector<std::string> answer;
  std::string causeFail;
  bool isCorrect = false;

  TESSLO_DESCRIBE(CodingDataInfo, (), answer, causeFail, isCorrect)
};

/// One robot dropped in the drag game: the path of the drag, and whether it hit a free START.
struct CodingDragData {
  std::vector<PosData> line;
  bool isCorrect = false;

  TESSLO_DESCRIBE(CodingDragData, (), line, isCorrect)
};

}  // namespace tesslo
