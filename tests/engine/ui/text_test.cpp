/*
 * Drives text and input fields through real engine frames and judges them by the mesh, the pixels
 * on the screen or the change events. Each fixture builds its scene in its constructor, so a test
 * starts with its component already found by name. The text tests set fields and then ask for
 * sizes, meshes or captures. The field tests feed mouse, key and composition input, step frames so
 * that it is handled, and then compare the field's text with what its label shows.
 */
#include "engine/ui/text.h"

#include "engine/core/strings.h"
#include "engine/input/input_feed.h"
#include "engine/text/clipboard.h"
#include "engine/ui/input_field.h"
#include "tests/support/engine_test.h"
#include "tests/support/pixel_probe.h"

namespace tesslo {
namespace {

using testing::ElementsAre;

class TextTest : public EngineTest {
 protected:
  TextTest() {
    ShowScene(R"(
- name: Canvas
  Canvas: {}
  children:
    - {name: Words, size: [1200, 600], Text: {text: "H <color=red>H</color>", fontSize: 100}})");
    text = Named("Words").Get<Text>();
  }

  Ref<Text> text;
};

TEST_F(TextTest, IsDrawnInItsColoursAndFollowsItsFields) {
  text->color = {0, 1, 0, 1};
  const Bitmap screen = Renderer::Capture();
  const Rect green = BoundsOf(screen, IsColor("#00ff00"));
  // The screen's middle is (640, 360), so the first H lies left of 640 and the tagged one right of
  // it.
  EXPECT_NEAR(green.Center().y, 360, 2);
  EXPECT_NEAR(green.height, 71, 3);
  EXPECT_LT(green.Max().x, 640);
  EXPECT_GT(BoundsOf(screen, IsColor("#ff0000")).x, 640);
  // Two letters of six vertices each; the space and the tags add none.
  EXPECT_EQ(text->Mesh().size(), 12u);

  text->text = "The little cat naps";
  Named("Words").SetSize({text->PreferredSize(kHorizontal), 10});
  EXPECT_FLOAT_EQ(text->PreferredHeight(), 125);
  // Five less than the line needs forces a break, which doubles the height from 125 to 250.
  Named("Words").SetSize({text->PreferredSize(kHorizontal) - 5, 10});
  EXPECT_FLOAT_EQ(text->PreferredHeight(), 250);
  EXPECT_EQ(text->Mesh().size(), 16 * 6u);
}

TEST_F(TextTest, IsRasterisedAgainOnlyOnceItsScaleRests) {
  // The first letter's height in the atlas, from two corners of its quad; it changes when the
  // letter is rasterised at another size.
  const auto heightInAtlas = [&] { return text->Mesh()[0].uv.y - text->Mesh()[4].uv.y; };
  const float before = heightInAtlas();
  for (int frame = 1; frame <= 30; ++frame) {
    Named("Words").SetLocalScale(Vec3(1 + frame / 30.0f));
    StepFrames();
    ASSERT_EQ(heightInAtlas(), before);
  }
  Step(0.2);
  EXPECT_NEAR(heightInAtlas() / before, 2, 0.1);
  StepFrames();
  // Once the sharper letters are in, a resting text must not cause any more drawing.
  EXPECT_FALSE(Renderer::LastFrame().changed);
}

TEST_F(TextTest, KeepsItsPictureWhileOtherTextsOverfillTheAtlas) {
  const Bitmap before = Renderer::Capture();
  Text& other = Object::Create("Other").Add<Text>();
  other.fontSize = 100;
  for (char32_t character = U'一'; character < U'一' + 900; ++character) {
    other.text += ToUtf8({&character, 1});
  }
  EXPECT_EQ(other.Mesh().size(), 900 * 6u);
  // Equal pixels also mean that none of the 900 characters shows on the screen.
  EXPECT_TRUE(Renderer::Capture().pixels == before.pixels);
}

class InputFieldTest : public EngineTest {
 protected:
  InputFieldTest() {
    ShowScene(R"(
- name: Canvas
  Canvas: {}
  children:
    - name: Field${number}
      repeat: {count: 3, step: [0, -100]}
      size: [200, 60]
      Graphic: {}
      InputField: {label: Label, placeholder: Hint}
      children:
        - {name: Hint, anchor: stretch, Text: {text: Name}}
        - {name: Label, anchor: stretch, Text: {alignment: MiddleLeft}})");
    field = Named("Field1").Get<InputField>();
    field->onValueChanged.Add([this](const std::string& value) { events.push_back(value); });
    // Field1 is being edited when each test begins. Y goes up, so Field2, 100 lower, is at 260.
    Tap({640, 360});
  }

  // This body runs before the members go, so a change told as the editing ends still finds
  // `events`.
  ~InputFieldTest() override { field->EndEditing(); }

  void Tap(Vec2 point) {
    InputFeed::MouseMove(point);
    InputFeed::MouseDown();
    InputFeed::MouseUp();
    StepFrames(3);
  }

  void Type(const std::string& typed) {
    InputFeed::Text(typed);
    StepFrames();
  }

  // Holds the keys together for a frame, so a modifier has to come first in the list.
  void Press(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) InputFeed::KeyDown(key);
    StepFrames();
    for (const std::string& key : keys) InputFeed::KeyUp(key);
    StepFrames();
  }

  Ref<InputField> field;
  std::vector<std::string> events;
};

TEST_F(InputFieldTest, EditsAtTheCaretAndTellsOfEachChange) {
  EXPECT_TRUE(Input::TextInputRequest());
  Type("ana");
  EXPECT_FALSE(field->placeholder->IsEnabled());
  // The field spans x 540 to 740, so this puts the caret before "ana" and the H makes "Hana".
  Tap({541, 360});
  Type("H");
  Press({"Left Shift", "End"});
  Press({"Left Ctrl", "X"});
  Press({"Backspace"});
  EXPECT_TRUE(field->placeholder->IsEnabled());
  Press({"Left Ctrl", "V"});
  Press({"Tab"});
  Type("next");
  field->SetTextSilently("quiet");
  field->SetText("loud");
  EXPECT_THAT(events, ElementsAre("ana", "Hana", "H", "", "ana", "loud"));
  EXPECT_EQ(Named("Field2").Get<InputField>()->text, "next");
  Press({"Return"});
  EXPECT_FALSE(Input::TextInputRequest());
}

TEST_F(InputFieldTest, KeepsToItsTypeAndLimit) {
  field->characterLimit = 5;
  // Unfit characters go before the limit counts: cutting "+1 23-456" to five first would leave
  // only "123".
  const std::tuple<ContentType, std::string, std::string, std::string> cases[] = {
      {ContentType::Standard, "<b>\na😀", "<b>a", "<b>a"},
      {ContentType::Digits, "+1 23-456", "12345", "12345"},
      {ContentType::Email, " a@b ", "a@b", "a@b"},
      {ContentType::Password, "sé cret", "sé cr", "•••••"}};
  for (const auto& [type, typed, kept, shown] : cases) {
    field->contentType = type;
    Press({"Left Ctrl", "A"});
    Type(typed);
    EXPECT_EQ(field->text, kept);
    EXPECT_EQ(field->label->text, shown);
    EXPECT_FALSE(field->label->richText);
  }
  Press({"Left Ctrl", "A"});
  Press({"Left Ctrl", "C"});
  EXPECT_EQ(Clipboard::Get(), "");
}

TEST_F(InputFieldTest, ShowsACompositionAndKeepsItWhenTheFocusLeaves) {
  InputFeed::Composition("ㅎ");
  StepFrames();
  EXPECT_EQ(field->label->text, "ㅎ");
  Type("하");
  InputFeed::Composition("나");
  StepFrames();
  // The composition takes this key, so the committed "하" stays.
  Press({"Backspace"});
  EXPECT_EQ(field->text, "하");
  Tap({640, 260});
  EXPECT_THAT(events, ElementsAre("하", "하나"));
  EXPECT_EQ(field->text, "하나");
  EXPECT_EQ(Named("Field2").Get<InputField>()->label->text, "");
}

TEST_F(InputFieldTest, ALongLineScrollsWithTheCaret) {
  Type("first of a great many words, and the last");
  EXPECT_THAT(field->label->text, testing::EndsWith("last"));
  // The label holds just the part of the line that fits the field's width of 200.
  EXPECT_LE(field->label->CurrentLayout().size.x, 201);
  Press({"Home"});
  EXPECT_THAT(field->label->text, testing::StartsWith("first"));
}

}  // namespace
}  // namespace tesslo
