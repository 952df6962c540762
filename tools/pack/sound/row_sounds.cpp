/*
 * Gathers the spoken texts of table rows into speech files, and checks that the sounds named by
 * rows were built. `SpeechOfRows` works from a fixed list of column pairs, which `PairUp` matches
 * up row by row, and remembers across all tables what each sound says. `CheckSoundsOfRows` instead
 * recognises sound columns by their names, so it also covers columns outside that list.
 */
#include "tools/pack/sound/row_sounds.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/strings.h"

namespace tesslo {
namespace {

// Speech files get this folder and the check builds its paths from it, so the two have to agree.
constexpr char kFolder[] = "Sounds";

struct SpokenColumn {
  std::string_view text;
  std::string_view sound;
  /// Sentences must have a sound. Words are only spoken where they pair up with the sounds.
  bool isSentence;
};

// Two text columns may share a sound column, as the first two do, but must then say the same for
// the same sound.
constexpr SpokenColumn kSpokenColumns[] = {
    {"intro_sentence", "intro_sentence_audio", true},
    {"intro_text", "intro_sentence_audio", true},
    {"outro_sentence", "outro_sentence_audio", true},
    {"close_sentence", "close_sentence_audio", true},
    {"start_narration", "start_narration_sound", true},
    {"end_narration", "end_narration_sound", true},
    {"resultText", "resultAudio", false},
    {"keywordText", "keywordAudio", false},
    {"keywords", "keyword_audio", false},
    {"sound_counting_text", "sound_counting", false},
    {"sound_keyword_single_text", "sound_keyword_single", false},
    {"sound_keyword_plural_text", "sound_keyword_plural", false},
    {"additional_words", "additional_words_audio", false},
};

bool NamesSounds(std::string_view column) {
  const std::string name = ToLowerAscii(column);
  const auto has = [&](std::string_view word) { return Contains(name, word); };
  // "text" overrules the other words: `sound_counting_text` holds words to speak, not the names of
  // sounds.
  return !has("text") &&
         (has("sound") || has("audio") || has("music") || has("bgm") || has("number_letter"));
}

/// Some lists hold lists of their own, between commas.
std::vector<std::string> Flattened(std::span<const std::string> values) {
  // {"a,b", "c"} becomes "a,b,c" and then three values.
  return Split(Join(values, ","), ',');
}

/// Each text as a member named after its sound.
std::vector<SourceNode> PairUp(const TableFile& table, const TableRow& row,
                               const SpokenColumn& column) {
  const TableCell* cell = row.Find(column.text);
  // A table without the sound column is passed over, even for sentences.
  if (!cell || !table.schema->FindColumn(column.sound)) return {};
  const std::span<const std::string> named = row.List(column.sound);
  // Sentences stay whole, because a comma in them is punctuation.
  const std::vector<std::string> texts = column.isSentence ? cell->values : Flattened(cell->values);
  const std::vector<std::string> sounds =
      column.isSentence ? std::vector(named.begin(), named.end()) : Flattened(named);
  // Carries the place of the text cell, so that errors point into the table.
  const SourceNode where{.file = table.path, .line = cell->line};
  std::vector<SourceNode> lines;
  // With 3 words and 2 sounds there is no telling which belong together, so none are taken.
  if (!column.isSentence && texts.size() != sounds.size()) return lines;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].empty()) continue;
    if (i < sounds.size() && !sounds[i].empty()) {
      // Underscores are spoken as spaces: "ice_cream" becomes "ice cream".
      lines.push_back(where.Scalar(sounds[i], ReplaceAll(texts[i], "_", " ")));
    } else if (column.isSentence) {
      where.Fail(fmt::format("\"{}\" has no sound in {}", texts[i], column.sound));
    }
  }
  return lines;
}

}  // namespace

std::vector<SourceFile> SpeechOfRows(
    std::span<const TableFile> tables,
    const std::function<bool(const std::string&)>& isMadeElsewhere) {
  std::vector<SourceFile> files;
  // Keyed by the sound's name in lower case and shared by all tables, so a sound named in several
  // of them goes only into the file of the first.
  std::map<std::string, SourceNode> said;
  for (const TableFile& table : tables) {
    SourceFile file{.file = table.path, .kind = SourceKind::Speech, .folder = kFolder};
    for (const TableRow& row : table.rows) {
      for (const SpokenColumn& column : kSpokenColumns) {
        for (const SourceNode& line : PairUp(table, row, column)) {
          // Skipped before it is remembered, so the texts of such a sound are not compared either.
          if (isMadeElsewhere(file.PathOf(line.key))) continue;
          const auto [first, isNew] = said.emplace(ToLowerAscii(line.key), line);
          if (isNew) file.yaml.Set(line);
          // Saying the same thing again is fine, and capitals make no difference. A line that is
          // new is compared with itself and passes.
          if (ToLowerAscii(first->second.text) == ToLowerAscii(line.text)) continue;
          line.Fail(fmt::format("the sound {} says \"{}\" at {}:{}", line.key, first->second.text,
                                first->second.file, first->second.line));
        }
      }
    }
    // Added even when it has no lines, which keeps the files in step with `tables`.
    files.push_back(std::move(file));
  }
  return files;
}

void CheckSoundsOfRows(std::span<const TableFile> tables, const BuiltAssets& assets) {
  for (const TableFile& table : tables) {
    for (const TableRow& row : table.rows) {
      for (const TableCell& cell : row.cells) {
        const ColumnKind kind = cell.column->kind;
        const bool isText = kind == ColumnKind::Text || kind == ColumnKind::TextList;
        if (!isText || !NamesSounds(cell.column->name)) continue;
        for (const std::string& name : Flattened(cell.values)) {
          const std::string path = fmt::format("{}/{}", kFolder, name);
          // Blank entries name no sound and are passed over.
          if (name.empty() || assets.Find({path, asset_type::kAudioClip})) continue;
          throw SourceError(table.path, cell.line, "missing sound " + path);
        }
      }
    }
  }
}

}  // namespace tesslo
