/*
 * Keeps a kid's progress in step with the web service through WebServerManager. Load starts from
 * empty data and fills it from the service's lesson list, or hands over to the device for a kid
 * the account does not hold. Clears and resets change the local data in the reply's handler, not
 * when they are sent. Finishing a lesson sends nothing and only sets a local preference.
 */
#include "learning/web_data_controller.h"

#include "content/masterdata/tables/course_tables.h"
#include "engine/store/storage.h"
#include "profiles/profile_manager.h"
#include "service/web_server_manager.h"
#include "shell/app_manager.h"
#include "shell/global_state_data.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"

namespace tesslo {

void WebDataController::Load(Action onComplete) {
  BeginWith({});
  // Whoever waits is answered, even if a change of kid has replaced this controller by then.
  const auto merge = [self = Ref(this), onComplete](const auto& list) {
    if (!list) return;
    if (self) self->Merge(*list);
    CallIfSet(onComplete);
  };
  // A kid that the edition keeps on the device, outside the account, has no progress there; a
  // restart would only ask again and hear the same, so the device keeps it.
  const IProfileManager* profiles = ProfileManager::Instance();
  Action keepOnDevice;
  if (profiles && !profiles->ListsTheAccountsKids()) {
    keepOnDevice = [self = Ref(this), onComplete] {
      AppManager* app = AppManager::instance.Get();
      // The reply may come after a change of kid. Only the controller the app still uses may
      // trigger the switch to the device, or it would replace the new kid's; otherwise the caller
      // is just answered.
      if (self && app && app->dataController.get() == self.Get()) {
        return app->KeepProgressOnDevice(onComplete);
      }
      CallIfSet(onComplete);
    };
  }
  WebServerManager::Instance().LessonList(merge, keepOnDevice);
}

void WebDataController::Merge(const StemLessonList& list) {
  // Each lesson in the table gets an entry first, so one the reply leaves out still has one. With
  // lessons 1, 2 and 3 in the table and only 2 in the reply, 1 and 3 stay as they were made here.
  for (const MasterInfoTessloLesson& row : MasterTableTessloLesson::GetDic()) {
    DataInfo().GetOrAddDataInfo(row.TessloLessonMid);
  }
  for (const auto* lessons : {&list.lessons1, &list.lessons2, &list.lessons3}) {
    for (const TessloLesson& lesson : *lessons) DataInfo().UpdateDataInfo(LessonDataInfo(lesson));
  }
}

void WebDataController::AddLessonDataInfo(int lessonId, Action onComplete) {
  DataInfo().AddDataInfo(LessonDataInfo(lessonId));
  CallIfSet(std::move(onComplete));
}

void WebDataController::KeepClear(const FirstClear& clear, Action onComplete) {
  // The clear is copied into the handler because the reference may be gone when the reply comes.
  // It is marked only once confirmed; otherwise the box offers to send the same clear again, as
  // often as needed, or to restart the app, and onComplete waits for a success.
  const auto onReply = [this, clear, onComplete](bool isConfirmed) {
    if (isConfirmed) {
      Mark(clear);
      return CallIfSet(onComplete);
    }
    const Action retry = Bind(this, [this, clear, onComplete] { KeepClear(clear, onComplete); });
    MessageBoxPopup::ShowMessageBox(ToLocalizedText("DNS_FAILURE_RECONNECT"), retry,
                                    AppManager::Restart);
  };
  WebServerManager::Instance().CompleteExercise(clear.exerciseInfo.contentID, Bind(this, onReply));
}

void WebDataController::FinishLesson(Action onComplete) {
  const std::string key = fmt::format("FinishedLesson_{}", GlobalStateData::lessonID);
  // Written once per lesson: for lesson 12 the key is "FinishedLesson_12", and finishing it again
  // finds the 1 and writes nothing.
  if (Storage::Preferences().GetInt(key) == 0) Storage::Preferences().SetInt(key, 1);
  CallIfSet(onComplete);
}

void WebDataController::TryContent(const LessonDataInfo& info, Action onComplete) {
  const auto onReset = [this, lessonId = info.id, onComplete](ErrCode) {
    DataInfo().GetOrAddDataInfo(lessonId).InitExercise();
    CallIfSet(onComplete);
  };
  WebServerManager::Instance().LessonInit(info.id, Bind(this, onReset));
}

void WebDataController::OpenLesson(int, Action onComplete) { CallIfSet(onComplete); }

}  // namespace tesslo
