/// The link to the launcher and the family's other apps. One manager lasts for the whole process
/// and holds the launcher's latest message.
#pragma once

#include "engine/scene/component.h"
#include "shell/identification_type.h"

namespace tesslo {

class UrlSchemeManager : public Component {
 public:
  /// What a request to open the launcher is about.
  /// What a request to open the launcher is about; it does not change what is sent.
  enum class SchemeMsgType { None = 0, Login = 1, Profile = 2, Option = 4 };

  struct IdentificationInfo {
    IdentificationType identificationType = IdentificationType::Portalo;
    /// The package name.
    std::string identification;
    std::string googlePlayUri;
    std::string appStoreUri;
    int useApp = 0;
  };

  /// May hold tokens: never log it.
  const std::string& Message() const { return appMessage_; }
  void ClearMessage() { appMessage_.clear(); }

  /// Learns the family's apps from the master data. Until then no type is known.
  void SetIdentificationInfos();
  const IdentificationInfo* GetIdentificationInfo(IdentificationType type) const;
  bool UseApplication(IdentificationType type) const;
  bool HasInstalled(IdentificationType type) const;
  static bool HasInstalled(const IdentificationInfo& info);

  /// Both start the app with the message, or else open its store page and give false.
  bool OpenApplication(IdentificationType type, const std::string& message) const;
  static bool OpenLauncher(const IdentificationInfo& info, const std::string& message);

  /// Raised on every resume with the new message, which is empty when there is none.
  Event<std::string> sendMassage;

  TESSLO_DESCRIBE(UrlSchemeManager, (Component))

 private:
  void OnCreate() override;
  void OnStart() override { started_ = true; }
  void OnPause() override;
  void OnResume() override;

  std::string appMessage_;
  bool started_ = false;
  std::vector<IdentificationInfo> identificationInfos_;
};

/// The device's side of the link.
namespace UrlScheme {

/// Consumes the message; empty when there is none.
std::string GetLauncherMessage();
bool HasInstalled(const std::string& package);
bool OpenLauncher(const std::string& package, const std::string& message);
/// Opens whichever of the two belongs to the device's store; nothing where there is no store.
void OpenStorePage(const std::string& googlePlayUri, const std::string& appStoreUri);
/// The launcher's side needs nothing set up.
inline void Initialize() {}

}  // namespace UrlScheme
}  // namespace tesslo
