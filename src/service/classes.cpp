/*
 * Registers WebRequestManager, so that the engine knows the service's class.
 */
#include "engine/core/register_classes.h"
#include "service/web_request_manager.h"

namespace tesslo {

void RegisterServiceClasses() { RegisterClasses<WebRequestManager>(); }

}  // namespace tesslo
