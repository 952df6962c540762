/// The driver's text protocol: a command a line, and a line of JSON for each. See docs/testing.md.
#pragma once

#include "tools/drive/driver.h"

namespace tesslo {

/// The reply, which has "ok" and, when that is false, "error".
std::string RunCommand(Driver& driver, std::string_view line);

}  // namespace tesslo
