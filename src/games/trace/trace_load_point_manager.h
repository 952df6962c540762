/// Shows the pen's ink: one image for each segment of the ink, the stroke being traced under one
/// parent and the finished strokes under another, and the flash of the whole letter when the pen
/// changes.
#pragma once

#include <map>

#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "games/trace/trace_ink.h"

namespace tesslo {

class TraceLoadPointManager : public Component {
 public:
  /// Makes, moves, re-parents and removes segment images until they match the ink.
  void Show(const TraceInk& ink);
  /// For the segments begun from now on.
  void SetLoadColor(Color color);
  /// The flash takes the colour, and stays unseen until it flashes.
  void BackImageColro(Color color);
  void TurnImage();

  /// The stroke being traced, and the finished strokes.
  Ref<Object> lineParent1;
  Ref<Object> lineParent2;
  /// One segment: a sliced image with round ends as long as its height.
  std::shared_ptr<Template> loadPoint;
  Ref<Image> backImage;

  TESSLO_DESCRIBE(TraceLoadPointManager, (Component), lineParent1, lineParent2, loadPoint,
                  backImage)

 private:
  Task Flash();
  void Place(Object& shown, const InkSegment& segment, Object* parent);

  std::map<uint32_t, Ref<Object>> shown_;
  Color loadColor_ = Color::White();
  TaskHandle flash_;
};

}  // namespace tesslo
