/*
 * Drives buttons, toggles, a slider, scrolling lists and a dropdown with simulated presses and
 * drags, and checks what they report and where their parts end up. Positions are measured from the
 * middle of the canvas, with y growing upwards. Pull leaves the pointer down, so Release has to
 * follow before a list coasts, springs back or settles, and Step then lets time pass.
 */
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/snap_list.h"
#include "engine/ui/toggle.h"
#include "tests/engine/input/pointer_test.h"

namespace tesslo {
namespace {

using testing::ElementsAre;

class Controls : public PointerTest {
 protected:
  void ShowOnCanvas(const std::string& children) {
    ShowScene("- {name: Ui, Canvas: {}, children: [" + children + "]}");
  }
  /// Ten rows of 100 behind a window of 300.
  ScrollView& ShowList() {
    ShowOnCanvas(R"(
      {name: List, size: 300, Image: {}, Mask: {},
       ScrollView: {content: Rows, horizontal: false, verticalScrollbar: Bar},
       children: [{name: Rows, anchor: stretch-top, pivot: [0.5, 1], VerticalLayout: {},
         SizeFitter: {vertical: true},
         children: [{name: "Row${index}", repeat: {count: 10}, size: [300, 100], Image: {},
                     Button: {}}]}]},
      {name: Bar, position: [200, 0], size: [20, 300], Image: {},
       Scrollbar: {handle: Grip, direction: BottomToTop},
       children: [{name: Grip, anchor: stretch, Image: {}}]})");
    return The<ScrollView>("List");
  }
  // The rows hang from the top edge of the window, so 0 is the start; with 1000 of rows in a
  // window of 300, the far end is 700.
  static float Scrolled() { return Named("Rows").AnchoredPosition().y; }
};

TEST_F(Controls, AButtonAnswersAtOnceAndOnlyWhileInteractable) {
  ShowOnCanvas(R"({name: Group, CanvasGroup: {interactable: false},
                   children: [{name: Go, size: 100, Image: {}, Button: {}}]})");
  Button& button = The<Button>("Go");
  std::string heard;
  button.onClick.Add([&] { heard += "click"; });
  Selectable::OnAnyPressed().Add(&button, [&](auto&) { heard += "press "; });
  Tap({0, 0});
  EXPECT_EQ(heard, "");

  // The component given to the group is its CanvasGroup; once disabled, its interactable setting
  // no longer blocks the button.
  Named("Group").Components().front()->SetEnabled(false);
  Press({0, 0});
  EXPECT_LT(button.DrawnScale(), 0.95f);
  EXPECT_EQ(Named("Go").LocalScale(), Vec3(1));
  Release();
  Step(0.5);
  EXPECT_EQ(button.DrawnScale(), 1);
  EXPECT_EQ(heard, "press click");
}

TEST_F(Controls, AButtonThatTakesNoTapIsFadedOrShowsItsOwnPicture) {
  ShowOnCanvas(R"({name: Go, size: 100, Image: {}, Button: {interactable: false}})");
  Button& button = The<Button>("Go");
  Image& image = The<Image>("Go");
  image.sprite = Sprite::Of(RenderTexture::Create(4, 4));
  button.disabledSprite = Sprite::Of(RenderTexture::Create(4, 4));
  EXPECT_EQ(button.DrawnTint(), button.disabledColor);
  EXPECT_EQ(image.ShownSprite(), image.sprite.get());

  button.transition = Selectable::Transition::SpriteSwap;
  EXPECT_EQ(button.DrawnTint(), Color::White()) << "not faded as well";
  EXPECT_EQ(image.ShownSprite(), button.disabledSprite.get());
  button.SetInteractable(true);
  EXPECT_EQ(image.ShownSprite(), image.sprite.get());
  button.SetInteractable(false);
  button.disabledSprite = nullptr;
  EXPECT_EQ(image.ShownSprite(), image.sprite.get()) << "without a picture of its own";
}

TEST_F(Controls, AButtonThatTakesNoTapShowsTheColoursOfItsPartsForThat) {
  ShowOnCanvas(R"({name: Go, size: 100, Image: {color: "#1a94ec", disabledColor: "#dfe4f0"},
                   Button: {interactable: false}, children: [
                     {name: Label, size: 100, Text: {text: Go, color: "#ffffff",
                                                     disabledColor: "#5f5a80"}},
                     {name: Shine, size: 100, Image: {color: "#ffffff80"}}]})");
  Button& button = The<Button>("Go");
  const auto drawnIn = [](const std::string& name) {
    // Reads the colour of the first vertex, so it tests what is drawn rather than the field that
    // was set.
    return The<Graphic>(name).Mesh().front().color;
  };
  EXPECT_EQ(drawnIn("Go"), *Color::Parse("#dfe4f0"));
  EXPECT_EQ(drawnIn("Label"), *Color::Parse("#5f5a80"));
  EXPECT_EQ(drawnIn("Shine"), *Color::Parse("#ffffff80")) << "a part without one keeps its own";

  button.SetInteractable(true);
  EXPECT_EQ(drawnIn("Go"), *Color::Parse("#1a94ec"));
  EXPECT_EQ(drawnIn("Label"), Color::White());
  button.transition = Selectable::Transition::SpriteSwap;
  button.SetInteractable(false);
  EXPECT_EQ(drawnIn("Go"), *Color::Parse("#1a94ec")) << "a swapped picture is not recoloured";
}

TEST_F(Controls, TogglesOfAGroupExcludeEachOther) {
  ShowOnCanvas(R"(
    {name: Group, ToggleGroup: {}},
    {name: A, size: 90, Image: {}, Toggle: {isOn: true, group: Group}},
    {name: B, position: [100, 0], size: 90, Image: {}, Toggle: {group: Group, whenOn: Tick},
     children: [{name: Tick}]})");
  std::vector<std::string> heard;
  for (const std::string name : {"A", "B"}) {
    The<Toggle>(name).onValueChanged.Add([&, name](bool on) { heard.push_back(name + "-+"[on]); });
  }
  EXPECT_FALSE(Named("Tick").IsActive());
  Tap({0, 0});
  Tap({100, 0});
  EXPECT_TRUE(Named("Tick").IsActive());
  // Turns B off too, but neither toggle reports it, so the next entries in heard come from the
  // SetOn below.
  The<Toggle>("A").SetOnSilently(true);
  EXPECT_FALSE(The<Toggle>("B").isOn);
  The<Toggle>("B").SetOn(true);
  // The tap on A, already on, left it on and reported nothing. After that the toggle that goes off
  // is heard before the one that comes on.
  EXPECT_THAT(heard, ElementsAre("A-", "B+", "A-", "B+"));
}

TEST_F(Controls, ASliderJumpsToAPressButKeepsAGripOnItsHandle) {
  ShowOnCanvas(R"(
    {name: Seek, size: [400, 40], Image: {}, Slider: {handle: Knob, fill: Fill},
     children: [{name: Fill, anchor: stretch}, {name: Knob, size: 40, Image: {}}]})");
  Slider& slider = The<Slider>("Seek");
  std::vector<int> heard;
  slider.onValueChanged.Add([&](float value) { heard.push_back(int(std::lround(value * 100))); });
  // The track runs from -200 to 200, so 100 is (100 + 200) / 400 = 0.75.
  Tap({100, 0});
  EXPECT_FLOAT_EQ(Named("Fill").Size().x, 300);
  // Pressed 15 to the right of the knob's centre, an offset that is kept: ending at 15 puts the
  // centre at 0 and the value at 50, where a jump to the pointer would give 54.
  Pull({115, 0}, {15, 0}, 1);
  MoveTo({600, 200});
  Release();
  slider.SetValueSilently(0.25f);
  EXPECT_FLOAT_EQ(Named("Knob").LocalPosition().x, -100);
  EXPECT_THAT(heard, ElementsAre(75, 50, 100));
}

TEST_F(Controls, AListTakesADragFromItsButtonsAndCoastsToRest) {
  const ScrollView& list = ShowList();
  int clicks = 0;
  The<Button>("Row1").onClick.Add([&] { ++clicks; });
  Pull({0, 0}, {0, 100});
  EXPECT_FLOAT_EQ(Scrolled(), 100);
  EXPECT_FALSE(The<Button>("Row1").IsPressed());
  Release();
  EXPECT_EQ(clicks, 0);
  Step(4);
  EXPECT_GT(Scrolled(), 250);
  EXPECT_EQ(list.velocity, Vec2(0));
}

TEST_F(Controls, AListPulledPastItsEndGivesAndSpringsBack) {
  ScrollView& list = ShowList();
  Pull({0, 100}, {0, -100});
  // The pointer moved 200 past the start, and the list follows by less than that.
  EXPECT_THAT(Scrolled(), testing::AllOf(testing::Lt(-40), testing::Gt(-150)));
  Release();
  Step(1.5);
  EXPECT_NEAR(Scrolled(), 0, 0.1);

  list.movement = ScrollView::Movement::Clamped;
  Pull({0, 100}, {0, -100});
  EXPECT_NEAR(Scrolled(), 0, 0.1);
}

TEST_F(Controls, ASnapListComesToRestWithAnEntryOnItsMarker) {
  ShowOnCanvas(R"(
      {name: Wheel, size: 300, Image: {}, Mask: {}, SnapList: {content: Rows, marker: Mark},
       children: [{name: Mark, position: [0, -100], size: [300, 100]},
         {name: Rows, anchor: stretch-top, pivot: [0.5, 1], VerticalLayout: {},
          SizeFitter: {vertical: true},
          children: [{name: "Row${index}", repeat: {count: 10}, size: [300, 100], Image: {}}]}]})");
  SnapList& wheel = The<SnapList>("Wheel");
  std::vector<int> heard;
  wheel.onCurrentChanged.Add([&](int index) { heard.push_back(index); });
  StepFrames();
  // With nothing scrolled, row i has its centre at 100 - 100 * i, so row 2 sits on the marker at
  // -100; row i comes to it at a scroll of (i - 2) * 100.
  EXPECT_EQ(wheel.Current(), 2);
  EXPECT_NEAR(Scrolled(), 0, 0.1);

  // A fling coasts on, then settles with an entry on the marker.
  Pull({0, 0}, {0, 240});
  Release();
  Step(3);
  const int afterFling = wheel.Current();
  EXPECT_GE(afterFling, 4);
  EXPECT_NEAR(Scrolled(), (afterFling - 2) * 100.0f, 0.1);

  wheel.SnapTo(0);
  Step(1);
  EXPECT_NEAR(Scrolled(), -200, 0.1);
  // Beyond the last of ten rows, so it is limited to 9, and unlike SnapTo it takes effect without
  // time passing.
  wheel.JumpTo(42);
  EXPECT_EQ(wheel.Current(), 9);
  StepFrames();
  // Entries passed on the way are not reported, just those the list ended up on.
  EXPECT_THAT(heard, ElementsAre(afterFling, 0, 9));

  Named("Rows").DestroyChildren();
  StepFrames(2);
  EXPECT_EQ(wheel.Current(), -1);
}

TEST_F(Controls, WheelScrollbarAndCodeAgreeOnThePosition) {
  ScrollView& list = ShowList();
  MoveTo({0, 0});
  InputFeed::Wheel({0, -100});
  StepFrames();
  EXPECT_FLOAT_EQ(Scrolled(), 700);
  // The window shows 300 of 1000, so the grip takes 0.3 of the bar's 300.
  EXPECT_FLOAT_EQ(Named("Grip").Size().y, 90);
  // At the end the grip fills -150 to -60, so -105 is its middle; bringing that to 0, the middle
  // of the bar, scrolls to half of 700.
  Pull({200, -105}, {200, 0});
  Release();
  EXPECT_NEAR(Scrolled(), 350, 0.1);
  list.SetNormalizedPosition(kVertical, 1);
  StepFrames();
  EXPECT_NEAR(The<Scrollbar>("Bar").value, 1, 1e-4);
}

TEST_F(Controls, ADropdownPicksARowAndATapBesideItOnlyClosesIt) {
  ShowOnCanvas(R"(
    {name: Pick, size: [200, 50], Image: {},
     Dropdown: {options: [Ant, Bee, Cow], caption: Caption, list: Choices},
     children: [{name: Caption, Text: {}},
       {name: Choices, active: false, position: [0, -100], size: [200, 150], VerticalLayout: {},
        children: [{name: Row, size: [200, 50], Image: {}, Toggle: {}}]}]},
    {name: Over, position: [0, -150], size: [600, 50], Image: {}, Toggle: {}})");
  Tap({0, 0});
  // The list spans -25 to -175 in rows of 50, so -150 hits the third. Over lies there too and
  // comes later in the scene, yet the open list takes the tap.
  Tap({0, -150});
  EXPECT_EQ(The<Text>("Caption").text, "Cow");
  Tap({0, 0});
  // Beside the list, which ends at 100, but on Over, which reaches 300: the tap closes the list
  // and must not go through to Over.
  Tap({250, -150});
  EXPECT_FALSE(The<Dropdown>("Pick").IsOpen());
  EXPECT_FALSE(The<Toggle>("Over").isOn);
}

}  // namespace
}  // namespace tesslo
