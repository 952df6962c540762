/*
 * Static entry to a restart, and link opening that notes the current scene before the base class
 * acts.
 */
#include "shell/app_manager.h"

#include "shell/global_state_data.h"

namespace tesslo {

void AppManager::Restart() {
  if (instance) instance->ReStartApplication();
}

void AppManager::GoToOpenUrl(UrlSchemeManager::SchemeMsgType type, const std::string& message) {
  GlobalStateData::lastSceneLevel = currentScene;
  CommonAppManager::GoToOpenUrl(type, message);
}

}  // namespace tesslo
