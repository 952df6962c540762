/*
 * Fills the pages of legal texts when their scenes start. Articles come from the master table by
 * agreement type, and each becomes a clone of a template object. The licence list and the licence
 * page are linked by static fields: a row stores its title and index, then changes the scene, and
 * the new page reads them as it is created.
 */
#include "settings/terms_pages.h"

#include "content/masterdata/tables/app_tables.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_groups.h"
#include "engine/ui/text.h"
#include "shell/app_manager.h"
#include "shell/config_player_prefs.h"
#include "shell/global_state_data.h"
#include "shell/util/common_extension.h"

namespace tesslo {
namespace {

/// Copies of the template below `parent`, one per article. The parent's layout places them.
void FillArticles(Object& articleTemplate, Object& parent, int type, float* totalHeight) {
  // The template is switched off first, so it does not show as an empty article; the copies are
  // switched on one by one.
  articleTemplate.SetActive(false);
  for (const MasterInfoUIAgreements* row : AgreementArticles(type)) {
    Object& copy = articleTemplate.Clone(&parent);
    copy.SetActive(true);
    Text& text = *copy.FindBelow<Text>(Search::All);
    text.SetText(ToLocalizedText(row->Article));
    // Measured after the text is set, because the height depends on it.
    if (totalHeight) *totalHeight += text.PreferredHeight();
  }
}

/// The family's other apps, whose licence rows this app never shows.
constexpr size_t kOtherAppsFirstRow = 3;
constexpr size_t kOtherAppsLastRow = 8;

}  // namespace

// The pointers lead into the master table itself, so they must not outlive its rows. An unknown
// type gives an empty list.
std::vector<const MasterInfoUIAgreements*> AgreementArticles(int type) {
  std::vector<const MasterInfoUIAgreements*> articles;
  for (const MasterInfoUIAgreements& row : MasterTableUIAgreements::GetDic()) {
    if (row.Type == type) articles.push_back(&row);
  }
  return articles;
}

void TermsOfServiceSettings::OnStart() {
  if (!AppManager::instance) return;
  type = ConfigPlayerPrefs::getInt(CONFIGIDX::TERMS_TYPE);
  const std::vector<const MasterInfoUIAgreements*> articles = AgreementArticles(type);
  // Done before the early return, so that an agreement without articles does not show the bare
  // template.
  if (textPrefab) textPrefab->SetActive(false);
  if (articles.empty() || !textParent || !textPrefab) return;
  if (auto* layout = textParent->Get<LayoutGroup>())
    contentGap += layout->padding.y + layout->padding.w;
  if (title) title->SetText(ToLocalizedText(articles.front()->TitleText));
  FillArticles(*textPrefab, *textParent, type, &allTextSize);
}

void UIPrivacypolicyCreater::OnCreate() {
  if (AgreementArticles(type).empty() || !articleTemplate) return;
  FillArticles(*articleTemplate, Owner(), type, nullptr);
}

void RenewalTermsOfServiceText::OnCreate() {
  if (termsOfServiceTexts.empty() || !termsOfServiceTexts[0]) return;
  Text& first = *termsOfServiceTexts[0];
  first.SetText(ToLocalizedText("GENERAL_TERMS_CONTENTS"));
  // The first text holds the whole terms, so the others are hidden.
  for (size_t index = 1; index < termsOfServiceTexts.size(); ++index) {
    if (termsOfServiceTexts[index]) termsOfServiceTexts[index]->Owner().SetActive(false);
  }
  if (textBackground) {
    textBackground->SetSize({GlobalStateData::ScreenResolutionWidth, first.PreferredHeight()});
  }
}

void OpenLicenseInfo::OnCreate() {
  if (auto* button = Owner().Get<Button>())
    button->onClick.Add(this, &OpenLicenseInfo::OnClickButton);
}

void OpenLicenseInfo::OnClickButton() {
  // Stored before the scene change, since the licence page reads both in its OnCreate.
  OpenSourceInfoManager::SetInfo(title ? title->text : "", pageIndex);
  if (AppManager::instance)
    AppManager::instance->NextSceneChange(SceneLevel::Settings_OpenSourceInfo);
}

void OpenSourceLicensesManager::CheckLicenseItem() {
  for (size_t index = 0; index < itemList.size(); ++index) {
    if (!itemList[index]) continue;
    // Rows 0 to 2 and from 9 on are switched on; 3 to 8 keep the state they have.
    const bool isOtherApp = index >= kOtherAppsFirstRow && index <= kOtherAppsLastRow;
    if (!isOtherApp) itemList[index]->SetActive(true);
  }
  if (!parentBg) return;
  // Takes the height of every hidden row off the background: six hidden rows of 50 make it 300
  // shorter. It starts from the current size, so a second call would shrink it again.
  for (const Ref<Object>& row : itemList) {
    if (row && !row->IsActiveInTree()) {
      parentBg->SetSize({parentBg->Size().x, parentBg->Size().y - row->Size().y});
    }
  }
}

void OpenSourceInfoManager::OnCreate() {
  if (title) title->SetText(titleText);
  for (size_t index = 0; index < itemList.size(); ++index) {
    if (itemList[index]) itemList[index]->SetActive(static_cast<int>(index) == itemIndex);
  }
}

void AboutPage::OnCreate() {
  if (versionText) versionText->SetText(ToLocalizedText("ABOUT_VERSION", GlobalStateData::version));
}

}  // namespace tesslo
