/// How this copy of the app is set up: assets/shell/AppSettings.json, overlaid by `--config` and
/// `--service`. docs/settings.md lists the members.
#pragma once

#include "shell/assetbundle_settings.h"

namespace tesslo {

/// Which rows the options page shows.
struct OptionRows {
  bool wifi = false;
  bool cellular = true;
  bool clearContent = true;
  bool definition = false;
  bool pen = false;
  bool kidsMode = false;
  bool profileSync = false;

  TESSLO_DESCRIBE(OptionRows, (), wifi, cellular, clearContent, definition, pen, kidsMode,
                  profileSync)
};

/// Salts of the preferences' integrity records. Changing one voids what was stored with it.
struct PreferenceSalts {
  std::string privateKey = "q7Lm2Xw9TzR4vKd8NbY3";
  std::vector<std::string> keys = {"h4Pz8cWq", "M2xT7nRb", "9dKv3LsG", "Yw6Fj1Ae", "t5BuC0oN"};

  TESSLO_DESCRIBE(PreferenceSalts, (), privateKey, keys)
};

struct AppSettings {
  /// The settings in use; the defaults until Load. A test may change them.
  static AppSettings& Current();
  /// Reads the built-in file, lays `configFile` and `serviceAddress` over it where they are not
  /// empty, and applies the result. Throws with a message for whoever wrote the file.
  static void Load(const std::string& configFile, const std::string& serviceAddress);

  std::string VersionUri() const { return service + "/version/"; }
  std::string DataCollectionUri() const { return service + "/datacollectiondev/"; }

  /// The web service's base address, without a slash at the end.
  std::string service;
  AccountType edition = AccountType::Quillmere;
  bool useWebServer = true;
  bool useWebMasterData = true;
  bool useFPS = false;
  /// The session is shared with the launcher through its folder.
  bool embedded = false;
  /// Keeps the log on, and with it the log viewer and the debug controls.
  bool debug = false;
  OptionRows optionRows;
  /// Handed to the tablet's kids-mode app when the options page opens it.
  std::string kidsModeMessage;
  AssetbundleSettings content;
  PreferenceSalts preferenceSalts;

  TESSLO_DESCRIBE(AppSettings, (), service, edition, useWebServer, useWebMasterData, useFPS,
                  embedded, debug, optionRows, kidsModeMessage, content, preferenceSalts)
};

namespace EmbeddedChecker {

inline bool IsEmbeded() { return AppSettings::Current().embedded; }

}  // namespace EmbeddedChecker
}  // namespace tesslo
