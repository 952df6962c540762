/// The resources built into the app, and the decoders of all asset types.
#pragma once

#include "engine/assets/bundle.h"

namespace tesslo::Assets {

/// Makes an asset from its bytes. Runs on any thread; throws when they are damaged.
using Decoder = std::shared_ptr<Asset> (*)(std::string bytes);

void AddDecoder(std::string_view type, Decoder decoder);
Decoder DecoderFor(std::string_view type);

void UseBuiltIn(std::shared_ptr<Bundle> bundle);
/// Empty until UseBuiltIn.
Bundle& BuiltIn();

template <class T>
std::shared_ptr<T> Load(std::string_view path) {
  return std::static_pointer_cast<T>(BuiltIn().Load(BuiltIn().FindPath(path, T::kAssetType)));
}

/// A loaded asset stays in memory until the scene changes, even if nobody holds it, so that asking
/// again is cheap. Release lets go of one earlier.
void KeepForScene(std::shared_ptr<Asset> asset);
void Release(const Asset& asset);
void ReleaseAll();

}  // namespace tesslo::Assets
