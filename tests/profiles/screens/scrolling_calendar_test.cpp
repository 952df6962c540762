#include "profiles/screens/scrolling_calendar.h"

#include "engine/core/clock.h"
#include "engine/scene/scenes.h"
#include "engine/ui/text.h"
#include "tests/support/app_test.h"

namespace tesslo {
namespace {

class ScrollPopup : public AppTest {
 protected:
  void SetUp() override { StartIn("Dialogs"); }

  /// Taps the entry, then yes, and gives the answer once the popup has gone.
  std::string Choose(const std::string& entry, const std::string& list) {
    app->WaitScene("ScrollPopupScene");
    app->Step(0.5);
    // Only the list that was asked for shows.
    EXPECT_FALSE(app->CanTap((list == "Year" ? "Month" : "Year") + std::string("/YesButton")));
    app->Tap(entry);
    app->Tap(list + "/YesButton");
    EXPECT_TRUE(app->StepUntil([] { return !Scenes::IsLoaded("ScrollPopupScene"); }));
    return answer;
  }

  ScrollingCalendarBase::Answer Keep() {
    return [this](const std::string& entry) { answer = entry; };
  }

  std::string answer = "none";
};

TEST_F(ScrollPopup, TheYearListStartsOnAFiveYearOldsYearAndATapBelowGoesOneYearBack) {
  const int year = std::stoi(FormatTime(Clock::UnixMilliseconds(), "%Y", TimeZone::Local));
  ScrollingCalendar::ShowPopup(Keep());
  app->WaitScene("ScrollPopupScene");
  app->Step(0.5);
  // Years show on both sides of the marker, none of them empty rows.
  for (const int shown : {year - 4, year - 5, year - 6}) {
    EXPECT_TRUE(app->CanTap(fmt::format("Year_{}", shown))) << shown;
  }
  // The year tapped reads as the chosen one as soon as the wheel sets off towards it.
  const std::string below = fmt::format("Year_{}", year - 6);
  app->Tap(below);
  app->Step(0.2);
  EXPECT_TRUE(Scenes::FindObject(below)->FindBelow<Text>()->bold);
  EXPECT_FALSE(Scenes::FindObject(fmt::format("Year_{}", year - 5))->FindBelow<Text>()->bold);
  EXPECT_EQ(Choose(below, "Year"), std::to_string(year - 6));
  EXPECT_TRUE(app->TakeErrors().empty());
}

TEST_F(ScrollPopup, TheMonthListStartsInJanuaryAndItsCloseAnswersNothing) {
  MonthScrollingCalendar::ShowPopup(Keep());
  EXPECT_EQ(Choose("Month_February", "Month"), "February");
  answer = "none";
  MonthScrollingCalendar::ShowPopup(Keep());
  app->WaitScene("ScrollPopupScene");
  app->Step(0.5);
  app->Tap("Month/Close");
  EXPECT_TRUE(app->StepUntil([] { return !Scenes::IsLoaded("ScrollPopupScene"); }));
  EXPECT_EQ(answer, "none");
}

}  // namespace
}  // namespace tesslo
