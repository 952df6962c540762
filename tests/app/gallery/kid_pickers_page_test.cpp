#include "engine/core/clock.h"
#include "engine/scene/scenes.h"
#include "engine/ui/text.h"
#include "tests/support/app_test.h"

namespace tesslo {
namespace {

/// The birth wheels as a parent meets them: each field opens its wheel, and what is chosen on it
/// shows in that field, whether the wheel is a popup of the form or a popup scene of its own.
class KidPickersGallery : public AppTest {
 protected:
  KidPickersGallery() {
    StartInGallery("KidPickers");
    app->Step(0.5);
  }

  /// A part of a field of the page, as in "InForm/Month/Text".
  static Object* Part(const std::string& path) {
    Object* page = Scenes::FindObject("KidPickersPage");
    return page ? page->FindChild(path) : nullptr;
  }
  static std::string FieldText(const std::string& field) {
    Object* text = Part(field + "/Text");
    return text && text->Get<Text>() ? text->Get<Text>()->text : "missing";
  }
  static bool ShowsHint(const std::string& field) {
    Object* hint = Part(field + "/Placeholder");
    return hint && hint->IsActiveInTree();
  }

  /// Taps an entry beside the middle, which turns the wheel one step towards it, then yes.
  void Choose(const std::string& entry, const std::string& yes) {
    app->Step(0.5);
    app->Tap(entry);
    app->Step(0.5);
    app->Tap(yes);
    app->Step(0.5);
  }
};

TEST_F(KidPickersGallery, EachWheelAnswersIntoItsOwnFieldAndACloseAnswersNothing) {
  const std::string year = FormatTime(Clock::UnixMilliseconds(), "%Y", TimeZone::Local);
  // One below the year on which the wheel opens.
  const std::string yearBelow = std::to_string(std::stoi(year) - 6);

  app->Tap("InForm/Month");
  Choose("Month_February", "BirthMonth_Popup/Panel/Container/YesButton");
  EXPECT_EQ(FieldText("InForm/Month"), "February");
  EXPECT_FALSE(ShowsHint("InForm/Month"));
  EXPECT_EQ(FieldText("InForm/Year"), "");
  EXPECT_TRUE(ShowsHint("InForm/Year"));

  app->Tap("InForm/Year");
  Choose("Year_" + yearBelow, "BirthYear_Popup/Panel/Container/YesButton");
  EXPECT_EQ(FieldText("InForm/Year"), yearBelow);

  app->Tap("OnItsOwn/Month");
  app->WaitScene("ScrollPopupScene");
  Choose("Month_February", "Month/YesButton");
  EXPECT_FALSE(Scenes::IsLoaded("ScrollPopupScene"));
  EXPECT_EQ(FieldText("OnItsOwn/Month"), "February");
  EXPECT_EQ(FieldText("InForm/Month"), "February");

  app->Tap("OnItsOwn/Year");
  app->WaitScene("ScrollPopupScene");
  app->Step(0.5);
  app->Tap("Year/Close");
  EXPECT_TRUE(app->StepUntil([] { return !Scenes::IsLoaded("ScrollPopupScene"); }));
  EXPECT_EQ(FieldText("OnItsOwn/Year"), "");
  EXPECT_TRUE(ShowsHint("OnItsOwn/Year"));
}

}  // namespace
}  // namespace tesslo
