#include "engine/assets/assets.h"

#include <map>

#include "engine/core/clock.h"

namespace tesslo::Assets {
namespace {

std::shared_ptr<Asset> DecodeText(std::string bytes) {
  auto text = std::make_shared<TextAsset>();
  text->bytes = std::move(bytes);
  return text;
}

std::map<std::string, Decoder, std::less<>> decoders{
    {std::string(TextAsset::kAssetType), DecodeText}};
/// How long what a scene kept stays after it was left, for that scene to come back.
constexpr int64_t kLeftSceneFrames = 90;

std::shared_ptr<Bundle> builtIn;
/// Those of the shown scenes, counted by scene changes.
std::vector<std::shared_ptr<Asset>> kept;
int64_t scene = 0;
/// Those of the scene left, by its name and the frame in which it was left; and while a scene is
/// built, those of the one before.
struct Left {
  std::string scene;
  int64_t at = 0;
  std::vector<std::shared_ptr<Asset>> assets;
};
Left left;
std::vector<std::shared_ptr<Asset>> older;

}  // namespace

void AddDecoder(std::string_view type, Decoder decoder) { decoders[std::string(type)] = decoder; }

Decoder DecoderFor(std::string_view type) {
  const auto found = decoders.find(type);
  return found == decoders.end() ? nullptr : found->second;
}

void UseBuiltIn(std::shared_ptr<Bundle> bundle) { builtIn = std::move(bundle); }

Bundle& BuiltIn() {
  if (!builtIn) builtIn = std::make_shared<Bundle>();
  return *builtIn;
}

void KeepForScene(std::shared_ptr<Asset> asset) {
  if (std::exchange(asset->keptForScene, scene) != scene) kept.push_back(std::move(asset));
}

void Release(const Asset& asset) {
  const std::vector<std::shared_ptr<Asset>> needs = asset.needs;
  const auto isIt = [&](const std::shared_ptr<Asset>& other) {
    if (other.get() != &asset) return false;
    other->keptForScene = -1;
    return true;
  };
  for (auto* list : {&kept, &left.assets, &older}) std::erase_if(*list, isIt);
  for (const auto& need : needs) Release(*need);
}

void ReleaseAll() {
  ++scene;
  kept.clear();
  left = {};
  older.clear();
}

void BeginScene(std::string_view next, std::string_view comingBack) {
  ++scene;
  std::vector<std::shared_ptr<Asset>> shown = std::exchange(kept, {});
  Left before = std::exchange(left, {});
  if (before.scene == next) {
    for (std::shared_ptr<Asset>& asset : before.assets) KeepForScene(std::move(asset));
  } else {
    older = std::move(before.assets);
  }
  if (comingBack.empty()) {
    older.insert(older.end(), shown.begin(), shown.end());
  } else {
    left = {std::string(comingBack), Clock::Frame(), std::move(shown)};
  }
}

void EndScene() { older.clear(); }

void Age() {
  if (!left.assets.empty() && Clock::Frame() - left.at >= kLeftSceneFrames) left = {};
}

}  // namespace tesslo::Assets
