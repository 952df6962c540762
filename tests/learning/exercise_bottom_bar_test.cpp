/*
 * Checks how a row of bars and a row of icons are parked, shown and sent back. The fixture builds
 * the scene and records the name of each clip that starts; a test then asks for one row or both,
 * steps the clock and compares local positions. Building the scene already parks both rows, so no
 * test has to do it first.
 */
#include "learning/exercise_bottom_bar.h"

#include "engine/audio/audio.h"
#include "tests/support/engine_test.h"
#include "tests/support/media.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using UIType = ExerciseBottomBar::UIType;

class BottomBar : public EngineTest, public Referable {
 protected:
  BottomBar() {
    AddAsset("Tesslosound/quiz_ui_object_4pcs", AudioClip::kAssetType, Tone(0.5, "wav"));
    Audio::ClipStarted().Add(this, [this](const AudioClip& clip) { heard.push_back(clip.name); });
    ShowScene(R"(
- {name: Speaker, SoundManager: {}}
- name: Screen
  Canvas: {}
  children:
    - name: Row
      ExerciseBottomBar:
        UI_BarList: [Bar0, Bar1]
        UI_IconList: [Icon0, Icon1]
        startPointForBar: BarStart
        startPointForIcon: IconStart
      children:
        - {name: BarStart, position: [0, -300]}
        - {name: IconStart, position: [-500, 50]}
        - {name: Bar0, position: [-100, -50], size: [10, 10]}
        - {name: Bar1, position: [100, -40], size: [10, 10]}
        - {name: Icon0, position: [-100, 50], size: [10, 10]}
        - {name: Icon1, position: [100, 60], size: [10, 10]}
)");
  }

  ExerciseBottomBar& bar() { return Named("Row").Require<ExerciseBottomBar>(); }
  static Vec3 At(std::string_view name) { return Named(name).LocalPosition(); }

  std::vector<std::string> heard;
};

TEST_F(BottomBar, BothRowsWaitAtTheirStartPoints) {
  // Parking replaces both coordinates: Bar0 is laid out at (-100, -50) but waits at BarStart's (0,
  // -300).
  EXPECT_EQ(At("Bar0"), Vec3(0, -300, 0));
  EXPECT_EQ(At("Bar1"), Vec3(0, -300, 0));
  EXPECT_EQ(At("Icon0"), Vec3(-500, 50, 0));
  EXPECT_EQ(At("Icon1"), Vec3(-500, 50, 0));
}

TEST_F(BottomBar, IconsAloneComeAfterTheBarsTimeWithTheirSound) {
  bar().ShowBottomBar(UIType::Icon);
  // Nothing has moved or sounded at 0.75 s, and the clip is heard by 0.85 s, so the wait ends
  // between the two.
  Step(0.75);
  EXPECT_EQ(At("Icon0"), Vec3(-500, 50, 0));
  EXPECT_THAT(heard, IsEmpty());
  Step(0.1);
  EXPECT_THAT(heard, ElementsAre("quiz_ui_object_4pcs"));
  Step(1.5);
  EXPECT_EQ(At("Icon0"), Vec3(-100, 50, 0)) << "only x moves";
  // Icon1 is laid out at y 60 but keeps the 50 of IconStart.
  EXPECT_EQ(At("Icon1"), Vec3(100, 50, 0));
  EXPECT_EQ(At("Bar0"), Vec3(0, -300, 0));
}

TEST_F(BottomBar, BarsAloneRiseInSilence) {
  bar().ShowBottomBar(UIType::Bar);
  Step(2.5);
  EXPECT_EQ(At("Bar0"), Vec3(0, -50, 0)) << "only y moves";
  EXPECT_EQ(At("Bar1"), Vec3(0, -40, 0));
  EXPECT_EQ(At("Icon0"), Vec3(-500, 50, 0));
  EXPECT_THAT(heard, IsEmpty());
}

TEST_F(BottomBar, SendingTheRowsBackStopsAShowUnderWay) {
  bar().ShowBottomBar(UIType::All);
  Step(0.4);
  // Proves the show had begun; without this the final positions would say nothing about stopping
  // it.
  EXPECT_NE(At("Bar0"), Vec3(0, -300, 0));
  bar().InitializePositions(UIType::All);
  // Runs well past the icons' turn, so an entry still pending would move Icon0 and be heard.
  Step(2.5);
  EXPECT_EQ(At("Bar0"), Vec3(0, -300, 0));
  EXPECT_EQ(At("Icon0"), Vec3(-500, 50, 0));
  EXPECT_THAT(heard, IsEmpty());
}

}  // namespace
}  // namespace tesslo
