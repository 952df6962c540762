/// The sorting animal's rules without the engine: the names and sounds of a row's animals, the
/// order in which they come up, the fields' titles, and what makes a row unplayable.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tesslo::SortingAnimal {

/// The left kind that makes a game of adults and their babies.
constexpr char kAdults[] = "adults";

/// One side's animals, from the row's comma-separated lists.
struct SideAnimals {
  std::vector<std::string> names;
  std::vector<std::string> sounds;
};

SideAnimals ReadSide(const std::string& names, const std::string& sounds);

/// "water animals" for "wateranimals", "farm animals" for "farmanimals", any other kind as it is.
std::string FieldTitle(const std::string& kind);

bool IsPairMode(std::span<const std::string> categories);

/// Adult i followed by baby i, for as long as both sides have one.
template <class T>
std::vector<T> Paired(const std::vector<T>& left, const std::vector<T>& right) {
  std::vector<T> paired;
  for (size_t i = 0; i < left.size() && i < right.size(); ++i) {
    paired.push_back(left[i]);
    paired.push_back(right[i]);
  }
  return paired;
}

struct RowShape {
  std::span<const std::string> categories;
  SideAnimals left;
  SideAnimals right;
  size_t pictures = 0;
  size_t kindSounds = 0;
  size_t leftPlaces = 0;
  size_t rightPlaces = 0;
};

/// Why the row cannot be played, or none.
std::optional<std::string> RowProblem(const RowShape& row);

}  // namespace tesslo::SortingAnimal
