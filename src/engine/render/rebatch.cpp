#include "engine/render/rebatch.h"

namespace tesslo {
namespace {

/// Batches are reordered within runs of at most this many, since each is compared with all the
/// earlier ones of its run.
constexpr size_t kLongestRun = 256;

/// The batches of one state at one depth, which become one.
struct Group {
  Batch batch;
  int depth = 0;
  /// Which group of its run it was made as.
  size_t made = 0;
  /// Into the pass's indices, in drawing order.
  std::vector<IndexRange> spans;
};

bool IsBarrier(const Batch& batch) {
  return batch.kind == Batch::Kind::Mesh || batch.kind == Batch::Kind::ClearDepth;
}

bool SameState(const Batch& a, const Batch& b) {
  return a.kind == b.kind && a.mask == b.mask && a.texture == b.texture;
}

/// What the batch covers, grown by a pixel for soft edges.
Rect AreaOf(const Pass& pass, const Batch& batch) {
  const Vec2 pixel = 2.0f / glm::max(pass.pixelSize, Vec2(1));
  return Rect::Between(batch.low - pixel, batch.high + pixel);
}

/// Gives each batch of the run a depth: above every earlier batch that it overlaps, or level with
/// one of its own state. Batches of one depth never overlap unless they share a state, so the run
/// can be drawn depth by depth, one call for each state and depth.
void Reorder(const Pass& pass, std::span<const Batch> run, std::vector<Group>& groups) {
  static std::vector<Rect> areas;
  static std::vector<int> depths;
  areas.clear();
  depths.clear();
  const size_t firstGroup = groups.size();
  for (const Batch& batch : run) {
    const Rect area = AreaOf(pass, batch);
    int depth = 0;
    for (size_t j = 0; j < areas.size(); ++j) {
      if (areas[j].Overlaps(area)) {
        depth = std::max(depth, depths[j] + (SameState(run[j], batch) ? 0 : 1));
      }
    }
    // It may also go higher, into the lowest group of its state that lies above that.
    auto group = groups.end();
    for (auto one = groups.begin() + firstGroup; one != groups.end(); ++one) {
      if (SameState(one->batch, batch) && one->depth >= depth &&
          (group == groups.end() || one->depth < group->depth)) {
        group = one;
      }
    }
    if (group == groups.end()) {
      group = groups.insert(groups.end(), {batch, depth, groups.size() - firstGroup, {}});
    }
    areas.push_back(area);
    depths.push_back(group->depth);
    group->spans.push_back({batch.firstIndex, batch.indexCount});
    // What a joined batch reaches, for drawing only part of the target.
    group->batch.low = glm::min(group->batch.low, batch.low);
    group->batch.high = glm::max(group->batch.high, batch.high);
    group->batch.isOneToOne = group->batch.isOneToOne && batch.isOneToOne;
  }
  std::sort(groups.begin() + firstGroup, groups.end(), [](const Group& a, const Group& b) {
    return std::tie(a.depth, a.made) < std::tie(b.depth, b.made);
  });
}

}  // namespace

void Rebatch(Pass& pass) {
  static std::vector<Group> groups;
  static std::vector<uint32_t> indices;
  groups.clear();
  const std::span<const Batch> batches = pass.batches;
  for (size_t start = 0; start < batches.size();) {
    if (IsBarrier(batches[start])) {
      groups.push_back({batches[start]});
      ++start;
      continue;
    }
    size_t end = start;
    while (end < batches.size() && end - start < kLongestRun && !IsBarrier(batches[end])) ++end;
    Reorder(pass, batches.subspan(start, end - start), groups);
    start = end;
  }
  // The groups hold textures, which must not outlive the frame.
  const auto release = [] { groups.clear(); };
  if (groups.size() == pass.batches.size()) return release();

  indices.clear();
  pass.batches.clear();
  for (const Group& group : groups) {
    Batch& batch = pass.batches.emplace_back(group.batch);
    if (IsBarrier(batch)) continue;
    batch.firstIndex = uint32_t(indices.size());
    for (const IndexRange& span : group.spans) {
      const auto first = pass.indices.begin() + span.first;
      indices.insert(indices.end(), first, first + span.count);
    }
    batch.indexCount = uint32_t(indices.size()) - batch.firstIndex;
  }
  pass.indices.swap(indices);
  release();
}

}  // namespace tesslo
