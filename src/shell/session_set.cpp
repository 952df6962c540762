/*
 * Keeps the session and account id as a pair that is checked before it is held. The constructor
 * that takes a pair goes through SetSession, and so does what Stored reads back, so a stored value
 * gets the same check as a new one.
 */
#include "shell/session_set.h"

#include "engine/store/files.h"
#include "shell/app_settings.h"
#include "shell/config_player_prefs.h"
#include "shell/debug.h"

namespace tesslo {

SessionSet::SessionSet() : isSaveAsEmbedded_(EmbeddedChecker::IsEmbeded()) {}

SessionSet::SessionSet(std::string session, std::string accId) : SessionSet() {
  SetSession(std::move(session), std::move(accId));
}

SessionSet SessionSet::Stored() {
  return {ConfigPlayerPrefs::getString(CONFIGIDX::SESSION),
          ConfigPlayerPrefs::getString(CONFIGIDX::LOGIN_ACCID)};
}

void SessionSet::Store() const {
  ConfigPlayerPrefs::setString(CONFIGIDX::SESSION, session_);
  ConfigPlayerPrefs::setString(CONFIGIDX::LOGIN_ACCID, accId_);
}

bool SessionSet::IsAcceptable(std::string_view session, std::string_view accId) {
  return (session.empty() || Files::IsSafeSegment(session)) &&
         (accId.empty() || Files::IsSafeSegment(accId));
}

void SessionSet::SetSession(std::string session, std::string accId) {
  if (!IsAcceptable(session, accId)) {
    Debug::LogError("A session or account id that cannot name a folder was refused");
    // One bad id clears both, so that a good session is never held with a refused account id or
    // the other way round.
    session = accId = "";
  }
  if (session.empty()) Debug::Log("Session is Empty!");
  if (accId.empty()) Debug::Log("accId is Empty!");
  session_ = std::move(session);
  accId_ = std::move(accId);
}

}  // namespace tesslo
