/// The web client in the real app, against the real local service. The app stands on the popups'
/// page with an app manager and a transport of its own, pointed at the service's one region.
#pragma once

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/strings.h"
#include "engine/net/http.h"
#include "service/web_request_manager.h"
#include "shell/app_manager.h"
#include "shell/global_state_data.h"
#include "shell/message_box_popup.h"
#include "tests/support/app_test.h"
#include "tests/support/log_capture.h"

namespace tesslo {

class WebClientTest : public AppTest {
 protected:
  static constexpr const char* kDeviceId = "device-1";
  static constexpr const char* kPassword = "Meadow123";

  /// A derived fixture may Configure the app in its constructor.
  WebClientTest() {
    SetDevice(R"({"language":"en","id":"device-1","name":"Tesslo tablet","model":"Desktop"})");
  }
  void SetUp() override {
    Service();
    StartIn("Dialogs");
    CommonGlobalStateData::appIdentificationMid = "Tesslo2_Stem";
    StartTransport();
    // After the app manager, which would otherwise open the log viewer over every error's box.
    Log::SetEnabled(true);
  }

  /// A new app manager with its transport, as a boot makes them.
  void StartTransport() {
    Object& manager = Object::Create("AppManager");
    manager.Add<AppManager>();
    WebRequestManager& transport = manager.Add<WebRequestManager>();
    transport.uri = Service().BaseUrl() + "/region/Local/";
    transport.datacollectionUri = transport.uri + "datacollection/";
  }
  static WebRequestManager& Transport() { return *WebRequestManager::instance; }

  /// Steps until `done` holds; fails the test when it never does.
  void StepUntil(const std::function<bool()>& done, double seconds = 30) {
    EXPECT_TRUE(app->StepUntil(done, seconds)) << "it never happened";
  }
  template <class... Values>
  auto Await(const Completion<Values...>& completion, double seconds = 30) {
    StepUntil([&] { return completion.IsDone(); }, seconds);
    return completion.Result();
  }
  template <class Request>
  auto Send(const Request& request) {
    return Await(WebRequestManager::Send(request));
  }

  /// The text of the box that is up, once it is.
  std::string Box() {
    StepUntil(MessageBoxPopup::IsShowing);
    return MessageText();
  }
  /// Closes the box through its button.
  void TapOk() {
    StepUntil(MessageBoxPopup::IsShowing);
    app->Tap("Single/Ok");
    app->StepFrame();
  }
  /// Taps OK and expects that to restart the app, which then boots from its first scene.
  void ExpectRestartOnOk() {
    const Ref<AppManager> before = AppManager::instance;
    const Ref<WebRequestManager> transport = WebRequestManager::instance;
    TapOk();
    EXPECT_FALSE(before);
    EXPECT_FALSE(transport);
    StepUntil([&] { return AppManager::instance && AppManager::instance != before; });
    app->WaitScene("IntroScene");
    // What led to the restart was logged before it.
    app->TakeErrors();
  }

  /// What has been posted of that type, each with the given texts in place of their values.
  std::vector<std::string> Posted(MsgType type, const std::map<std::string, std::string>& names) {
    std::vector<std::string> lines = Service().Journal(type);
    for (std::string& line : lines) {
      for (const auto& [value, name] : names) {
        if (!value.empty()) line = ReplaceAll(line, value, name);
      }
    }
    return lines;
  }

  /// Signs the sample parent in with the service, behind the app's back.
  Json SignInDirectly(const std::string& device = kDeviceId) {
    return ParseJson(Service().Post(
        R"({"msgType":3201,"email":"parent@example.com","pw":"Meadow123","deviceId":")" + device +
        R"(","appId":"","accountType":1})"));
  }

  LogCapture log;

 private:
  std::string MessageText() {
    for (const SeenObject& seen : app->Look().objects) {
      if (seen.path.ends_with("/Message")) return seen.text;
    }
    return "";
  }
};

}  // namespace tesslo
