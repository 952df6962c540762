/*
 * Runs the whole content build on small source trees and looks into the bundles that come out. The
 * fixture gives each test a folder of its own for sources, output and cache; Build writes sources
 * and builds, and Read, Open and BytesOf then look at the output. The tests cover atlases, served
 * files, rebuilding after a change, sound and video, and the file and line that a mistake is
 * reported with. The last test reads a line of music notation without any build.
 */
#include "tools/pack/content_build.h"

#include <fmt/format.h>

#include "content/bundles/assetbundle_file_info.h"
#include "content/bundles/bundle_manifest.h"
#include "content/bundles/word_times.h"
#include "engine/assets/archive.h"
#include "engine/assets/bundle.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/json.h"
#include "engine/render/sprite.h"
#include "engine/store/digest.h"
#include "engine/store/files.h"
#include "tests/support/engine_test.h"
#include "tests/support/temp_dir.h"
#include "tools/pack/common/workshop.h"
#include "tools/pack/sound/notation.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Sources = std::map<std::string, std::string>;

constexpr char kSquare[] = R"(<svg width="8" height="8"><rect width="8" height="8"/></svg>)";
// Fills all five languages, because a text that lacks one stops the build.
constexpr char kText[] = "{ko: a, en: b, fr: c, es: d, zh: e}";
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
// The icon fills its whole 32 by 32 square with blue, so "dot" gives plain blue at any size.
constexpr char kPictureSet[] = R"({
	"icons": {
		"dot": {
			"body": "<path fill=\"#00f\" d=\"M0 0h32v32H0z\"/>"
		}
	}
})";

class ContentBuildTest : public EngineTest {
 protected:
  // Written before any test's sources, so that emoji:dot can be found in all of them.
  ContentBuildTest() {
    Write({{"node_modules/@iconify-json/fluent-emoji-flat/icons.json", kPictureSet}});
  }

  // Adds to the sources already there: files from earlier calls stay until a test removes them.
  void Write(const Sources& sources) const {
    for (const auto& [name, text] : sources) Files::Replace(root / name, text);
  }
  // Gives nothing when there was nothing to make again, as OnlyWhatChangedIsMadeAgain expects; a
  // mistake in the sources throws.
  std::optional<ContentSummary> Build(const Sources& sources = {}) const {
    Write(sources);
    return BuildContent({root.Path(), root / "out", root / "cache"});
  }
  /// How many results a build did not find in the cache; -1 when it failed.
  int Conversions(const Sources& sources = {}) const {
    const std::optional<ContentSummary> built = Build(sources);
    return built ? built->conversions : -1;
  }
  // A missing file is noted as a failure, but the test goes on with an empty string.
  std::string Read(const std::string& name) const {
    std::optional<std::string> bytes = Files::Read(root / "out" / name);
    if (!bytes) ADD_FAILURE() << name << " was not built";
    return bytes.value_or("");
  }
  std::shared_ptr<Bundle> Open(const std::string& name = "builtin.bundle") const {
    return Bundle::OpenBytes(name, Read(name));
  }

  // The raw bytes of an entry, before any decoding. The path and type must name an entry of the
  // built-in bundle, since the result of Find is used at once.
  std::string BytesOf(std::string_view path, std::string_view type) const {
    return Archive::FromBytes(Read("builtin.bundle"))->Read(Open()->Find(path, type)->file);
  }

  TempDir root;
};

// The flag is made of a red bar across its top half and a blue dot in its lower left quarter, and
// its lower right quarter stays clear. The pixel checks below rest on this layout.
TEST_F(ContentBuildTest, SpritesShareAnAtlasAndKeepTheirPixelsAndShape) {
  Build({{"assets/game/shapes.parts.svg",
          R"svg(<svg><linearGradient id="ink"><stop stop-color="red"/></linearGradient>
                <rect id="top" width="20" height="10" fill="url(#ink)"/></svg>)svg"},
         {"assets/game/Image/all.sheet.svg",
          R"(<svg data-scale="2"><symbol id="flag" viewBox="0 0 20 20" data-pivot="0.5 0"
               data-border="1 2 3 4"><use href="../shapes.parts.svg#top"/>
               <use href="emoji:dot" y="10" width="10" height="10"/></symbol></svg>)"},
         {"assets/game/Image/more.pictures.yaml", "{size: 100, pictures: {dot: dot}}"},
         {"assets/game/Image/wall.svg",
          R"(<svg width="800" height="400"><rect width="800" height="400"/></svg>)"},
         {"assets/game/Image/mask.svg",
          R"(<svg width="4" height="4" data-as="texture" data-readable="true">
             <rect width="4" height="4" fill="red"/></svg>)"}});
  const std::shared_ptr<Bundle> bundle = Open();
  const auto flag = bundle->Load<Sprite>("Image/flag");
  EXPECT_EQ(flag->size, Vec2(20, 20));
  // The symbol is 20 by 20 units at a data-scale of 2, so it takes 40 by 40 pixels of the atlas
  // while its size stays 20 by 20. The border is not scaled either.
  EXPECT_EQ(flag->rect.Size(), Vec2(40, 40));
  EXPECT_EQ(flag->pivot, Vec2(0.5f, 0));
  EXPECT_EQ(flag->border, Vec4(1, 2, 3, 4));
  EXPECT_FALSE(flag->opaque);
  // The dot comes from the list of pictures and the flag from a sheet, yet both lie in one
  // texture.
  EXPECT_EQ(flag->texture, bundle->Load<Sprite>("Image/dot")->texture);

  const Bitmap atlas = Bitmap::Decode(BytesOf(flag->texture->resourcePath, "Texture"));
  const glm::ivec2 corner = flag->rect.Min();
  // Counts from the flag's lower left corner, so (39, 39) is its top right pixel, in the red bar,
  // and (0, 0) is in the dot.
  const auto at = [&](int x, int y) { return atlas.At(corner.x + x, corner.y + y); };
  EXPECT_EQ(at(39, 39), kRed);
  EXPECT_EQ(at(0, 0), kBlue);
  EXPECT_EQ(at(-1, -1), kBlue) << "the edge is repeated outwards";
  // The dot is 10 units or 20 pixels wide, so x = 20 is the first clear pixel beside it. It is
  // blue with no alpha, so that smooth scaling does not mix another colour into the edge.
  EXPECT_EQ(at(20, 5), (Pixel{0, 0, 255, 0})) << "invisible neighbours take the colour";

  EXPECT_TRUE(bundle->Load<Sprite>("Image/wall")->opaque);
  // Without a data-scale the picture is made at 1.5 pixels to the unit: 800 by 400 becomes 1200 by
  // 600.
  EXPECT_EQ(bundle->Load<Texture>("Image/wall")->Size(), Vec2(1200, 600));
  EXPECT_EQ(bundle->Load<Texture>("Image/mask")->Pixels()->At(1, 1), kRed);
  // A picture marked as a texture has no sprite beside it.
  EXPECT_EQ(bundle->Find("Image/mask", "Sprite"), nullptr);
}

// What the manifest, the size list and the hash list say must be true of the very files that are
// served, so hashes and sizes are worked out again from their bytes.
TEST_F(ContentBuildTest, ServedFilesAgreeWithTheManifestAndTheLists) {
  Build({{"curriculum/Tiger/page10.txt", "ten"},
         {"curriculum/Tiger/page2.txt", "two"},
         {"curriculum/Tiger/bundle.yaml", "{sourceRoot: Shelf, dependencies: [Cover]}"},
         {"curriculum/Cover/front.asset.yaml", "Sprite: {texture: Paper/plain}"},
         {"curriculum/Paper/plain.svg", R"(<svg width="4" height="4" data-as="texture"/>)"},
         {"assets/a.texts.yaml", R"(HI: {ko: 안녕, en: "Hi\nyou", fr: c, es: d, zh: e})"}});
  for (const std::string platform : {"Android", "iOS"}) {
    const std::string folder = "served/" + platform + '/';
    const auto manifest = Open(folder + platform)->Load<BundleManifest>("AssetBundleManifest");
    const auto sizes = FromJson<AssetbundleFileInfoManager>(Read(folder + "fileInfo"));
    // Tiger names only Cover. Paper is there because Cover's sprite uses a texture from it, so
    // indirect dependencies are listed too, in lower case.
    EXPECT_THAT(manifest->Find("Tiger")->dependencies, ElementsAre("cover", "paper"));
    // The masterdata bundle has no source folder here; the build adds it by itself.
    for (const std::string name : {"cover", "masterdata", "paper", "tiger"}) {
      EXPECT_EQ(manifest->Find(name)->hash, ToHex(Md5(Read(folder + name))));
      EXPECT_EQ(sizes.GetFileInfo(name)->fileSize, std::ssize(Read(folder + name)));
    }
  }
  // Entries are ordered by the number in their name: page2 comes before page10, which plain text
  // order would put first.
  EXPECT_EQ(Open("served/Android/tiger")->Entries().at(0).source, "Shelf/Tiger/page2.bytes");

  const std::string database = Read("served/master/master_data_qa.bytes");
  // The database is served twice, alone and within a bundle, and both copies must be the same
  // bytes.
  EXPECT_EQ(Open("served/Android/masterdata")->Load<TextAsset>("master_data_prod")->bytes,
            database);
  // Both names stand for the same database, so both lines carry the same hash.
  EXPECT_EQ(Read("served/master/master_data_hash.txt"),
            fmt::format("master_data_qa.bytes\t{0}\nmaster_data_prod.bytes\t{0}\n",
                        ToHex(Md5(database))));
  // The columns after the key are ko, en, fr, es and zh. The line break in the English is written
  // as a backslash and an n, or it would split the row.
  EXPECT_THAT(BytesOf("Table/UI_LOCAL_MSG", "Text"),
              testing::EndsWith("\nHI\t안녕\tHi\\nyou\tc\td\te\n"));
}

// The steps build on one another in the same folder: a full build, one with nothing changed, one
// with an output missing, and one with a source changed and another removed.
TEST_F(ContentBuildTest, OnlyWhatChangedIsMadeAgain) {
  Build({{"assets/Image/a.svg", kSquare},
         {"assets/b.parts.svg", R"(<svg><rect id="b" width="4" height="4"/></svg>)"},
         {"curriculum/One/c.svg",
          R"(<svg width="4" height="4"><use href="../../assets/b.parts.svg#b"/></svg>)"},
         {"curriculum/Two/d.txt", "d"}});
  const std::string builtIn = Read("builtin.bundle");
  const std::string one = Read("served/Android/one");
  // No source has changed since the build above, so there is no summary.
  EXPECT_FALSE(Build());

  // Only the output is gone. It has to be packed again, but all its parts come from the cache, so
  // there are 0 conversions.
  Files::Remove(root / "out/builtin.bundle");
  EXPECT_EQ(Conversions(), 0);

  Files::RemoveFolder(root / "curriculum/Two");
  // The one conversion is c.svg, which draws a shape from the changed file. The built-in bundle
  // stays the same although that file is under assets, since shapes in a parts file are not packed
  // by themselves.
  EXPECT_EQ(Conversions({{"assets/b.parts.svg", R"(<svg><circle id="b" r="3"/></svg>)"}}), 1);
  EXPECT_EQ(Read("builtin.bundle"), builtIn);
  EXPECT_NE(Read("served/Android/one"), one);
  // The bundle of a removed source folder must go as well.
  EXPECT_FALSE(Files::IsFile(root / "out/served/Android/two"));
}

// Lengths are checked against what the sources ask for, and the whole bundle is then made a second
// time from nothing to compare the bytes.
TEST_F(ContentBuildTest, SoundsAndVideoHaveTheirLengthsAndComeOutTheSameEachTime) {
  Build({{"assets/Sounds/a.speech.yaml", R"(count: {say: 'Look, "21" - ducks!', voice: child})"},
         {"assets/Sounds/tune.score.yaml",
          "{tempo: 120, beats: 2, tracks: [{instrument: harp, notes: C4 E4 | G4}]}"},
         {"assets/Sounds/a.effects.yaml",
          "pop: [{sweep: [400, 900], length: 0.1}, {noise: 900, at: 0.1, length: 0.1}]"},
         {"curriculum/tables/tesslo2_sort.yaml",
          "- {tesslo2_sort_mid: 1, intro_sentence: Hello., intro_sentence_audio: hello,\n"
          "   outro_sentence: [Not this.], outro_sentence_audio: [count], sound_good: pop}"},
         {"assets/clip.video.yaml", R"(
length: 1
height: 36
rate: 4
layers: [{picture: emoji:dot, size: 360, keys: {0.5: {position: [400, 200]}}}]
sounds: [{play: Sounds/pop, loop: true}, {at: 0.2, say: Hello.}])"}});
  const std::shared_ptr<Bundle> bundle = Open();
  // At 120 beats a minute a beat lasts 0.5 seconds; two bars of 2 beats make 2 seconds.
  EXPECT_NEAR(bundle->Load<AudioClip>("tune")->Length(), 2, 0.001);
  // The second part starts at 0.1 and lasts 0.1, so the sound ends at 0.2 seconds.
  EXPECT_NEAR(bundle->Load<AudioClip>("pop")->Length(), 0.2, 0.01);
  // No speech source is called hello: the sound is made from the sentence and the sound name in
  // the table row.
  EXPECT_EQ(bundle->Load<WordTimes>("Sounds/hello")->words.at(0).text, "Hello.");

  const std::vector<WordTimes::Word> words = bundle->Load<WordTimes>("count")->words;
  // The four words are Look, 21, the dash and ducks. That also shows that the speech source won
  // over the table's "Not this." for the same sound. The assertion stops the test here, because
  // the words are used by index below.
  ASSERT_EQ(words.size(), 4u);
  EXPECT_LT(words[0].start, 0.1);
  EXPECT_GT(words[1].end - words[1].start, 0.4) << "a number lasts for all its words";
  // Word 2 is the dash, so the word after the number is word 3.
  EXPECT_GE(words[3].start, words[1].end);
  EXPECT_NEAR(words[3].end, bundle->Load<AudioClip>("count")->Length(), 0.2);

  const Workshop workshop;
  workshop.Put("clip.mp4", BytesOf("clip", "VideoClip"));
  // One second at a rate of 4 gives four frames, numbered from 1; the last one shows the time
  // 0.75, after the key at 0.5.
  workshop.Run({"ffmpeg", "-i", "clip.mp4", "%d.png"});
  // The dot is blue, so a low red value tells it from the background.
  const auto isDotAt = [&](const char* frame, int x, int y) {
    return Bitmap::Decode(workshop.Take(frame)).At(x, y).r < 100;
  };
  // The point (32, 18) is the centre of the frame. The position [400, 200] moves the dot 20 pixels
  // to the right and 10 up, to (52, 28), at 20 units to the pixel. Its size of 360 is then 18
  // pixels, so the two places do not overlap.
  EXPECT_TRUE(isDotAt("1.png", 32, 18) && !isDotAt("1.png", 52, 28));
  EXPECT_TRUE(!isDotAt("4.png", 32, 18) && isDotAt("4.png", 52, 28));

  const std::string first = Read("builtin.bundle");
  // The cache goes too, or the second build would just take the stored results and prove nothing.
  Files::RemoveFolder(root / "cache");
  Files::RemoveFolder(root / "out");
  Build();
  // Compared within EXPECT_TRUE, so a difference does not print both bundles.
  EXPECT_TRUE(Read("builtin.bundle") == first);
}

// Every case is a set of sources with one mistake, and a piece of the message that the build must
// throw for it. The line in the message is that of the mistake within its file, not the start of
// the row or element around it.
TEST_F(ContentBuildTest, AMistakeStopsTheBuildWithItsFileAndLine) {
  const std::string table = "curriculum/tables/tesslo2_sort.yaml";
  const std::string row = "- tesslo2_sort_mid: 1\n  ";
  // One of the numbers is worked out: the picture 9000 wide and 1 high is scaled by 1.5, to 13500
  // by 1.5, and the height is rounded up to 2.
  const std::pair<Sources, const char*> cases[] = {
      {{{table, row + "colour: red"}}, "tesslo2_sort.yaml:2: "},
      {{{table, row + "intro_sentence: Hi"}}, "tesslo2_sort.yaml:2: \"Hi\" has no sound"},
      {{{table, row + "sound_good: ding"}}, "tesslo2_sort.yaml:2: missing sound Sounds/ding"},
      {{{table, row + "outro_sentence: [A, B]\n  outro_sentence_audio: [x, x]"}},
       "tesslo2_sort.yaml:2: the sound x says \"A\""},
      {{{"curriculum/tables/books.yaml", "- books_mid: 4\n  file_name: Tiger"},
        {"curriculum/Lesson/tiger.txt", ""}},
       "books.yaml:2: missing picture Lesson/Tiger"},
      {{{"curriculum/tables/tesslo_trace.yaml",
         "- tesslo_trace_mid: 7\n  resource_path: [points, '', lion]"},
        {"curriculum/Trace_7/points.svg", kSquare}},
       "tesslo_trace.yaml:2: missing picture Trace_7/lion"},
      {{{"assets/a.svg", "<svg>\n<use href='emoji:nope'/></svg>"}}, "a.svg:2: missing picture"},
      {{{"assets/a.svg", "<svg>\n<use href='b.svg#x'/></svg>"}, {"assets/b.svg", kSquare}},
       "a.svg:2: missing picture"},
      {{{"assets/a.svg", "<svg>\n<use href='a.svg'/></svg>"}}, "a.svg:2: a.svg uses this file"},
      {{{"assets/a.svg", "<svg>\n\n<g></svg>"}}, "a.svg:3: "},
      {{{"assets/a.svg", "<svg width='9000' height='1'/>"}}, "a.svg:1: 13500 by 2 pixels"},
      {{{"assets/a.pictures.yaml", "size: 9\npictures:\n  a: nope"}}, "yaml:3: missing picture"},
      {{{"assets/a.asset.yaml", "Sprite:\n  texture: nope"}}, "a.asset.yaml:2: unknown asset"},
      {{{"assets/a/Image/x.svg", kSquare}, {"assets/b/Image/X.svg", kSquare}}, "is also made at"},
      {{{"assets/Lesson/a.txt", ""}, {"curriculum/lesson/b.txt", ""}},
       "a.txt:1: Lesson/a is hidden by the bundle"},
      {{{"assets/a.texts.yaml", "\nHI: {en: Hi}"}}, "a.texts.yaml:2: ko is missing"},
      {{{"assets/a.texts.yaml", fmt::format("HI: {}", kText)},
        {"assets/b.texts.yaml", fmt::format("HI: {}", kText)}},
       "b.texts.yaml:1: the text key HI is also at"},
      {{{"curriculum/tables/ui_agreements.yaml",
         "- ui_agreements_mid: 1\n  title_text: HI\n  article: Article 1 (Purpose)"},
        {"assets/a.texts.yaml", fmt::format("HI: {}", kText)}},
       "ui_agreements.yaml:3: article holds no text key: \"Article 1 (Purpose)\""},
      {{{"assets/a.texts.yaml", "HI: {ko: a, en: 'Get it ({0} MB)?', fr: c, es: d, zh: e}"}},
       "a.texts.yaml:1: the line may break at the space before \"MB)?\""},
      {{{"assets/a.texts.yaml", "HI: {ko: a, en: b, fr: 'Le prendre ?', es: d, zh: e}"}},
       "a.texts.yaml:1: the line may break at the space before \"?\""},
      {{{"assets/a.speech.yaml", "\nhi: 안녕"}}, "a.speech.yaml:2: the voice reads only English"},
      {{{"assets/a.score.yaml", "tempo: 90\ntracks: [{instrument: harp, notes: H4}]"}},
       "a.score.yaml:2: expected a note"},
      {{{"assets/a.sceen.yaml", ""}}, "a.sceen.yaml:1: no kind of source"},
  };
  for (const auto& [sources, message] : cases) {
    Write(sources);
    EXPECT_THAT([&] { Build(); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr(message)));
    // A build that fails must not leave even the output folder behind.
    EXPECT_FALSE(Files::IsFolder(root / "out"));
    // Removed again, or the mistake of this case would also stop the builds of the next ones.
    for (const auto& [name, text] : sources) Files::Remove(root / name);
  }
}

// Times are in bars and pitches are MIDI numbers, with C4 as 60. The four steps of the first bar
// last 0.25 each, the two of the second 0.5. A dash holds what sounds before it, so the chord runs
// from 0.5 to 1.5. The % repeats the second bar, dash included: the first A4 is held from 1.5 to
// 2.5, and a new one follows for the last 0.5.
TEST(Notation, StepsShareTheirBarAndHoldAcrossBars) {
  const Track track =
      Track::Read(SourceNode::Parse("{instrument: harp, notes: C4! . Bb3+F#4 - | - A4 | %}", "t"));
  EXPECT_EQ(track.bars, 3);
  EXPECT_THAT(track.notes, ElementsAre(Note{0, 0.25, 60, true}, Note{0.5, 1, 58}, Note{0.5, 1, 66},
                                       Note{1.5, 1, 69}, Note{2.5, 0.5, 69}));
}

}  // namespace
}  // namespace tesslo
