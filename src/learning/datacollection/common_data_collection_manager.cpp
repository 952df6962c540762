/*
 * Completes records of learning events and hands them to the LogManager. The named events go
 * through LogEvent, which makes a common exercise record; each LogRecord overload passes its
 * record to HandToInstance, which needs a live `instance`. The matching DataCollectionLogRecord
 * stamps the time and the fields of its kind, and Submit adds account, profile, session and
 * exercise from global state, so that state must still describe the exercise when the event is
 * raised.
 */
#include "learning/datacollection/common_data_collection_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/device/device.h"
#include "learning/datacollection/log_manager.h"
#include "profiles/profile_manager.h"
#include "service/accounts/global_account_info.h"
#include "shell/debug.h"
#include "shell/global_state_data.h"
#include "shell/util/common_extension.h"

namespace tesslo {
namespace {

// Small payloads, each turned into JSON text for the `specificField` of a common exercise record.
TESSLO_UNIT(AudioPlayedAdditionalData, (std::string, playedText));
TESSLO_UNIT(TextDisplayedAddtionalData, (std::string, textDisplayed));
TESSLO_UNIT(UnitCloseAdditionalData, (std::string, closeButton));

using FieldNames = std::initializer_list<const char*>;

// Takes the record by value, so masking the session id below changes only the copy that is
// printed, not the record handed to the LogManager.
void LogFields(const char* className, Json record, FieldNames fields) {
  constexpr std::string_view kRule = "----------------------";
  // It helps to renew the sign-in, so it stays out of the log.
  if (record["sessionId"] != "") record["sessionId"] = "***";
  std::string lines;
  // at() throws for a name the record lacks, so the field lists passed in must match the record's
  // own field names, such as `appId` in one kind and `appID` in another.
  for (const char* name : fields) {
    const Json& value = record.at(name);
    lines += fmt::format("{} : {}\n", name,
                         value.is_string() ? value.get<std::string>() : PrintJson(value));
  }
  Debug::Log("{0}\n{1}\n{2}{0}", kRule, className, lines);
}

/// Adds whose event it is and of which exercise, queues it, and logs those of its fields.
template <class Record>
void Submit(Record& record, FieldNames fields) {
  record.accId = CommonDataCollectionManager::AccID();
  record.profId = ProfileManager::CurrentProfileId();
  record.sessionId = CommonDataCollectionManager::SessioniD();
  const ExerciseInfo& exercise = CommonGlobalStateData::exerciseInfo;
  // The names are easy to mix up: `contentId` takes the exercise's id, while `contentsMid` takes
  // its content id.
  record.contentId = exercise.exerciseID;
  record.contentsMid = exercise.contentID;
  record.contentTypeMid = static_cast<int>(exercise.exerciseType);

  // Without a LogManager the event goes no further than the debug log. The JSON for that log is
  // built only when logging is on.
  if (LogManager::instance) LogManager::instance->LogRecord(record);
  if (Debug::IsEnabled()) {
    LogFields(DescribedName(&record), WriteValue(TypeOf<Record>(), &record), fields);
  }
}

}  // namespace

std::string CommonDataCollectionManager::AccID() {
  const GlobalAccount account = GlobalAccountInfo::SignedInAccount();
  // With nobody signed in, the device's id stands in for the account, and the prefix tells the two
  // kinds apart.
  return account.IsEmpty() ? "DEVICE_ID_" + Device::Current().Identity().id : account.accountId;
}

std::string CommonDataCollectionManager::SessioniD() {
  const GlobalAccount account = GlobalAccountInfo::SignedInAccount();
  // Signed out, the text stays empty without the prefix; LogFields relies on that to show a
  // missing session as empty instead of masked.
  return account.IsEmpty() ? "" : "V2_" + account.sessionId;
}

void CommonDataCollectionManager::AudioPlayed(std::string audioName) {
  LogEvent(EventType::audio_played, ToJson(AudioPlayedAdditionalData{std::move(audioName)}));
}

void CommonDataCollectionManager::TextDisplayed(std::string text) {
  LogEvent(EventType::text_displayed, ToJson(TextDisplayedAddtionalData{std::move(text)}));
}

void CommonDataCollectionManager::UnitOpen() { LogEvent(EventType::unit_open); }

void CommonDataCollectionManager::UnitClose(ButtonType type) {
  LogEvent(EventType::unit_close, ToJson(UnitCloseAdditionalData{EnumName(type)}));
}

void CommonDataCollectionManager::GoalAchieved() { LogEvent(EventType::goal_achieved); }

// The enum value's name is sent as the event name, so renaming a value in EventType changes the
// recorded data.
void CommonDataCollectionManager::LogEvent(EventType type, std::string specificField) {
  LogRecord(DataCollectionCommonExerciseReq{.specificField = std::move(specificField),
                                            .eventName = EnumName(type)});
}

template <class Record>
void CommonDataCollectionManager::HandToInstance(Record& record) {
  // An event raised while there is no instance is dropped with a warning. Otherwise the type of
  // `record` picks the DataCollectionLogRecord overload, which fills the record in place; that is
  // why the LogRecord overloads take their own copy.
  if (!instance) return Debug::LogWarning("CommonDataCollectionManager instance is null!");
  instance->DataCollectionLogRecord(record);
}

// Opens the file's private LogFields to code elsewhere, with the same masking of the session id.
void CommonDataCollectionManager::ListFields(const char* className, const Json& record,
                                             std::initializer_list<const char*> fields) {
  LogFields(className, record, fields);
}

void CommonDataCollectionManager::LogRecord(DataCollectionChimsyExerciseReq record) {
  HandToInstance(record);
}

void CommonDataCollectionManager::LogRecord(DataCollectionChimsyLessonReq record) {
  HandToInstance(record);
}

void CommonDataCollectionManager::LogRecord(DataCollectionCommonExerciseReq record) {
  HandToInstance(record);
}

void CommonDataCollectionManager::DataCollectionLogRecord(DataCollectionChimsyExerciseReq& record) {
  // Without a profile manager the exercise record is dropped before anything is filled in.
  if (!ProfileManager::Instance()) return;
  // `startExeciseTime` has to be set from the same clock when the exercise starts; 12.5 seconds
  // since then become 12500 milliseconds.
  const auto seconds = static_cast<float>(Clock::Now() - CommonGlobalStateData::startExeciseTime);
  record.playingDuration = static_cast<int64_t>(ConvertSecondsToMilliseconds(seconds));
  record.actionCompletionTimestamp = Clock::UnixMilliseconds();
  record.appId = CommonGlobalStateData::appIdentificationMid;
  Submit(record,
         {"accId", "profId", "sessionId", "lessonId", "subjectMid", "contentId", "contentsMid",
          "contentTypeMid", "playingDuration", "actionCompletionTimestamp", "exercisePercentage",
          "isCompleted", "version", "appId", "contentAdditionalFields"});
}

// Fills in only the completion time before Submit; the lesson, stars, subject and version stay as
// the caller set them.
void CommonDataCollectionManager::DataCollectionLogRecord(DataCollectionChimsyLessonReq& record) {
  record.actionCompletionTimestamp = Clock::UnixMilliseconds();
  Submit(record,
         {"accId", "profId", "sessionId", "lessonId", "scoreStar", "subjectMid", "contentId",
          "contentsMid", "contentTypeMid", "actionCompletionTimestamp", "isCompleted", "version"});
}

void CommonDataCollectionManager::DataCollectionLogRecord(DataCollectionCommonExerciseReq& record) {
  record.timestamp = Clock::UnixMilliseconds();
  // Common events get their version here, whereas the other two kinds keep the one their caller
  // put in.
  record.version = CommonGlobalStateData::masterdata_version;
  record.appID = CommonGlobalStateData::appIdentificationMid;
  Submit(record,
         {"accId", "profId", "sessionId", "lessonId", "subjectMid", "contentId", "contentsMid",
          "contentTypeMid", "timestamp", "specificField", "version", "appID", "eventName"});
}

}  // namespace tesslo
