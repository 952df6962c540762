/*
 * Picks a row's sound by using the moment's enum value as an index into the list, so the two must
 * keep the same order.
 */
#include "games/coding/coding_sounds.h"

#include "engine/core/log.h"

namespace tesslo {

std::string CodingSoundPath(std::span<const std::string> soundResource, CodingSound sound) {
  const auto index = static_cast<size_t>(sound);
  if (index < soundResource.size()) return soundResource[index];
  Log::Error("The coding row's SoundResource has {} sounds, so sound {} stays silent",
             soundResource.size(), index);
  return {};
}

}  // namespace tesslo
