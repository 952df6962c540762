/*
 * Builds a small book from SVG sources in a temporary folder and checks how its pictures are
 * stored. Build writes the sources and runs the content build; Picture then reads the served
 * bundle and unpacks one entry, so Build has to come first. The two pictures differ in their
 * attributes and transparency, which the flags of the result must show.
 */
#include "tools/pack/content_build.h"

#include "engine/assets/archive.h"
#include "engine/assets/bundle.h"
#include "engine/render/bitmap.h"
#include "engine/store/files.h"
#include "shell/util/compressed_texture.h"
#include "tests/support/engine_test.h"
#include "tests/support/temp_dir.h"

namespace tesslo {
namespace {

using Flags = CompressedTexture::TextureFlags;

class CompressedPictureTest : public EngineTest {
 protected:
  // Source names are relative to the root. An empty icon set is written too, so these sources
  // cannot draw on any emoji.
  void Build(const std::map<std::string, std::string>& sources) const {
    Files::Replace(root / "node_modules/@iconify-json/fluent-emoji-flat/icons.json",
                   R"({"icons": {}})");
    for (const auto& [name, text] : sources) Files::Replace(root / name, text);
    BuildContent({root.Path(), root / "out", root / "cache"});
  }

  /// The entry's source path, and what it holds.
  std::pair<std::string, CompressedTexture> Picture(const std::string& path) const {
    // The source folder is Tiger, but its bundle is served under the lower-case name.
    const std::optional<std::string> built = Files::Read(root / "out/served/Android/tiger");
    if (!built) ADD_FAILURE() << "the bundle was not built";
    const std::string bytes = built.value_or("");
    const auto bundle = Bundle::OpenBytes("tiger", bytes);
    // A compressed picture is listed as a Text entry, not as a Texture or Sprite.
    const auto* entry = bundle->Find(path, "Text");
    EXPECT_NE(entry, nullptr) << path;
    // The expectation above only notes the failure, so a missing entry has to be left here before
    // it is used.
    if (!entry) return {};
    // The entry gives the name of a file within the archive, so the same bytes are opened again as
    // an archive to read it.
    return {entry->source, CompressedTexture::Parse(Archive::FromBytes(bytes)->Read(entry->file))};
  }

  TempDir root;
};

TEST_F(CompressedPictureTest, BookPicturesAreBuiltAsCompressedTextureFiles) {
  Build({{"curriculum/Tiger/bundle.yaml", "{sourceRoot: Assets/AssetBundle/Books/Resources}"},
         {"curriculum/Tiger/Page1/bg.svg",
          R"(<svg width="40" height="20" data-as="compressed" data-scale="1">
             <rect width="40" height="20" fill="#3080ff"/></svg>)"},
         {"curriculum/Tiger/Page1/cat.svg",
          R"(<svg width="20" height="20" data-as="compressed" data-scale="1" data-repeat="true"
               data-readable="true"><circle cx="10" cy="10" r="8" fill="#ff8000"/></svg>)"}});

  const auto [bgSource, bg] = Picture("Tiger/Page1/bg");
  // The source path is the sourceRoot of bundle.yaml, then the path under curriculum, with the
  // ending .bytes in place of .svg.
  EXPECT_EQ(bgSource, "Assets/AssetBundle/Books/Resources/Tiger/Page1/bg.bytes");
  EXPECT_EQ(bg.flags, Flags::None) << "opaque, so without alpha";
  EXPECT_TRUE(bg.textureData.starts_with("\xff\xd8")) << "and stored as JPEG";
  // At a scale of 1 the 40 units of the SVG are 40 pixels.
  EXPECT_EQ(Bitmap::Decode(bg.textureData).width, 40);

  const auto [catSource, cat] = Picture("Tiger/Page1/cat");
  // The alpha comes from the clear corners around the circle, the other two flags from
  // data-readable and data-repeat.
  EXPECT_EQ(cat.flags, Flags::HasAlpha | Flags::CanRead | Flags::WrapRepeat);
  const Bitmap pixels = Bitmap::Decode(cat.textureData);
  // The corner is about 13 pixels from the centre, well outside the radius of 8.
  EXPECT_EQ(pixels.At(0, 0).a, 0);
  // Compared exactly, so the picture with alpha must keep its colour without loss: #ff8000 is 255,
  // 128, 0.
  EXPECT_EQ(pixels.At(10, 10), (Pixel{255, 128, 0, 255}));
}

}  // namespace
}  // namespace tesslo
