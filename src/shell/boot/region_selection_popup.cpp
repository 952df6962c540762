/*
 * Lets the parent pick a server region, with the quickest one preselected. Show stores the list
 * and the save action and adds the popup's scene; OnCreate then keeps the buttons off while each
 * region is pinged in turn. The regions that answered are sorted and become the entries of a
 * scroller, in the same order as pingNregionDic_, so a scroller position is also an index into it.
 * Saving asks for confirmation, looks the name up in the original list and passes that region to
 * the stored action.
 */
#include "shell/boot/region_selection_popup.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/snap_list.h"
#include "engine/ui/text.h"
#include "service/web_request_manager.h"
#include "shell/app_manager.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"

namespace tesslo {
namespace {

constexpr float kQuickPing = 200;
constexpr float kSlowPing = 500;
constexpr int kStateImages = 3;

}  // namespace

// Sorts positions instead of the entries, so that equal times can fall back on the original place.
// Times of 80, 30 and 80 give the order 1, 0, 2.
std::vector<RegionPing> SortedByPing(std::vector<RegionPing> pings) {
  // By time, then by the service's order.
  std::vector<size_t> order(pings.size());
  for (size_t index = 0; index < order.size(); ++index) order[index] = index;
  std::ranges::sort(order, [&](size_t a, size_t b) {
    return std::tie(pings[a].milliseconds, a) < std::tie(pings[b].milliseconds, b);
  });
  std::vector<RegionPing> sorted;
  sorted.reserve(order.size());
  for (const size_t index : order) sorted.push_back(pings[index]);
  return sorted;
}

// Both limits belong to the middle state: 199 gives 0, 200 and 500 give 1, and 501 gives 2.
int PingStateImageSelect(float ping) {
  if (ping > kSlowPing) return 2;
  return ping >= kQuickPing ? 1 : 0;
}

void RegionSelectionPopup::Show(std::vector<regionURL> regionURLs, SaveAction saveButtonAction) {
  // Returns before the list and the action are touched, so a second call cannot swap them under a
  // popup that is open or about to open.
  if (Scenes::IsLoaded(kSceneName) || Scenes::IsPending(kSceneName)) return;
  saveButtonClicked = std::move(saveButtonAction);
  regionURLsList = std::move(regionURLs);
  Scenes::Load(kSceneName, LoadMode::Additive);
}

void RegionSelectionPopup::OnCreate() {
  regionSelectPopupButton->SetInteractable(false);
  saveButton->SetInteractable(false);
  // The buttons stay disabled here, as only Initialization enables them.
  if (regionURLsList.empty()) return Log::Info("There are no region URL list");
  StartTask(MeasurePings());
}

void RegionSelectionPopup::OnDestroy() { saveButtonClicked = {}; }

Task RegionSelectionPopup::MeasurePings() {
  std::vector<RegionPing> pings;
  for (const regionURL& region : regionURLsList) {
    // All requests go through one shared manager and its uri, so the pings have to run one after
    // another.
    WebRequestManager::instance->uri = region.URI;
    const double sent = Clock::RealTime();
    const auto [success, reply, error] = co_await WebRequestManager::Send(PingReq{});
    // A region that fails to answer is merely left out of the choice; the restart box comes only
    // when none answered.
    if (!success || reply.errCode != ErrCode::NONE) continue;
    const auto milliseconds = static_cast<int64_t>((Clock::RealTime() - sent) * 1000);
    Log::Info("Region Name [{}] // Ping Time: [{}]", region.regionName, milliseconds);
    pings.push_back({milliseconds, region.regionName});
  }
  if (pings.empty()) {
    Log::Error("WebRequestManager PingReq error");
    co_return MessageBoxPopup::ShowMessageBox(ToLocalizedText(kDnsFailure), AppManager::Restart);
  }
  pingNregionDic_ = SortedByPing(std::move(pings));
  // After sorting, the front entry is the quickest, so saving without opening the list takes that
  // one. The list is known not to be empty here.
  selectedRegion_ = pingNregionDic_.front().regionName;
  Initialization(pingNregionDic_);
}

void RegionSelectionPopup::Initialization(const std::vector<RegionPing>& pings) {
  Object& content = *regionVerticalScroller->content;
  for (size_t index = 0; index < pings.size(); ++index) {
    const RegionPing& ping = pings[index];
    Object& entry = regionButtonPrefab->Clone(&content);
    entry.name = "Region_" + ping.regionName;
    entry.SetActive(true);
    entry.Require<Text>().SetText(ping.regionName);
    entry.Child(0).Require<Text>().SetText(fmt::format("{}ms", ping.milliseconds));
    const int state = PingStateImageSelect(static_cast<float>(ping.milliseconds));
    for (int image = 0; image < kStateImages; ++image) {
      entry.Child(1).Child(image).SetActive(image == state);
    }
    // The index is captured by value, because the loop variable changes and is gone by the time of
    // a tap.
    entry.Require<Button>().onClick.Add(this, [this, index] {
      ButtonClick(static_cast<int>(index), regionVerticalScroller->Current());
    });
  }
  regionVerticalScroller->JumpTo(0);
  regionSelectPopupButton->SetInteractable(true);
  saveButton->SetInteractable(true);
}

void RegionSelectionPopup::SetSelectedRegion(const std::string& name) {
  selectedRegion_ = name;
  mainRegionText->SetText(name);
  regionSelectionPopup->SetActive(false);
}

void RegionSelectionPopup::OnClickedRegionSelectPopupButton() {
  regionSelectionPopup->SetActive(true);
}

void RegionSelectionPopup::OnclickSelectButton() {
  const int current = regionVerticalScroller->Current();
  // The scroller's position is checked before it is used as an index, which also covers an empty
  // list, as before the pings are done.
  if (current < 0 || current >= static_cast<int>(pingNregionDic_.size())) return;
  SetSelectedRegion(pingNregionDic_[current].regionName);
}

// elementsNum is the scroller's current position, not a count. A tap moves one entry towards the
// tapped one: at position 1, tapping entry 4 snaps to 2, and tapping entry 1 does nothing.
void RegionSelectionPopup::ButtonClick(int clickIdx, int elementsNum) {
  Log::Info("########### DoSomething index : {}", clickIdx);
  Log::Info("########### DoSomething minElementsNum : {}", elementsNum);
  if (clickIdx < elementsNum) regionVerticalScroller->SnapTo(elementsNum - 1);
  if (clickIdx > elementsNum) regionVerticalScroller->SnapTo(elementsNum + 1);
}

void RegionSelectionPopup::OnClickedSaveButton() { StartTask(Save()); }

Task RegionSelectionPopup::Save() {
  if (!co_await MessageBoxPopup::Ask(ToLocalizedText("COMMON_POPUP_REGION_CONFIRM"))) co_return;
  // Entries hold only a name and a time, so the full region is fetched from the list by name.
  const auto chosen = std::ranges::find(regionURLsList, selectedRegion_, &regionURL::regionName);
  if (chosen == regionURLsList.end()) co_return;
  // Must come before the unload, since OnDestroy clears the action.
  CallIfSet(saveButtonClicked, *chosen);
  Scenes::Unload(kSceneName);
}

}  // namespace tesslo
