// Builds the run-time type of every message here, once, so that a sender needs no heavy header.
#include "engine/core/type_of.h"

// clang-format off
#define TESSLO_ON_MESSAGE(Name) ; template const ValueType& TypeOf<Name>()
// clang-format on

#include "service/messages/dashboard_messages.h"
#include "service/messages/learning_event_messages.h"
#include "service/messages/legacy_account_messages.h"
#include "service/messages/lesson_messages.h"
#include "service/messages/profile_messages.h"
#include "service/messages/startup_messages.h"
#include "service/messages/sync_messages.h"
#include "service/messages/token_account_messages.h"
