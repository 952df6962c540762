/*
 * Issues, looks up and revokes the tokens that stand for a log-in, all in one database table. Only
 * the SHA-256 digest of a token is stored, so a lookup digests the presented text and compares
 * that. Tokens of one log-in share its account and sign-in id, by which they are revoked together.
 * The checking functions turn a failed lookup into a refusal.
 */
#include "tools/service/tokens.h"

#include "engine/store/digest.h"
#include "tools/service/refusal.h"

namespace tesslo::server {
namespace {

constexpr size_t kTokenBytes = 32;
constexpr std::chrono::hours kAccessLifetime{1};
// Refresh tokens and sessions both get this; access tokens alone get the hour.
constexpr std::chrono::days kSignInLifetime{90};

}  // namespace

Token Tokens::Issue(State& state, TokenKind kind, const SignIn& signIn) {
  return Admit(state, kind, signIn, ToHex(SecureRandomBytes(kTokenBytes)));
}

Token Tokens::Admit(State& state, TokenKind kind, const SignIn& signIn, const std::string& text) {
  const int64_t expires = state.Now(kind == TokenKind::Access ? kAccessLifetime : kSignInLifetime);
  // Expired rows are dropped at each admission. The bound matches Find: a token whose expiry
  // equals the current time is already dead.
  state.database.Execute("DELETE FROM token WHERE expires <= ?", state.Now());
  state.database.Execute("INSERT OR REPLACE INTO token VALUES(?, ?, ?, ?, ?, ?)",
                         ToHex(Sha256(text)), static_cast<int>(kind), signIn.accountId, signIn.id,
                         signIn.deviceId, expires);
  return {text, expires};
}

std::optional<SignIn> Tokens::Find(State& state, TokenKind kind, const std::string& text) {
  // The kind is part of the lookup, so a refresh token cannot pass as an access token.
  Statement row = state.database.Query(
      "SELECT account, sign_in, device FROM token WHERE hash = ? AND kind = ? AND expires > ?",
      ToHex(Sha256(text)), static_cast<int>(kind), state.Now());
  if (!row.Next()) return std::nullopt;
  return SignIn{row.Text(0), row.Text(1), row.Text(2)};
}

void Tokens::Revoke(State& state, const SignIn& signIn) {
  state.database.Execute("DELETE FROM token WHERE account = ? AND sign_in = ?", signIn.accountId,
                         signIn.id);
}

void Tokens::RevokeOthers(State& state, const SignIn& kept) {
  state.database.Execute("DELETE FROM token WHERE account = ? AND sign_in != ?", kept.accountId,
                         kept.id);
}

void Tokens::ExpireAll(State& state, TokenKind kind) {
  state.database.Execute("DELETE FROM token WHERE kind = ?", static_cast<int>(kind));
}

SignIn Tokens::CheckAccessToken(State& state, const std::string& accessToken) {
  Require(!accessToken.empty(), ErrCode::VUMS_UNAUTHORIZED);
  return Required(Find(state, TokenKind::Access, accessToken), ErrCode::VUMS_EXPIRED_ACCESS_TOKEN);
}

SignIn Tokens::CheckSession(State& state, const std::string& session,
                            const std::string& accountId) {
  Require(!session.empty(), ErrCode::SYS_SESSION_REQUIRED);
  const SignIn signIn =
      Required(Find(state, TokenKind::Session, session), ErrCode::SYS_TOKEN_EXPIRED);
  // A live session of another account is refused too.
  Require(signIn.accountId == accountId, ErrCode::SYS_TOKEN_INVALID);
  return signIn;
}

}  // namespace tesslo::server
