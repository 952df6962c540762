/// The gender choice of the kid forms: a girl and a boy button, named after what they stand for,
/// and one marker for each gender, that of "not said" included.
#pragma once

#include "engine/scene/component.h"
#include "profiles/profile_info.h"

namespace tesslo {

class GenderSelect : public Component {
 public:
  using Gender = ProfileInfo::Gender;

  /// The localized title of a gender; empty for a number that is none.
  static std::string FindTitle(int gender);
  static std::string FindTitle(Gender gender) { return FindTitle(static_cast<int>(gender)); }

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

  TESSLO_DESCRIBE(GenderSelect, (Component), dots, girlButton, boyButton, OnClickGirl, OnClickBoy)

 private:
  void OnCreate() override { Apply(current); }
  void ShowDots();

  Gender current = Gender::NONE;
};

}  // namespace tesslo
