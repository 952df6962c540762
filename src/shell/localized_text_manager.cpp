/*
 * Looks texts up by key and gives them in `systemLanguage`. A key goes to FindRow, which asks the
 * built-in table and then the master data, and the row found goes to the other GetText, which
 * picks the column and restores line breaks. ColumnOf serves texts and language codes alike, so
 * both fall back to English together. Texts looked up before LoadSavedLanguage has run do not
 * follow the language kept.
 */
#include "shell/localized_text_manager.h"

#include <algorithm>

#include "content/masterdata/tables/app_tables.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/store/files.h"
#include "shell/debug.h"
#include "shell/util_file_reader.h"

namespace tesslo::LocalizedTextManager {
namespace {

constexpr const char* kLocalTable = "Table/UI_LOCAL_MSG";

struct Column {
  SystemLanguage language;
  const char* code;
  std::string MasterInfoUIText::* text;
};

/// In the local table's order, after the key.
constexpr Column kColumns[] = {
    {SystemLanguage::Korean, "ko", &MasterInfoUIText::KoKr},
    {SystemLanguage::English, "en", &MasterInfoUIText::EnUs},
    {SystemLanguage::French, "fr", &MasterInfoUIText::FrFr},
    {SystemLanguage::Spanish, "es", &MasterInfoUIText::EsEs},
    {SystemLanguage::ChineseSimplified, "zh", &MasterInfoUIText::ZhCn},
};

// A language without a column gets the English one. The English entry must stay in kColumns, or
// this would call itself without end.
const Column& ColumnOf(SystemLanguage language) {
  const auto column = std::ranges::find(kColumns, language, &Column::language);
  return column == std::end(kColumns) ? ColumnOf(SystemLanguage::English) : *column;
}

using Table = std::unordered_map<std::string, MasterInfoUIText>;

Table LoadTable() {
  const auto file = Assets::Load<TextAsset>(kLocalTable);
  if (!file) {
    Debug::LogError("not found LocalTable : [{}]", kLocalTable);
    return {};
  }
  Table table;
  const std::vector<std::string> lines = Split(ReplaceAll(file->bytes, "\r", ""), '\n');
  for (const std::string& line : std::span(lines).subspan(1)) {
    std::vector<std::string> cells = Split(line, '\t');
    // A row needs its key and all five texts, so six cells; shorter ones, such as an empty last
    // line, are skipped.
    if (cells.size() <= std::size(kColumns)) continue;
    // A key that comes twice keeps its later row.
    MasterInfoUIText& row = table[cells[0]];
    for (size_t i = 0; i < std::size(kColumns); ++i) row.*kColumns[i].text = cells[i + 1];
  }
  return table;
}

const MasterInfoUIText* FindRow(const std::string& key) {
  // Read at the first lookup and never changed, so pointers into it stay valid.
  static const Table local = LoadTable();
  const auto row = local.find(key);
  // A local row wins even when its text is empty; the master data is asked only for keys that the
  // local table lacks.
  return row == local.end() ? MasterTableUIText::GetInfo(key) : &row->second;
}

}  // namespace

std::string GetText(const std::string& key) {
  const MasterInfoUIText* row = FindRow(key);
  if (!row) {
    Debug::LogError("not found UiText key : {}", key);
    return key;
  }
  std::string text = GetText(*row);
  if (!text.empty()) return text;
  Debug::LogError("found UI text is null or empty, key : {}", key);
  return key;
}

std::string GetTextQuietly(const std::string& key) {
  const MasterInfoUIText* row = FindRow(key);
  std::string text = row ? GetText(*row) : "";
  return text.empty() ? key : text;
}

std::string GetText(const MasterInfoUIText& info) {
  // A table row ends at a real line break, so a text writes its own as a backslash and an "n".
  return ReplaceAll(info.*ColumnOf(systemLanguage).text, "\\n", "\n");
}

std::string GetLanguageAsCode() { return ColumnOf(systemLanguage).code; }

void SaveLanguage(SystemLanguage language) {
  UtilFileReader::SDCardSaveTextFile(EnumName(language), "", UtilFileReader::SaveType::Language);
}

void LoadSavedLanguage() {
  // Set first, so that each early return below leaves English.
  systemLanguage = SystemLanguage::English;
  std::string name;
  try {
    name = UtilFileReader::SDCardLoadTextFile("", UtilFileReader::SaveType::Language);
  } catch (const FileError& error) {
    // Set aside: the next choice on the options page writes the file whole again.
    return Log::Warning("cannot read the language kept: {}", error.what());
  }
  if (name.empty()) return;
  const std::optional<SystemLanguage> language = EnumFromName<SystemLanguage>(name);
  if (!language) return Log::Warning("the language kept is none that the app has: {}", name);
  systemLanguage = *language;
}

}  // namespace tesslo::LocalizedTextManager
