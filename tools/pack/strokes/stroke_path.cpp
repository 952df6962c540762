/*
 * Reads one pen stroke written as SVG path data and spreads markers along it. The text is taken
 * command by command; each command adds a piece to a polyline of short steps, and the places where
 * pieces meet are kept, so that the sharp ones can be marked as corners at the end. Markers are
 * then spaced by length along that polyline, each stretch between corners by itself. Mistakes in
 * the text are thrown as std::invalid_argument with the place where reading stopped.
 */
#include "tools/pack/strokes/stroke_path.h"

#include <fmt/format.h>

#include <charconv>
#include <functional>
#include <stdexcept>

namespace tesslo {
namespace {

/// Curves are cut into steps this long at most.
constexpr float kStepLength = 0.5f;
/// A turn sharper than this between two pieces of the path is a corner.
constexpr float kCornerTurn = 30;

/// Letters are drawn in a few hundred units; a number beyond this is a slip.
constexpr float kFarthest = 10'000;

constexpr std::string_view kCommands = "MLHVCSQTAZmlhvcsqtaz";

// Holds only a view, so the text must outlive the reader. Reading moves the front of the view
// forward, and what is left is also what an error quotes.
class PathReader {
 public:
  explicit PathReader(std::string_view data) : rest_(data) {}

  /// The next command letter, or 0 at the end. A number where a letter belongs repeats the last.
  char NextCommand(char last) {
    SkipBlanks();
    if (rest_.empty()) return 0;
    if (kCommands.find(rest_[0]) != std::string_view::npos) {
      const char command = rest_[0];
      rest_.remove_prefix(1);
      return command;
    }
    if (last == 0 || last == 'Z' || last == 'z') Fail("a path starts with a command such as M");
    // Further pairs after a move are lines.
    return last == 'M' ? 'L' : last == 'm' ? 'l' : last;
  }

  float Number() {
    SkipBlanks();
    float value = 0;
    const char* end = rest_.data() + rest_.size();
    // std::from_chars does not take a leading plus, so it is stepped over. It stops at the first
    // character that cannot continue the number, so "10-5" gives 10 and then -5.
    const char* start = rest_.data() + (rest_.starts_with('+') ? 1 : 0);
    const auto [after, error] = std::from_chars(start, end, value);
    if (error != std::errc()) Fail("a number is missing");
    // The negated test also refuses NaN, which from_chars can read.
    if (!(std::abs(value) <= kFarthest)) Fail(fmt::format("a number is beyond {}", kFarthest));
    rest_.remove_prefix(after - rest_.data());
    return value;
  }

  Vec2 Point() {
    const float x = Number();
    return {x, Number()};
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw std::invalid_argument(fmt::format("{} at \"{}\"", what, rest_.substr(0, 12)));
  }

 private:
  void SkipBlanks() {
    while (!rest_.empty() &&
           (std::isspace(static_cast<unsigned char>(rest_[0])) || rest_[0] == ','))
      rest_.remove_prefix(1);
  }

  std::string_view rest_;
};

// From 0 for straight on to 180 for turning back; (1, 0) followed by (0, 1) is 90.
float Turn(Vec2 incoming, Vec2 outgoing) {
  return Degrees(std::abs(
      std::atan2(incoming.x * outgoing.y - incoming.y * outgoing.x, glm::dot(incoming, outgoing))));
}

float AngleBetween(Vec2 u, Vec2 v) { return std::atan2(u.x * v.y - u.y * v.x, glm::dot(u, v)); }

class LineBuilder {
 public:
  void Start(Vec2 at) { line_.points = {at}; }
  Vec2 Current() const { return line_.points.back(); }

  /// Appends the piece `at(t)` for t from 0 to 1, about `length` long.
  void Add(float length, const std::function<Vec2(float)>& at) {
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kStepLength)));
    // The last point so far is where the new piece begins, so it is noted before the piece adds
    // its own.
    joins_.push_back(line_.points.size() - 1);
    for (int i = 1; i <= steps; ++i) {
      const Vec2 point = at(static_cast<float>(i) / steps);
      // Repeated points are dropped, or Finish would find no direction at a join and PointAlong
      // could divide by a length of 0.
      if (point != line_.points.back()) line_.points.push_back(point);
    }
  }

  void Line(Vec2 to) {
    const Vec2 from = Current();
    Add(glm::distance(from, to), [=](float t) { return Lerp(from, to, t); });
  }

  void Cubic(Vec2 c1, Vec2 c2, Vec2 to) {
    const Vec2 p0 = Current();
    // The control polygon is at least as long as the curve, so the number of steps errs on the
    // fine side.
    const float hull = glm::distance(p0, c1) + glm::distance(c1, c2) + glm::distance(c2, to);
    Add(hull, [=](float t) {
      const float s = 1 - t;
      return p0 * (s * s * s) + c1 * (3 * s * s * t) + c2 * (3 * s * t * t) + to * (t * t * t);
    });
  }

  void Quadratic(Vec2 c, Vec2 to) {
    const Vec2 p0 = Current();
    Add(glm::distance(p0, c) + glm::distance(c, to), [=](float t) {
      const float s = 1 - t;
      return p0 * (s * s) + c * (2 * s * t) + to * (t * t);
    });
  }

  /// An elliptical arc as SVG files give it: by its radii, its turn, two flags and its end.
  void Arc(Vec2 radii, float turn, bool isLarge, bool isSweep, Vec2 to) {
    const Vec2 from = Current();
    radii = glm::abs(radii);
    if (radii.x == 0 || radii.y == 0 || from == to) return Line(to);
    const float cosTurn = std::cos(Radians(turn));
    const float sinTurn = std::sin(Radians(turn));
    const Vec2 half = (from - to) * 0.5f;
    const Vec2 p(cosTurn * half.x + sinTurn * half.y, -sinTurn * half.x + cosTurn * half.y);
    const float excess = (p.x * p.x) / (radii.x * radii.x) + (p.y * p.y) / (radii.y * radii.y);
    // Radii too short to span the two ends are scaled until they just do: with ends 40 apart and
    // both radii 10, excess is 4 and the radii become 20.
    if (excess > 1) radii *= std::sqrt(excess);
    const float rx2 = radii.x * radii.x;
    const float ry2 = radii.y * radii.y;
    const float share =
        (rx2 * ry2 - rx2 * p.y * p.y - ry2 * p.x * p.x) / (rx2 * p.y * p.y + ry2 * p.x * p.x);
    // Rounding can take share just below 0, which the square root must not see. Two centres fit
    // the ends and radii, and the flags choose between them by the sign.
    const float coefficient = std::sqrt(std::max(0.0f, share)) * (isLarge == isSweep ? -1 : 1);
    const Vec2 c(coefficient * radii.x * p.y / radii.y, -coefficient * radii.y * p.x / radii.x);
    const Vec2 centre =
        Vec2(cosTurn * c.x - sinTurn * c.y, sinTurn * c.x + cosTurn * c.y) + (from + to) * 0.5f;
    const Vec2 u = (p - c) / radii;
    const Vec2 v = (-p - c) / radii;
    const float start = AngleBetween({1, 0}, u);
    float sweep = AngleBetween(u, v);
    // AngleBetween gives the short way round. A quarter turn of pi / 2 without the sweep flag
    // becomes -3 pi / 2, the other way about.
    if (!isSweep && sweep > 0) sweep -= 2 * kPi;
    if (isSweep && sweep < 0) sweep += 2 * kPi;
    Add(std::abs(sweep) * std::max(radii.x, radii.y), [=](float t) {
      // The exact end, free of rounding, is where the next piece starts.
      if (t == 1) return to;
      const float angle = start + sweep * t;
      const Vec2 q = radii * Vec2(std::cos(angle), std::sin(angle));
      return centre + Vec2(cosTurn * q.x - sinTurn * q.y, sinTurn * q.x + cosTurn * q.y);
    });
  }

  StrokeLine Finish() {
    const std::vector<Vec2>& points = line_.points;
    for (const size_t join : joins_) {
      // The start of the path has no incoming step and its end no outgoing one, so neither is a
      // corner.
      if (join == 0 || join + 1 >= points.size()) continue;
      const Vec2 incoming = points[join] - points[join - 1];
      const Vec2 outgoing = points[join + 1] - points[join];
      if (Turn(incoming, outgoing) > kCornerTurn) line_.corners.push_back(join);
    }
    return std::move(line_);
  }

 private:
  StrokeLine line_;
  std::vector<size_t> joins_;
};

/// Reads one command's numbers and draws it. `control` is the last control point, for S and T.
void Draw(char command, PathReader& reader, LineBuilder& line, Vec2 start, Vec2& control) {
  const bool isRelative = std::islower(static_cast<unsigned char>(command));
  const Vec2 origin = isRelative ? line.Current() : Vec2(0);
  const auto point = [&] { return origin + reader.Point(); };
  // The last control point mirrored in the current one: (40, 10) about (50, 0) is (60, -10). After
  // a command other than C, S, Q or T, control is the current point itself, and so is its mirror
  // image.
  const Vec2 reflected = line.Current() * 2.0f - control;
  Vec2 nextControl{0};
  switch (std::toupper(static_cast<unsigned char>(command))) {
    case 'L': line.Line(point()); break;
    case 'H': line.Line({origin.x + reader.Number(), line.Current().y}); break;
    case 'V': line.Line({line.Current().x, origin.y + reader.Number()}); break;
    case 'Z': line.Line(start); break;
    case 'C': {
      // Each control point is read in its own statement, as the order in which arguments are
      // worked out is not fixed.
      const Vec2 c1 = point();
      nextControl = point();
      line.Cubic(c1, nextControl, point());
      break;
    }
    case 'S':
      nextControl = point();
      line.Cubic(reflected, nextControl, point());
      break;
    case 'Q':
      nextControl = point();
      line.Quadratic(nextControl, point());
      break;
    case 'T':
      nextControl = reflected;
      line.Quadratic(reflected, point());
      break;
    case 'A': {
      const Vec2 radii = reader.Point();
      const float turn = reader.Number();
      const bool isLarge = reader.Number() != 0;
      const bool isSweep = reader.Number() != 0;
      line.Arc(radii, turn, isLarge, isSweep, point());
      break;
    }
    default: reader.Fail("a stroke is one line, so it moves only at its start");
  }
  const bool isSmooth = std::string_view("CSQTcsqt").find(command) != std::string_view::npos;
  control = isSmooth ? nextControl : line.Current();
}

/// The point `distance` along the line from `points[from]`, not beyond `points[to]`.
Vec2 PointAlong(const std::vector<Vec2>& points, size_t from, size_t to, float distance) {
  for (size_t i = from; i < to; ++i) {
    const float length = glm::distance(points[i], points[i + 1]);
    if (distance <= length) return Lerp(points[i], points[i + 1], distance / length);
    distance -= length;
  }
  return points[to];
}

float LengthBetween(const std::vector<Vec2>& points, size_t from, size_t to) {
  float length = 0;
  for (size_t i = from; i < to; ++i) length += glm::distance(points[i], points[i + 1]);
  return length;
}

}  // namespace

StrokeLine ReadStrokePath(std::string_view data) {
  PathReader reader(data);
  LineBuilder line;
  char command = reader.NextCommand(0);
  if (command != 'M' && command != 'm') reader.Fail("a stroke starts with M");
  // A small m counts as absolute here, there being no point yet to start from.
  const Vec2 start = reader.Point();
  line.Start(start);
  Vec2 control = start;
  // Pairs after the first belong to the move, as lines.
  for (command = reader.NextCommand(command); command != 0; command = reader.NextCommand(command)) {
    Draw(command, reader, line, start, control);
  }
  return line.Finish();
}

std::vector<Vec2> PlaceMarkers(const StrokeLine& line, float spacing) {
  const std::vector<Vec2>& points = line.points;
  std::vector<size_t> ends = {0};
  ends.insert(ends.end(), line.corners.begin(), line.corners.end());
  ends.push_back(points.size() - 1);
  std::vector<Vec2> markers;
  for (size_t run = 0; run + 1 < ends.size(); ++run) {
    const float length = LengthBetween(points, ends[run], ends[run + 1]);
    // A run has no length when a corner is listed twice, which a piece without length can bring
    // about, or when the path is a single point.
    if (length == 0) continue;
    // The spacing bends to fit the run: 240 units at spacing 100 give 2 gaps of 120. The run's own
    // end is left out, as the next run begins there, and the end of the whole line is added after
    // the loop.
    const int gaps = std::max(1, static_cast<int>(std::lround(length / spacing)));
    for (int i = 0; i < gaps; ++i) {
      markers.push_back(PointAlong(points, ends[run], ends[run + 1], length * i / gaps));
    }
  }
  markers.push_back(points.back());
  return markers;
}

}  // namespace tesslo
