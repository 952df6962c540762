/*
 * Throws for references that read as none, and calls registered methods by name.
 */
#include "engine/core/ref.h"

#include <stdexcept>

#include "engine/core/classes.h"

namespace tesslo {

void RefBase::ThrowNone() {
  throw std::logic_error("used a reference that is unset or whose target was destroyed");
}

bool Referable::Call(std::string_view method, const Argument& argument) {
  const ClassInfo* info = Classes::Of(*this);
  const Method* found = info ? info->members->FindMethod(method) : nullptr;
  // The cast gives the start of the whole object, whichever base `this` is.
  if (found) found->call(dynamic_cast<void*>(this), argument);
  return found != nullptr;
}

}  // namespace tesslo
