/// The legacy session and the account id that goes with it.
#pragma once

#include <string>

namespace tesslo {

class SessionSet {
 public:
  SessionSet();
  SessionSet(std::string session, std::string accId);
  /// The pair that was last stored on this device.
  static SessionSet Stored();
  /// Both come from outside and name folders, so each must be empty or one plain path segment.
  static bool IsAcceptable(std::string_view session, std::string_view accId);

  const std::string& Session() const { return session_; }
  const std::string& AccId() const { return accId_; }
  bool IsNullOrEmpty() const { return session_.empty() || accId_.empty(); }
  /// The embedded flag as it was when this pair was made.
  bool IsSaveAsEmbedded() const { return isSaveAsEmbedded_; }

  /// A pair that is not acceptable is logged and counts as signed out.
  void SetSession(std::string session, std::string accId);
  /// The session goes with the credentials, the account id with the preferences.
  void Store() const;
  /// Sets and stores the pair, when embedded also in the launcher's folder. It writes the account
  /// record too, and so is defined in service/accounts/. Throws FileError.
  void SaveSession(std::string session, std::string accId);

 private:
  std::string session_;
  std::string accId_;
  bool isSaveAsEmbedded_;
};

}  // namespace tesslo
