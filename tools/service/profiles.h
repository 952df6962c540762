/// Kid profiles. They are only ever found through their account, so no account reaches another's.
#pragma once

#include "service/messages/profile_messages.h"
#include "tools/service/tokens.h"

namespace tesslo::server {

/// A profile as the database knows it.
struct Kid {
  int64_t key = 0;
  std::string accountId;
  std::string profId;
};

namespace Profiles {

inline constexpr int kOnlineLimit = 10;
inline constexpr int kEmbeddedLimit = 25;

/// Gives the profile the id and times that it lacks.
Profile Add(State& state, const std::string& accountId, Profile profile);
/// Refuses when the account has no such profile.
Kid Get(State& state, const std::string& accountId, const std::string& profId);

}  // namespace Profiles

/// The profile that a request names, if it belongs to the sender.
template <class Request>
Kid KidOf(State& state, const Request& request) {
  return Profiles::Get(state, Authenticate(state, request).accountId, request.profId);
}

}  // namespace tesslo::server
