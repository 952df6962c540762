/// The desktop's secret service as the home of a store.
#pragma once

#include "engine/store/key_value_store.h"

namespace tesslo {

/// Keeps the text in the keyring, or in the owner-only file `path` while no secret service takes
/// it. The keyring is asked in the background from now on, so that start-up does not wait for it.
std::unique_ptr<StoreMedium> MakeKeyringMedium(std::string path);

}  // namespace tesslo
