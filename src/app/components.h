/// The one place that knows every class that scene files can name.
#pragma once

namespace tesslo {

void RegisterAllClasses();

}  // namespace tesslo
