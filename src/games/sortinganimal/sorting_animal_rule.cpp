/*
 * Reads a row's animal lists, names its fields and reports the first reason the row cannot be
 * played.
 */
#include "games/sortinganimal/sorting_animal_rule.h"

#include <fmt/format.h>

#include "engine/core/strings.h"

namespace tesslo::SortingAnimal {

SideAnimals ReadSide(const std::string& names, const std::string& sounds) {
  // An empty text gives an empty list directly, so RowProblem can report a side without animals.
  return {names.empty() ? std::vector<std::string>{} : Split(names, ','),
          sounds.empty() ? std::vector<std::string>{} : Split(sounds, ',')};
}

std::string FieldTitle(const std::string& kind) {
  if (kind == "wateranimals") return "water animals";
  if (kind == "farmanimals") return "farm animals";
  return kind;
}

bool IsPairMode(std::span<const std::string> categories) {
  // The first category alone decides; "adults" in second place does not make pairs.
  return !categories.empty() && categories[0] == kAdults;
}

std::optional<std::string> RowProblem(const RowShape& row) {
  if (row.categories.size() < 2) return "fewer than two kinds";
  if (row.pictures < 2) return "fewer than two field pictures";
  if (row.kindSounds < 2) return "fewer than two kind sounds";
  for (const auto& [side, places, name] :
       {std::tuple{&row.left, row.leftPlaces, "left"}, {&row.right, row.rightPlaces, "right"}}) {
    if (side->names.empty()) return fmt::format("no {} animals", name);
    if (side->sounds.size() != side->names.size()) {
      return fmt::format("{} {} animals but {} name sounds", side->names.size(), name,
                         side->sounds.size());
    }
    // Spare places are fine: 3 animals with 4 places pass, 3 with 2 are reported.
    if (places < side->names.size()) {
      return fmt::format("{} {} animals but {} places", side->names.size(), name, places);
    }
  }
  // Paired() stops at the shorter side, so with 4 adults and 3 babies the fourth adult would be
  // left out.
  if (IsPairMode(row.categories) && row.left.names.size() != row.right.names.size()) {
    return "adults and babies differ in number";
  }
  return std::nullopt;
}

}  // namespace tesslo::SortingAnimal
