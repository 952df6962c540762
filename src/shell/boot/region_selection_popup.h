/// Lets a parent pick the service region when the version check offers several: each region's
/// answer time is measured, the fastest comes first and is chosen unless another is picked.
#pragma once

#include "engine/scene/component.h"
#include "service/messages/startup_messages.h"

namespace tesslo {

class Button;
class SnapList;
class Text;

/// A measured region: its answer time in whole milliseconds.
struct RegionPing {
  int64_t milliseconds;
  std::string regionName;
  bool operator==(const RegionPing&) const = default;
};

/// Fastest first; equal times keep the service's order.
std::vector<RegionPing> SortedByPing(std::vector<RegionPing> pings);
/// The picture that tells a slow region from a quick one: 0 below 200 ms, 1 up to 500, else 2.
int PingStateImageSelect(float ping);

class RegionSelectionPopup : public Component {
 public:
  static constexpr const char* kSceneName = "RegionSelectionPopupScene";
  using SaveAction = std::function<void(const regionURL&)>;

  /// Nothing while the popup is up already.
  static void Show(std::vector<regionURL> regionURLs, SaveAction saveButtonAction);

  const std::string& SelectedRegion() const { return selectedRegion_; }
  /// Also shows the name on the main button and folds the list away.
  void SetSelectedRegion(const std::string& name);

  void OnClickedRegionSelectPopupButton();
  void OnClickedSaveButton();
  void OnclickSelectButton();
  /// An entry was pressed: the list moves one entry towards it.
  void ButtonClick(int clickIdx, int elementsNum);

  Ref<Object> regionSelectionPopup;
  /// Main button and save button wait for the measurement.
  Ref<Button> regionSelectPopupButton;
  Ref<Button> saveButton;
  Ref<Text> mainRegionText;
  Ref<SnapList> regionVerticalScroller;
  /// An inactive entry that the list's entries are copied from.
  Ref<Object> regionButtonPrefab;

  TESSLO_DESCRIBE(RegionSelectionPopup, (Component), regionSelectionPopup, regionSelectPopupButton,
                  saveButton, mainRegionText, regionVerticalScroller, regionButtonPrefab,
                  OnClickedRegionSelectPopupButton, OnClickedSaveButton, OnclickSelectButton)

 private:
  static inline std::vector<regionURL> regionURLsList;
  static inline SaveAction saveButtonClicked;

  void OnCreate() override;
  void OnDestroy() override;
  Task MeasurePings();
  void Initialization(const std::vector<RegionPing>& pings);
  Task Save();

  std::vector<RegionPing> pingNregionDic_;
  std::string selectedRegion_;
};

}  // namespace tesslo
