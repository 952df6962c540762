/// Records learning events. A caller fills in what only it knows; whose event it is, of which
/// exercise and when is added here. Without an instance, as in a scene opened on its own, every
/// call only warns. A game's answers go through `RecordAnswer`.
#pragma once

#include <initializer_list>
#include <memory>

#include "engine/core/json.h"
#include "service/messages/learning_event_messages.h"

namespace tesslo {

class CommonDataCollectionManager {
 public:
  /// The members' names go on the wire.
  enum class EventType {
    none,
    audio_played,
    text_displayed,
    unit_open,
    unit_close,
    goal_achieved,
    action_response,
  };
  TESSLO_DESCRIBE_NESTED_ENUM(EventType, none, audio_played, text_displayed, unit_open, unit_close,
                              goal_achieved, action_response)
  enum class ButtonType { none, restart, done, back };
  TESSLO_DESCRIBE_NESTED_ENUM(ButtonType, none, restart, done, back)

  /// Each boot sets a new DataCollectionManager.
  static inline std::unique_ptr<CommonDataCollectionManager> instance;
  static bool IsInitlize() { return instance != nullptr; }

  /// The signed-in token account's id, or else one made of the device's.
  static std::string AccID();
  /// Empty without such an account.
  static std::string SessioniD();

  static void AudioPlayed(std::string audioName);
  static void TextDisplayed(std::string text);
  static void UnitOpen();
  static void UnitClose(ButtonType type);
  static void GoalAchieved();
  /// `specificField` is the JSON text of the event's own record.
  static void LogEvent(EventType type, std::string specificField = {});

  static void LogRecord(DataCollectionChimsyExerciseReq record);
  static void LogRecord(DataCollectionChimsyLessonReq record);
  static void LogRecord(DataCollectionCommonExerciseReq record);
  /// Lists those fields of a record in the debug log, between rules, keeping the session out.
  static void ListFields(const char* className, const Json& record,
                         std::initializer_list<const char*> fields);

  virtual ~CommonDataCollectionManager() = default;

 protected:
  virtual void DataCollectionLogRecord(DataCollectionChimsyExerciseReq& record);
  virtual void DataCollectionLogRecord(DataCollectionChimsyLessonReq& record);
  virtual void DataCollectionLogRecord(DataCollectionCommonExerciseReq& record);

 private:
  template <class Record>
  static void HandToInstance(Record& record);
};

}  // namespace tesslo
