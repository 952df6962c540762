/*
 * Fills the asset collection with a clip for each score, effect and spoken sentence, and for
 * speech also a second asset with the times of its words. Speech runs twice, first for the source
 * files and then for the files made from table rows, because the second pass has to know which
 * clips exist by then. The check of the rows' sounds comes last, over the filled collection.
 */
#include "tools/pack/sound/sound_builder.h"

#include <nlohmann/json.hpp>

#include "engine/assets/document.h"
#include "tools/pack/common/parallel.h"
#include "tools/pack/sound/effect.h"
#include "tools/pack/sound/row_sounds.h"
#include "tools/pack/sound/score.h"
#include "tools/pack/sound/speech.h"

namespace tesslo {
namespace {

BuiltAsset& AddClip(const SourceFile& file, const SourceNode& entry, BuiltAssets& assets) {
  return assets.Add({{&file, entry.line}, {file.PathOf(entry.key), asset_type::kAudioClip}});
}

void BuildScoresAndEffects(std::span<const SourceFile> sources, Cache& cache, BuiltAssets& assets) {
  std::vector<std::function<void()>> jobs;
  for (const SourceFile* file : SourcesOfKind(sources, {SourceKind::Score})) {
    BuiltAsset& clip = assets.Add({{file}, {file->Path(), asset_type::kAudioClip}});
    // The job writes through a reference to its clip while later clips are still being added, so
    // the collection must keep an asset in place once it has given it out.
    jobs.push_back([&, file] { clip.bytes = RecordScore(file->yaml, cache); });
  }
  for (const SourceFile* file : SourcesOfKind(sources, {SourceKind::Effects})) {
    for (const SourceNode& effect : file->yaml.Members()) {
      BuiltAsset& clip = AddClip(*file, effect, assets);
      jobs.push_back([&] { clip.bytes = RecordEffect(effect, cache); });
    }
  }
  ParallelFor(jobs.size(), [&](size_t i) { jobs[i](); });
}

/// `name: sentence` or `name: {say: sentence, voice: ..., pace: ...}`, over the file's settings.
Utterance ReadUtterance(const SourceNode& entry, const SourceNode& file) {
  if (entry.IsMap()) entry.AllowOnly({"say", "voice", "pace"});
  SourceNode settings;
  for (const char* key : {"voice", "pace"}) {
    // An entry's own setting wins over the file's. One found in neither place is left out, and
    // Utterance::Read then takes its default.
    const SourceNode* own = entry.IsMap() ? entry.Find(key) : nullptr;
    if (const SourceNode* setting = own ? own : file.Find(key)) settings.Set(*setting);
  }
  return Utterance::Read(entry.IsMap() ? entry.Require("say") : entry, settings);
}

void BuildSpeech(std::span<const SourceFile> sources, Cache& cache, BuiltAssets& assets) {
  std::vector<Utterance> utterances;
  std::vector<BuiltAsset*> clips;
  for (const SourceFile* file : SourcesOfKind(sources, {SourceKind::Speech})) {
    for (const SourceNode& entry : file->yaml.Members()) {
      // These two keys set up the whole file and are not clips.
      if (entry.key == "voice" || entry.key == "pace") continue;
      utterances.push_back(ReadUtterance(entry, file->yaml));
      clips.push_back(&AddClip(*file, entry, assets));
    }
  }
  std::vector<Recording> recordings = RecordSpeech(utterances, cache);
  // Recordings come back in the order of the utterances, so one index serves both lists; clips and
  // utterances must therefore be pushed in pairs.
  for (size_t i = 0; i < clips.size(); ++i) {
    clips[i]->bytes = std::move(recordings[i].sound);
    WordTimes times;
    times.words = std::move(recordings[i].words);
    assets.Add({clips[i]->origin,
                {clips[i]->id.path, std::string(WordTimes::kAssetType)},
                EncodeDocument(WriteValue(TypeOf<WordTimes>(), &times))});
  }
}

}  // namespace

void BuildSounds(std::span<const SourceFile> sources, std::span<const TableFile> tables,
                 std::vector<SourceFile>& rowSpeech, Cache& cache, BuiltAssets& assets) {
  BuildScoresAndEffects(sources, cache, assets);
  BuildSpeech(sources, cache, assets);
  rowSpeech = SpeechOfRows(tables, [&](const std::string& path) {
    return assets.Find({path, asset_type::kAudioClip}) != nullptr;
  });
  // Row files are numbered on from the sources: after 10 sources the first gets 10, the next 11.
  for (size_t i = 0; i < rowSpeech.size(); ++i) rowSpeech[i].order = sources.size() + i;
  BuildSpeech(rowSpeech, cache, assets);
  CheckSoundsOfRows(tables, assets);
}

}  // namespace tesslo
