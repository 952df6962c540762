#include "engine/runtime/runtime.h"

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/workers.h"
#include "engine/debug/debug_gui.h"
#include "engine/input/input_feed.h"
#include "engine/input/pointer_router.h"
#include "engine/input/trigger_box.h"
#include "engine/net/http.h"
#include "engine/render/renderer.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scenes.h"
#include "engine/store/storage.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/canvas.h"

namespace tesslo::Runtime {
namespace {

bool isPaused = false;
bool isQuitRequested = false;
/// How often settings that a full disk left unsaved are tried again.
constexpr double kSaveRetrySeconds = 5;
/// How long, by the real clock, an orderly end waits for replies that change what is stored.
constexpr double kLandingSeconds = 2;

}  // namespace

void Frame() {
  Clock::Tick();
  Workers::Deliver();
  Http::Poll();
  InputFeed::Apply();
  Canvas::FitAll();
  Scenes::LandRequests();

  // A scene that has just landed starts first, so that no tap finds it unprepared.
  Lifecycle::Start();
  PointerRouter::Route();
  TriggerBox::ReportContacts();
  Lifecycle::Start();
  Lifecycle::Update();
  TaskGroup::ResumeAll(TaskPhase::AfterUpdate);
  Tweens::StepAll(Clock::Delta());
  Animator::StepAll(Clock::Delta());

  // What was made during this frame starts now, so that it is never drawn unprepared.
  Lifecycle::Start();
  Lifecycle::LateUpdate();
  Canvas::UpdateAll();
  DebugGui::Update();
  Renderer::Draw();

  TaskGroup::ResumeAll(TaskPhase::EndOfFrame);
  Http::Pump();
  Audio::Update();
  Storage::SaveUnsavedEvery(kSaveRetrySeconds);
  Lifecycle::FreeDestroyed();
  Scenes::GiveBackFreedIfReplaced();
  Assets::Age();
}

void SetPaused(bool paused) {
  if (std::exchange(isPaused, paused) == paused) return;
  paused ? Lifecycle::Pause() : Lifecycle::Resume();
  // The app may not come back from a pause.
  if (paused) Storage::SaveUnsaved();
}

void RequestQuit() { isQuitRequested = true; }
bool IsQuitRequested() { return isQuitRequested; }

void Shutdown() {
  // Before anything hears of the end, so that a reply's change is stored with the rest.
  Http::LetLand(kLandingSeconds);
  Lifecycle::Quit();
  Storage::SaveUnsaved();
  Scenes::DestroyAll();
  PointerRouter::Reset();
  InputFeed::Reset();
  Tweens::KillAll();
  Tweens::StepAll(0);
  Http::Shutdown();
  Audio::Shutdown();
  Workers::Shutdown();
  GlyphAtlas::Shutdown();
  Renderer::Close();
  Assets::ReleaseAll();
  Assets::UseBuiltIn(nullptr);
}

}  // namespace tesslo::Runtime
