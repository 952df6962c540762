/// The message in which the launcher hands a signed-in account and a kid profile over to this app.
#pragma once

#include "service/accounts/global_account.h"
#include "shell/session_set.h"

namespace tesslo {

// Holds one of two sign-ins: each constructor with arguments fills either Account or the Session
// and AccId pair, and leaves the other at its default. A receiver therefore asks HasAccessToken
// and HasSession first, and saves what is there.
struct SessionInfoData {
  SessionInfoData() = default;
  SessionInfoData(std::string session, std::string accId)
      : Session(std::move(session)), AccId(std::move(accId)) {}
  SessionInfoData(const SessionSet& pair, std::string profileId)
      : Session(pair.Session()), AccId(pair.AccId()), ProfileID(std::move(profileId)) {}
  SessionInfoData(const GlobalAccount& account, std::string profileId)
      : Account(account.ForThisEdition()), ProfileID(std::move(profileId)) {}

  bool HasAccessToken() const { return !Account.IsEmpty(); }
  void SaveGlobalAccount() const { Account.Save(); }
  // Both halves are needed: a session with an empty account id counts as no session.
  bool HasSession() const { return !Session.empty() && !AccId.empty(); }
  // Passes the pair on unchecked, so ask HasSession first.
  void SaveSession() const { SessionSet(Session, AccId).Store(); }

  GlobalAccount Account;
  std::string Session;
  std::string AccId;
  std::string ProfileID;

  TESSLO_DESCRIBE(SessionInfoData, (), Account, Session, AccId, ProfileID)
};

}  // namespace tesslo
