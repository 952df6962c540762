/// The gender choice of the kid forms: a girl and a boy button, named after what they stand for,
/// and one marker for each gender, that of "not said" included. The form's label of the year of
/// birth follows the choice, since some languages say "born" otherwise of a girl and of a boy.
#pragma once

#include "engine/scene/component.h"
#include "profiles/profile_info.h"
#include "shell/ui_text_displayer.h"

namespace tesslo {

class GenderSelect : public Component {
 public:
  using Gender = ProfileInfo::Gender;

  /// The localized title of a gender; empty for a number that is none.
  static std::string FindTitle(int gender);
  static std::string FindTitle(Gender gender) { return FindTitle(static_cast<int>(gender)); }
  /// The text key of the label before a child's year of birth: a girl's, a boy's, or the neutral
  /// one for a child whose gender is not given.
  static std::string BornInKey(Gender gender);

  void Apply(Gender value);
  Gender Current() const { return current; }
  /// By the button's name, `GIRL` or `BOY`.
  void OnClickButton(Object& button);
  void OnClickGirl();
  void OnClickBoy();

  /// Indexed by the gender's number.
  std::vector<Ref<Object>> dots;
  Ref<Object> girlButton;
  Ref<Object> boyButton;
  /// The label before the year of birth in the same form.
  Ref<UITextDisplayer> bornLabel;

  TESSLO_DESCRIBE(GenderSelect, (Component), dots, girlButton, boyButton, bornLabel, OnClickGirl,
                  OnClickBoy)

 private:
  void OnCreate() override { Apply(current); }
  void ShowDots();

  Gender current = Gender::NONE;
};

}  // namespace tesslo
