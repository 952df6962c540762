/*
 * Registers the master data loader with the engine's classes.
 */
#include "content/masterdata/master_data_loader.h"
#include "engine/core/register_classes.h"

namespace tesslo {

void RegisterMasterDataClasses() { RegisterClasses<MasterDataLoader>(); }

}  // namespace tesslo
