/// The guarded preferences by CONFIGIDX; one that is missing or tampered with reads as empty or 0.
/// Records are in config_records.h. Plain keys ("USE_CELLULAR", "CURRENT_REGION") go straight to
/// Storage::Preferences().
#pragma once

#include "shell/config_idx.h"
#include "shell/encrypted_player_prefs.h"

namespace tesslo::ConfigPlayerPrefs {

inline std::string getString(CONFIGIDX key) {
  return EncryptedPlayerPrefs::GetString(EnumName(key));
}
inline int getInt(CONFIGIDX key) { return EncryptedPlayerPrefs::GetInt(EnumName(key)); }
inline float getFloat(CONFIGIDX key) { return EncryptedPlayerPrefs::GetFloat(EnumName(key)); }

inline void setString(CONFIGIDX key, const std::string& value) {
  EncryptedPlayerPrefs::SetString(EnumName(key), value);
}
inline void setInt(CONFIGIDX key, int value) { EncryptedPlayerPrefs::SetInt(EnumName(key), value); }
inline void setFloat(CONFIGIDX key, float value) {
  EncryptedPlayerPrefs::SetFloat(EnumName(key), value);
}

inline void DeleteKey(CONFIGIDX key) { EncryptedPlayerPrefs::DeleteKey(EnumName(key)); }

}  // namespace tesslo::ConfigPlayerPrefs
