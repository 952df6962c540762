/*
 * Finds the files below assets/ and curriculum/ and describes each by its path: the ending gives
 * the kind, the folders give the bundle and the resource path. ReadSources lists one tree after
 * the other, classifies the files it keeps, and only then numbers the records and parses their
 * YAML in parallel. A kept file that fits no known ending ends the run with an exception. The
 * sorted listing fixes the order of the records.
 */
#include "tools/pack/common/source_file.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/core/strings.h"
#include "engine/store/files.h"
#include "tools/pack/common/parallel.h"

namespace tesslo {
namespace {

// Order in the table below matters: "a.sheet.svg" also ends with ".svg", so the longer ending has
// to stand above the shorter.
struct Ending {
  std::string_view text;
  SourceKind kind;
};

/// The first that fits counts.
constexpr Ending kEndings[] = {
    {".scene.yaml", SourceKind::Scene},
    {".template.yaml", SourceKind::Template},
    {".asset.yaml", SourceKind::DataAsset},
    {".sheet.svg", SourceKind::Sheet},
    {".parts.svg", SourceKind::Parts},
    {".svg", SourceKind::Drawing},
    {".pictures.yaml", SourceKind::Pictures},
    {".speech.yaml", SourceKind::Speech},
    {".score.yaml", SourceKind::Score},
    {".effects.yaml", SourceKind::Effects},
    {".video.yaml", SourceKind::Video},
    {".strokes.yaml", SourceKind::Strokes},
    {".texts.yaml", SourceKind::Texts},
    {"/bundle.yaml", SourceKind::BundleOptions},
    {".txt", SourceKind::Text},
    {".json", SourceKind::Text},
    {".xml", SourceKind::Text},
    {".csv", SourceKind::Text},
    {".tsv", SourceKind::Text},
    {".srt", SourceKind::Text},
    {".bytes", SourceKind::Text},
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
/// Where a built-in resource path starts. The code's folders are lower-case words without
/// underscores, so a folder like "dashboard_logo_icon" names resources as well.
bool StartsResourcePath(const std::string& name) {
  return (name[0] >= 'A' && name[0] <= 'Z') || name.find('_') != std::string::npos;
}

/// Takes a run of digits, or else one character.
std::string_view TakeToken(std::string_view& text) {
  const size_t digits = std::ranges::find_if_not(text, IsDigit) - text.begin();
  // At least one character goes, so a loop over non-empty text comes to an end.
  const std::string_view token = text.substr(0, std::max<size_t>(digits, 1));
  text.remove_prefix(token.size());
  return token;
}

/// `names` is the file's path below assets/ or curriculum/.
SourceFile Classify(const std::string& file, std::vector<std::string> names, bool isBuiltIn) {
  const auto ending = std::ranges::find_if(
      kEndings, [&](const Ending& known) { return file.ends_with(known.text); });
  if (ending == std::end(kEndings)) throw SourceError(file, 1, "no kind of source is named so");
  const std::string name = std::move(names.back());
  names.pop_back();
  // Folders before the first resource name are dropped: ui/Common/star.svg keeps Common and gets
  // the path Common/star. If none qualifies, all are dropped and the folder is empty.
  if (isBuiltIn) names.erase(names.begin(), std::ranges::find_if(names, StartsResourcePath));
  if (!isBuiltIn && names.empty()) throw SourceError(file, 1, "it lies in no bundle's folder");
  // A curriculum file keeps its bundle's name in the path: Book/pages/a.txt gives bundle Book,
  // folder Book/pages and stem a.
  return {.file = file,
          .kind = ending->kind,
          .bundle = isBuiltIn ? "" : names.front(),
          .folder = Join(names, "/"),
          .stem = name.substr(0, name.size() - ending->text.size())};
}

}  // namespace

std::string SourceFile::PathOf(std::string_view name) const {
  return (folder.empty() ? "" : folder + '/').append(name);
}

std::string SourceFile::Directory() const { return file.substr(0, file.rfind('/')); }

std::string SourceFile::Read() const {
  std::optional<std::string> text = Files::Read(file);
  if (!text) throw std::runtime_error("cannot read " + file);
  return std::move(*text);
}

bool NaturalLess(std::string_view a, std::string_view b) {
  while (!a.empty() && !b.empty()) {
    const std::string_view left = TakeToken(a);
    const std::string_view right = TakeToken(b);
    if (left == right) continue;
    // For "page2" and "page10" the first unequal tokens are "2" and "10". Without leading zeros
    // the shorter run is the smaller number, so no conversion is needed that could overflow.
    const bool areNumbers = IsDigit(left[0]) && IsDigit(right[0]);
    return areNumbers && left.size() != right.size() ? left.size() < right.size() : left < right;
  }
  // Equal names give false, which sorting relies on.
  return a.empty() && !b.empty();
}

std::vector<std::string> ListFilesBelow(const std::string& folder) {
  std::vector<std::string> files;
  if (!Files::IsFolder(folder)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string& path = entry.path().native();
    // Only the part below the folder counts, so a project inside a hidden folder is still read.
    const bool isHidden = Contains(std::string_view(path).substr(folder.size()), "/.");
    if (entry.is_regular_file() && !isHidden && !path.ends_with('~')) files.push_back(path);
  }
  // The file system lists in no fixed order.
  std::ranges::sort(files, NaturalLess);
  return files;
}

std::vector<SourceFile> ReadSources(const std::string& root) {
  std::vector<SourceFile> sources;
  for (const bool isBuiltIn : {true, false}) {
    const std::string top = root + (isBuiltIn ? "/assets" : "/curriculum");
    for (const std::string& file : ListFilesBelow(top)) {
      const std::string below = file.substr(top.size() + 1);
      const bool isReadElsewhere = isBuiltIn ? below == "theme.yaml" : below.starts_with("tables/");
      if (isReadElsewhere || file.ends_with(".md")) continue;
      sources.push_back(Classify(file, Split(below, '/'), isBuiltIn));
    }
  }
  // The vector no longer grows here and each task writes only its own element, so no lock is
  // needed.
  ParallelFor(sources.size(), [&](size_t index) {
    SourceFile& source = sources[index];
    source.order = index;
    if (source.file.ends_with(".yaml")) source.yaml = SourceNode::Load(source.file);
  });
  return sources;
}

std::vector<const SourceFile*> SourcesOfKind(std::span<const SourceFile> sources,
                                             std::initializer_list<SourceKind> kinds) {
  // The pointers are good only while the storage behind sources is neither moved nor destroyed.
  std::vector<const SourceFile*> found;
  for (const SourceFile& source : sources) {
    if (std::ranges::find(kinds, source.kind) != kinds.end()) found.push_back(&source);
  }
  return found;
}

}  // namespace tesslo
