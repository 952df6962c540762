/// What converters make, and the collection of it all.
#pragma once

#include <deque>
#include <map>

#include "engine/assets/bundle_index.h"
#include "tools/pack/common/source_file.h"

namespace tesslo {

/// The asset types whose bytes the converters write without the engine's classes.
namespace asset_type {
inline constexpr char kSprite[] = "Sprite";
inline constexpr char kTexture[] = "Texture";
inline constexpr char kAudioClip[] = "AudioClip";
inline constexpr char kVideoClip[] = "VideoClip";
inline constexpr char kText[] = "Text";
}  // namespace asset_type

/// The place in the sources that asks for an asset.
struct Origin {
  [[noreturn]] void Fail(const std::string& message) const {
    throw SourceError(source->file, line, message);
  }

  const SourceFile* source = nullptr;
  int line = 1;
};

struct BuiltAsset {
  Origin origin;
  AssetId id;
  std::string bytes;
  std::vector<AssetId> needs;
};

class BuiltAssets {
 public:
  /// Fails when that path and type are taken, in whatever letter case.
  BuiltAsset& Add(BuiltAsset asset);
  /// Ignores the path's case, as the app does.
  const BuiltAsset* Find(const AssetId& id) const;
  /// In the order of their files, and within a file as written.
  std::vector<const BuiltAsset*> InOrder() const;

 private:
  std::deque<BuiltAsset> assets_;
  std::map<AssetId, const BuiltAsset*> byId_;
};

}  // namespace tesslo
