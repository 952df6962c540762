/// Texts by key in the current language, from the built-in table first and the master data second.
/// Most callers want CommonExtension::ToLocalizedText.
#pragma once

#include "engine/core/describe.h"

namespace tesslo {

struct MasterInfoUIText;

/// The number is stored with the parent's account. Any other number shows English.
enum class SystemLanguage { English = 1, Korean, French, Spanish, ChineseSimplified };
TESSLO_DESCRIBE_ENUM(SystemLanguage, English, Korean, French, Spanish, ChineseSimplified)

namespace LocalizedTextManager {

inline SystemLanguage systemLanguage = SystemLanguage::English;

/// The key itself, and an error in the log, when the current language has no such text.
std::string GetText(const std::string& key);
std::string GetText(const MasterInfoUIText& info);
/// What GetText gives, without the error: the key itself when there is no such text.
std::string GetTextQuietly(const std::string& key);
/// "en", "ko", "fr", "es" or "zh".
std::string GetLanguageAsCode();

/// Keeps the language by its name in the save folder's "Language" file, for the next start.
/// Throws FileError when the file cannot be written.
void SaveLanguage(SystemLanguage language);
/// At the start of the process: the language kept last, or English when none is kept or the file
/// names none; a file that cannot be read is logged.
void LoadSavedLanguage();

}  // namespace LocalizedTextManager
}  // namespace tesslo
