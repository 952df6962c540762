// The sample letters of the course, read back from the built content as the game will read them,
// and traced in both passes with a mouse, slowly and fast.
#include <gmock/gmock.h>

#include "app/launch.h"
#include "engine/assets/bundle.h"
#include "engine/render/texture.h"
#include "games/trace/trace_course.h"
#include "games/trace/trace_markers.h"
#include "tests/games/trace/trace_hand.h"
#include "tests/support/engine_test.h"

namespace tesslo {
namespace {

// One letter of the course with the number of markers expected in each of its strokes, in writing
// order.
struct Sample {
  const char* bundle;
  const char* glyph;
  std::vector<size_t> markers;
};

const Sample kSamples[] = {
    {"Trace_1", "1", {6}},     {"Trace_2", "4", {6, 4}},       {"Trace_3", "5", {11, 3}},
    {"Trace_4", "a", {10, 3}}, {"Trace_5", "E", {5, 3, 3, 3}}, {"Trace_6", "i", {4, 1}},
};

/// Units a mouse moves between two events, dragged slowly and dragged fast.
constexpr float kStrides[] = {3, 30};

class SampleLetters : public EngineTest {
 protected:
  // Opens the sample's bundle and turns its point texture into markers. A failed step records the
  // failure and returns no markers, since an ASSERT cannot be used in a function that returns a
  // value; the callers then fail on the counts.
  TraceMarkers Read(const Sample& sample) {
    // Only the file name is in lower case; the asset inside keeps the bundle's own spelling.
    const std::string file =
        ContentFolder() + "/served/Android/" + ToLower(std::string(sample.bundle));
    const std::shared_ptr<Bundle> bundle = Bundle::Open(file);
    EXPECT_TRUE(bundle) << file;
    if (!bundle) return {};
    const auto texture = bundle->Load<Texture>(std::string(sample.bundle) + "/points");
    const Bitmap* pixels = texture->Pixels();
    EXPECT_TRUE(pixels) << "the texture keeps its pixels";
    if (!pixels) return {};
    const auto* bytes = reinterpret_cast<const uint8_t*>(pixels->pixels.data());
    // The reader takes bytes, so the size is the number of pixels times the size of one. The view
    // does not own them, and the texture must outlive this call.
    const PointTextureReading reading = ReadPointTexture(
        {pixels->width, pixels->height, {bytes, pixels->pixels.size() * sizeof(Pixel)}});
    EXPECT_EQ(reading.problem, "");
    int draws = 0;
    // The draws count upwards in turn instead of repeating, because a look is drawn again until it
    // differs from its neighbour; a constant draw might never end. The middle of the texture
    // becomes the origin, so a positive y lies in the upper half.
    return CreatePoint(reading.grid, pixels->width / 2, pixels->height / 2,
                       [&](int min, int max) { return min + draws++ % (max - min); });
  }

  static std::string ToLower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(c));
    return text;
  }
};

std::vector<Vec2> PlacesOf(const std::vector<TraceMarker>& markers) {
  std::vector<Vec2> places;
  places.reserve(markers.size());
  for (const TraceMarker& marker : markers) places.push_back(marker.position);
  return places;
}

TEST_F(SampleLetters, HoldTheirStrokesInWritingOrderWithMarkersAHandSpanApart) {
  for (const Sample& sample : kSamples) {
    const TraceMarkers markers = Read(sample);
    std::vector<size_t> counts;
    for (const auto& stroke : markers.pointDic) {
      // The list can hold empty strokes after the letter's own, and the first of them marks its
      // end.
      if (stroke.empty()) break;
      counts.push_back(stroke.size());
      // Written as i + 1 so that a stroke of one marker, like the dot of the i, has no distance to
      // check.
      for (size_t i = 0; i + 1 < stroke.size(); ++i) {
        const float apart = glm::distance(stroke[i].position, stroke[i + 1].position);
        EXPECT_THAT(apart, testing::AllOf(testing::Ge(60), testing::Le(150)))
            << sample.glyph << " marker " << i;
      }
    }
    EXPECT_EQ(counts, sample.markers) << sample.glyph;
    // Writing starts at the top of the letter.
    EXPECT_GT(markers.GetStartPosition(0).value_or(Vec2(0)).y, 0) << sample.glyph;
  }
}

TEST_F(SampleLetters, CanBeTracedInBothPassesSlowlyAndFast) {
  for (const Sample& sample : kSamples) {
    const TraceMarkers markers = Read(sample);
    for (const float stride : kStrides) {
      // The course takes the index of the last stroke, not their number.
      TraceCourse course(static_cast<int>(sample.markers.size()) - 1);
      TracePen pen;
      pen.ink.Initialize();
      std::vector<std::pair<int, int>> traced;
      // The first stroke is played before any step is asked for. The limit of 12 ends the loop if
      // the course never finishes; the longest sample needs 8 turns, four strokes in two passes.
      for (TraceCourse::Next next = TraceCourse::Next::Stroke;
           next != TraceCourse::Next::Finished && traced.size() < 12; next = course.NextStep()) {
        // The pen must change before the stroke is set up, as this same turn already traces the
        // first stroke of the second pass.
        if (next == TraceCourse::Next::SecondPass) pen.ModeChange(1);
        const std::vector<Vec2> stroke = PlacesOf(markers.pointDic.at(course.index));
        StartStroke(pen, stroke);
        // A failure ends the test at once, since the strokes after it would start from a pen left
        // halfway.
        ASSERT_TRUE(TraceStroke(pen, stroke, stride))
            << sample.glyph << " stroke " << course.index << " pass " << pen.mode << " moving by "
            << stride;
        traced.emplace_back(pen.mode, course.index);
      }
      EXPECT_EQ(traced.size(), 2 * sample.markers.size()) << sample.glyph;
    }
  }
}

}  // namespace
}  // namespace tesslo
