/// The app's editions. The number is sent to the web service.
#pragma once

#include "engine/core/describe.h"

namespace tesslo {

enum class AccountType {
  /// Stands alone, online.
  Quillmere = 1,
  /// These two run under the launcher.
  Durnwick = 2,
  KoreaEmbed = 3,
  /// For a partner's media platform.
  Crateview = 101,
};
TESSLO_DESCRIBE_ENUM(AccountType, Quillmere, Durnwick, KoreaEmbed, Crateview)

}  // namespace tesslo
