/// The parents' dashboard: a week of play time and the favourite games, laid over the screen on a
/// popup scene of its own. Until that scene is part of the app, opening it only says so in the log.
#pragma once

namespace tesslo {

class PindoraDashboard {
 public:
  static constexpr const char* kSceneName = "Pindora_DashboardPopupScene";

  /// Lays the dashboard over the screen, unless it is there already.
  static void Show();
};

}  // namespace tesslo
