/*
 * Opens the gallery's bundles tab, reads the rows it lists and follows the story card's sentence
 * as it is read aloud. Recording starts before the tab is tapped, so the sentence's sound is
 * already in the first peak taken. The lit word is read out of the markup of the sentence's text,
 * and the test samples it while the app steps.
 */
#include "engine/audio/audio.h"
#include "tests/support/app_test.h"
#include "tests/support/media.h"

namespace tesslo {
namespace {

using testing::ElementsAre;

class BundlesPage : public AppTest {
 protected:
  /// The word of the card's sentence that is lit; empty while none is.
  std::string LitWord() const {
    // The lit word stands between the first '>' and the first "</". In "One <b>little</b> duck"
    // these are at 6 and 13, so 13 - 6 - 1 = 6 letters are taken: "little".
    for (const SeenObject& seen : app->Look().objects) {
      if (!seen.path.ends_with("StoryCard/Sentence")) continue;
      const size_t open = seen.text.find('>');
      return open == std::string::npos
                 ? ""
                 : seen.text.substr(open + 1, seen.text.find("</") - open - 1);
    }
    throw DriveError("the card is not shown");
  }
};

TEST_F(BundlesPage, ShowsTheServedBundleAndARowAndLightsEachWordAsItIsHeard) {
  StartIn("ExerciseTest");
  Audio::StartRecording();
  app->Tap("BundlesTab");
  app->WaitText("Showcase/StoryCard");
  // The lesson's rows show as one text, a line each.
  const char* lessonRows =
      "<b>801</b>  Balloon numbers\n"
      "<b>802</b>  Count to ten\n"
      "<b>803</b>  Adding up\n"
      "<b>804</b>  Draw the numbers\n";
  for (const char* shown :
       {"showcase</b>, 5 assets in order", "Template  <b>Showcase/StoryCard</b>",
        "Sprite  <b>Showcase/duck_pond</b>", "AudioClip  <b>Showcase/duck_sentence</b>",
        "WordTimes  <b>Showcase/duck_sentence</b>", "<b>tesslotopic_name</b>  Numbers",
        "<b>tesslotopic_sfx_path</b>  topic_numbers", lessonRows}) {
    EXPECT_TRUE(app->Shows(shown)) << shown;
  }
  EXPECT_FALSE(app->Shows("Animal friends")) << "a lesson of another topic";

  std::vector<std::string> lit;
  // Collects a word only when it differs from the one before, since a word stays lit over many
  // steps. It reports the end once nothing is lit and at least two words were heard.
  const auto follow = [&] {
    const std::string word = LitWord();
    if (!word.empty() && (lit.empty() || lit.back() != word)) lit.push_back(word);
    return lit.size() > 1 && word.empty();
  };
  ASSERT_TRUE(app->StepUntil(follow, 10));
  EXPECT_THAT(lit, ElementsAre("One", "little", "duck", "swims", "across", "the", "pond.", "Quack,",
                               "quack!"));
  EXPECT_GT(TakePeak(), 0.05f);

  app->Tap("SayTopic");
  app->Step(1);
  EXPECT_GT(TakePeak(), 0.05f) << "the topic's own sound, which its row names";
  EXPECT_EQ(LitWord(), "");

  app->Tap("Replay");
  app->Step(0.2);
  EXPECT_EQ(LitWord(), "One");
}

}  // namespace
}  // namespace tesslo
