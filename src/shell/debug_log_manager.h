/// The latest log lines, to be read on the device. The viewer opens at an error, or at a tap in the
/// screen's top left corner.
#pragma once

#include <deque>

#include "engine/core/log.h"
#include "engine/scene/component.h"

namespace tesslo {

class DebugLogManager : public Component {
 public:
  static inline Ref<DebugLogManager> instance;

  /// Does nothing while a viewer is open.
  static void ShowLogViewer();

  /// Newest first, with colour tags.
  const std::deque<std::string>& LogList() const { return logList_; }
  void ClearList() { logList_.clear(); }

  TESSLO_DESCRIBE(DebugLogManager, (Component))

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void Add(const LogMessage& message);

  std::deque<std::string> logList_;
  /// The viewer waits for the next update, since an error can be logged in the middle of anything.
  bool isViewerDue_ = false;
};

/// Shows the lines as they were when it opened. It outlasts scene changes and restarts.
class DebugViewer : public Component {
 public:
  void OnClickClose() { Owner().Destroy(); }
  void OnClickClear();

  /// An inactive text, copied for each line.
  Ref<Object> scrollItemPrefab;
  Ref<Object> contentRoot;

  TESSLO_DESCRIBE(DebugViewer, (Component), scrollItemPrefab, contentRoot, OnClickClose,
                  OnClickClear)

 private:
  void OnStart() override;
};

}  // namespace tesslo
