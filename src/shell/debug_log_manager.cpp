/*
 * Collects log messages as coloured text and shows them in a viewer on the device. The manager
 * listens to the log, keeps the entries and raises a flag, and its next update loads the viewer
 * from a prefab. The viewer reads the list once, through the shared instance, when it starts.
 */
#include "shell/debug_log_manager.h"

#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/core/strings.h"
#include "engine/debug/debug_gui.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"

namespace tesslo {
namespace {

constexpr size_t kMostEntries = 99;
constexpr Rect kCornerButton{0, 0, 60, 30};

const char* ColorOf(LogLevel level) {
  if (level == LogLevel::Info) return "black";
  return level == LogLevel::Warning ? "yellow" : "red";
}

/// Yellow cannot be read on the viewer's paper, and most entries end in an empty line.
std::string AsRow(std::string_view entry) {
  return ReplaceAll(ReplaceAll(entry, "<color=yellow>", "<color=#a86400>"), "\n</color>", "");
}

}  // namespace

void DebugLogManager::OnCreate() {
  instance = this;
  Log::Messages().Add(this, &DebugLogManager::Add);
  // Or-ing keeps a request that an error has already raised when the button is not pressed.
  DebugGui::OnGui().Add(this, [this] { isViewerDue_ |= DebugGui::Button(kCornerButton, ""); });
}

void DebugLogManager::Add(const LogMessage& message) {
  const std::string time = FormatTime(Clock::UnixMilliseconds(), "%I:%M:%S", TimeZone::Local);
  logList_.push_front(fmt::format("<color={}>[{}] {}\n{}</color>", ColorOf(message.level), time,
                                  message.text, message.origin));
  // One entry comes in per call, so dropping one from the old end is enough to hold the limit.
  if (logList_.size() > kMostEntries) logList_.pop_back();
  isViewerDue_ |= message.level >= LogLevel::Error;
}

void DebugLogManager::OnUpdate() {
  // The flag is cleared before the viewer opens, so an error logged during the opening asks again
  // at the next update.
  if (std::exchange(isViewerDue_, false)) ShowLogViewer();
}

void DebugLogManager::ShowLogViewer() {
  if (Scenes::Find<DebugViewer>()) return;
  if (const auto viewer = Assets::Load<Template>("Prefabs/DebugViewer")) {
    viewer->Instantiate().KeepAcrossScenes();
  }
}

void DebugViewer::OnStart() {
  if (!DebugLogManager::instance) return;
  // A copy, since making a row may log.
  for (const std::string& entry : std::deque(DebugLogManager::instance->LogList())) {
    Object& row = scrollItemPrefab->Clone(contentRoot);
    row.Require<Text>().text = AsRow(entry);
    row.SetActive(true);
  }
}

// Lines logged since the viewer opened go too, though it never showed them.
void DebugViewer::OnClickClear() {
  if (DebugLogManager::instance) DebugLogManager::instance->ClearList();
  contentRoot->DestroyChildren();
}

}  // namespace tesslo
