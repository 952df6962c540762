/// The record of what was posted: each body as one line, as received but for its passwords.
#pragma once

#include <string>
#include <string_view>

namespace tesslo::server {

/// Works on the text rather than on parsed JSON, so a cut or malformed body is masked too.
std::string JournalLine(std::string_view body);

}  // namespace tesslo::server
