/*
 * Turns a drag into text coordinates: a task stores the pointer's position, already in canvas
 * units, every 0.2 seconds until the line is fetched, and only then are the numbers formatted.
 */
#include "learning/datacollection/line_data_collection.h"

#include <fmt/core.h>

#include <cmath>

#include "engine/input/input.h"
#include "engine/scene/screen.h"

namespace tesslo {
namespace {

constexpr float kSecondsBetweenSamples = 0.2f;
constexpr size_t kDigitsInGroup = 3;

}  // namespace

void LineDataCollection::StartDataCollection() {
  samplingTask_.Stop();
  posList_.clear();
  samplingTask_ = StartTask(Sample());
}

Task LineDataCollection::Sample() {
  while (true) {
    posList_.push_back(ChangePos(Input::PointerPosition()));
    co_await Seconds(kSecondsBetweenSamples);
  }
}

std::vector<PosData> LineDataCollection::GetLineData() {
  samplingTask_.Stop();
  std::vector<PosData> line;
  line.reserve(posList_.size());
  for (const Vec2 pos : posList_) line.push_back({GetDecimalPoint(pos.x), GetDecimalPoint(pos.y)});
  return line;
}

std::string LineDataCollection::GetDecimalPoint(float value) {
  std::string text = fmt::format("{:.2f}", std::abs(value));
  // Works leftwards from the dot. In "1234567.00" the dot is at 7, so commas go in at 4 and then
  // at 1, where the loop ends: "1,234,567.00".
  for (size_t end = text.find('.'); end != text.npos && end > kDigitsInGroup;) {
    end -= kDigitsInGroup;
    text.insert(end, ",");
  }
  // A value such as -0.001 rounds to "0.00" and gets no minus sign.
  return value < 0 && text != "0.00" ? "-" + text : text;
}

Vec2 LineDataCollection::ChangePos(Vec2 pos) const {
  const Vec2 middle(Screen::Width() / 2, Screen::Height() / 2);
  const Vec2 canvas =
      canvasRect ? canvasRect->Size() : Vec2(Screen::kDesignWidth, Screen::kDesignHeight);
  // With a screen 1000 wide and a canvas 500 wide, x = 750 gives (750 - 500) / 1000 * 500 = 125.
  return (pos - middle) / Screen::Size() * canvas;
}

}  // namespace tesslo
