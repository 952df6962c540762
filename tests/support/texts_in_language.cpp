/*
 * Finds the present language's reading of an English text in the table UI_LOCAL_MSG. The table is
 * loaded at the first question and kept, with a pattern for each English text that has
 * placeholders. InPresentLanguage first looks for whole texts, equal or filled in; when there are
 * none, it looks for texts that the given one is a part or beginning of, and answers if they share
 * a single English text.
 */
#include "tests/support/texts_in_language.h"

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <span>

#include "engine/assets/assets.h"
#include "engine/core/strings.h"
#include "shell/localized_text_manager.h"

namespace tesslo {
namespace {

/// The beginning of a filled-in text that a journey's text must share with it to stand for it.
constexpr size_t kLeastTellingBeginning = 12;

/// What the app fills in: "{0}", "{1}" and so on.
const std::regex kPlaceholder(R"(\{(\d)\})");

/// One key of the table: its text by language code, and its English as a pattern of what it
/// becomes once filled in.
struct Row {
  std::map<std::string, std::string> texts;
  // Empty when the English has no placeholder; comparing for equality is then enough.
  std::optional<std::regex> filled;
  /// The placeholder's number of each group of `filled`, in order.
  std::vector<int> groups;
};

// Puts a backslash before characters that a regex reads specially, so "Sure?" becomes "Sure\?" and
// matches a real question mark.
std::string Escaped(std::string_view literal) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(std::string(literal), special, R"(\$&)");
}

// Joins the escaped literal stretches with a group for each placeholder: "{1} of {0}" gives the
// pattern "(.+?) of (.+?)" and the groups 1, 0. The row must have an "en" text, or at() throws.
void MakePattern(Row& row) {
  const std::string& english = row.texts.at("en");
  std::string pattern;
  auto from = english.cbegin();
  for (std::sregex_iterator it(english.begin(), english.end(), kPlaceholder), end; it != end;
       ++it) {
    pattern += Escaped(std::string_view(from, (*it)[0].first)) + "(.+?)";
    row.groups.push_back(std::stoi((*it)[1]));
    from = (*it)[0].second;
  }
  if (row.groups.empty()) return;
  row.filled.emplace(pattern + Escaped(std::string_view(from, english.cend())));
}

std::vector<Row> LoadRows() {
  const auto table = Assets::Load<TextAsset>("Table/UI_LOCAL_MSG");
  if (!table) return {};
  const std::vector<std::string> lines = Split(table->bytes, '\n');
  if (lines.empty()) return {};
  const std::vector<std::string> codes = Split(lines.front(), '\t');
  std::vector<Row> rows;
  for (const std::string& line : std::span(lines).subspan(1)) {
    const std::vector<std::string> cells = Split(line, '\t');
    // Lines that do not have one cell for each column of the header are left out, such as an empty
    // last line.
    if (cells.size() != codes.size()) continue;
    Row& row = rows.emplace_back();
    // Cell 0 is the text's key and is not kept.
    for (size_t i = 1; i < cells.size(); ++i) {
      // The table writes a line break as a backslash and an n, to keep each text on its line.
      row.texts[codes[i]] = ReplaceAll(cells[i], "\\n", "\n");
    }
    MakePattern(row);
  }
  return rows;
}

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = LoadRows();
  return rows;
}

// The -1 asks for the stretches between the placeholders: "{0} of {1} MB" gives "", " of " and "
// MB".
std::vector<std::string> LiteralParts(const std::string& text) {
  std::vector<std::string> parts;
  std::sregex_token_iterator it(text.begin(), text.end(), kPlaceholder, -1);
  for (; it != std::sregex_token_iterator(); ++it) parts.push_back(*it);
  return parts;
}

std::string LongestLiteralPart(const std::string& text) {
  const std::vector<std::string> parts = LiteralParts(text);
  return parts.empty() ? "" : *std::ranges::max_element(parts, {}, &std::string::size);
}

// Group 0 is the whole match, so value i is match[i + 1]. With "{1} of {0}" and "3 of 5", {1} is 3
// and {0} is 5, and a translation "{0}/{1}" becomes "5/3".
std::string Filled(std::string text, const std::smatch& match, const std::vector<int>& groups) {
  for (size_t i = 0; i < groups.size(); ++i) {
    text = ReplaceAll(text, "{" + std::to_string(groups[i]) + "}", match[i + 1].str());
  }
  return text;
}

}  // namespace

std::vector<std::string> InPresentLanguage(const std::string& english) {
  const std::string code = LocalizedTextManager::GetLanguageAsCode();
  // A set, so keys with the same translation give one reading.
  std::set<std::string> readings;
  for (const Row& row : Rows()) {
    std::smatch match;
    if (row.texts.at("en") == english) {
      readings.insert(row.texts.at(code));
    } else if (row.filled && std::regex_match(english, match, *row.filled)) {
      readings.insert(Filled(row.texts.at(code), match, row.groups));
    }
  }
  // An empty text stops here, since it would be part of every text below.
  if (!readings.empty() || english.empty()) return {readings.begin(), readings.end()};

  // Holds English texts, not keys: two keys with the same English count as one holder, though both
  // add their readings.
  std::set<std::string> holders;
  for (const Row& row : Rows()) {
    const std::vector<std::string> parts = LiteralParts(row.texts.at("en"));
    const bool isPart = std::ranges::any_of(
        parts, [&](const std::string& part) { return Contains(part, english); });
    // The beginning of a filled-in text, up to and past its first filled-in value.
    const bool beginsFilled = row.filled && !parts.empty() &&
                              parts.front().size() >= kLeastTellingBeginning &&
                              english.starts_with(parts.front());
    // For "Downloading {0} of {1}" the first part has exactly 12 characters, so "Downloading 3" is
    // taken as its beginning.
    if (isPart || beginsFilled) {
      holders.insert(row.texts.at("en"));
      // The values to fill in are not known here, so the longest stretch without any stands for
      // the text.
      readings.insert(LongestLiteralPart(row.texts.at(code)));
    }
  }
  if (holders.size() != 1) return {};
  return {readings.begin(), readings.end()};
}

}  // namespace tesslo
