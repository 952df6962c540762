/*
 * Bundles are built in memory as zips with an index, then opened whole, cut, altered or with a
 * faulty index. Opening gives null and logs a reason if the bundle cannot be used, while damage to
 * one asset may surface only when that asset is loaded. The rest covers lookup by name and type,
 * and what outlives an unload.
 */
#include "engine/assets/assets.h"
#include "tests/support/engine_test.h"
#include "tools/pack/zip/bundle_writer.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using BundleTest = EngineTest;

// Two assets share one path and differ in type, and Page1 is a prefix of Page10, so sloppy
// matching would show. "first page" is stored uncompressed so that a test can find and alter its
// bytes.
std::string SampleBundle() {
  BundleWriter writer;
  writer.Add({.path = "Tiger/Page1/bg", .type = "Other"}, "");
  writer.Add({.path = "Tiger/Page1/bg", .type = "Text", .source = "Books/Tiger/Page1/bg.bytes"},
             "first page", BundleWriter::Packing::Store);
  writer.Add({.path = "Tiger/Page10/bg", .type = "Text"}, "tenth page");
  return writer.Finish();
}

// The index is passed in as raw text, so it can be broken in ways the writer's Finish would not
// produce.
std::string ZipWith(std::string index, std::string otherName = "a") {
  const BundleWriter::File files[] = {{"index.json", std::move(index)},
                                      {std::move(otherName), "x"}};
  return BundleWriter::Zip({&files[0], &files[1]});
}

/// Sets the unpacked size in the first record of the zip's directory to two gigabytes.
std::string WithAbsurdSize(std::string zip) {
  // The unpacked size sits 24 bytes into a directory record, lowest byte first, so these bytes
  // read as 0x7fffffff.
  return zip.replace(zip.find("PK\1\2") + 24, 4, "\xff\xff\xff\x7f");
}

TEST_F(BundleTest, ABadBundleOpensAsNoneAndSaysWhy) {
  const std::string good = SampleBundle();
  const std::pair<std::string, const char*> cases[] = {
      {"", "cannot be opened"},
      {"<html>Not found</html>", "no zip"},
      {good.substr(0, good.size() - 30), "cut short"},
      {WithAbsurdSize(good), "absurd size"},
      {ZipWith("{}", "../../outside"), "\"..\""},
      {ZipWith("{"), "cannot be opened"},
      {ZipWith(R"({"version":2})"), "version"},
      {ZipWith(R"({"assets":[{"path":"Lost","file":"b"}]})"), "lacks Lost"},
  };
  for (const auto& [bytes, reason] : cases) {
    EXPECT_EQ(Bundle::OpenBytes("tiger", bytes), nullptr);
    const BundleRequest request = Bundle::OpenBytesAsync("tiger", bytes);
    StepFrames();
    EXPECT_EQ(request.Result(), nullptr);
    // The reason is expected twice, once from the direct open and once from the asynchronous one.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(reason), HasSubstr(reason)));
  }
}

TEST_F(BundleTest, ADamagedAssetIsNoneAndLeavesTheOthersUsable) {
  std::string bytes = SampleBundle();
  // One letter changes and the length does not, so the zip's structure stays valid and only the
  // content is wrong.
  bytes[bytes.find("first page")] = 'w';
  const std::shared_ptr<Bundle> bundle = Bundle::OpenBytes("tiger", bytes);
  EXPECT_EQ(bundle->Load<TextAsset>("Tiger/Page1/bg"), nullptr);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Tiger/Page1/bg")));
  EXPECT_EQ(bundle->Load<TextAsset>("Tiger/Page10/bg")->bytes, "tenth page");

  // The asynchronous open checks every asset first, so it refuses the bundle that the direct open
  // accepted.
  const BundleRequest checked = Bundle::OpenBytesAsync("tiger", bytes);
  StepFrames();
  EXPECT_EQ(checked.Result(), nullptr);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("damaged")));
}

TEST_F(BundleTest, AssetsAreFoundByAnyOfTheirNamesAndToldApartByType) {
  const std::shared_ptr<Bundle> bundle = Bundle::OpenBytes("tiger", SampleBundle());
  for (const char* name : {"BG", "tiger/page1/BG", "books/TIGER/Page1/bg.bytes"}) {
    EXPECT_EQ(bundle->Load<TextAsset>(name)->bytes, "first page") << name;
  }
  // With no type given, the first asset added under the name wins; asking for text above skipped
  // it.
  EXPECT_EQ(bundle->Find("bg")->type, "Other");
  EXPECT_EQ(bundle->Find("bg", "Sprite"), nullptr);
  EXPECT_EQ(bundle->Find("../index.json"), nullptr);
  EXPECT_EQ(bundle->LoadAll("Text").size(), 2u);
  // The folder must match as a whole: Page10 is not inside Page1.
  EXPECT_EQ(bundle->LoadAll("Text", "tiger/page1").size(), 1u);
}

TEST_F(BundleTest, UnloadingSparesHeldAssetsAndEndsLoadsUnderWay) {
  std::shared_ptr<Bundle> bundle = Bundle::OpenBytes("tiger", SampleBundle());
  const auto held = bundle->Load<TextAsset>("bg");
  const AssetRequest underWay = bundle->LoadAsync(bundle->Find("Tiger/Page10/bg"));
  EXPECT_FALSE(underWay.IsDone());

  bundle->Unload();
  EXPECT_EQ(bundle->Load<TextAsset>("bg"), nullptr);
  // The request is still under way when its bundle is dropped, so it has to end by itself, with no
  // result.
  bundle.reset();
  Assets::ReleaseAll();
  StepFrames();
  EXPECT_EQ(underWay.Result(), nullptr);
  EXPECT_EQ(held->bytes, "first page");
}

}  // namespace
}  // namespace tesslo
