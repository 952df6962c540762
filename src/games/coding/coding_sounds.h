/// The sound list of a coding exercise's row: one path, relative to "Sounds", per moment of play.
/// Both coding games read the same list.
#pragma once

#include <span>
#include <string>

namespace tesslo {

enum class CodingSound {
  RoboTouched = 0,
  ConveyorEntered = 1,
  Success = 2,
  StartButton = 3,
  BlockDropped = 4,
  SlotsCleared = 5,
  ScrollArrow = 6,
  MarkedTileShown = 7,
  ItemsToCollect = 8,
  TargetCollected = 9,
  OtherCollected = 10,
  StepBlocked = 11,
  RunFailed = 12,
  AfterFailure = 13,
  GetItemClip = 14,
  NoClip = 15,
};

constexpr size_t kCodingSoundCount = 16;

/// The path for that moment; empty, with the error logged, when the list is too short for it.
std::string CodingSoundPath(std::span<const std::string> soundResource, CodingSound sound);

}  // namespace tesslo
