#include "settings/options_clear_contents.h"

#include "content/bundles/assetbundle_manager.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "settings/setting_options.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"

namespace tesslo {

void Options_DownloadItem::SetItemName(const std::string& name) {
  itemName = name;
  SetTitle();
}

bool Options_DownloadItem::IsSelected() const { return myToggle && myToggle->isOn; }

void Options_DownloadItem::SetTitle() {
  if (auto* title = Owner().FindBelow<Text>(Search::All)) title->SetText(itemName);
}

void Options_DownloadItem::CollectObjects() {
  if (!myToggle) myToggle = Owner().FindBelow<Toggle>(Search::All);
}

void Options_DownloadItem::RegistSelectEvent(std::function<void(bool)> onSelect) {
  CollectObjects();
  if (onSelect) OnSelect = std::move(onSelect);
}

void Options_DownloadItem::ClickToggle() {
  if (!OnSelect) return Log::Warning("No event in item");
  OnSelect(IsSelected());
}

bool Options_ClearContents::ShowClearPanel(const std::optional<std::vector<ItemInfo>>& itemInfo) {
  if (!itemInfo) return false;
  loadedItemInfo = *itemInfo;
  Owner().SetActive(true);
  InitilizeClearPanel();
  return true;
}

void Options_ClearContents::InitilizeClearPanel() {
  if (!itemObject) return Log::Warning("Please add item template");
  if (!itemParent) return Log::Warning("Please add item parent");
  // Every step below works the button.
  if (!clearButton) return Log::Warning("Please add clear button");
  Items.clear();
  ResetAllContents();
  SetClearButton(false);
  for (const ItemInfo& info : loadedItemInfo) {
    Object& copy = itemObject->Clone(itemParent.Get());
    copy.name = info.bundleName;
    copy.SetActive(true);
    auto& row = copy.Require<Options_DownloadItem>();
    row.SetItemName(info.titleName);
    row.SetBundleName(info.bundleName);
    row.RegistSelectEvent(Bind(this, [this](bool isOn) { SetClearButton(isOn); }));
    Items.emplace_back(&row);
  }
}

void Options_ClearContents::ResetAllContents() {
  if (itemParent) itemParent->DestroyChildren();
}

void Options_ClearContents::SetClearButton(bool success) {
  if (!clearButton) return;
  const bool any = IsSelectedAnyItems();
  if (success && any) clearButton->SetInteractable(true);
  if (!success && !any) clearButton->SetInteractable(false);
}

bool Options_ClearContents::IsSelectedAnyItems() const {
  return std::ranges::any_of(
      Items, [](const Ref<Options_DownloadItem>& row) { return row && row->IsSelected(); });
}

void Options_ClearContents::ClickClearSelectedItems() {
  MessageBoxPopup::ShowMessageBox(ToLocalizedText("POPUP_FLOTTERS_ASK_CLEAR_CONTENTS"),
                                  Bind(this, &Options_ClearContents::ClearSelectedItems), {});
}

void Options_ClearContents::ClearSelectedItems() {
  for (size_t index = 0; index < Items.size();) {
    const Ref<Options_DownloadItem> row = Items[index];
    // A row that has gone some other way only leaves the list.
    if (!row) {
      Items.erase(Items.begin() + static_cast<ptrdiff_t>(index));
      continue;
    }
    if (!row->IsSelected()) {
      ++index;
      continue;
    }
    const std::string bundleName = row->BundleName();
    if (AssetbundleManager::IsLoadedBundle(bundleName)) {
      AssetbundleManager::UnloadAssetbundle(bundleName);
    }
    AssetbundleManager::ClearCachedVersion(bundleName);
    Setting_Options::RemoveContentByBundleName(bundleName);
    row->Owner().Destroy();
    Items.erase(Items.begin() + static_cast<ptrdiff_t>(index));
  }
  SetClearButton(false);
}

void Options_ClearContents::HidePanel() { Owner().SetActive(false); }

}  // namespace tesslo
