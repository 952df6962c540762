/*
 * Builds the name and number table from the same list as the enum, so both agree.
 */
#include "shell/exercise_info.h"

namespace tesslo {

std::span<const EnumEntry> EnumEntries(ExerciseType) {
  static constexpr EnumEntry kEntries[] = {
#define EXERCISE_TYPE(name, number) {#name, number},
#include "shell/exercise_types.def"
#undef EXERCISE_TYPE
  };
  return kEntries;
}

}  // namespace tesslo
