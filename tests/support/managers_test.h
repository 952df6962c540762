/// The real app opened on a plain page, with the persistent managers that a boot makes, for tests
/// of profiles, progress and learning events against real files and a local service of its own.
/// The boot's own steps are taken by the test, one at a time.
#pragma once

#include "engine/core/task.h"
#include "tests/support/app_test.h"

namespace tesslo {

class IProfileManager;

class ManagersTest : public AppTest {
 protected:
  /// `settings` is laid over the app's, as an edition's file is.
  void Open(const std::string& settings = R"({"edition": "Quillmere"})");
  /// Points the transport at the local service, as the boot does once the region is known.
  void UseService();
  /// Signs a sample parent in with a token account, as the account pages do.
  void SignIn(const std::string& user);
  /// Hands over the launcher's session pair, as its files do.
  void SignInLauncher(const std::string& session, const std::string& accountId);
  /// Takes the network away, or gives it back.
  void SetOnline(bool online);

  static IProfileManager& Profiles();
  /// Steps until the completion is done; false when that took too long.
  template <class... Values>
  bool Await(const Completion<Values...>& done) {
    return app->StepUntil([&] { return done.IsDone(); });
  }
  /// The folder that the app's own files are in.
  static std::string Persistent();
};

}  // namespace tesslo
