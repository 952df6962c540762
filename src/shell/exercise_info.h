/// Which exercise is meant: its content row, its kind and its row in that kind's own table.
#pragma once

#include <cstdint>

#include "engine/core/describe.h"

namespace tesslo {

enum class ExerciseType {
#define EXERCISE_TYPE(name, number) name = (number),
#include "shell/exercise_types.def"
#undef EXERCISE_TYPE
};
std::span<const EnumEntry> EnumEntries(ExerciseType);

struct ExerciseInfo {
  int64_t contentID = 0;
  ExerciseType exerciseType = ExerciseType::none;
  int exerciseID = 0;

  void Reset() { *this = {}; }
  bool operator==(const ExerciseInfo&) const = default;

  TESSLO_DESCRIBE(ExerciseInfo, (), contentID, exerciseType, exerciseID)
};

}  // namespace tesslo
