/// The files under assets/ and curriculum/, and where each one's assets belong.
#pragma once

#include <span>

#include "tools/pack/scenes/source_node.h"

namespace tesslo {

enum class SourceKind {
  Scene,
  Template,
  DataAsset,
  Drawing,
  Sheet,
  Parts,
  Pictures,
  Speech,
  Score,
  Effects,
  Video,
  Texts,
  Text,
  BundleOptions,
  Strokes,
};

struct SourceFile {
  /// The resource path of something that this file names.
  std::string PathOf(std::string_view name) const;
  /// The resource path of a file that is one asset.
  std::string Path() const { return PathOf(stem); }
  /// The folder that it lies in.
  std::string Directory() const;
  std::string Read() const;

  std::string file;
  SourceKind kind = SourceKind::Text;
  /// Empty for what is built in.
  std::string bundle;
  /// Its folder as a resource path; may be empty.
  std::string folder;
  /// Its name without the ending that tells its kind.
  std::string stem;
  /// Its place among all files.
  size_t order = 0;
  /// The content of a YAML file.
  SourceNode yaml;
};

/// Orders runs of digits by value, so that "page2" comes before "page10".
bool NaturalLess(std::string_view a, std::string_view b);
/// The files at any depth below `folder` but for hidden ones, in natural order.
std::vector<std::string> ListFilesBelow(const std::string& folder);

/// Every source of assets in the project at `root`, the YAML ones parsed.
std::vector<SourceFile> ReadSources(const std::string& root);
std::vector<const SourceFile*> SourcesOfKind(std::span<const SourceFile> sources,
                                             std::initializer_list<SourceKind> kinds);

}  // namespace tesslo
