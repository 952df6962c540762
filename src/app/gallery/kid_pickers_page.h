/// The gallery page of the wheels of a kid's birth: the year and the month in their popups inside
/// a form, and each on its popup scene of its own. What is chosen shows in the field that asked.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "profiles/screens/scrolling_calendar.h"

namespace tesslo {

class KidPickersPage : public Component {
 public:
  void OpenYear();
  void OpenMonth();
  void ShowYearScene();
  void ShowMonthScene();

  Ref<Text> yearText;
  Ref<Text> monthText;
  Ref<Text> sceneYearText;
  Ref<Text> sceneMonthText;
  Ref<BirthYearPopup> yearPopup;
  Ref<BirthYearPopup> monthPopup;

  TESSLO_DESCRIBE(KidPickersPage, (Component), yearText, monthText, sceneYearText, sceneMonthText,
                  yearPopup, monthPopup, OpenYear, OpenMonth, ShowYearScene, ShowMonthScene)

 private:
  /// Writes the answer into the field and hides the field's hint.
  std::function<void(const std::string&)> Into(const Ref<Text>& field);
};

}  // namespace tesslo
