/*
 * Fills the dashboard panel in two passes: OnCreate lays out blanks, titles and button handlers,
 * then OnStart requests a report whose answer fills in the rest. InitDashBoard makes the request
 * and hands the reply to ResponseDashboard, which spreads it over the profile, the times, the
 * favourites and the date. In the launcher's layout a toggle starts the same request again for
 * another app, through SelectApp. That path relies on dashboardInfoList, levelObj and the toggles
 * below each level being in the same order, and selectAppName decides which thumbnails are looked
 * up.
 */
#include "learning/pindora_dashboard.h"

#include <fmt/format.h>

#include <algorithm>

#include "content/bundles/resources.h"
#include "content/masterdata/tables/app_tables.h"
#include "content/masterdata/tables/course_tables.h"
#include "content/masterdata/tables/launcher_tables.h"
#include "engine/core/clock.h"
#include "engine/core/strings.h"
#include "engine/render/sprite.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "learning/dashboard_report.h"
#include "profiles/profile_manager.h"
#include "service/web_server_manager.h"
#include "shell/common_device_state.h"
#include "shell/debug.h"
#include "shell/define_util.h"
#include "shell/global_state_data.h"
#include "shell/kid_lock_popup.h"
#include "shell/loading_popup.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"

namespace tesslo {
namespace {

namespace State = CommonGlobalStateData;

constexpr const char* kAvatarSheet = "Profile/g_ic_pa_chimg";
constexpr const char* kParentsApp = "Pindora";
/// The app that the launcher's layout shows first.
constexpr const char* kLauncherFirstApp = "chimsy";

constexpr const char* kBookIcon = "dashboard_songsbooks_icon/dashboard_icon_books";
constexpr const char* kBookBlankIcon = "dashboard_songsbooks_icon/dashboard_icon_books_blank";
constexpr const char* kSongIcon = "dashboard_songsbooks_icon/dashboard_icon_songs";
constexpr const char* kSongBlankIcon = "dashboard_songsbooks_icon/dashboard_icon_songs_blank";

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

void SetLocalized(const Ref<Text>& text, std::string_view key) {
  if (text) text->SetText(ToLocalizedText(key));
}

void SetActive(const Ref<Object>& object, bool isActive) {
  if (object) object->SetActive(isActive);
}

void SetSprite(const Ref<Image>& image, std::shared_ptr<Sprite> sprite) {
  if (image) image->sprite = std::move(sprite);
}

/// Whether the family's row is this app's, by its package.
bool IsThisApp(const MasterInfoAppIdentification& row) {
  // Without the emptiness test, an unset identification would match any row that has a blank
  // package for one of the stores.
  return !State::identification.empty() && (row.IdentificationGoogle == State::identification ||
                                            row.IdentificationApple == State::identification);
}

/// A week's bar, against the longer of the two weeks.
float BarFill(int64_t milliseconds, int64_t longest) {
  // The first test also keeps the division from running on zero when neither week has any time.
  if (longest <= 0 || milliseconds <= 0) return 0;
  return static_cast<float>(static_cast<double>(milliseconds) / static_cast<double>(longest));
}

}  // namespace

void PindoraDashboard::Show() {
  if (!Scenes::Exists(DashboardPopupSceneName)) {
    Debug::LogWarning("{} is not part of this build", DashboardPopupSceneName);
    return;
  }
  // A scene still pending counts as there, so a second call during the load does not stack another
  // copy on top.
  if (Scenes::IsLoaded(DashboardPopupSceneName) || Scenes::IsPending(DashboardPopupSceneName))
    return;
  Scenes::Load(DashboardPopupSceneName, LoadMode::Additive);
}

void PindoraDashboard::Hide() {
  if (Scenes::IsLoaded(DashboardPopupSceneName)) Scenes::Unload(DashboardPopupSceneName);
}

void PindoraDashboard::OnClickDetail() {
  // Set before the lock opens and cleared as the last step of its callback, on every branch, so a
  // wrong answer or a missing network gives the buttons back too.
  State::block_button_click = true;
  KidLockPopup::ShowKidsLockPopup([](bool unlocked) {
    if (unlocked) {
      const MasterInfoAppIdentification* app = MasterTableAppIdentification::GetInfo(kParentsApp);
      // The network is tested before the table row, so being offline brings the message even when
      // the family has no such app.
      if (!VeskInternetManager::IsNetwork()) {
        MessageBoxPopup::ShowMessageBox(ToLocalizedText("DNS_FAILURE"));
      } else if (app) {
        DefineUtil::OpenApplication(app->IdentificationGoogle, "", app->GooglePlayURI,
                                    app->AppStoreURI);
      } else {
        Debug::LogWarning("The family has no app named {}", kParentsApp);
      }
    }
    State::block_button_click = false;
  });
}

bool PindoraDashboard::IsLauncher() const {
  return State::appIdentificationMid == State::launcher_appIdentificationMid;
}

void PindoraDashboard::OnCreate() {
  // Hides the label's whole parent, not just the text. ResponseDashboard turns the parent on again
  // once a report carries a positive time.
  if (UpdateTimeLabelText && UpdateTimeLabelText->Owner().Parent()) {
    UpdateTimeLabelText->Owner().Parent()->SetActive(false);
  }
  SetActive(userSpace, !IsLauncher());
  SetActive(userSpaceForLauncher, IsLauncher());

  if (IProfileManager* profiles = ProfileManager::Instance()) {
    // The profile is read once, here. The request takes its id and ShowProfile its name and
    // picture from this copy of the pointer; with no profile the id is sent empty and the name and
    // picture stay as they are.
    currProfileInfo = profiles->CurrentProfile();
  }
  profilePictures = Resources::LoadAll<Sprite>(kAvatarSheet);

  // Clears whatever picture and name the scene was saved with, so that none of it shows while the
  // report is on its way.
  SetSprite(profileImage, nullptr);
  SetSprite(logoImage, nullptr);
  SetText(profileName, "");
  ShowLogo();

  SetLocalized(WeeklyReportTitle, "KIDSAPP_DASHBOARD_WEEKLYREPORT");
  SetText(WeekLabel, WeekText(Clock::UnixMilliseconds()));
  SetLocalized(DetailButtonLabel, "KIDSAPP_DASHBOARD_DETAIL");

  SetText(ThisWeekNumber, "0");
  SetText(LastWeekNumber, "0");
  SetSprite(FavorBookEmptyIcon, Resources::Load<Sprite>(kBookBlankIcon));
  SetSprite(FavorBookNotEmptyIcon, Resources::Load<Sprite>(kBookIcon));
  SetSprite(FavorSongsEmptyIcon, Resources::Load<Sprite>(kSongBlankIcon));
  SetSprite(FavorSongsNotEmptyIcon, Resources::Load<Sprite>(kSongIcon));
  // Both favourites start in their empty state, the same one that ShowFavourites falls back to.
  isActiveBookContent(false);
  isActiveSongContent(false);

  if (detailButton) {
    detailButton->onClick.Add(this, &PindoraDashboard::OnClickDetailButtonForLauncher);
  }
  if (confirmButton) confirmButton->onClick.Add(this, &PindoraDashboard::OnClickConfirm);
  if (BGButton) BGButton->onClick.Add(this, &PindoraDashboard::OnClickBG);

  if (IsLauncher()) {
    SetLocalized(detailTitleText, "COMMON_POPUP_MESSAGE_TITLE");
    SetLocalized(detailSubText, "COMMON_POPUP_REPORTS_COMING_SOON");
    // The rows are read before the toggles are wired, because SelectApp checks its indices against
    // dashboardInfoList and would reject every choice while the list is empty.
    ReadLauncherLevels();
    WireAppToggles();
  }
}

void PindoraDashboard::OnStart() {
  SetLocalized(FavorBookEmptyText, "KIDSAPP_DASHBOARD_NO_BOOK");
  SetLocalized(FavorSongsEmptyText, "KIDSAPP_DASHBOARD_NO_SONG");
  SetLocalized(UpdateTimeLabelText, "KIDSAPP_DASHBOARD_UPDATE_TIME");
  if (!IsLauncher()) {
    // The id can stay empty here, since InitDashBoard puts in this app's own id outside the
    // launcher.
    StartTask(InitDashBoard(true, "", {}));
    return;
  }
  // Has to be set before the request, because ShowFavourites builds the thumbnail paths from this
  // name by way of AppKey.
  selectAppName = kLauncherFirstApp;
  // The first report is for the first app of the first level. With no rows, or no apps in that
  // row, nothing is requested and the panel keeps its blanks.
  if (!dashboardInfoList.empty() && !dashboardInfoList.front()->AppID.empty()) {
    StartTask(InitDashBoard(true, dashboardInfoList.front()->AppID.front(), {}));
  }
}

Task PindoraDashboard::InitDashBoard(bool showLoadingUI, std::string appID, Action onComplete) {
  if (showLoadingUI) co_await LoadingPopup::Show();
  // Only the launcher uses the argument; elsewhere it is ignored in favour of this app's id.
  const std::string appId = IsLauncher() ? appID : State::PindoraDashboardAppID();
  const std::string profileId = currProfileInfo ? currProfileInfo->profile_ID() : "";
  // The facade hides the busy overlay at any answer, and answers only a report that it accepts.
  Completion<GADashBoardAppprogressAck> answered;
  WebServerManager::Instance().PindoraDashboardReq(profileId, appId, answered);
  // The task rests here until the answer comes, so the panel is filled and onComplete called only
  // after an accepted report.
  const GADashBoardAppprogressAck reply = co_await answered;
  ResponseDashboard(&reply);
  CallIfSet(onComplete);
}

// A null reply is allowed: the profile is still shown and the favourites go to their empty state,
// while the times and the date are left alone.
void PindoraDashboard::ResponseDashboard(const GADashBoardAppprogressAck* reply) {
  ShowProfile();
  if (reply) ShowTimes(*reply);
  ShowFavourites(reply);
  if (!reply || reply->lastMetricCreateTime <= 0) return;
  if (UpdateTimeLabelText && UpdateTimeLabelText->Owner().Parent()) {
    UpdateTimeLabelText->Owner().Parent()->SetActive(true);
  }
  SetText(UpdateValueText, MetricDateText(reply->lastMetricCreateTime));
}

void PindoraDashboard::ShowLogo() {
  // A matching row whose picture does not load does not end the search. The first one that loads
  // is used, and if none does the logo stays blank. The key is lower-cased for the path, so "Abc"
  // looks for "g_img_abc".
  for (const MasterInfoAppIdentification& row : MasterTableAppIdentification::GetDic()) {
    if (!IsThisApp(row)) continue;
    const std::string path = "dashboard_logo_icon/g_img_" + ToLowerAscii(row.AppIdentificationMid);
    if (auto logo = Resources::Load<Sprite>(path)) return SetSprite(logoImage, std::move(logo));
  }
}

void PindoraDashboard::ShowProfile() {
  if (!currProfileInfo) return;
  // Both layouts share this code and differ only in which image and text they fill.
  const Ref<Image>& image = IsLauncher() ? profileImageLauncher : profileImage;
  const Ref<Text>& name = IsLauncher() ? profileNameLauncher : profileName;
  SetSprite(image, DefineUtil::GetSprite(profilePictures, currProfileInfo->profileImage()));
  SetText(name, currProfileInfo->name());
}

void PindoraDashboard::ShowTimes(const GADashBoardAppprogressAck& reply) {
  SetLocalized(TimeSpentLabel, "KIDSAPP_DASHBOARD_TIMESPENT");
  SetLocalized(ThisWeekLabel, "KIDSAPP_DASHBOARD_THISWEEK");
  SetLocalized(LastWeekLabel, "KIDSAPP_DASHBOARD_LASTWEEK");
  const auto show = [](int64_t milliseconds, const Ref<Text>& number, const Ref<Text>& unit) {
    const std::optional<DashboardTime> time = DashboardTimeOf(milliseconds);
    // Number and unit are written together or not at all, so a figure never stands beside the unit
    // of another one.
    if (!time) return;
    SetText(number, std::to_string(time->number));
    SetLocalized(unit, time->unitKey);
  };
  show(reply.timeSpentCurrentWeek, ThisWeekNumber, ThisWeekUnit);
  show(reply.timeSpentLastWeek, LastWeekNumber, LastWeekUnit);
  // Both bars are measured against one scale. With two hours this week and one hour last week, the
  // longest is two hours and the bars fill to 1 and 0.5.
  const int64_t longest = std::max(reply.timeSpentCurrentWeek, reply.timeSpentLastWeek);
  if (thisWeekBar) thisWeekBar->fillAmount = BarFill(reply.timeSpentCurrentWeek, longest);
  if (lastWeekBar) lastWeekBar->fillAmount = BarFill(reply.timeSpentLastWeek, longest);
}

// Gives the app part of the thumbnail names. The launcher's choice is used as it stands, without
// lower-casing; otherwise the first row that matches this app decides. An empty result means no
// match, and the thumbnail lookup then loads nothing.
std::string PindoraDashboard::AppKey() const {
  if (IsLauncher()) return selectAppName;
  for (const MasterInfoAppIdentification& row : MasterTableAppIdentification::GetDic()) {
    if (IsThisApp(row)) return ToLowerAscii(row.AppIdentificationMid);
  }
  return "";
}

void PindoraDashboard::ShowFavourites(const GADashBoardAppprogressAck* reply) {
  SetLocalized(FavorContentLabel, "KIDSAPP_DASHBOARD_FAVORITE");
  // Both sides are reset before the early return, so a report without favourites does not leave
  // those of the app chosen before on the panel.
  isActiveBookContent(false);
  isActiveSongContent(false);
  if (!reply || reply->favoriteContents.empty()) return;
  const DashboardFavourites found = FavouritesOf(reply->favoriteContents);
  const std::string appKey = AppKey();
  const auto thumbnail = [&appKey](std::string_view kind, int id) -> std::shared_ptr<Sprite> {
    if (appKey.empty()) return nullptr;
    // For the key "chimsy" and the book 12 this loads
    // "Dashboard_Thumbnails/dashboard_chimsy_book_12".
    return Resources::Load<Sprite>(
        fmt::format("Dashboard_Thumbnails/dashboard_{}_{}_{}", appKey, kind, id));
  };
  // Book and song are switched separately, as a report may yield just one of them.
  isActiveBookContent(found.book != nullptr);
  isActiveSongContent(found.song != nullptr);
  if (found.book) {
    // The title and the play count below are written even when no picture loads.
    if (auto picture = thumbnail("book", found.book->BooksMid)) SetSprite(booksThumnail, picture);
    SetText(booksTitle, ShortContentTitle(found.book->Name));
    SetText(booksPlayNumer, std::to_string(found.bookPlays));
  }
  if (found.song) {
    if (auto picture = thumbnail("song", found.song->SongsMid)) SetSprite(songsThumnail, picture);
    SetText(songsTitle, ShortContentTitle(found.song->Name));
    SetText(songsPlayNumer, std::to_string(found.songPlays));
  }
}

void PindoraDashboard::isActiveBookContent(bool isActive) {
  SetActive(FavorBookNotEmpty, isActive);
  SetActive(FavorBookEmpty, !isActive);
}

void PindoraDashboard::isActiveSongContent(bool isActive) {
  SetActive(FavorSongsNotEmpty, isActive);
  SetActive(FavorSongsEmpty, !isActive);
}

void PindoraDashboard::OnClickBG() { Hide(); }

void PindoraDashboard::OnClickConfirm() { SetActive(detailPopup, false); }

void PindoraDashboard::OnClickDetailButtonForLauncher() { SetActive(detailPopup, true); }

void PindoraDashboard::ReadLauncherLevels() {
  if (!MasterTableLauncherDashboard::IsLoaded()) {
    Debug::LogError("not found MasterTableLauncherDashboard.");
    return;
  }
  // Keeps pointers into the master table, not copies, so the rows must outlive this list. Table
  // order becomes level order: row 0 belongs to levelObj[0].
  for (const MasterInfoLauncherDashboard& row : MasterTableLauncherDashboard::GetDic()) {
    dashboardInfoList.push_back(&row);
  }
}

void PindoraDashboard::WireAppToggles() {
  for (const Ref<Object>& level : levelObj) {
    if (!level) continue;
    for (Toggle* toggle : level->AllBelow<Toggle>(Search::All)) {
      appToggleList.emplace_back(toggle);
      toggle->onValueChanged.Add(this, [this, toggle = Ref<Toggle>(toggle)](bool isOn) {
        // Only switching on counts. The call from a toggle that goes off is ignored, so one change
        // of choice makes one request at most.
        if (isOn && toggle) SelectApp(*toggle);
      });
    }
  }
}

// Finds the app by the toggle's position, not by its name. The third toggle below the second level
// gives level index 1 and app index 2, and so AppID[2] and Activation[2] of the second row.
void PindoraDashboard::SelectApp(Toggle& toggle) {
  // The name of the toggle's object goes straight into the thumbnail paths, so renaming that
  // object in the scene changes which pictures are found.
  selectAppName = toggle.Owner().name;
  Debug::Log("Select App : {}", selectAppName);
  std::optional<size_t> levelIndex;
  std::optional<size_t> appIndex;
  for (size_t level = 0; level < levelObj.size() && !levelIndex; ++level) {
    // An empty level is skipped but still uses up its index, which keeps the later levels paired
    // with their rows.
    if (!levelObj[level]) continue;
    const std::vector<Toggle*> toggles = levelObj[level]->AllBelow<Toggle>(Search::All);
    const auto found = std::ranges::find(toggles, &toggle);
    if (found == toggles.end()) continue;
    levelIndex = level;
    appIndex = static_cast<size_t>(found - toggles.begin());
  }
  if (!levelIndex || !appIndex || *levelIndex >= dashboardInfoList.size() ||
      *appIndex >= dashboardInfoList[*levelIndex]->AppID.size()) {
    Debug::LogError("not found Level or App Index : {}", selectAppName);
    return;
  }
  const MasterInfoLauncherDashboard& row = *dashboardInfoList[*levelIndex];
  // Activation is a list of its own and may be shorter than AppID, so it needs its own bounds
  // test. The message counts apps from 1.
  if (*appIndex >= row.Activation.size()) {
    Debug::LogError("not found Activation in MasterInfoLauncherDashboard : {}, {}",
                    row.LauncherDashboardMid, *appIndex + 1);
    return;
  }
  // For an app that is not ACTIVE no request is sent, and the report already on the panel stays.
  if (static_cast<AppActivation>(row.Activation[*appIndex]) == AppActivation::ACTIVE) {
    StartTask(InitDashBoard(true, row.AppID[*appIndex], {}));
  }
}

}  // namespace tesslo
