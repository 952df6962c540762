/// What the app's message box says, read off the screen as a person reads it.
#pragma once

#include <string>

#include "tools/drive/driver.h"

namespace tesslo {

/// The text of the message box that is up, once it is; a failure of the test when none comes.
std::string MessageBoxText(Driver& app);

}  // namespace tesslo
