/*
 * Loads links and whole book pages from small bundles that are written in memory. The loader and
 * the texture manager are shared by all links, so the fixture resets both before it adds its
 * bundles. The first tests take links alone, at once or over stepped frames, and count who holds
 * what; the later ones put the same links into a page of a scene and check what it shows after
 * damage, unloading or an abort.
 */
#include "books/book_page.h"

#include "books/texture_manager.h"
#include "engine/core/strings.h"
#include "shell/util/compressed_texture.h"
#include "tests/support/engine_test.h"
#include "tests/support/pixel_probe.h"
#include "tools/pack/zip/bundle_writer.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Paths inside the bundles carry this prefix, while the tests name entries by the part after it.
constexpr char kRoot[] = "Assets/AssetBundle/Books/Resources/";

// The picture is encoded without the flag that keeps its pixels readable, which the alpha
// threshold test relies on. Its two by two letters make a texture of 16 by 16 pixels.
std::string Picture() {
  return CompressedTexture{CompressedTexture::HasAlpha, Checkered({"rg", "bw"}).ToPng()}.Encode();
}

/// Two books whose names one contains the other, each with a background on two pages.
class BookAssets : public EngineTest {
 protected:
  BookAssets() {
    AssetLoader::Reset();
    TextureManager::Reset();
    for (const std::string book : {"Book1", "Book10"}) {
      BundleWriter writer;
      for (const std::string page : {"Page1", "Page2"}) {
        const std::string path = fmt::format("{}/{}/bg", book, page);
        // An entry holds its own path as its text, so what was loaded tells where it came from.
        // Only the background of Book10's second page is a real picture.
        writer.Add({.path = path, .type = "Text", .source = kRoot + path + ".bytes"},
                   path == "Book10/Page2/bg" ? Picture() : path);
      }
      writer.Add({.path = book + "/broken", .type = "Text", .source = Link(book + "/broken")},
                 "not a picture");
      // Red at the upper left and lower right, clear elsewhere; it keeps its pixels.
      writer.Add({.path = book + "/cutout", .type = "Text", .source = Link(book + "/cutout")},
                 CompressedTexture{CompressedTexture::HasAlpha | CompressedTexture::CanRead,
                                   Checkered({"r.", ".r"}).ToPng()}
                     .Encode());
      // The bundles are registered under lower-case names while the paths keep their capitals.
      AssetLoader::AddAssetBundle(ToLowerAscii(book),
                                  Bundle::OpenBytes(ToLowerAscii(book), writer.Finish()));
    }
  }
  static std::string Link(const std::string& path) { return kRoot + path + ".bytes"; }
  // A null asset fails the cast like one of another type, so both give "none" and not a crash.
  static std::string TextOf(const std::shared_ptr<Asset>& asset) {
    const auto* text = dynamic_cast<const TextAsset*>(asset.get());
    return text ? text->bytes : "none";
  }
  struct TextLink : TypedAssetLink<TextAsset> {
    using TypedAssetLink::TypedAssetLink;
  };
};

// Both ways of loading must give the entry whose text is the very path asked for. An empty path
// gives null both ways and logs one error each time.
TEST_F(BookAssets, ALinkLoadsFromTheBundleThatHoldsItsVeryPath) {
  for (const char* path : {"Book1/Page2/bg", "Book10/Page1/bg", "Book1/Page1/bg"}) {
    TextLink sync(Link(path), "");
    EXPECT_EQ(TextOf(sync.Load()), path);
    TextLink async(Link(path), "");
    const AssetRequestPtr request = async.LoadAsync();
    ASSERT_TRUE(request);
    StepFrames(10);
    ASSERT_TRUE(request->IsDone()) << path;
    EXPECT_EQ(TextOf(async.Held()), path) << "not a namesake of another page or book";
  }
  TextLink none("", "");
  EXPECT_EQ(none.Load(), nullptr);
  EXPECT_EQ(none.LoadAsync(), nullptr);
  EXPECT_THAT(TakeErrors(), ElementsAre("Unable to load the asset from resources: ",
                                        "Unable to load the asset from resources: "));
}

// Two links to one path get the same request and, once it is done, the same asset with a count of
// 2. The asset stays loaded after the first unload and goes with the second.
TEST_F(BookAssets, LinksShareOneLoadAndTheLastToLetGoUnloadsIt) {
  TextLink first(Link("Book1/Page1/bg"), "");
  TextLink second(Link("Book1/Page1/bg"), "");
  const AssetRequestPtr request = first.LoadAsync();
  EXPECT_EQ(second.LoadAsync(), request);
  StepFrames(10);
  ASSERT_TRUE(request->IsDone());
  ASSERT_TRUE(request->Result());
  ASSERT_EQ(first.Held(), second.Held());
  EXPECT_EQ(AssetLoader::ReferenceCount(*first.Held()), 2);
  first.Unload();
  EXPECT_NE(AssetLoader::FindLoadedAsset(second), nullptr);
  second.Unload();
  EXPECT_EQ(AssetLoader::FindLoadedAsset(second), nullptr);

  // Letting go while the load runs aborts it for every holder.
  TextLink leaving(Link("Book1/Page2/bg"), "");
  TextLink staying(Link("Book1/Page2/bg"), "");
  leaving.LoadAsync();
  const AssetRequestPtr shared = staying.LoadAsync();
  leaving.Unload();
  // The request is done and aborted at once, before any frame is stepped. The frames after it show
  // that no late result reaches the link that stayed.
  EXPECT_TRUE(shared->IsDone());
  EXPECT_TRUE(shared->IsAborted());
  StepFrames(10);
  EXPECT_EQ(staying.Held(), nullptr);
  EXPECT_EQ(AssetLoader::FindLoadedAsset(staying), nullptr);
}

// One link loads at once and the other over frames, yet both end with the same texture. The local
// pointer keeps the texture object alive after the last unload, so its count can still be asked
// for: it counts links, not pointers, and is 0.
TEST_F(BookAssets, LinksToOneCompressedPictureShareOneTexture) {
  TextureAssetLink first(Link("Book10/Page2/bg"), "");
  TextureAssetLink second(Link("Book10/Page2/bg"), "");
  const std::shared_ptr<Texture> texture = first.Load();
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Size(), Vec2(16, 16));
  second.LoadAsync();
  StepFrames(10);
  EXPECT_EQ(second.Texture(), texture);
  EXPECT_EQ(TextureManager::ReferenceCount(*texture), 2);
  first.Unload();
  EXPECT_EQ(TextureManager::FindLoadedTexture(first), texture);
  second.Unload();
  EXPECT_EQ(TextureManager::FindLoadedTexture(first), nullptr);
  EXPECT_EQ(TextureManager::ReferenceCount(*texture), 0);
}

// No frame passes between the abort and the next load, so the new link must get a request of its
// own and not the aborted one.
TEST_F(BookAssets, AnAbortedConversionIsNotHandedToTheNextLink) {
  TextureAssetLink leaving(Link("Book10/Page2/bg"), "");
  leaving.LoadAsync();
  leaving.Unload();
  TextureAssetLink next(Link("Book10/Page2/bg"), "");
  const AssetRequestPtr request = next.LoadAsync();
  StepFrames(10);
  ASSERT_TRUE(request->IsDone());
  EXPECT_FALSE(request->IsAborted());
  EXPECT_NE(next.Texture(), nullptr);
}

// The check for a compressed picture minds the case of the extension. The link therefore looks for
// an ordinary texture, and finding none gives null without an error, unlike an empty path.
TEST_F(BookAssets, AnUppercaseExtensionIsAPlainTexture) {
  TextureAssetLink link(kRoot + std::string("Book1/Page1/bg.BYTES"), "");
  EXPECT_FALSE(link.IsCompressed());
  EXPECT_EQ(link.Load(), nullptr) << "no texture of that name";
  EXPECT_TRUE(TakeErrors().empty());
}

class BookPages : public BookAssets {
 protected:
  /// A page whose background is `background`, with a picture that loads.
  BookPage& MakePage(const std::string& background) {
    // The page is built switched off and turned on once the scene stands. The background is
    // written into the scene's text as given, while the picture keeps a link that decodes.
    ShowScene(R"(
- name: Canvas
  Canvas: {}
  children:
    - name: Page
      size: [400, 300]
      active: false
      RawImage: {}
      BookPage: {pageTexture: {path: )" +
              background + R"(}}
      children:
        - name: Picture
          size: [100, 100]
          RawImage: {}
          BookPageImage: {texture: {path: )" +
              Link("Book10/Page2/bg") + "}}");
    Object& page = Named("Page");
    page.SetActive(true);
    return page.Require<BookPage>();
  }
  // An enabled image without a texture does not count as shown, nor does a texture on a disabled
  // image.
  static bool Shows(const char* name) {
    const RawImage& image = Named(name).Require<RawImage>();
    return image.IsEnabled() && image.texture;
  }
};

// A broken background must neither stop the page from loading nor keep its picture away. The page
// is loaded at once and then over frames, as the two ways log different errors: two messages for
// the first, three for the second.
TEST_F(BookPages, ADamagedBackgroundLeavesItEmptyAndThePageGoesOn) {
  BookPage& page = MakePage(Link("Book1/broken"));
  page.LoadPage();
  EXPECT_TRUE(page.IsLoaded());
  EXPECT_FALSE(Shows("Page"));
  EXPECT_TRUE(Shows("Picture"));
  EXPECT_THAT(TakeErrors(),
              ElementsAre(HasSubstr("cannot be read: The provided data is not of valid format."),
                          "Failed to load book page background1: " + Link("Book1/broken")));

  page.UnloadPage();
  EXPECT_FALSE(page.Owner().IsActive());
  // Unloading switched the page's object off, so it is turned on again before the next load.
  page.Owner().SetActive(true);
  page.StartTask(page.LoadPageAsync(true));
  StepFrames(10);
  EXPECT_TRUE(page.IsLoaded());
  EXPECT_FALSE(Shows("Page"));
  EXPECT_TRUE(Shows("Picture"));
  EXPECT_THAT(TakeErrors(),
              ElementsAre(HasSubstr("Failed to convert asset"), HasSubstr("valid format"),
                          "Failed to load book page background2: " + Link("Book1/broken")));
}

TEST_F(BookPages, APageUnloadedWhileItLoadsStaysUnloadedAndHoldsNothing) {
  BookPage& page = MakePage(Link("Book10/Page2/bg"));
  page.StartTask(page.LoadPageAsync(true));
  EXPECT_TRUE(page.IsLoading());
  page.UnloadPage();
  // These frames would let the load finish if it were still running. The background and the
  // picture share one path, so finding no texture for it shows that neither holds it.
  StepFrames(10);
  EXPECT_FALSE(page.IsLoadingOrLoaded());
  EXPECT_EQ(TextureManager::FindLoadedTexture(page.pageTexture), nullptr);

  // A load whose task stops half way leaves the page to load afresh.
  page.Owner().SetActive(true);
  // The task is stopped right after it starts. Were the page still marked as loading, a later load
  // would wait for one that never ends.
  page.StartTask(page.LoadPageAsync(true)).Stop();
  StepFrames(1);
  EXPECT_FALSE(page.IsLoading());

  // A second load waits for the first.
  page.StartTask(page.LoadPageAsync(true));
  page.StartTask(page.LoadPageAsync(true));
  StepFrames(10);
  EXPECT_TRUE(page.IsLoaded());
  EXPECT_TRUE(Shows("Page"));
  // Two loads were started, but the count is 2 and not 4, so the second took no further hold on
  // the textures.
  EXPECT_EQ(TextureManager::ReferenceCount(*page.pageTexture.Texture()), 2)
      << "the background and the picture, once each";
}

TEST_F(BookPages, AnAbortedBackgroundLeavesThePageWithoutOne) {
  BookPage& page = MakePage(Link("Book10/Page2/bg"));
  page.StartTask(page.LoadPageAsync(true));
  // This link joins the page's own load of the same path, and its unload aborts that load for the
  // page too. The page must still finish, only without its background.
  TextureAssetLink other(Link("Book10/Page2/bg"), "");
  other.LoadAsync();
  other.Unload();
  StepFrames(10);
  EXPECT_TRUE(page.IsLoaded());
  EXPECT_FALSE(Shows("Page"));
  EXPECT_TRUE(Shows("Picture")) << "which started afresh";
}

TEST_F(BookPages, AnAlphaThresholdHitsOnlyWhereThePictureIsOpaqueEnough) {
  BookPage& page = MakePage(Link("Book10/Page2/bg"));
  BookPageImage& picture = Named("Picture").Require<BookPageImage>();
  // The path is changed before the page loads, so the picture takes the cutout, which keeps its
  // pixels.
  picture.texture.path = Link("Book1/cutout");
  page.LoadPage();
  // The picture is 100 units square in the middle of the screen, y up.
  const Vec2 upperLeft{615, 385};
  // The picture spans 590 to 690 across and 310 to 410 up. The first point lies a quarter across
  // and three quarters up, in the red; the second, three quarters across, is in a clear part.
  const Vec2 upperRight{665, 385};
  // At 690 the point is a full width across, which maps to pixel 16 when the last is 15. It is 0.3
  // up, beside the red lower right, so only the edge can make it miss.
  const Vec2 rightEdge{690, 340};
  EXPECT_TRUE(picture.AcceptsHit(upperRight, nullptr)) << "no threshold: the whole rectangle";
  picture.SetAlphaHitTestThreshold(0.5f);
  EXPECT_TRUE(picture.AcceptsHit(upperLeft, nullptr));
  EXPECT_FALSE(picture.AcceptsHit(upperRight, nullptr));
  EXPECT_FALSE(picture.AcceptsHit(rightEdge, nullptr)) << "the edge maps past the last pixel";

  // The picture is let go while its link still has the old path, then loaded anew under the other.
  // The threshold of 0.5 stays set.
  picture.Unload();
  picture.texture.path = Link("Book10/Page2/bg");
  picture.Load();
  EXPECT_TRUE(picture.AcceptsHit(upperRight, nullptr));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("whose texture cannot be read")))
      << "a picture that keeps no readable copy lets every tap hit";
}

}  // namespace
}  // namespace tesslo
