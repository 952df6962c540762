#include "games/sortingjar/jar_rule.h"

#include "engine/core/strings.h"

namespace tesslo::SortingJar {

JarCounts DrawCounts(const Draw& draw) {
  JarCounts counts;
  counts.left = draw(1, kMostOfOneKind + 1);
  counts.right = counts.left == kMostOfOneKind ? 1 : draw(1, kMostOfOneKind - counts.left + 1);
  if (draw(0, 2) == 1) std::swap(counts.left, counts.right);
  return counts;
}

int PictureVariant(int index, int count) { return index < count / 2 ? 2 : 1; }

std::string SignTitle(const std::string& name, int count) {
  if (count <= 1) return name;
  // The one name of the course whose plural is not a plain s.
  if (name == "butterfly") return ReplaceAll(name, "y", "ies");
  return name + "s";
}

}  // namespace tesslo::SortingJar
