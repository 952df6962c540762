// The lower-case keys of an object: its name, switches and pose.

#include "tools/pack/scenes/object_source.h"

namespace tesslo {
namespace {

// Corners run from 0 to 1, x from left to right and y from bottom to top, as "top-left" at {0, 1}
// shows. An axis whose min and max differ is a stretched one, which is what ApplyMargin looks for.
struct AnchorPreset {
  std::string_view name;
  Vec2 min;
  Vec2 max;
};

constexpr AnchorPreset kAnchorPresets[] = {
    {"center", {0.5, 0.5}, {0.5, 0.5}}, {"left", {0, 0.5}, {0, 0.5}},
    {"right", {1, 0.5}, {1, 0.5}},      {"top", {0.5, 1}, {0.5, 1}},
    {"bottom", {0.5, 0}, {0.5, 0}},     {"top-left", {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}},      {"bottom-left", {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}},   {"stretch", {0, 0}, {1, 1}},
    {"stretch-x", {0, 0.5}, {1, 0.5}},  {"stretch-y", {0.5, 0}, {0.5, 1}},
    {"stretch-top", {0, 1}, {1, 1}},    {"stretch-bottom", {0, 0}, {1, 0}},
    {"stretch-left", {0, 0}, {0, 1}},   {"stretch-right", {1, 0}, {1, 1}},
};

// One number fills both axes. The length is checked here because ReadVec3 would also let three
// numbers through.
Vec2 ReadVec2(const SourceNode& node) {
  if (node.IsScalar()) return Vec2(node.Number());
  if (node.List().size() != 2) node.Fail("expected two numbers");
  return ReadVec3(node, 0);
}

void ApplyAnchor(const SourceNode& node, ObjectSetup& setup) {
  const auto* preset = std::ranges::find(kAnchorPresets, node.Text(), &AnchorPreset::name);
  if (preset == std::end(kAnchorPresets)) node.Fail("unknown anchor " + node.text);
  setup.anchorMin = preset->min;
  setup.anchorMax = preset->max;
}

// The four numbers are left, bottom, right, top. Only stretched axes take a margin, and there it
// replaces both size and position. With {10, 0, 30, 0} and a pivot of 0.5, x gets the size -(10 +
// 30) = -40 and the position 10 - 40 * 0.5 = -10.
void ApplyMargin(const SourceNode& node, ObjectSetup& setup) {
  if (!node.IsScalar() && node.List().size() != 4) node.Fail("expected one or four numbers");
  const auto side = [&](int index) {
    return static_cast<float>((node.IsScalar() ? node : node.children[index]).Number());
  };
  for (const int axis : {0, 1}) {
    if (setup.anchorMin[axis] == setup.anchorMax[axis]) continue;
    setup.size[axis] = -(side(axis) + side(axis + 2));
    setup.position[axis] = side(axis) + setup.size[axis] * setup.pivot[axis];
  }
}

// The range is checked on the 64-bit value, before the cast could cut a large number down to a
// valid layer.
int ReadLayer(const SourceNode& node) {
  if (node.Integer() < 0 || node.Integer() > 31) node.Fail("a layer is 0 to 31");
  return static_cast<int>(node.Integer());
}

}  // namespace

Vec3 ReadVec3(const SourceNode& node, float z) {
  const std::vector<SourceNode>& numbers = node.List();
  if (numbers.size() != 2 && numbers.size() != 3) node.Fail("expected two or three numbers");
  return Vec3(numbers[0].Number(), numbers[1].Number(),
              numbers.size() == 3 ? numbers[2].Number() : z);
}

ObjectSetup ObjectSource::Setup() const {
  properties.AllowOnly({"name", "tag", "layer", "active", "position", "rotation", "scale", "size",
                        "anchor", "anchorMin", "anchorMax", "pivot", "margin"});
  const auto find = [&](std::string_view key) {
    const SourceNode* node = properties.Find(key);
    // A key written without a value counts as absent, so the field keeps the default of a fresh
    // ObjectSetup.
    return node && !node->IsNull() ? node : nullptr;
  };
  ObjectSetup setup{.name = Name()};
  if (const auto* node = find("tag")) setup.tag = node->Text();
  if (const auto* node = find("layer")) setup.layer = ReadLayer(*node);
  if (const auto* node = find("active")) setup.active = node->Boolean();
  if (const auto* node = find("position")) setup.position = ReadVec3(*node, 0);
  if (const auto* node = find("rotation")) {
    setup.rotation = node->IsScalar() ? Vec3(0, 0, node->Number()) : ReadVec3(*node, 0);
  }
  // A missing third number becomes 1 here, not 0, so that {2, 3} does not flatten the object along
  // z.
  if (const auto* node = find("scale")) {
    setup.scale = node->IsScalar() ? Vec3(node->Number()) : ReadVec3(*node, 1);
  }
  if (const auto* node = find("size")) setup.size = ReadVec2(*node);
  // The preset comes first, so that anchorMin or anchorMax can then replace one of its corners.
  if (const auto* node = find("anchor")) ApplyAnchor(*node, setup);
  if (const auto* node = find("anchorMin")) setup.anchorMin = ReadVec2(*node);
  if (const auto* node = find("anchorMax")) setup.anchorMax = ReadVec2(*node);
  if (const auto* node = find("pivot")) setup.pivot = ReadVec2(*node);
  // Needs the final anchors and pivot, so it has to follow them.
  if (const auto* node = find("margin")) ApplyMargin(*node, setup);
  // Added last, because a margin overwrites the position and would lose the shift of a repeated
  // copy.
  setup.position += shift;
  return setup;
}

}  // namespace tesslo
