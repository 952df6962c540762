/*
 * Puts the app together for a test by taking its start-up steps by hand. Open lays the settings,
 * makes the managers and runs one frame; UseService, SignIn, SignInLauncher and SetOnline then
 * change the state of that running app. Open comes first, since UseService writes through
 * WebRequestManager::instance and SetOnline steps the app.
 */
#include "tests/support/managers_test.h"

#include "shell/storage_notice.h"

#include "engine/core/json.h"
#include "engine/device/device.h"
#include "engine/store/files.h"
#include "engine/store/storage.h"
#include "learning/datacollection/data_collection_manager.h"
#include "learning/datacollection/data_collection_sender.h"
#include "learning/datacollection/log_manager.h"
#include "profiles/profile_manager.h"
#include "service/accounts/account_manager.h"
#include "service/accounts/global_account_info.h"
#include "service/messages/token_account_messages.h"
#include "service/web_request_manager.h"
#include "shell/app_manager.h"
#include "shell/app_settings.h"
#include "shell/global_state_data.h"

namespace tesslo {

void ManagersTest::Open(const std::string& settings) {
  Configure(settings);
  StartIn("Dialogs");
  // Taken from the current settings, so Configure has to run before this line.
  CommonGlobalStateData::accountType = AppSettings::Current().content.accountType;
  Object::Create("AppManager").Add<AppManager>();
  Object::Create("WebRequestManager").Add<WebRequestManager>();
  Object::Create("ProfileManager").Add<ProfileManager>().Owner().KeepAcrossScenes();
  Object::Create("LogManager").Add<LogManager>().Owner().KeepAcrossScenes();
  Object::Create("StorageNotice").Add<StorageNotice>().Owner().KeepAcrossScenes();
  // A sender that is already there is kept, so a second Open does not add another beside it.
  if (!DataCollectionSender::instance) {
    Object::Create("DataCollectionSender").Add<DataCollectionSender>();
  }
  // Unlike the sender, this one is replaced at every Open, so a test starts with a new manager.
  CommonDataCollectionManager::instance = std::make_unique<DataCollectionManager>();
  app->StepFrame();
}

void ManagersTest::UseService() {
  WebRequestManager::instance->uri = Service().BaseUrl();
  WebRequestManager::instance->datacollectionUri = Service().BaseUrl() + "/collect";
}

void ManagersTest::SignIn(const std::string& user) {
  const GlobalAuthLoginReq request{.email = user,
                                   .pw = "Meadow123",
                                   .deviceId = Device::Current().Identity().id,
                                   .accountType = AccountManager::AccType()};
  // Posted straight to the local service and not through WebRequestManager, so signing in does not
  // depend on UseService.
  const auto reply = FromJson<GlobalAuthLoginAck>(Service().Post(ToJson(request)));
  if (reply.errCode != ErrCode::NONE) throw std::runtime_error("the sample parent cannot sign in");
  auto info = std::make_shared<GlobalAccountInfo>(reply);
  // The account is both saved and put in place as the current one, so the stored and the live
  // sign-in agree.
  info->globalAccount.Save();
  AccountManager::Info() = info;
}

void ManagersTest::SignInLauncher(const std::string& session, const std::string& accountId) {
  CommonGlobalStateData::sessionSet.SetSession(session, accountId);
}

void ManagersTest::SetOnline(bool online) {
  // The doubled braces are how fmt writes single ones: offline, the text is {"language": "en",
  // "network": "None"}. The language is handed over on every call too.
  SetDevice(fmt::format(R"({{"language": "en", "network": "{}"}})", online ? "Wifi" : "None"));
  app->StepFrame();
}

IProfileManager& ManagersTest::Profiles() { return *ProfileManager::Instance(); }

std::string ManagersTest::Persistent() { return Storage::PersistentFolder(); }

}  // namespace tesslo
