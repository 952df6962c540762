/// Whole records in the preferences, as Base64 text. Apart from config_player_prefs.h because the
/// object format is slow to compile.
#pragma once

#include "engine/store/digest.h"
#include "engine/store/object_format.h"
#include "shell/config_player_prefs.h"

namespace tesslo {

template <class T>
std::string ToRecordText(const T& record) {
  return ToBase64(SerializeObject(record));
}

/// None for the empty text. Throws ObjectError when it holds no T.
template <class T>
std::optional<T> FromRecordText(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return DeserializeObject<T>(FromBase64(text).value_or(""));
}

namespace ConfigPlayerPrefs {

template <class T>
void Save(CONFIGIDX key, const T& record) {
  setString(key, ToRecordText(record));
}

/// None when missing, emptied or tampered with. Throws ObjectError when it holds no T.
template <class T>
std::optional<T> Load(CONFIGIDX key) {
  return FromRecordText<T>(getString(key));
}

}  // namespace ConfigPlayerPrefs
}  // namespace tesslo
