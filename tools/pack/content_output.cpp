/*
 * Sorts the built assets into bundles, zips each and writes the files below one output folder.
 * PlanBundles groups the assets and collects what each bundle depends on, WriteContent zips the
 * groups in parallel, and AddMasterData and AddPlatforms add to a map from file path to content.
 * Write then brings the disk in line with that map. The built-in group has an empty name and
 * leaves the plan before the platforms are laid out, so it is neither listed nor served.
 */
#include "tools/pack/content_output.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "content/bundles/assetbundle_file_info.h"
#include "content/bundles/bundle_manifest.h"
#include "engine/assets/document.h"
#include "engine/core/strings.h"
#include "engine/store/digest.h"
#include "engine/store/files.h"
#include "tools/pack/common/parallel.h"
#include "tools/pack/zip/bundle_writer.h"

namespace tesslo {
namespace {

constexpr std::string_view kPlatforms[] = {"Android", "iOS"};
constexpr std::string_view kPhases[] = {"qa", "prod"};
constexpr char kMasterBundle[] = "MasterData";
/// The other files in a platform's folder, lower-cased.
constexpr std::string_view kTakenNames[] = {"masterdata", "fileinfo", "android", "ios"};

/// The types that are compressed already, and the ending of their source paths.
const std::map<std::string, std::string> kMediaEndings{{asset_type::kTexture, ".png"},
                                                       {asset_type::kAudioClip, ".ogg"},
                                                       {asset_type::kVideoClip, ".mp4"}};

// Dependencies may hold the bundle's own name or the empty one; AllDependencies leaves both out.
struct PlannedBundle {
  std::string sourceRoot = "Assets";
  std::vector<const BuiltAsset*> assets;
  std::set<std::string> dependencies;
  std::string bytes;
};
/// By lower-cased name; the built-in resources have none.
using Plan = std::map<std::string, PlannedBundle>;
/// The bytes of each file, by its path in the output folder.
using Output = std::map<std::string, std::string>;

std::string BundleOf(const BuiltAsset& asset) { return ToLowerAscii(asset.origin.source->bundle); }

std::string EndingOf(const std::string& type) {
  // Sprites take the picture's ending but are absent from the table, so Zip does not count them as
  // compressed already.
  if (type == asset_type::kSprite) return kMediaEndings.at(asset_type::kTexture);
  if (type == asset_type::kText) return ".bytes";
  return kMediaEndings.contains(type) ? kMediaEndings.at(type) : ".asset";
}

void ReadOptions(const SourceNode& options, PlannedBundle& bundle, const Plan& plan) {
  options.AllowOnly({"sourceRoot", "dependencies"});
  if (const SourceNode* root = options.Find("sourceRoot")) bundle.sourceRoot = root->Text();
  const SourceNode* dependencies = options.Find("dependencies");
  if (!dependencies) return;
  for (const SourceNode& name : dependencies->List()) {
    // A bundle may be named wherever it lies in the sources, since all names are in the plan
    // before the first options are read.
    if (!plan.contains(ToLowerAscii(name.Text()))) name.Fail("unknown bundle " + name.text);
    bundle.dependencies.insert(ToLowerAscii(name.text));
  }
}

Plan PlanBundles(std::span<const SourceFile> sources, const BuiltAssets& assets) {
  // The built-in group is there even without assets, as WriteContent takes it out unconditionally.
  Plan plan{{"", {}}};
  for (const SourceFile& source : sources) {
    const std::string name = ToLowerAscii(source.bundle);
    // These names would clash with files that are put beside the bundles.
    if (std::ranges::count(kTakenNames, name) > 0) Origin{&source}.Fail("no bundle may be " + name);
    plan[name];
  }
  for (const SourceFile* options : SourcesOfKind(sources, {SourceKind::BundleOptions})) {
    ReadOptions(options->yaml, plan[ToLowerAscii(options->bundle)], plan);
  }
  for (const BuiltAsset* asset : assets.InOrder()) {
    const std::string top = ToLowerAscii(Split(asset->id.path, '/').front());
    // For example, the built-in path Book/star fails if a bundle is called book.
    if (BundleOf(*asset).empty() && (plan.contains(top) || top == ToLowerAscii(kMasterBundle))) {
      asset->origin.Fail(fmt::format("{} is hidden by the bundle {}", asset->id.path, top));
    }
    PlannedBundle& bundle = plan[BundleOf(*asset)];
    bundle.assets.push_back(asset);
    // Every need has to name an asset in the collection, as the result of Find is used directly.
    for (const AssetId& need : asset->needs)
      bundle.dependencies.insert(BundleOf(*assets.Find(need)));
  }
  return plan;
}

std::vector<std::string> AllDependencies(const Plan& plan, const std::string& name) {
  // The list is both the queue and the record of what was seen, so circles end. With a needing b,
  // and b needing a and c, it grows to a, b, c and the result is b, c.
  std::vector<std::string> reached{name};
  for (size_t i = 0; i < reached.size(); ++i) {
    for (const std::string& next : plan.at(reached[i]).dependencies) {
      if (!next.empty() && std::ranges::count(reached, next) == 0) reached.push_back(next);
    }
  }
  return {reached.begin() + 1, reached.end()};
}

std::string Zip(const PlannedBundle& bundle) {
  // Deflating a few dozen bytes costs more than it saves, here and in the app.
  constexpr size_t kSmallestToDeflate = 1024;
  BundleWriter writer;
  for (const BuiltAsset* asset : bundle.assets) {
    const auto& [path, type] = asset->id;
    // A text of 1023 bytes is stored and one of 1024 deflated; media is stored at any size.
    const bool isStored = kMediaEndings.contains(type) || asset->bytes.size() < kSmallestToDeflate;
    writer.Add({.path = path,
                .type = type,
                .source = fmt::format("{}/{}{}", bundle.sourceRoot, path, EndingOf(type)),
                .needs = asset->needs},
               asset->bytes,
               isStored ? BundleWriter::Packing::Store : BundleWriter::Packing::Deflate);
  }
  return writer.Finish();
}

/// The database in both forms that the app can fetch it in: as plain files and as a bundle.
void AddMasterData(const std::string& database, Plan& plan, Output& output) {
  // A deque, because the bundle keeps pointers to the elements and push_back on a deque leaves
  // them in place.
  std::deque<BuiltAsset> copies;
  PlannedBundle bundle;
  for (const std::string_view phase : kPhases) {
    const std::string name = fmt::format("master_data_{}", phase);
    output[fmt::format("served/master/{}.bytes", name)] = database;
    output["served/master/master_data_hash.txt"] +=
        fmt::format("{}.bytes\t{}\n", name, ToHex(Md5(database)));
    // No source file stands behind these copies; Zip reads only the id, the bytes and the needs.
    copies.push_back(
        {{}, {fmt::format("{}/{}", kMasterBundle, name), asset_type::kText}, database});
    bundle.assets.push_back(&copies.back());
  }
  // The other bundles have been zipped by now, so this one is zipped here. Its entry gets bytes
  // only and so has no dependencies.
  plan[ToLowerAscii(kMasterBundle)].bytes = Zip(bundle);
}

void AddPlatforms(const Plan& plan, Output& output) {
  BundleManifest manifest;
  AssetbundleFileInfoManager fileInfo;
  for (const auto& [name, bundle] : plan) {
    const std::string hash = ToHex(Md5(bundle.bytes));
    manifest.bundles.push_back({name, hash, AllDependencies(plan, name)});
    fileInfo.Add({name, hash, std::ssize(bundle.bytes)});
  }
  const BuiltAsset manifestAsset{
      .id = {std::string(BundleManifest::kAssetName), std::string(BundleManifest::kAssetType)},
      .bytes = EncodeDocument(WriteValue(TypeOf<BundleManifest>(), &manifest))};
  for (const std::string_view platform : kPlatforms) {
    const std::string folder = fmt::format("served/{}/", platform);
    output[folder + std::string(platform)] = Zip({.assets = {&manifestAsset}});
    output[folder + "fileInfo"] = ToJson(fileInfo);
    for (const auto& [name, bundle] : plan) output[folder + name] = bundle.bytes;
  }
}

void Write(const Output& output, const std::string& folder) {
  for (const auto& [name, bytes] : output) {
    const std::string file = fmt::format("{}/{}", folder, name);
    if (Files::Read(file) != bytes) Files::Replace(file, bytes);
  }
  // Only served/ is swept, so builtin.bundle beside it stays.
  for (const std::string& file : ListFilesBelow(folder + "/served")) {
    if (!output.contains(file.substr(folder.size() + 1))) Files::Remove(file);
  }
}

}  // namespace

size_t WriteContent(std::span<const SourceFile> sources, const BuiltAssets& assets,
                    const std::string& database, const std::string& folder) {
  Plan plan = PlanBundles(sources, assets);
  std::vector<PlannedBundle*> bundles;
  // A map's values stay where they are, so the tasks can work through pointers.
  for (auto& [name, bundle] : plan) bundles.push_back(&bundle);
  ParallelFor(bundles.size(), [&](size_t i) { bundles[i]->bytes = Zip(*bundles[i]); });

  Output output{{"builtin.bundle", std::move(plan.extract("").mapped().bytes)}};
  AddMasterData(database, plan, output);
  AddPlatforms(plan, output);
  Write(output, folder);
  // Counts the master data but not the built-in group: two curriculum bundles give three.
  return plan.size();
}

}  // namespace tesslo
