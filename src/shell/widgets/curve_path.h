/// A Bézier path of anchors and controls, and a component that sets points evenly along it, for
/// things that follow a road.
#pragma once

#include "engine/scene/component.h"

namespace tesslo::VeskCurveEditor {

namespace Bezier {
/// By repeated interpolation; `t` is clamped to 0 to 1.
Vec3 EvaluateQuadratic(Vec3 a, Vec3 b, Vec3 c, float t);
Vec3 EvaluateCubic(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t);
}  // namespace Bezier

/// Anchor, control, control, anchor, control, ...; neighbouring segments share their anchor.
struct Path {
  /// One segment around `centre`, from its left to its right.
  static Path Around(Vec3 centre);

  int NumSegments() const { return static_cast<int>(points.size()) / 3; }
  /// The four points of segment i; a closed path's last one ends at the first point.
  std::array<Vec3, 4> GetPointsInSegment(int i) const;
  /// Starts at the first point; the path's end gets a point only where the spacing falls on it.
  /// Spacing that is not positive gives the first point alone.
  std::vector<Vec3> CalculateEvenlySpacedPoints(float spacing, float resolution = 1) const;

  std::vector<Vec3> points;
  bool isClosed = false;
  bool autoSetControlPoints = false;

  TESSLO_DESCRIBE(Path, (), points, isClosed, autoSetControlPoints)
};

class PathCreator : public Component {
 public:
  void CreatePath() { path = Path::Around(Owner().LocalPosition()); }

  Path path;
  Color anchorCol{1, 0, 0, 1};
  Color controlCol{1, 1, 1, 1};
  Color segmentCol{0, 1, 0, 1};
  Color selectedSegmentCol{1, 1, 0, 1};
  float anchorDiameter = 0.1f;
  float controlDiameter = 0.075f;
  bool displayControlPoints = true;

  TESSLO_DESCRIBE(PathCreator, (Component), path, anchorCol, controlCol, segmentCol,
                  selectedSegmentCol, anchorDiameter, controlDiameter, displayControlPoints)
};

namespace Example {

/// Works out the points of the path beside it when it is made; `turnOnAtBuild` also marks each
/// with a small sphere.
class PathPlacer : public Component {
 public:
  const std::vector<Vec3>& Points() const { return points; }

  bool turnOnAtBuild = false;
  bool displaySphere = true;
  float spacing = 0.1f;
  float resolution = 1;
  std::vector<Vec3> points;

  TESSLO_DESCRIBE(PathPlacer, (Component), turnOnAtBuild, displaySphere, spacing, resolution)

 private:
  void OnCreate() override;
};

}  // namespace Example
}  // namespace tesslo::VeskCurveEditor

namespace tesslo {
using VeskCurveEditor::PathCreator;
using VeskCurveEditor::Example::PathPlacer;
}  // namespace tesslo
