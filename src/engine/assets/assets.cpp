#include "engine/assets/assets.h"

#include <map>

namespace tesslo::Assets {
namespace {

std::shared_ptr<Asset> DecodeText(std::string bytes) {
  auto text = std::make_shared<TextAsset>();
  text->bytes = std::move(bytes);
  return text;
}

std::map<std::string, Decoder, std::less<>> decoders{
    {std::string(TextAsset::kAssetType), DecodeText}};
std::shared_ptr<Bundle> builtIn;
std::vector<std::shared_ptr<Asset>> kept;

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

void KeepForScene(std::shared_ptr<Asset> asset) { kept.push_back(std::move(asset)); }

void Release(const Asset& asset) {
  const std::vector<std::shared_ptr<Asset>> needs = asset.needs;
  std::erase_if(kept, [&](const auto& other) { return other.get() == &asset; });
  for (const auto& need : needs) Release(*need);
}

void ReleaseAll() { kept.clear(); }

}  // namespace tesslo::Assets
