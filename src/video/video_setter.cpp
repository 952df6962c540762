/*
 * Takes a video from its stored description to the screen and back out of the scene. OnStart finds
 * the parts and the video, LoadVideo asks the player to prepare, and OnPrepare switches everything
 * on. The clip's end and the back button both reach Leave, which records first, then switches off,
 * then goes back. The result is handed over through VideoDataStorage, which must be filled before
 * a completion callback runs.
 */
#include "video/video_setter.h"

#include <nlohmann/json.hpp>

#include "content/bundles/resources.h"
#include "content/masterdata/tables/course_tables.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "learning/datacollection/common_data_collection_manager.h"
#include "learning/datacollection/log_manager.h"
#include "profiles/profile_manager.h"
#include "shell/app_manager.h"
#include "shell/debug.h"
#include "shell/global_state_data.h"
#include "video/subtitle_displayer.h"

namespace tesslo {
namespace {

void GoBack() {
  if (AppManager::instance) AppManager::instance->BeforeSceneChange();
}

/// Hands the way back to the host that asked for it, or goes back at once.
void GoBackOrHandOver() {
  // The host receives GoBack as an action and the scene stays until it calls it.
  if (VideoSetterBase::OnComplete) {
    VideoSetterBase::OnComplete(GoBack);
  } else {
    GoBack();
  }
}

}  // namespace

// Fills only the references that are still empty, so parts set beforehand are kept. It has to run
// before a video is loaded, as LoadVideo does not look for the player.
void VideoSetterBase::SetUp() {
  if (!videoPlayer) videoPlayer = Owner().Get<VideoPlayer>();
  if (!rawImage) rawImage = Owner().Get<RawImage>();
  if (!controller && Owner().Parent()) {
    for (Object* sibling : Owner().Parent()->Children()) {
      // There is no break, so with several controllers among the siblings the last one is used.
      if (auto* found = sibling->Get<VideoController>()) controller = found;
    }
  }
  if (!playerCanvas) playerCanvas = Owner().FindAbove<Canvas>();
  // Comes after the controller search, because the language setter is looked up on the
  // controller's object.
  if (controller && !languageSetter) languageSetter = controller->Owner().Get<LanguageSetter>();

  if (videoPlayer) {
    auto* audio = Owner().Get<AudioSource>();
    if (!audio) {
      // playOnEnable is turned off in the set-up callback, so that the new source does not start
      // sounding by itself.
      audio = &Owner().Add<AudioSource>([](AudioSource& added) { added.playOnEnable = false; });
    }
    videoPlayer->audioSource = audio;
  }
  SwitchVideo(false, false);
}

void VideoSetterBase::SwitchVideo(bool isOn, bool animateUI) {
  if (rawImage) rawImage->SetEnabled(isOn);
  if (playerCanvas) playerCanvas->SetEnabled(isOn);
  if (animateUI && controller) controller->AnimateUI(isOn);
  if (videoPlayer) {
    if (isOn) {
      videoPlayer->Play();
      // Called after Play, since it opens the first watched stretch at the player's current time.
      if (controller) controller->OnStartVideo();
    } else {
      // Rewinds the player, so whatever needs the time at which the video was left must read it
      // before switching off.
      videoPlayer->SetTime(0);
      videoPlayer->Stop();
      if (videoPlayer->targetTexture) videoPlayer->targetTexture->Release();
      if (controller) controller->OnEndVideo();
    }
  }
  // Last, because the button's picture depends on whether the player is now playing.
  if (controller) controller->RetrievePlayerUI();
}

void VideoSetterBase::SetVideoAndPlay(const VideoInfo& info) {
  if (info.IsNullOrEmpty()) {
    return Log::Error("VideoSetter::SetVideoAndPlay - Master info is null!");
  }
  // Set before loading: the clip's name and the subtitles are both read from currentInfo.
  currentInfo = info;
  // Lets the same setter leave once more for the new video.
  hasLeft_ = false;
  LoadVideo();
  LoadSubtitle();
}

// Only starts the loading; the picture comes on in OnPrepare, when the player reports that it is
// ready. A missing clip is logged and nothing is switched on.
void VideoSetterBase::LoadVideo() {
  const std::string name = CurrentClipName();
  // Bundle and clip share one name, so a video called "abc" is loaded from "abc/abc".
  auto clip = Resources::Load<VideoClip>(name + "/" + name);
  if (!clip) return Log::Warning("{} - VideoClip is null.", name);
  if (!videoPlayer) return;
  videoPlayer->clip = clip;
  // Earlier handlers of this object are removed first; otherwise a second load would run OnPrepare
  // and the end handler twice.
  videoPlayer->onPrepared.Remove(this);
  videoPlayer->onEnd.Remove(this);
  videoPlayer->onPrepared.Add(this, [this] { OnPrepare(*videoPlayer); });
  videoPlayer->onEnd.Add(this, [this] { OnLoopPointReached(*videoPlayer); });
  videoPlayer->Prepare();
}

void VideoSetterBase::LoadSubtitle() {
  if (languageSetter) languageSetter->Initialize(currentInfo.fileName);
}

void VideoSetterBase::OnPrepare(VideoPlayer&) {
  if (currentInfo.IsNullOrEmpty())
    return Log::Error("VideoSetter::OnPrepare - currentInfo is null!");
  SwitchVideo(true, false);
  if (controller) controller->SetTitle(currentInfo.name);
  Log::Info("Play video : {}", currentInfo.fileName);
}

void VideoSetterBase::RecordAndGoBackToPrevScene() {
  // RecordLog is virtual, so the derived setter's record is written here, while the player still
  // stands where it was left.
  RecordLog();
  SwitchVideo(false, true);
}

void VideoSetterBase::RecordLog() {
  // The open stretch is closed first, so that the overrides, which call this before anything else,
  // read a share that includes it.
  if (controller) controller->EndOfCollection();
}

void VideoSetterBase::Leave() {
  if (hasLeft_) return;
  // Set before the work starts, so that a request to leave arriving during recording or switching
  // off returns at once.
  hasLeft_ = true;
  // The class name bypasses the virtual call. The derived overrides call Leave, so a virtual call
  // would come straight back here, find hasLeft_ set and record nothing.
  VideoSetterBase::RecordAndGoBackToPrevScene();
  GoBackOrHandOver();
}

void VideoSetterSongs::OnStart() {
  SetUp();
  const auto* row = MasterTable<MasterInfoSongs>::GetInfo(Songs::DataCollectionData::ExerciseID());
  if (!row) {
    Log::Warning("No song information");
    return GoBack();
  }
  // The row's pointer type selects the overload for songs, not the one that takes a VideoInfo.
  SetVideoAndPlay(row);
}

void VideoSetterSongs::SetVideoAndPlay(const MasterInfoSongs* info) {
  if (!info) return Log::Error("VideoSetter::SetVideoAndPlay - Master info is null!");
  currentInfo = {.fileName = info->FileName,
                 .name = info->Name,
                 .contentId = info->SongsMid,
                 .version = info->Version};
  // Songs play without subtitles.
  LoadVideo();
}

void VideoSetterSongs::OnLoopPointReached(VideoPlayer&) { RecordAndGoBackToPrevScene(); }

void VideoSetterSongs::RecordAndGoBackToPrevScene() { Leave(); }

void VideoSetterSongs::RecordLog() {
  // Must precede the reading of the percentage, or the last stretch would be missing from it.
  VideoSetterBase::RecordLog();
  using Songs::DataCollectionData;
  // Read once and used for both the log record and the stored result, so the two agree.
  const double percentage = controller ? controller->GetPlayingPercentage() : 0;
  const int64_t playingDuration = controller ? controller->GetTotalTime() : 0;
  DataCollectionChimsyExerciseReq record;
  record.accId = CommonDataCollectionManager::AccID();
  record.profId = ProfileManager::CurrentProfileId();
  record.sessionId = CommonDataCollectionManager::SessioniD();
  record.lessonId = DataCollectionData::LessonID();
  record.subjectMid = DataCollectionData::SubjectID();
  record.contentId = DataCollectionData::ExerciseID();
  record.contentsMid = DataCollectionData::ContentID();
  record.contentTypeMid = DataCollectionData::ExerciseType();
  record.playingDuration = playingDuration;
  record.actionCompletionTimestamp = Clock::UnixMilliseconds();
  record.exercisePercentage = percentage;
  record.isCompleted = IsWholeVideoWatched(percentage);
  record.version = Version();
  record.appId = CommonGlobalStateData::appIdentificationMid;
  record.contentAdditionalFields = "";

  if (LogManager::instance) LogManager::instance->LogRecord(record);
  if (Debug::IsEnabled()) {
    CommonDataCollectionManager::ListFields(
        "DataCollectionChimsyExerciseReq",
        WriteValue(TypeOf<DataCollectionChimsyExerciseReq>(), &record),
        {"accId", "profId", "sessionId", "lessonId", "subjectMid", "contentId", "contentsMid",
         "contentTypeMid", "playingDuration", "actionCompletionTimestamp", "exercisePercentage",
         "isCompleted", "version", "appId", "contentAdditionalFields"});
  }
  // Filled before the callback below, which can then read the result from the storage.
  VideoDataStorage::videoPlayData = {
      .videoMid = DataCollectionData::ExerciseID(),
      .exitPlayingSec = controller ? controller->GetCurrentVideoTime() : 0,
      .actionCompletionTimestamp = Clock::UnixMilliseconds(),
      .playingDuration = playingDuration,
      .completionRate = percentage,
  };
  // This scene does not take over the stored info, so the callback is read from the storage
  // itself.
  if (VideoDataStorage::videoInfo.onComplete) VideoDataStorage::videoInfo.onComplete();
}

void VideoSetter::OnStart() {
  SetUp();
  // Copied and then cleared, so that a later opening without a new video finds none instead of
  // repeating this one. The copy keeps the callback for RecordLog.
  videoInfo = VideoDataStorage::videoInfo;
  VideoDataStorage::videoInfo.Reset();
  if (videoInfo.IsNullOrEmpty()) {
    Log::Warning("No Video information");
    return GoBack();
  }
  SetVideoAndPlay(videoInfo);
}

void VideoSetter::OnLoopPointReached(VideoPlayer&) { RecordAndGoBackToPrevScene(); }

void VideoSetter::RecordAndGoBackToPrevScene() { Leave(); }

void VideoSetter::RecordLog() {
  // Closes the open stretch before the completion rate is read below.
  VideoSetterBase::RecordLog();
  VideoDataStorage::videoPlayData = {
      .videoMid = videoInfo.contentId,
      .exitPlayingSec = controller ? controller->GetCurrentVideoTime() : 0,
      .actionCompletionTimestamp = Clock::UnixMilliseconds(),
      .playingDuration = controller ? controller->GetTotalTime() : 0,
      .completionRate = controller ? controller->GetPlayingPercentage() : 0,
  };
  // Called from the copy, as the stored callback was cleared in OnStart, and only after the result
  // is in place.
  if (videoInfo.onComplete) videoInfo.onComplete();
}

}  // namespace tesslo
