/*
 * Shows a searchable country list in a scene of its own and answers the page that opened it.
 * ShowCountryCodePop stores the callback in a static before loading the scene, because the
 * component doesn't exist yet. OnCreate copies the country table into InfoList, and each search
 * rebuilds the rows from it. A tap only highlights a country; SendCurrentCountryInfo passes its
 * code to the callback and closes.
 */
#include "settings/account/country_code_popup.h"

#include "content/masterdata/tables/app_tables.h"
#include "engine/core/log.h"
#include "engine/scene/scenes.h"
#include "engine/text/unicode.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace tesslo {

std::string CountryCodeInfo::GetCountryCodeText() const {
  return countryName + " (+" + countryCode + ")";
}

std::string CountryCodeInfo::GetCountryCode() const {
  return countryCode.empty() ? "" : "+" + countryCode;
}

std::vector<size_t> MatchingCountries(const std::vector<CountryCodeInfo>& all,
                                      std::string_view search) {
  // Both sides are lowered before comparing: among "Japan", "Korea" and "Norway", the search "OR"
  // gives places 1 and 2.
  const std::string wanted = Unicode::ToLower(search);
  std::vector<size_t> places;
  for (size_t index = 0; index < all.size(); ++index) {
    if (wanted.empty() ||
        Unicode::ToLower(all[index].countryName).find(wanted) != std::string::npos) {
      places.push_back(index);
    }
  }
  return places;
}

void CountryCodePopup::ShowCountryCodePop(std::function<void(const std::string&)> onSelect) {
  // Replaced even when the popup is already open or loading, so the latest opener gets the answer.
  onClick = std::move(onSelect);
  if (Scenes::IsLoaded(kSceneName) || Scenes::IsPending(kSceneName)) return;
  Scenes::Load(kSceneName, LoadMode::Additive);
}

void CountryCodePopup::OnCreate() {
  if (selectButton) selectButton->onClick.Add(this, &CountryCodePopup::SendCurrentCountryInfo);
  if (inputField) {
    inputField->onValueChanged.Add(this, [this](const std::string&) { ReflashList(inputField); });
  }
  CreateInfoList();
  ReflashList(inputField);
}

void CountryCodePopup::CreateInfoList() {
  InfoList.clear();
  for (const MasterInfoUICountrycode& row : MasterTableUICountrycode::GetDic()) {
    InfoList.emplace_back(row.Countryname, std::to_string(row.Countrycode));
  }
}

void CountryCodePopup::ReflashList(InputField* searchField) {
  // The list moves to its start only on the first call; later searches keep its position. The
  // exchange comes first, so the flag is set even without a group.
  if (!std::exchange(initialized_, true) && group) group->SetAnchoredPosition({0, 0});
  ResetAllNames();
  for (const size_t index : MatchingCountries(InfoList, searchField ? searchField->text : "")) {
    AddNameInView(InfoList[index], index);
  }
}

void CountryCodePopup::ResetAllNames() {
  if (!group) return;
  // Walks a copy of the children, so that destroying a row can't disturb the loop.
  for (Object* row : std::vector(group->Children())) row->Destroy();
}

void CountryCodePopup::AddNameInView(const CountryCodeInfo& codeInfo, size_t index) {
  if (!nameObject || !group) return Log::Warning("No name object pz check");
  Object& row = nameObject->Clone(group);
  row.SetActive(true);
  if (Text* label = row.FindBelow<Text>()) label->SetText(codeInfo.GetCountryCodeText());
  Image* image = row.Get<Image>();
  // A search keeps the highlighted country, and shows it again when it is listed.
  const bool isSelected = !selectedCountry.countryCode.empty() &&
                          selectedCountry.countryName == codeInfo.countryName &&
                          selectedCountry.countryCode == codeInfo.countryCode;
  // Name and code must both match, since countries can share a calling code, as the United States
  // and Canada share +1.
  if (image && isSelected) image->color = selectColor;
  if (Button* button = row.Get<Button>()) {
    // The index is the place in InfoList and not the row's, so a tap in a filtered list still
    // finds its country. The image is held by a Ref because a later search destroys the row.
    button->onClick.Add(this,
                        [this, index, image = Ref<Image>(image)] { SelectCountry(index, image); });
  }
}

void CountryCodePopup::SelectCountry(size_t index, Image* image) {
  if (!group || group->ChildCount() == 0 || index >= InfoList.size()) return;
  // Clearing has to come first: it resets the selected country as well as the colors, and would
  // wipe the new choice.
  SelectClear();
  selectedCountry = InfoList[index];
  if (image) image->color = selectColor;
}

void CountryCodePopup::SelectClear() {
  selectedCountry = {};
  if (!group) return;
  for (Object* row : group->Children()) {
    if (Image* image = row->Get<Image>()) image->color = Color{1, 1, 1, 1};
  }
}

void CountryCodePopup::SendCurrentCountryInfo() {
  // With no country highlighted the answer is an empty string, which AccountUserPage ignores.
  if (onClick) onClick(selectedCountry.GetCountryCode());
  Close();
}

void CountryCodePopup::Close() {
  if (Scenes::IsLoaded(kSceneName)) Scenes::Unload(kSceneName);
}

}  // namespace tesslo
