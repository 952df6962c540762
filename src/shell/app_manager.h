/// This app's manager: the handle through which everything reaches the shell. It also holds the
/// lesson progress of the current kid.
#pragma once

#include "shell/common_app_manager.h"

namespace tesslo {

class IDataController;

class AppManager : public CommonAppManager {
 public:
  /// None during a restart, and when a scene was opened on its own.
  static inline Ref<AppManager> instance;

  /// Restarts, unless a restart is under way already. Fits a message box's callback.
  static void Restart();

  /// Once the master data has been loaded.
  void LoginFinish() override;
  /// Loads the lesson progress of the current kid, once the master data is there.
  void ReloadStorageController(Action onComplete) {
    StartTask(ReloadStorage(std::move(onComplete)));
  }
  /// Keeps the current kid's progress in the device's file in place of the service's, for a kid
  /// that the signed-in account does not hold.
  void KeepProgressOnDevice(Action onComplete);
  /// Also remembers the scene to come back to.
  void GoToOpenUrl(UrlSchemeManager::SchemeMsgType type, const std::string& message) override;

  /// None until a kid has been chosen.
  std::shared_ptr<IDataController> dataController;
  /// The progress is kept in the device's file, for want of a sign-in.
  bool useStorageData = true;

  TESSLO_DESCRIBE(AppManager, (CommonAppManager))

 private:
  Task WaitForMasterDataAndLoginFinish();
  /// The file store of the current kid without a sign-in, else the service's.
  void InitStorageController();
  /// The file store of the current kid.
  void UseDeviceStore();
  Task ReloadStorage(Action onComplete);
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace tesslo
