/// The desktop's clipboard; without a window, one of the app's own.
#pragma once

#include <string>

namespace tesslo::Clipboard {

std::string Get();
void Set(const std::string& text);

}  // namespace tesslo::Clipboard
