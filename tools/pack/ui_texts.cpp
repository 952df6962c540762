#include "tools/pack/ui_texts.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/core/strings.h"

namespace tesslo {
namespace {

constexpr char kResource[] = "Table/UI_LOCAL_MSG";
constexpr char kHeader[] = "key\tko\ten\tfr\tes\tzh\n";
constexpr std::string_view kMasterTable = "ui_text";
const std::initializer_list<std::string_view> kLanguages{"ko", "en", "fr", "es", "zh"};

struct TextKeyColumn {
  std::string_view table;
  std::string_view column;
};

/// The columns whose cells the app shows through the text table, in the app's language.
constexpr TextKeyColumn kTextKeyColumns[] = {
    {"ui_agreements", "title_text"},
    {"ui_agreements", "article"},
};

/// Units that a number stands before, which a line must not part from it.
constexpr std::string_view kUnits[] = {"MB", "Mo", "GB", "Go", "KB", "Ko", "%", "min"};
/// French sets these off from the word before them, by a space that must not break.
constexpr std::string_view kFrenchSignsAfterSpace = "?!:;»";

bool IsLetterByte(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
}

/// A digit, or a placeholder such as "{0}" that the app fills with a number.
bool EndsWithNumber(std::string_view text) {
  const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  if (!text.empty() && isDigit(text.back())) return true;
  return text.size() >= 3 && text.ends_with('}') && isDigit(text[text.size() - 2]) &&
         text[text.size() - 3] == '{';
}

bool StartsWithUnit(std::string_view text) {
  return std::ranges::any_of(kUnits, [&](std::string_view unit) {
    return text.starts_with(unit) &&
           (text.size() == unit.size() || !IsLetterByte(text[unit.size()]));
  });
}

/// Where a plain space would let a line break that must not: between a number and its unit, and
/// in French before its high signs and after "«". What follows the space, or nothing.
std::optional<std::string_view> BreakableSpace(std::string_view text, std::string_view language) {
  const bool isFrench = language == "fr";
  for (size_t at = text.find(' '); at != std::string_view::npos; at = text.find(' ', at + 1)) {
    const std::string_view before = text.substr(0, at);
    const std::string_view after = text.substr(at + 1);
    if (EndsWithNumber(before) && StartsWithUnit(after)) return after;
    if (!isFrench) continue;
    const bool isSign =
        !after.empty() && kFrenchSignsAfterSpace.find(after.front()) != std::string_view::npos;
    if ((isSign && !before.empty() && before.back() != ' ') || before.ends_with("«")) return after;
  }
  return std::nullopt;
}

std::string LineOf(const SourceNode& row) {
  row.AllowOnly(kLanguages);
  std::string line = row.key;
  for (const std::string_view language : kLanguages) {
    const SourceNode& cell = row.Require(language);
    if (cell.IsNull() || Trim(cell.Text()).empty()) cell.Fail("the text is empty");
    if (cell.text.find_first_of("\t\r") != std::string::npos) cell.Fail("the text holds a tab");
    if (const auto after = BreakableSpace(cell.text, language)) {
      cell.Fail(
          fmt::format("the line may break at the space before \"{}\"; make it a no-break "
                      "space (U+00A0)",
                      after->substr(0, after->find(' '))));
    }
    line += '\t' + ReplaceAll(Trim(cell.text), "\n", "\\n");
  }
  return line + '\n';
}

}  // namespace

std::set<std::string> BuildUiTexts(std::span<const SourceFile> sources,
                                   std::span<const TableFile> tables, BuiltAssets& assets) {
  const std::vector<const SourceFile*> files = SourcesOfKind(sources, {SourceKind::Texts});
  std::map<std::string, const SourceNode*> rows;
  for (const SourceFile* file : files) {
    if (!file->bundle.empty()) file->yaml.Fail("texts are built in, so they belong under assets/");
    for (const SourceNode& row : file->yaml.Members()) {
      const auto [other, isNew] = rows.emplace(row.key, &row);
      if (!isNew) {
        row.Fail(fmt::format("the text key {} is also at {}:{}", row.key, other->second->file,
                             other->second->line));
      }
    }
  }

  std::set<std::string> keys;
  std::string text = kHeader;
  for (const auto& [key, row] : rows) {
    keys.insert(key);
    text += LineOf(*row);
  }
  if (!files.empty()) assets.Add({{files.front()}, {kResource, asset_type::kText}, text});

  for (const TableFile& table : tables) {
    if (table.schema->name != kMasterTable) continue;
    for (const TableRow& row : table.rows) keys.insert(row.Text(table.schema->Key().name));
  }
  return keys;
}

void CheckTextKeysOfRows(std::span<const TableFile> tables, const std::set<std::string>& keys) {
  for (const TableFile& table : tables) {
    for (const TextKeyColumn& named : kTextKeyColumns) {
      if (table.schema->name != named.table) continue;
      for (const TableRow& row : table.rows) {
        const TableCell* cell = row.Find(named.column);
        const std::string key = row.Text(named.column);
        if (!keys.contains(key)) {
          throw SourceError(table.path, cell ? cell->line : row.line,
                            fmt::format("{} holds no text key: \"{}\"", named.column, key));
        }
      }
    }
  }
}

}  // namespace tesslo
