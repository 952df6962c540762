/*
 * Stamps each record with the lesson and subject that GlobalStateData holds at that moment, over
 * whatever the caller had put there, then passes the same record on to the base class.
 */
#include "learning/datacollection/data_collection_manager.h"

#include "shell/global_state_data.h"

namespace tesslo {

void DataCollectionManager::DataCollectionLogRecord(DataCollectionChimsyExerciseReq& record) {
  record.lessonId = GlobalStateData::lessonID;
  // The one record whose subject is the group and not the topic.
  record.subjectMid = GlobalStateData::subjectGroupID;
  // The qualified name reaches the base version; a plain call would come back to this override
  // without end.
  CommonDataCollectionManager::DataCollectionLogRecord(record);
}

void DataCollectionManager::DataCollectionLogRecord(DataCollectionChimsyLessonReq& record) {
  record.lessonId = GlobalStateData::lessonID;
  record.subjectMid = GlobalStateData::subjectID;
  CommonDataCollectionManager::DataCollectionLogRecord(record);
}

void DataCollectionManager::DataCollectionLogRecord(DataCollectionCommonExerciseReq& record) {
  record.lessonId = GlobalStateData::lessonID;
  record.subjectMid = GlobalStateData::subjectID;
  CommonDataCollectionManager::DataCollectionLogRecord(record);
}

}  // namespace tesslo
