/*
 * Checks the construction game's rules as plain function calls, with no scene: names made from
 * keywords, the number of parts to place, the order of the hints, camera angles that wrap at 360
 * and the backdrop's fade. Inputs sit on the limits where a rule changes its answer.
 */
#include <gmock/gmock.h>

#include "games/construction/construction_rules.h"

namespace tesslo::Construction {
namespace {

// "truck" is also found inside "firetruck", so a search for it counts 4 + 5 = 9 names.
const std::vector<std::string> kWorkshopImages = {"truck_1",     "truck_2",     "truck_3",
                                                  "truck_4",     "firetruck_1", "firetruck_2",
                                                  "firetruck_3", "firetruck_4", "firetruck_5"};

TEST(ConstructionRules, KeywordsNameTheirFilesInLowerCaseWithTheBlanksJoined) {
  EXPECT_EQ(KeywordName("Fire Truck"), "fire_truck");
  EXPECT_EQ(JoinedKeyword(KeywordName("Fire Truck")), "firetruck");
  EXPECT_EQ(KeywordName("Big Red Bus"), "big_red_bus");
  EXPECT_EQ(JoinedKeyword("big_red_bus"), "bigredbus");
}

TEST(ConstructionRules, AKeywordInsideAnothersNameMiscountsSoTheQuestsPlacesDecide) {
  EXPECT_EQ(CountKeywordParts(kWorkshopImages, "truck"), 9);
  EXPECT_EQ(CountKeywordParts(kWorkshopImages, "fire_truck"), 5);
  EXPECT_EQ(CountKeywordParts(kWorkshopImages, "car"), 0);

  // The quest has 4 places for 9 found images, so 4 is used and the difference is flagged.
  const PartCount truck = PartsToPlace(9, 4);
  EXPECT_EQ(truck.count, 4);
  EXPECT_TRUE(truck.mismatch);
  const PartCount fireTruck = PartsToPlace(5, 5);
  EXPECT_EQ(fireTruck.count, 5);
  EXPECT_FALSE(fireTruck.mismatch);
}

TEST(ConstructionRules, OnlyAWholeNumberNamesAPlace) {
  EXPECT_EQ(NumberInName("3"), 3);
  EXPECT_EQ(NumberInName("12"), 12);
  // One character that is no digit, even a leading blank, means there is no number.
  for (const char* name : {"", "image", "3a", "a3", " 3", "effect_1"}) {
    EXPECT_EQ(NumberInName(name), std::nullopt) << name;
  }
}

TEST(ConstructionRules, HintsGoFromTheOpeningToTheHandOrTheWigglesAndStayAtTheEnd) {
  EXPECT_EQ(StateAfterIntro(true), TimeState::Tutorial);
  EXPECT_EQ(StateAfterIntro(false), TimeState::Affordance);
  EXPECT_EQ(NextTimeState(TimeState::Intro), TimeState::Tutorial);
  EXPECT_EQ(NextTimeState(TimeState::Tutorial), TimeState::Affordance);
  EXPECT_EQ(NextTimeState(TimeState::Affordance), TimeState::End);
  EXPECT_EQ(NextTimeState(TimeState::End), TimeState::End);
}

TEST(ConstructionRules, TheCameraTurnsTheShortWayRound) {
  struct Case {
    float from, to, turn;
  };
  // Turns lie above -180 and up to 180, so a half turn is positive either way. From 10 to 350 is
  // 340 forwards, hence -20.
  for (const Case& c :
       {Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180}, Case{0, -180, 180},
        Case{720, 0, 0}, Case{-170, 170, -20}, Case{12, -20, -32}}) {
    EXPECT_NEAR(ShortestTurn(c.from, c.to), c.turn, 1e-4f) << c.from << " to " << c.to;
  }
  // Half way from 350 to 10 is 360, not 180.
  EXPECT_NEAR(BlendAngles({350, 0, 0}, {10, 0, 0}, 0.5f).x, 360, 1e-4f);
  EXPECT_EQ(BlendAngles({0, 0, 0}, {40, 0, 0}, 2).x, 40) << "the factor is clamped";
  EXPECT_TRUE(AnglesNear({359.95f, 0, 10}, {0, 0, 10.05f}, 0.1f));
  EXPECT_FALSE(AnglesNear({0.2f, 0, 0}, {0, 0, 0}, 0.1f));
  // 190 is the same angle as -170, which is 0.2 from -170.2 and so outside the tolerance of 0.1.
  EXPECT_FALSE(AnglesNear({0, 0, 190}, {0, 0, -170.2f}, 0.1f));
}

TEST(ConstructionRules, TheBackdropFadeArrivesAtNothingInAFewFrames) {
  EXPECT_FLOAT_EQ(FadeStep(1, 0.05f), 0.95f);
  EXPECT_EQ(FadeStep(0.0015f, 0.5f), 0) << "snaps below a thousandth";
  float alpha = 1;
  int frames = 0;
  // Each frame keeps 95 percent, which alone would approach zero very slowly. The snap below 0.001
  // ends it after about 135 frames; the limit of 1000 keeps a failing fade from looping on.
  for (; alpha > 0 && frames < 1000; ++frames) alpha = FadeStep(alpha, 3.0f / 60);
  EXPECT_EQ(alpha, 0);
  EXPECT_LT(frames, 200);
}

}  // namespace
}  // namespace tesslo::Construction
