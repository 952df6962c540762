/*
 * Sends the current kid's lesson progress to the service. Each method fills in a request,
 * ForCurrentKid adds the profile and signs it, and a call style sets the popup and the log text.
 * The listing passes on its data or an error text, the two completions pass on only a bool, and
 * LessonInit leaves failures to CallOrRestart.
 */
#include "service/lesson_calls.h"

#include "profiles/profile_manager.h"
#include "shell/global_state_data.h"
#include "shell/util/common_extension.h"

namespace tesslo {
namespace {

using enum CallStyle::Popup;

// Has no popup of its own: LessonList hands its caller the text of a failure instead.
constexpr CallStyle kListCall{
    None, "WebRequestManager WuzzTessloListAllReq error message : ", LogLevel::Info};
constexpr CallStyle kExerciseCall{
    WhileWaiting,
    "WebRequestManager WuzzTessloCompleteExerciseReq error message : ", LogLevel::Info};
constexpr CallStyle kLessonCall{
    WhileWaiting, "WebRequestManager WuzzTessloCompleteLessonReq error message : ", LogLevel::Info};
constexpr CallStyle kInitCall{
    WhileWaiting,
    "WebRequestManager GAWuzzTesslo2StemLessonInitReq error message : ", LogLevel::Info};

template <class Request>
Request ForCurrentKid(Request request) {
  // Read when the request is built, so a later change of kid does not touch a call already under
  // way.
  request.profId = ProfileManager::CurrentProfileId();
  return Signed(std::move(request));
}

auto Reporting(FinishCallback response) {
  // The reply is taken as `const auto&` and ignored, so one callback serves replies of different
  // types.
  return [response = std::move(response)](CallOutcome outcome, const auto&) {
    CallIfSet(response, outcome.Ok());
  };
}

}  // namespace

void GATessloStemEvent::LessonList(ListCallback response) {
  Call(ForCurrentKid(GAWuzzTesslo2StemListAllReq{}), kListCall,
       [response](CallOutcome outcome, const auto& reply) {
         if (!outcome.Ok()) {
           return CallIfSet(response, std::nullopt, ToLocalizedText(outcome.TextKey()), outcome);
         }
         CallIfSet(response, StemLessonList{reply.lessons1, reply.lessons2, reply.lessons3}, "",
                   outcome);
       });
}

void GATessloStemEvent::CompleteExercise(int64_t exerciseId, FinishCallback response) {
  Call(ForCurrentKid(GAWuzzTesslo2StemCompleteExerciseReq{.exerciseId = exerciseId}), kExerciseCall,
       Reporting(std::move(response)));
}

void GATessloStemEvent::CompleteLesson(int lessonId, int starCount,
                                       const std::vector<LessonQuizUnit>&,
                                       FinishCallback response) {
  // Topic and exercise come from the global state, not from the caller, so both must still belong
  // to the finished lesson when this runs.
  const GAWuzzTesslo2StemCompleteLessonReq request{
      .topicMid = GlobalStateData::subjectID,
      .lessonId = lessonId,
      .scoreStar = starCount,
      .exerciseId = GlobalStateData::exerciseInfo.exerciseID};
  Call(ForCurrentKid(request), kLessonCall, Reporting(std::move(response)));
}

void GATessloStemEvent::LessonInit(int lessonId, ResponseCallback<ErrCode> response) {
  const GAWuzzTesslo2StemLessonInitReq request{.topicMid = GlobalStateData::subjectID,
                                               .lessonId = lessonId};
  // The callback gets no outcome to test, since it runs only for a good reply.
  CallOrRestart(ForCurrentKid(request), kInitCall,
                [response](const auto& reply) { CallIfSet(response, reply.errCode); });
}

}  // namespace tesslo
