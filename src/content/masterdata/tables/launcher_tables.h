/// The launcher's tables. They are never loaded, so a lookup in them finds nothing.
#pragma once

#include "content/masterdata/master_table.h"

namespace tesslo {

// clang-format off
TESSLO_MASTER_TABLE(launcher_contents, LauncherContents,
  (launcher_contents_mid, Text, LauncherContentsMid),
  (version, Int, Version),
  (app_name, TextList, AppName),
  (legacy, Int, Legacy),
  (legacy_app_order, TextList, LegacyAppOrder),
  (legacy_app_name, Text, LegacyAppName),
  (legacy_description, Text, LegacyDescription));

TESSLO_MASTER_TABLE(launcher_dashboard, LauncherDashboard,
  (launcher_dashboard_mid, Int, LauncherDashboardMid),
  (version, Int, Version),
  (app_id, TextList, AppID),
  (activation, IntList, Activation));

TESSLO_MASTER_TABLE(launcher_level, LauncherLevel,
  (launcher_level_mid, Int, LauncherLevelMid),
  (version, Int, Version),
  (basic_app_title, TextList, BasicAppTitle),
  (basic_app_identification, TextList, BasicAppIdentification),
  (basic_use_app, IntList, BasicUseApp),
  (content_type, IntList, ContentType));
// clang-format on

}  // namespace tesslo
