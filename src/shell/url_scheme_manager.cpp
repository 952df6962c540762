/*
 * Passes launcher messages in and app launches out. A message is taken from the device on creation
 * and on each resume after the start, and only the resume raises the event, so the message of a
 * cold start has to be read from Message(). The app list is filled from the master data by
 * SetIdentificationInfos, and the queries by type search it.
 */
#include "shell/url_scheme_manager.h"

#include "content/masterdata/tables/app_tables.h"
#include "engine/device/device.h"
#include "shell/debug.h"
#include "shell/define_util.h"

namespace tesslo {

void UrlSchemeManager::OnCreate() {
  Debug::Log("UrlSchemeManager created");
  appMessage_ = UrlScheme::GetLauncherMessage();
}

void UrlSchemeManager::OnPause() { Debug::Log("UrlSchemeManager paused : true"); }

void UrlSchemeManager::OnResume() {
  Debug::Log("UrlSchemeManager paused : false");
  // Taking a message consumes it on the device. A resume before the start must not take again, or
  // it would replace the message from OnCreate with an empty one.
  if (!started_) return;
  appMessage_ = UrlScheme::GetLauncherMessage();
  // Only the size is logged, as the text may hold tokens.
  Debug::Log("UrlSchemeManager message : {} bytes", appMessage_.size());
  // A copy, since a listener may clear the message.
  sendMassage.Invoke(std::string(appMessage_));
}

void UrlSchemeManager::SetIdentificationInfos() {
  const bool isIos = Device::Current().GetPlatform() == Platform::Ios;
  // Makes a repeated call replace the list instead of doubling it. Pointers from
  // GetIdentificationInfo do not outlive this.
  identificationInfos_.clear();
  for (const MasterInfoAppIdentification& row : MasterTableAppIdentification::GetDic()) {
    const auto type = EnumFromName<IdentificationType>(row.AppIdentificationMid);
    // A row whose name is no member of the enum is skipped, and the rows after it are still read.
    if (!type) {
      Debug::LogWarning("unknown app identification : {}", row.AppIdentificationMid);
      continue;
    }
    identificationInfos_.push_back({*type,
                                    isIos ? row.IdentificationApple : row.IdentificationGoogle,
                                    row.GooglePlayURI, row.AppStoreURI, row.UseApp});
  }
}

const UrlSchemeManager::IdentificationInfo* UrlSchemeManager::GetIdentificationInfo(
    IdentificationType type) const {
  const auto info =
      std::ranges::find(identificationInfos_, type, &IdentificationInfo::identificationType);
  // Points into the list, so it is to be used at once and not kept. If two rows share a type, the
  // first one counts.
  return info == identificationInfos_.end() ? nullptr : &*info;
}

bool UrlSchemeManager::UseApplication(IdentificationType type) const {
  const IdentificationInfo* info = GetIdentificationInfo(type);
  return info && info->useApp != 0;
}

bool UrlSchemeManager::HasInstalled(IdentificationType type) const {
  const IdentificationInfo* info = GetIdentificationInfo(type);
  return info && HasInstalled(*info);
}

bool UrlSchemeManager::HasInstalled(const IdentificationInfo& info) {
  return DefineUtil::HasInstalled(info.identification);
}

bool UrlSchemeManager::OpenApplication(IdentificationType type, const std::string& message) const {
  const IdentificationInfo* info = GetIdentificationInfo(type);
  // An unknown type gives false without opening a store page, since there is no entry to take its
  // address from.
  return info && OpenLauncher(*info, message);
}

bool UrlSchemeManager::OpenLauncher(const IdentificationInfo& info, const std::string& message) {
  return DefineUtil::OpenApplication(info.identification, message, info.googlePlayUri,
                                     info.appStoreUri);
}

namespace UrlScheme {

std::string GetLauncherMessage() {
  Debug::Log("GetLauncherMessage");
  return Device::Current().TakeLauncherMessage();
}

bool HasInstalled(const std::string& package) { return Device::Current().IsInstalled(package); }

bool OpenLauncher(const std::string& package, const std::string& message) {
  return Device::Current().OpenApp(package, message);
}

void OpenStorePage(const std::string& googlePlayUri, const std::string& appStoreUri) {
  Device& device = Device::Current();
  if (device.GetPlatform() == Platform::Android) device.OpenLink(googlePlayUri);
  if (device.GetPlatform() == Platform::Ios) device.OpenLink(appStoreUri);
}

}  // namespace UrlScheme
}  // namespace tesslo
