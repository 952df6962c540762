/*
 * Runs the whole build, or skips it when a stamp shows that nothing has changed. The stamp hashes
 * the name, size and change time of the input and output files, and it is written only after a
 * build that threw nothing. BuildEverything fills one asset collection step by step, with each
 * check placed after the steps that supply what it looks up, and hands the collection to
 * WriteContent.
 */
#include "tools/pack/content_build.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include "engine/store/digest.h"
#include "engine/store/files.h"
#include "tools/pack/content_output.h"
#include "tools/pack/documents.h"
#include "tools/pack/pictures/picture_builder.h"
#include "tools/pack/pictures/row_pictures.h"
#include "tools/pack/sound/sound_builder.h"
#include "tools/pack/strokes/point_texture_builder.h"
#include "tools/pack/tables/master_database.h"
#include "tools/pack/ui_texts.h"
#include "tools/pack/video/video_builder.h"

namespace tesslo {
namespace {

constexpr char kPictureSetFile[] = "/node_modules/@iconify-json/fluent-emoji-flat/icons.json";
constexpr char kStampFile[] = "/.stamp";

std::string DescribeFiles(const std::vector<std::string>& files) {
  std::string text;
  for (const std::string& file : files) {
    // Starts as zeros, so a missing file is described as well and its later arrival changes the
    // text.
    struct stat status{};
    stat(file.c_str(), &status);
    text += fmt::format("{} {} {} {}\n", file, status.st_size, status.st_ctim.tv_sec,
                        status.st_ctim.tv_nsec);
  }
  return text;
}

/// The program is an input too: it holds the classes that scene files are checked against.
std::string DescribeInputs(const std::string& root) {
  return DescribeFiles({"/proc/self/exe", root + kPictureSetFile}) +
         DescribeFiles(ListFilesBelow(root + "/assets")) +
         DescribeFiles(ListFilesBelow(root + "/curriculum"));
}

std::string Stamp(const std::string& inputs, const std::string& output) {
  // The stamp file itself is hidden, so ListFilesBelow leaves it out and writing it does not alter
  // the next stamp.
  return ToHex(Sha256(inputs + DescribeFiles(ListFilesBelow(output))));
}

SourceNode ReadTheme(const std::string& root) {
  const std::string file = root + "/assets/theme.yaml";
  return Files::IsFile(file) ? SourceNode::Load(file) : SourceNode{};
}

ContentSummary BuildEverything(const ContentOptions& options) {
  const std::vector<SourceFile> sources = ReadSources(options.source);
  const std::vector<TableFile> tables = ReadTableFiles(options.source + "/curriculum/tables");
  const PictureSet pictureSet(options.source + kPictureSetFile);
  Cache cache(options.cache);
  std::vector<SourceFile> rowSpeech;
  BuiltAssets assets;

  for (const SourceFile* text : SourcesOfKind(sources, {SourceKind::Text})) {
    assets.Add({{text}, {text->Path(), asset_type::kText}, text->Read()});
  }
  const std::set<std::string> textKeys = BuildUiTexts(sources, tables, assets);
  CheckTextKeysOfRows(tables, textKeys);
  BuildPictures(sources, pictureSet, cache, assets);
  BuildPointTextures(sources, assets);
  CheckPicturesOfRows(tables, assets);
  BuildSounds(sources, tables, rowSpeech, cache, assets);
  BuildVideos(sources, pictureSet, cache, assets);
  // Last, because scenes and data files may name the assets added above.
  BuildDocuments(sources, ReadTheme(options.source), textKeys, assets);

  const size_t bundles = WriteContent(sources, assets, BuildMasterDatabase(tables), options.output);
  return {assets.InOrder().size(), bundles, cache.StoredCount()};
}

}  // namespace

std::optional<ContentSummary> BuildContent(const ContentOptions& options) {
  // Taken first, so that a file saved during the build is built next time.
  const std::string inputs = DescribeInputs(options.source);
  const std::string stampFile = options.output + kStampFile;
  // Without a stamp file the comparison fails and the build runs.
  if (Files::Read(stampFile) == Stamp(inputs, options.output)) return std::nullopt;
  const ContentSummary summary = BuildEverything(options);
  // The output is described anew, as the build may have changed it, while the inputs stay as they
  // were at the start.
  Files::Replace(stampFile, Stamp(inputs, options.output));
  return summary;
}

}  // namespace tesslo
