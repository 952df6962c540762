/// What the construction puzzle records: one answer for each drop on a place, with the path that
/// the finger took, and the result when the scene closes.
#pragma once

#include <vector>

#include "learning/datacollection/line_data_collection.h"

namespace tesslo::Construction {

struct ConstructionData {
  bool isCorrect = false;
  std::vector<PosData> line;

  TESSLO_DESCRIBE(ConstructionData, (), isCorrect, line)
};

namespace ConstructionHelper {

/// A part dropped on a place, its own or another.
void ConstructionDataCollection(bool isCorrect, std::vector<PosData> lineData);
/// The scene closes, with the puzzle finished through its complete button or not.
void ConstructionFinishDataCollection(int version, bool isAchieved);

}  // namespace ConstructionHelper
}  // namespace tesslo::Construction
