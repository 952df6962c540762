/*
 * Holds the chosen gender and redraws the markers and the birth label from it after each change.
 * The two key tables and the markers are indexed by the gender's number, so their order must
 * follow the enum.
 */
#include "profiles/screens/gender_select.h"

#include "engine/core/strings.h"
#include "profiles/screens/kid_form_rules.h"
#include "shell/util/common_extension.h"

namespace tesslo {
namespace {

constexpr const char* kTitles[] = {"GENDER_UNSELECTED_TITLE", "GIRL_TITLE", "BOY_TITLE"};
constexpr const char* kBornInKeys[] = {"KIDS_BORN", "KIDS_BORN_GIRL", "KIDS_BORN_BOY"};

}  // namespace

std::string GenderSelect::FindTitle(int gender) {
  if (gender < 0 || gender >= static_cast<int>(std::size(kTitles))) return "";
  return ToLocalizedText(kTitles[gender]);
}

std::string GenderSelect::BornInKey(Gender gender) {
  const auto index = static_cast<size_t>(gender);
  // A negative number becomes a huge one as size_t, so this one comparison covers both ends and
  // falls back to the neutral key.
  return index < std::size(kBornInKeys) ? kBornInKeys[index] : kBornInKeys[0];
}

void GenderSelect::Apply(Gender value) {
  current = value;
  ShowDots();
}

void GenderSelect::OnClickButton(Object& button) {
  // The object's name selects the gender, so renaming a button changes its effect. A name that
  // matches no gender counts as NONE, which clears the choice.
  current = GenderAfterClick(current, EnumFromName<Gender>(button.name).value_or(Gender::NONE));
  ShowDots();
}

void GenderSelect::OnClickGirl() {
  if (girlButton) OnClickButton(*girlButton);
}

void GenderSelect::OnClickBoy() {
  if (boyButton) OnClickButton(*boyButton);
}

void GenderSelect::ShowDots() {
  for (size_t i = 0; i < dots.size(); ++i) {
    if (dots[i]) dots[i]->SetActive(static_cast<int>(i) == static_cast<int>(current));
  }
  if (bornLabel) {
    bornLabel->SetTextKey(BornInKey(current));
    bornLabel->SetText();
  }
}

}  // namespace tesslo
