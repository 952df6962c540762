/// What the transport reads from and does to a message's JSON text without knowing its record.
/// Any text is safe to pass.
#pragma once

#include <string>
#include <string_view>

#include "service/messages/codes.h"

namespace tesslo::MessageText {

/// END when the text names no type.
MsgType TypeOf(std::string_view text);
/// UNKNOWN when the text carries no code.
ErrCode CodeOf(std::string_view text);

/// The same request with another token; unchanged when it carries none.
std::string ChangeAccessToken(const std::string& request, const std::string& accessToken);

/// A reply that holds a token, a session or signed addresses is cut down to its type and code.
std::string ForLog(const std::string& reply);

}  // namespace tesslo::MessageText
