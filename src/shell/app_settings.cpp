/*
 * Builds the settings in layers: member defaults, the built-in file, the given file, then the
 * service address. Each file is checked against the described members before it is read. The
 * finished result replaces the current settings and is copied to the global state.
 */
#include "shell/app_settings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/store/files.h"
#include "shell/global_state_data.h"

namespace tesslo {
namespace {

constexpr const char* kBuiltInFile = "AppSettings";

/// A misspelt member would otherwise be ignored without a word.
void RefuseUnknownMembers(const Json& given, const Json& known) {
  // Values that are not objects end the descent, so the elements of a list are not checked here.
  if (!given.is_object()) return;
  for (const auto& [name, value] : given.items()) {
    if (!known.contains(name)) throw JsonError("there is no setting named " + name);
    RefuseUnknownMembers(value, known[name]);
  }
}

void Overlay(AppSettings& settings, std::string_view text, std::string_view fileName) {
  try {
    const Json json = ParseJson(text);
    // The current settings written as JSON serve as the list of known names. A member left out of
    // the description, such as the content's accountType, is therefore refused.
    RefuseUnknownMembers(json, WriteValue(TypeOf<AppSettings>(), &settings));
    ReadValue(json, TypeOf<AppSettings>(), &settings);
    if (settings.preferenceSalts.keys.empty()) throw JsonError("preferenceSalts.keys is empty");
  } catch (const JsonError& error) {
    throw std::runtime_error(fmt::format("{}: {}", fileName, error.what()));
  }
}

void ApplyToGlobalState(const AppSettings& settings) {
  using namespace CommonGlobalStateData;
  option_useWifi = settings.optionRows.wifi;
  option_useCellular = settings.optionRows.cellular;
  option_useClearContent = settings.optionRows.clearContent;
  option_useDefinition = settings.optionRows.definition;
  UseBluetoothPen = settings.optionRows.pen;
  option_useKidsMode = settings.optionRows.kidsMode;
  option_useProfileSync = settings.optionRows.profileSync;
  kidsModeMessage = settings.kidsModeMessage;
  // Made again because a pair takes the embedded flag only when it is made.
  sessionSet = SessionSet();
}

}  // namespace

AppSettings& AppSettings::Current() {
  static AppSettings settings;
  return settings;
}

void AppSettings::Load(const std::string& configFile, const std::string& serviceAddress) {
  // Filled apart from Current(), so a file that throws leaves the settings in use untouched.
  AppSettings settings;
  if (const auto builtIn = Assets::Load<TextAsset>(kBuiltInFile)) {
    Overlay(settings, builtIn->bytes, kBuiltInFile);
  }
  if (!configFile.empty()) {
    const std::optional<std::string> text = Files::Read(configFile);
    if (!text) throw std::runtime_error("there is no settings file " + configFile);
    Overlay(settings, *text, configFile);
  }
  // Overrides the files. Closing slashes are then dropped because the address builders add their
  // own.
  if (!serviceAddress.empty()) settings.service = serviceAddress;
  while (settings.service.ends_with('/')) settings.service.pop_back();
  settings.content.accountType = settings.edition;

  Current() = std::move(settings);
  // Runs after Current() is replaced, so that code reading it meanwhile, such as the embedded
  // check, sees the new values.
  ApplyToGlobalState(Current());
  Log::SetEnabled(Current().debug);
}

}  // namespace tesslo
