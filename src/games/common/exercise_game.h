/// What every game does at its edges: it finds its row when its scene starts, reads the row's lists
/// without running past their ends, and writes its result when its scene closes.
///
///     row = FindExerciseRow<MasterInfoTessloBalloonPop>("MasterInfoTessloBalloonPop");
///     if (!row) return LeaveExercise();
///     PlaySound(SoundAt(row->PopNumberLetter, index, "PopNumberLetter"));
///     ...
///     RecordExerciseEnd(isComplete, row->Version);          // when the scene closes
#pragma once

#include <span>
#include <string>

#include "content/masterdata/master_table.h"
#include "engine/core/log.h"
#include "shell/global_state_data.h"

namespace tesslo {

/// The current exercise's row, or none after the error "not found {label} : {id}".
template <class Row>
const Row* FindExerciseRow(std::string_view label) {
  const int id = GlobalStateData::exerciseInfo.exerciseID;
  const Row* row = MasterTable<Row>::GetInfo(id);
  if (!row) Log::Error("not found {} : {}", label, id);
  return row;
}

/// Goes back from a game that cannot be played, such as one without a usable row. Nothing is
/// recorded: the game never began.
void LeaveExercise();

/// The entry, or none after an error that names the list, so that a short list in a row stays
/// silent instead of reading past its end.
template <class T>
const T* EntryAt(std::span<const T> list, int index, std::string_view listName) {
  if (index >= 0 && static_cast<size_t>(index) < list.size()) return &list[index];
  Log::Error("{} has no entry {} (it has {})", listName, index, list.size());
  return nullptr;
}

/// A sound path of a row's list; empty, which plays nothing, where the list is too short.
std::string SoundAt(std::span<const std::string> list, int index, std::string_view listName);
/// Any other text of a row's list, in the same way.
std::string TextAt(std::span<const std::string> list, int index, std::string_view listName);

/// The exercise's result, when its scene closes: complete or not, with the row's version.
void RecordExerciseEnd(bool isComplete, int version, std::string additionalFields = "");

}  // namespace tesslo
