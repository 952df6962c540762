/// The markers on the letter that show the child where a stroke goes: made once, hidden, when the
/// scene starts, shown stroke by stroke, and shrunk away one by one as the pen passes them.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "games/trace/trace_markers.h"

namespace tesslo {

/// One marker.
class TracePointObject : public Component {
 public:
  /// Shows the marker and lets it spring to full size.
  void StartIntro();
  /// Shrinks it away once the pen has passed it.
  void Passed();

  /// The stroke it belongs to.
  int id = 0;

  TESSLO_DESCRIBE(TracePointObject, (Component), id)
};

class TracePointManager : public Component {
 public:
  /// Makes the hidden markers of every stroke in the grid, the texture's middle at the origin.
  void CreatePoint(const TracePointGrid& grid, int halfWidth, int halfHeight);
  std::optional<Vec2> GetStartPosition(int stroke) const;
  /// The stroke's markers in the order the pen visits them.
  std::vector<Ref<TracePointObject>> GetList(int stroke) const;
  /// Shows the stroke's markers one after another, sounding their appearance unless the same
  /// stroke was shown last; done a moment after the last has come.
  Task StartSetLine(int stroke);

  std::shared_ptr<Template> pointObject;
  /// Looks 0 to 3 for the middle markers, 4 for a stroke's ends.
  std::vector<std::shared_ptr<Sprite>> pointSprite;
  /// Markers appearing.
  std::shared_ptr<AudioClip> clip;

  TESSLO_DESCRIBE(TracePointManager, (Component), pointObject, pointSprite, clip)

  TraceMarkers markers;

 private:
  std::array<std::vector<Ref<TracePointObject>>, kMaxStrokes> pointDic_;
};

}  // namespace tesslo
