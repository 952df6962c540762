#include "engine/core/register_classes.h"

namespace tesslo {

void RegisterLearningClasses() { RegisterClasses<>(); }

}  // namespace tesslo
