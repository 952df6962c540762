/*
 * Gives the Korean embedded edition a server whose update waits for the profile manager to start;
 * any other account type gets null, which callers must check.
 */
#include "service/embed_web_server.h"

#include "shell/app_manager.h"
#include "shell/assetbundle_settings.h"
#include "shell/global_state_data.h"

namespace tesslo {

Task KR_EmbedWebServer::Update(bool, bool) {
  co_await AppManager::instance->InitProfileManager(false);
}

IEmbedWebServer* EmbedWebServer::Instance() {
  static KR_EmbedWebServer korea;
  const AccountType edition = CommonGlobalStateData::assetbundleSettings().accountType;
  return edition == AccountType::KoreaEmbed ? &korea : nullptr;
}

}  // namespace tesslo
