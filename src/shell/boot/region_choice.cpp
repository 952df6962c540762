/*
 * Matches the stored name first and falls back only when that is empty; the region returned points
 * into the caller's list, which must outlive it.
 */
#include "shell/boot/region_choice.h"

#include <algorithm>

namespace tesslo {

RegionChoice ChooseRegion(const std::vector<regionURL>& regions, const std::string& storedName) {
  using enum RegionChoice::Kind;
  const auto stored = std::ranges::find(regions, storedName, &regionURL::regionName);
  if (stored != regions.end()) return {Use, &*stored};
  if (!storedName.empty() || regions.empty()) return {Missing};
  if (regions.size() == 1) return {Use, &regions.front()};
  return {Ask};
}

}  // namespace tesslo
