/// Starts the app, for whoever runs its frames: the window or the driver.
#pragma once

#include <string>

namespace tesslo {

struct LaunchArguments {
  /// Empty for the XDG data folder.
  std::string dataDir;
  /// Replaces the service address of the settings.
  std::string service;
  /// A file laid over the settings.
  std::string config;
  /// Empty for the app's first scene.
  std::string scene;
  /// Whether the desktop's keyring and browser may be used. Only the real app sets it.
  bool useDesktop = false;
};

/// The app's package name, which names its folder among the launcher family's.
inline constexpr const char* kAppPackage = "com.trelvo.wendlecast.wuzztesslostem";

/// The folder that tesslo-pack fills, beside the folder of the running program.
std::string ContentFolder();

/// Opens storage, device and built-in resources, and asks for the first scene. Throws, with a
/// message for the person who started it, when the app cannot run.
void Launch(const LaunchArguments& arguments);

}  // namespace tesslo
