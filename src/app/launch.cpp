/*
 * Brings the app up in a fixed order: classes, storage, device, built-in bundle, settings and
 * language all come before the first scene is asked for. The device, for one, takes its folder
 * from the storage just opened.
 */
#include "app/launch.h"

#include <filesystem>

#include "app/components.h"
#include "engine/assets/assets.h"
#include "engine/core/heap.h"
#include "engine/device/device.h"
#include "engine/scene/scenes.h"
#include "engine/store/storage.h"
#include "shell/app_settings.h"
#include "shell/localized_text_manager.h"

namespace tesslo {
namespace {

constexpr const char* kFirstScene = "AppManagerScene";

}  // namespace

std::string ContentFolder() {
  // Goes up twice from the program file: /opt/app/bin/tesslo gives /opt/app/content, whatever the
  // working directory is.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "content";
}

void Launch(const LaunchArguments& arguments) {
  Heap::ReturnLargeBlocks();
  RegisterAllClasses();
  const std::string dataDir =
      arguments.dataDir.empty() ? Storage::DefaultDataDir() : arguments.dataDir;
  Storage::Open(dataDir, kAppPackage, {.useKeyring = arguments.useDesktop});
  Device::Open(Storage::DataDir(), {.useBrowser = arguments.useDesktop});

  std::shared_ptr<Bundle> builtIn = Bundle::Open(ContentFolder() + "/builtin.bundle");
  if (!builtIn) throw std::runtime_error("the built-in content is missing; ./run builds it");
  Assets::UseBuiltIn(std::move(builtIn));
  AppSettings::Load(arguments.config, arguments.service);
  // Before the first text: the save folder belongs to the edition that the settings name.
  LocalizedTextManager::LoadSavedLanguage();

  const std::string scene = arguments.scene.empty() ? kFirstScene : arguments.scene;
  // Checked before the load, so that a mistyped scene name ends the launch with a clear message.
  if (!Scenes::Exists(scene)) throw std::runtime_error("there is no scene named " + scene);
  Scenes::Load(scene);
}

}  // namespace tesslo
