/*
 * Reads a tree of layers from YAML and works out a layer's values at a given time. Each property
 * has a track of keys that begins at time 0 with the value written on the layer, or else a preset,
 * and the timed keys are appended to it. ValueAt relies on that first key and on the keys' time
 * order, and reading ensures both.
 */
#include "tools/pack/video/video_layer.h"

#include "tools/pack/common/settings.h"

namespace tesslo {
namespace {

struct PropertyInfo {
  std::string_view name;
  float preset;
};
// Must stay in the order of VideoLayer::Property, which serves as the index.
constexpr PropertyInfo kProperties[VideoLayer::PropertyCount] = {
    {"position", 0}, {"scale", 1}, {"rotation", 0}, {"alpha", 1}};

// A single number counts for both axes, so a scale of 2 means 2 by 2. Rotation and alpha use the x
// part.
Vec2 ReadPair(const SourceNode& node) {
  if (!node.IsList()) return Vec2(static_cast<float>(node.Number()));
  if (node.children.size() != 2) node.Fail("expected 2 numbers");
  return {node.children[0].Number(), node.children[1].Number()};
}

/// Gives the time of the last key.
double ReadKeys(const SourceNode& keys, VideoLayer& layer) {
  double previous = -1;
  for (const SourceNode& key : keys.Members()) {
    key.AllowOnly({"position", "scale", "rotation", "alpha", "ease"});
    VideoLayer::Key read{NumberWithin(key.Scalar("", key.key), 0, kLongestVideoSeconds)};
    // The key's name is its time. Equal times fail too, since ValueAt divides by the gap between
    // two keys.
    if (std::exchange(previous, read.time) >= read.time) key.Fail("keys go in time order");
    if (const SourceNode* ease = key.Find("ease")) {
      const std::span<const EnumEntry> eases = EnumEntries(Ease{});
      read.ease = static_cast<Ease>(Choose(eases, ease->Text(), *ease).value);
    }
    for (int property = 0; property < VideoLayer::PropertyCount; ++property) {
      const SourceNode* value = key.Find(kProperties[property].name);
      // A key that leaves a property out adds nothing to its track, so the value runs on between
      // the keys that do name it.
      if (!value) continue;
      read.value = ReadPair(*value);
      layer.keys[property].push_back(read);
    }
  }
  return std::max(previous, 0.0);
}

}  // namespace

VideoLayer VideoLayer::Read(const SourceNode& node, const SourceFile& file, const PictureSet& set) {
  node.AllowOnly({"picture", "size", "pivot", "position", "scale", "rotation", "alpha", "start",
                  "end", "keys", "loop", "layers"});
  VideoLayer layer{.start = NumberOr(node, "start", 0, 0, kLongestVideoSeconds),
                   .end = NumberOr(node, "end", kLongestVideoSeconds, 0, kLongestVideoSeconds)};
  if (const SourceNode* picture = node.Find("picture")) {
    layer.drawing = ReadLinkedDrawing(picture->Text(), {&file, picture->line}, set);
    if (const SourceNode* size = node.Find("size")) layer.drawing->size = ReadPair(*size);
    if (const SourceNode* pivot = node.Find("pivot")) layer.drawing->pivot = ReadPair(*pivot);
  }
  for (int property = 0; property < PropertyCount; ++property) {
    const SourceNode* value = node.Find(kProperties[property].name);
    layer.keys[property] = {{0, value ? ReadPair(*value) : Vec2(kProperties[property].preset)}};
  }
  const SourceNode* keys = node.Find("keys");
  const double lastKey = keys ? ReadKeys(*keys, layer) : 0;
  // Without keys the period is 0, which ValueAt takes as no loop.
  if (BooleanOr(node, "loop", false)) layer.period = lastKey;
  for (const SourceNode& child : ListOr(node, "layers")) {
    layer.layers.push_back(Read(child, file, set));
  }
  return layer;
}

Vec2 VideoLayer::ValueAt(Property property, double time) const {
  // A period of 2 turns 5 into 1 and 2 into 0, so a loop has no jump if its last key repeats the
  // value at 0.
  if (period > 0) time = std::fmod(time, period);
  const std::vector<Key>& track = keys[property];
  // Finds the first later key. With keys at 0 and 2, a time of 0.5 gives a progress of 0.25, which
  // the later key's ease then shapes. After the last key its value stays.
  const auto next = std::ranges::upper_bound(track, time, {}, &Key::time);
  const Key& from = *std::prev(next);
  if (next == track.end()) return from.value;
  const auto progress = static_cast<float>((time - from.time) / (next->time - from.time));
  return LerpUnclamped(from.value, next->value, Eased(next->ease, progress));
}

float VideoLayer::LargestScale() const {
  float largest = 0;
  // A mirrored layer has a negative scale, hence the absolute values.
  for (const Key& key : keys[Scale]) {
    largest = std::max({largest, std::abs(key.value.x), std::abs(key.value.y)});
  }
  return largest;
}

}  // namespace tesslo
