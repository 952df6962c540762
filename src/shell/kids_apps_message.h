/// What the launcher hands over when it opens this app: an account, a kid and something to open.
#pragma once

#include "engine/core/describe.h"

namespace tesslo {

struct KidsAppAuthentication {
  std::string deviceId;
  std::string accountId;
  std::string accountEmail;
  std::string refreshToken;
  /// Carried, never read.
  std::string refreshTokenExpireTime = "0001-01-01T00:00:00";

  bool HasAccountInfo() const { return !accountId.empty() && !refreshToken.empty(); }
  bool IsSameAccountID(std::string_view id) const { return !id.empty() && id == accountId; }
  void Reset() { *this = {}; }

  TESSLO_DESCRIBE(KidsAppAuthentication, (), deviceId, accountId, accountEmail, refreshToken,
                  refreshTokenExpireTime)
};

struct KidsAppProfile {
  std::string profileId;

  bool IsSameProfileID(std::string_view id) const { return !id.empty() && id == profileId; }
  void Reset() { *this = {}; }

  TESSLO_DESCRIBE(KidsAppProfile, (), profileId)
};

struct KidsAppContent {
  int contentId = 0;
  int contentType = 0;

  bool IsNullOrEmpty() const { return contentId == 0 || contentType == 0; }
  void Reset() { *this = {}; }

  TESSLO_DESCRIBE(KidsAppContent, (), contentId, contentType)
};

struct KidsAppsMessage {
  KidsAppAuthentication authentication;
  KidsAppProfile profile;
  KidsAppContent content;

  bool HasAnyMessage() const {
    return authentication.HasAccountInfo() || !profile.profileId.empty() ||
           !content.IsNullOrEmpty();
  }
  void Reset() { *this = {}; }

  TESSLO_DESCRIBE(KidsAppsMessage, (), authentication, profile, content)
};

namespace UnpackPindoraMessage {

/// What the iOS launcher's addresses to this app contain.
inline constexpr std::string_view kidsAppKey = "launch";
/// The names of the address's three parts.
inline constexpr std::string_view authenticationKey = "auth";
inline constexpr std::string_view profileKey = "prof";
inline constexpr std::string_view contentKey = "content";

/// The message as the iOS launcher packs it into an address: "launch?auth=…&prof=…&content=…".
/// None unless it names an account.
std::optional<KidsAppsMessage> UnpackPindoraIOSUrl(std::string_view url);

}  // namespace UnpackPindoraMessage
}  // namespace tesslo
