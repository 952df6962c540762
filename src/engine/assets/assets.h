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

/// A loaded asset stays in memory while its scene is shown, even if nobody holds it, so that asking
/// again is cheap; one found again joins the shown scene's. Release lets go of one earlier.
void KeepForScene(std::shared_ptr<Asset> asset);
void Release(const Asset& asset);
void ReleaseAll();

/// Around the build of the scene `next`, which takes the place of the shown ones. What they kept
/// goes once it is built, unless they are to come back after it, as behind a loading screen, and
/// `comingBack` names the first of them: then it stays while `next` shows, for a little while, and
/// that scene takes it over on its return, its pictures decoded and in the driver's hands.
void BeginScene(std::string_view next, std::string_view comingBack = {});
void EndScene();
/// Once a frame: lets go of what the scene left kept once it has waited long enough.
void Age();

}  // namespace tesslo::Assets
