/// The tokens of a signed-in parent, with the device and the app that the platform ties them to.
/// It is stored with the credentials and never logged.
#pragma once

#include <string>

#include "engine/core/describe.h"

namespace tesslo {

struct GlobalAccount {
  /// Empty when nothing usable is stored.
  static GlobalAccount LoadFromPlayerPrefs();
  static void SaveToPlayerPrefs(const GlobalAccount& account);

  bool IsEmpty() const {
    return sessionId.empty() || accountId.empty() || accessToken.empty() || refreshToken.empty();
  }
  /// Stores the account and makes its access token the global one.
  void Save() const;
  /// A copy with the running edition's account type.
  GlobalAccount ForThisEdition() const;

  std::string sessionId;
  std::string accountId;
  /// Or the phone number that was used to log in.
  std::string email;
  std::string accessToken;
  std::string refreshToken;
  std::string appId;
  std::string deviceId;
  int accountType = 0;

  TESSLO_DESCRIBE(GlobalAccount, (), sessionId, accountId, email, accessToken, refreshToken, appId,
                  deviceId, accountType)
};

}  // namespace tesslo
