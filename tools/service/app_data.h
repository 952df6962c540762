/// What the sibling apps keep for one profile, and how two such records become one.
#pragma once

#include "service/messages/sync_messages.h"

namespace tesslo::server {

using AppData = embed_ProfileDataMergeLocalReq;

/// Adds all that `from` has earned to `into`; where they disagree, the later entry holds. Folding
/// the same record twice changes nothing, so an upload may be repeated.
void Fold(const AppData& from, AppData& into);

}  // namespace tesslo::server
