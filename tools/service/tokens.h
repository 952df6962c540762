/// Access tokens, refresh tokens and legacy sessions. They are random, expire, and are kept only as
/// digests.
#pragma once

#include <optional>

#include "tools/service/state.h"

namespace tesslo::server {

enum class TokenKind { Access, Refresh, Session };
TESSLO_DESCRIBE_ENUM(TokenKind, Access, Refresh, Session)

/// One log-in, which all the tokens that stem from it share.
struct SignIn {
  std::string accountId;
  std::string id;
  /// Empty when its tokens work from any device.
  std::string deviceId;

  bool IsFor(const std::string& device) const { return deviceId.empty() || deviceId == device; }
};

struct Token {
  std::string text;
  int64_t expires = 0;
};

namespace Tokens {

Token Issue(State& state, TokenKind kind, const SignIn& signIn);
/// Makes a given text a token.
Token Admit(State& state, TokenKind kind, const SignIn& signIn, const std::string& text);
/// None for a token that is unknown, revoked or expired.
std::optional<SignIn> Find(State& state, TokenKind kind, const std::string& text);

void Revoke(State& state, const SignIn& signIn);
void RevokeOthers(State& state, const SignIn& kept);
void ExpireAll(State& state, TokenKind kind);

/// These two refuse unless the credentials are good.
SignIn CheckAccessToken(State& state, const std::string& accessToken);
SignIn CheckSession(State& state, const std::string& session, const std::string& accountId);

}  // namespace Tokens

/// Who sent a request of either form.
template <class Request>
SignIn Authenticate(State& state, const Request& request) {
  if constexpr (requires { request.accessToken; }) {
    return Tokens::CheckAccessToken(state, request.accessToken);
  } else {
    return Tokens::CheckSession(state, request.session, request.logAccId);
  }
}

}  // namespace tesslo::server
