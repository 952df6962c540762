/// Every question to the web service that is not about the account itself. A failure shows its own
/// box. Where there is a `response`, that box restarts the app and the caller is never answered;
/// so it is for the terms too. The other calls answer false.
#pragma once

#include <memory>

#include "service/lesson_calls.h"
#include "service/messages/dashboard_messages.h"
#include "service/messages/profile_messages.h"
#include "service/messages/startup_messages.h"
#include "service/service_call.h"

namespace tesslo {

class ProfileInfo;
struct embed_ProfileListAck;
struct KidsAppsMessage;

class CommonWebServerManager {
 public:
  /// Stands for the code's name when no reply came.
  static constexpr const char* kNoReply = "Error";

  /// The restart box, with the text as it is.
  static void ShowMessageBox(const std::string& message);

  /// Raises `versionCheckEnd`. A reply with a phase or an address that cannot be used safely
  /// counts as no reply.
  void VersionCheck();
  /// The code's name, the phase and the regions; or kNoReply, the reason and no region.
  Event<std::string, std::string, std::vector<regionURL>> versionCheckEnd;

  /// Without the demo profiles.
  void ProfileList(ResponseCallback<ProfileListAck> response);
  void RequestEmbeddedProfileList(ResponseCallback<embed_ProfileListAck> response);
  void ProfileCreate(const ProfileInfo& info, FinishCallback onFinish);
  void ProfileDelete(const ProfileInfo& info, FinishCallback onFinish);
  void ProfileEdit(const ProfileInfo& info, FinishCallback onFinish);
  void SaveOptionData(const std::string& option, FinishCallback onFinish);

  void AcceptTermsInfo(ResponseCallback<AcceptTermsInfoAck> onFinish);
  void AcceptTermsSave(bool privacy, bool terms, bool data, FinishCallback onFinish);

  /// Answers with an address for each path, in order.
  void BucketAssetSignedURL(const std::vector<std::string>& paths,
                            ResponseCallback<std::vector<std::string>> response);
  void PindoraDashboardReq(const std::string& profileId, const std::string& appId,
                           ResponseCallback<GADashBoardAppprogressAck> response);

  /// Trades the launcher's refresh token for a session. A failure is answered once its box closes.
  void PindoraLoginCheck(const KidsAppsMessage& loginInfo, FinishCallback login);
};

class WebServerManager : public CommonWebServerManager {
 public:
  /// Lives as long as the process.
  static WebServerManager& Instance();

  /// After a failure the restart box is up, and `response` gets no list. When the account holds
  /// no such kid and there is `onUnknownKid`, that is called in their place.
  void LessonList(ResponseCallback<std::optional<StemLessonList>> response,
                  Action onUnknownKid = {});
  void CompleteExercise(int64_t exerciseId, FinishCallback response);
  void CompleteLesson(int lessonId, int starCount, const std::vector<LessonQuizUnit>& answerPaper,
                      FinishCallback response);
  void LessonInit(int lessonId, ResponseCallback<ErrCode> response);

 private:
  std::unique_ptr<ITessloStemStructure> tessloStemStructure_ =
      std::make_unique<GATessloStemEvent>();
};

/// Drops the profiles that the service keeps for demonstrations.
void RemoveDemoProfiles(std::vector<Profile>& profiles);

}  // namespace tesslo
