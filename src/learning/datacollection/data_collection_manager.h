/// This app's recorder of learning events: it adds where in the course the kid is.
#pragma once

#include "learning/datacollection/common_data_collection_manager.h"

namespace tesslo {

class DataCollectionManager final : public CommonDataCollectionManager {
 private:
  void DataCollectionLogRecord(DataCollectionChimsyExerciseReq& record) override;
  void DataCollectionLogRecord(DataCollectionChimsyLessonReq& record) override;
  void DataCollectionLogRecord(DataCollectionCommonExerciseReq& record) override;
};

}  // namespace tesslo
