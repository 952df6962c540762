/// The panel that lists downloaded content one row each, so that a parent clears only what is
/// switched on.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace tesslo {

/// One row of downloaded content.
class Options_DownloadItem : public Component {
 public:
  const std::string& ItemName() const { return itemName; }
  void SetItemName(const std::string& name);
  const std::string& BundleName() const { return bundleName; }
  void SetBundleName(const std::string& name) { bundleName = name; }
  bool IsSelected() const;

  void SetTitle();
  void CollectObjects();
  void RegistSelectEvent(std::function<void(bool)> onSelect);
  /// The row's toggle calls it whenever it changes.
  void ClickToggle();

  std::function<void(bool)> OnSelect;
  Ref<Toggle> myToggle;
  std::string itemName;
  std::string bundleName;

  TESSLO_DESCRIBE(Options_DownloadItem, (Component), myToggle, itemName, bundleName, ClickToggle)
};

class Options_ClearContents : public Component {
 public:
  struct ItemInfo {
    ItemInfo(std::string title, std::string bundle)
        : titleName(std::move(title)), bundleName(std::move(bundle)) {}
    const std::string& TitleName() const { return titleName; }
    const std::string& BundleName() const { return bundleName; }
    bool operator==(const ItemInfo&) const = default;

    std::string titleName;
    std::string bundleName;
  };

  /// False, and nothing shown, for none.
  bool ShowClearPanel(const std::optional<std::vector<ItemInfo>>& itemInfo);
  void InitilizeClearPanel();
  void ResetAllContents();
  void SetClearButton(bool success);
  bool IsSelectedAnyItems() const;
  void ClickClearSelectedItems();
  void HidePanel();

  Ref<Object> itemObject;
  Ref<Object> itemParent;
  Ref<Button> clearButton;
  std::vector<ItemInfo> loadedItemInfo;
  std::vector<Ref<Options_DownloadItem>> Items;

  TESSLO_DESCRIBE(Options_ClearContents, (Component), itemObject, itemParent, clearButton,
                  ClickClearSelectedItems, HidePanel)

 private:
  void ClearSelectedItems();
};

}  // namespace tesslo
