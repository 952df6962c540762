/// The parents' dashboard: the current kid's week as the web service reports it (time played this
/// week and last, the favourite book and song, the day of the last figures), on a popup scene of
/// its own over the learning screens. A tap beside the panel closes it.
///
/// The same component has a second layout for the family's launcher, where a parent picks one of
/// the family's apps; it is active only when this app runs as the launcher.
#pragma once

#include "engine/scene/component.h"
#include "profiles/profile_info.h"
#include "service/messages/dashboard_messages.h"

namespace tesslo {

class Button;
class Image;
class Sprite;
class Text;
class Toggle;
struct MasterInfoLauncherDashboard;

class PindoraDashboard : public Component {
 public:
  static constexpr const char* DashboardPopupSceneName = "Pindora_DashboardPopupScene";

  /// Launcher: whether an app's report can be shown.
  enum class AppActivation { NONE = 0, INACTIVE = 1, ACTIVE = 2 };

  /// Lays the dashboard over the screen, unless it is there already.
  static void Show();
  static void Hide();
  /// Behind the number lock, opens the parents' app, or its store page; without a network, says
  /// so. The screen's buttons are blocked until the lock has answered.
  static void OnClickDetail();

  /// Sends for the current kid's report, behind the busy overlay when asked, and fills the panel
  /// from the answer; then calls `onComplete`. A refusal ends in the service's restart box. An
  /// empty `appID` stands for this app.
  Task InitDashBoard(bool showLoadingUI, std::string appID, Action onComplete);
  void ResponseDashboard(const GADashBoardAppprogressAck* reply);

  void OnClickBG();
  void OnClickConfirm();
  void OnClickDetailButtonForLauncher();
  void isActiveBookContent(bool isActive);
  void isActiveSongContent(bool isActive);

  // The kid, in this app's layout.
  Ref<Object> userSpace;
  Ref<Image> profileImage;
  Ref<Text> profileName;
  Ref<Image> logoImage;
  // The kid, in the launcher's layout, and the launcher's rows of app toggles.
  Ref<Object> userSpaceForLauncher;
  Ref<Image> profileImageLauncher;
  Ref<Text> profileNameLauncher;
  std::vector<Ref<Object>> levelObj;
  // The week.
  Ref<Text> WeeklyReportTitle;
  Ref<Text> WeekLabel;
  Ref<Text> DetailButtonLabel;
  Ref<Text> TimeSpentLabel;
  Ref<Text> ThisWeekLabel;
  Ref<Text> ThisWeekNumber;
  Ref<Text> ThisWeekUnit;
  Ref<Text> LastWeekLabel;
  Ref<Text> LastWeekNumber;
  Ref<Text> LastWeekUnit;
  /// Filled in proportion to the longer of the two weeks.
  Ref<Image> thisWeekBar;
  Ref<Image> lastWeekBar;
  // The favourites.
  Ref<Text> FavorContentLabel;
  Ref<Image> booksThumnail;
  Ref<Text> booksTitle;
  Ref<Text> booksPlayNumer;
  Ref<Image> songsThumnail;
  Ref<Text> songsTitle;
  Ref<Text> songsPlayNumer;
  Ref<Button> detailButton;
  Ref<Button> BGButton;
  Ref<Object> FavorBookEmpty;
  Ref<Image> FavorBookEmptyIcon;
  Ref<Object> FavorBookNotEmpty;
  Ref<Image> FavorBookNotEmptyIcon;
  Ref<Text> FavorBookEmptyText;
  Ref<Object> FavorSongsNotEmpty;
  Ref<Image> FavorSongsNotEmptyIcon;
  Ref<Object> FavorSongsEmpty;
  Ref<Text> FavorSongsEmptyText;
  Ref<Image> FavorSongsEmptyIcon;
  // The day of the last figures; hidden until the report has one.
  Ref<Text> UpdateTimeLabelText;
  Ref<Text> UpdateValueText;
  Ref<Object> detailPopup;
  Ref<Button> confirmButton;
  Ref<Text> detailTitleText;
  Ref<Text> detailSubText;

  TESSLO_DESCRIBE(PindoraDashboard, (Component), userSpace, profileImage, profileName, logoImage,
                  userSpaceForLauncher, profileImageLauncher, profileNameLauncher, levelObj,
                  WeeklyReportTitle, WeekLabel, DetailButtonLabel, TimeSpentLabel, ThisWeekLabel,
                  ThisWeekNumber, ThisWeekUnit, LastWeekLabel, LastWeekNumber, LastWeekUnit,
                  thisWeekBar, lastWeekBar, FavorContentLabel, booksThumnail, booksTitle,
                  booksPlayNumer, songsThumnail, songsTitle, songsPlayNumer, detailButton, BGButton,
                  FavorBookEmpty, FavorBookEmptyIcon, FavorBookNotEmpty, FavorBookNotEmptyIcon,
                  FavorBookEmptyText, FavorSongsNotEmpty, FavorSongsNotEmptyIcon, FavorSongsEmpty,
                  FavorSongsEmptyText, FavorSongsEmptyIcon, UpdateTimeLabelText, UpdateValueText,
                  detailPopup, confirmButton, detailTitleText, detailSubText, OnClickBG)

 private:
  void OnCreate() override;
  void OnStart() override;

  bool IsLauncher() const;
  void ShowLogo();
  void ShowProfile();
  void ShowTimes(const GADashBoardAppprogressAck& reply);
  void ShowFavourites(const GADashBoardAppprogressAck* reply);
  /// This app's key among the family's, lower-cased; the launcher's choice there.
  std::string AppKey() const;

  // The launcher's layout.
  void ReadLauncherLevels();
  void WireAppToggles();
  void SelectApp(Toggle& toggle);

  ProfilePtr currProfileInfo;
  std::vector<std::shared_ptr<Sprite>> profilePictures;
  std::vector<const MasterInfoLauncherDashboard*> dashboardInfoList;
  std::vector<Ref<Toggle>> appToggleList;
  std::string selectAppName;
};

}  // namespace tesslo
