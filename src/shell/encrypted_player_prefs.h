/// Preferences with an integrity record beside each, so that a value changed from outside reads as
/// the default. The keys that hold credentials go to the credential store instead of the plain one.
#pragma once

#include <string>

namespace tesslo::EncryptedPlayerPrefs {

void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, const std::string& value);

int GetInt(const std::string& key, int defaultValue = 0);
float GetFloat(const std::string& key, float defaultValue = 0);
std::string GetString(const std::string& key, const std::string& defaultValue = {});

/// Whether there is a value, sound or not.
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);

}  // namespace tesslo::EncryptedPlayerPrefs
