/*
 * Registers the component types that collect and send learning data with the engine, in a single
 * call.
 */
#include "engine/core/register_classes.h"
#include "learning/datacollection/data_collection_sender.h"
#include "learning/datacollection/line_data_collection.h"
#include "learning/datacollection/log_manager.h"

namespace tesslo {

void RegisterDataCollectionClasses() {
  RegisterClasses<DataCollectionSender, LineDataCollection, LogManager>();
}

}  // namespace tesslo
