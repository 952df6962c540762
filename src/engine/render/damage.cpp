#include "engine/render/damage.h"

#include <cstring>

#include "engine/render/occlusion.h"

namespace tesslo {
namespace {

/// Each rectangle costs a draw call for every batch that reaches it, and a few larger ones fill
/// little more than many small ones would.
constexpr size_t kMostRects = 8;
/// Before they are joined; past this many, they are taken as the one rectangle around them all.
constexpr size_t kMostRectsToJoin = 64;
/// Past this share of the target, the whole is drawn, which is a little cheaper per pixel.
constexpr double kMostShareOfTarget = 0.6;
/// Where a point may lie behind the eye, a thing may cover any part of the target.
constexpr Vec2 kAnywhereLow{-2};
constexpr Vec2 kAnywhereHigh{2};

/// Something that one draw puts on the target: a triangle of a batch, or a mesh's body or rim.
/// A pixel looks the same in two frames when the same of these reach it, in the same order.
struct Unit {
  enum class Kind : uint8_t { Triangle, Body, Rim, ClearDepth };

  Kind kind = Kind::Triangle;
  uint32_t batch = 0;
  /// A triangle's first index.
  uint32_t first = 0;
};

/// In the order in which the painter draws them: a solid mesh's rim waits until the solid meshes
/// after it are all there.
void UnitsOf(const Pass& pass, std::vector<Unit>& units) {
  units.clear();
  static std::vector<uint32_t> waitingRims;
  waitingRims.clear();
  const auto drawRims = [&] {
    for (const uint32_t batch : waitingRims) units.push_back({Unit::Kind::Rim, batch});
    waitingRims.clear();
  };
  for (uint32_t i = 0; i < pass.batches.size(); ++i) {
    const Batch& batch = pass.batches[i];
    if (batch.kind == Batch::Kind::Mesh) {
      const bool isSolid = IsSolid(pass.meshes[size_t(batch.mesh)], batch.texture);
      if (!isSolid) drawRims();
      units.push_back({Unit::Kind::Body, i});
      isSolid ? waitingRims.push_back(i) : units.push_back({Unit::Kind::Rim, i});
      continue;
    }
    drawRims();
    if (batch.kind == Batch::Kind::ClearDepth) {
      units.push_back({Unit::Kind::ClearDepth, i});
      continue;
    }
    for (uint32_t k = 0; k + 3 <= batch.indexCount; k += 3) {
      units.push_back({Unit::Kind::Triangle, i, batch.firstIndex + k});
    }
  }
  drawRims();
}

/// What the passes share beyond their units, which is drawn the same only when all of it is.
bool SameSetting(const Pass& a, const Pass& b) {
  return a.worldToClip == b.worldToClip && a.pixelSize == b.pixelSize && a.clear == b.clear &&
         a.isCovering == b.isCovering && a.lighting == b.lighting;
}

bool SameLook(const Pass& a, const Batch& x, const Pass& b, const Batch& y) {
  if (x.kind != y.kind || x.texture != y.texture || x.isOneToOne != y.isOneToOne) return false;
  if ((x.mask == Batch::kNone) != (y.mask == Batch::kNone)) return false;
  return x.mask == Batch::kNone || a.masks[size_t(x.mask)] == b.masks[size_t(y.mask)];
}

const PassVertex& Corner(const Pass& pass, const Unit& unit, uint32_t k) {
  return pass.vertices[pass.indices[unit.first + k]];
}

bool Same(const Pass& a, const Unit& u, const Pass& b, const Unit& v) {
  if (u.kind != v.kind) return false;
  const Batch& x = a.batches[u.batch];
  const Batch& y = b.batches[v.batch];
  switch (u.kind) {
    case Unit::Kind::Triangle:
      if (!SameLook(a, x, b, y)) return false;
      for (uint32_t k = 0; k < 3; ++k) {
        if (std::memcmp(&Corner(a, u, k), &Corner(b, v, k), sizeof(PassVertex)) != 0) return false;
      }
      return true;
    case Unit::Kind::Body:
    case Unit::Kind::Rim:
      return x.texture == y.texture && a.meshes[size_t(x.mesh)] == b.meshes[size_t(y.mesh)];
    case Unit::Kind::ClearDepth: return true;
  }
  return false;
}

/// Collects the areas of what differs, in pixels, joining each with the last where they overlap,
/// as the two triangles of a quad do.
class Areas {
 public:
  explicit Areas(glm::ivec2 size) : size_(size) {}

  void Add(Vec2 low, Vec2 high) {
    const PixelRect rect = PixelsOf(low, high, size_);
    if (rect.Area() == 0) return;
    around_ = rects_.empty() ? rect : around_.JoinedWith(rect);
    if (!rects_.empty() && rects_.back().Overlaps(rect)) {
      rects_.back() = rects_.back().JoinedWith(rect);
    } else {
      rects_.push_back(rect);
    }
  }
  /// Already so many, over so much of the target, that it will be drawn whole: see Join.
  bool MakeWhole() const {
    return rects_.size() > kMostRectsToJoin &&
           double(around_.Area()) > kMostShareOfTarget * double(PixelRect::Whole(size_).Area());
  }
  void Add(const Pass& pass, const Unit& unit) {
    if (unit.kind == Unit::Kind::Triangle) return AddTriangle(pass, unit);
    if (unit.kind == Unit::Kind::ClearDepth) return AddEveryMesh(pass);
    const auto reach = ReachOf(pass, pass.meshes[size_t(pass.batches[unit.batch].mesh)]);
    reach ? Add(reach->first, reach->second) : Add(kAnywhereLow, kAnywhereHigh);
  }
  std::vector<PixelRect> Take() { return std::move(rects_); }

 private:
  void AddTriangle(const Pass& pass, const Unit& unit) {
    Vec2 low{std::numeric_limits<float>::max()};
    Vec2 high{std::numeric_limits<float>::lowest()};
    for (uint32_t k = 0; k < 3; ++k) {
      const Vec4& at = Corner(pass, unit, k).position;
      if (!(at.w > 0)) return Add(kAnywhereLow, kAnywhereHigh);
      low = glm::min(low, Vec2(at) / at.w);
      high = glm::max(high, Vec2(at) / at.w);
    }
    Add(low, high);
  }
  /// Clearing the depth matters only where meshes have drawn.
  void AddEveryMesh(const Pass& pass) {
    for (const Batch& batch : pass.batches) {
      if (batch.kind != Batch::Kind::Mesh) continue;
      const auto reach = ReachOf(pass, pass.meshes[size_t(batch.mesh)]);
      reach ? Add(reach->first, reach->second) : Add(kAnywhereLow, kAnywhereHigh);
    }
  }

  glm::ivec2 size_;
  std::vector<PixelRect> rects_;
  PixelRect around_;
};

/// Pairs the units of two frames of a pass where they are the same. What is left on either side
/// is drawn anew; any pairing in order is exact, so this keeps to a cheap one: the same start and
/// end, and between them unit for unit where both have as many.
void Compare(const Pass& before, const Pass& after, Areas& areas) {
  // Only so that their memory lasts from frame to frame.
  static std::vector<Unit> old;
  static std::vector<Unit> now;
  UnitsOf(before, old);
  UnitsOf(after, now);
  size_t start = 0;
  while (start < old.size() && start < now.size() && Same(before, old[start], after, now[start])) {
    ++start;
  }
  size_t oldEnd = old.size();
  size_t newEnd = now.size();
  while (oldEnd > start && newEnd > start &&
         Same(before, old[oldEnd - 1], after, now[newEnd - 1])) {
    --oldEnd;
    --newEnd;
  }
  const bool pairs = oldEnd - start == newEnd - start;
  for (size_t i = start; i < oldEnd && !areas.MakeWhole(); ++i) {
    if (pairs && Same(before, old[i], after, now[i])) continue;
    areas.Add(before, old[i]);
  }
  for (size_t i = start; i < newEnd && !areas.MakeWhole(); ++i) {
    if (pairs && Same(before, old[i], after, now[i])) continue;
    areas.Add(after, now[i]);
  }
}

/// Joins the rectangles until none overlaps another and there are few enough.
void Join(std::vector<PixelRect>& rects) {
  if (rects.size() > kMostRectsToJoin) {
    for (size_t i = 1; i < rects.size(); ++i) rects[0] = rects[0].JoinedWith(rects[i]);
    rects.resize(1);
  }
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < rects.size() && !joined; ++i) {
      for (size_t k = i + 1; k < rects.size() && !joined; ++k) {
        if (!rects[i].Overlaps(rects[k])) continue;
        rects[i] = rects[i].JoinedWith(rects[k]);
        rects.erase(rects.begin() + ptrdiff_t(k));
        joined = true;
      }
    }
    if (joined || rects.size() <= kMostRects) continue;
    // The two that grow the least when joined.
    size_t first = 0;
    size_t second = 1;
    int64_t leastGrowth = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < rects.size(); ++i) {
      for (size_t k = i + 1; k < rects.size(); ++k) {
        const int64_t growth =
            rects[i].JoinedWith(rects[k]).Area() - rects[i].Area() - rects[k].Area();
        if (growth < leastGrowth) std::tie(first, second, leastGrowth) = std::tuple(i, k, growth);
      }
    }
    rects[first] = rects[first].JoinedWith(rects[second]);
    rects.erase(rects.begin() + ptrdiff_t(second));
    joined = true;
  }
}

}  // namespace

bool PixelRect::Overlaps(const PixelRect& other) const {
  return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
         other.y < y + height;
}

PixelRect PixelRect::JoinedWith(const PixelRect& other) const {
  const int left = std::min(x, other.x);
  const int bottom = std::min(y, other.y);
  const int right = std::max(x + width, other.x + other.width);
  const int top = std::max(y + height, other.y + other.height);
  return {left, bottom, right - left, top - bottom};
}

PixelRect PixelsOf(Vec2 low, Vec2 high, glm::ivec2 size) {
  if (!std::isfinite(low.x + low.y + high.x + high.y)) return PixelRect::Whole(size);
  const Vec2 scale = Vec2(size) * 0.5f;
  const Vec2 from = glm::floor((glm::clamp(low, -1.0f, 1.0f) + 1.0f) * scale) - 1.0f;
  const Vec2 to = glm::ceil((glm::clamp(high, -1.0f, 1.0f) + 1.0f) * scale) + 1.0f;
  const glm::ivec2 first = glm::clamp(glm::ivec2(from), glm::ivec2(0), size);
  const glm::ivec2 last = glm::clamp(glm::ivec2(to), glm::ivec2(0), size);
  if (last.x <= first.x || last.y <= first.y) return {};
  return {first.x, first.y, last.x - first.x, last.y - first.y};
}

std::vector<PixelRect> FindDamage(std::span<const Pass> before, std::span<const Pass> after,
                                  glm::ivec2 size) {
  const std::vector<PixelRect> whole{PixelRect::Whole(size)};
  if (before.size() != after.size()) return whole;
  Areas areas(size);
  for (size_t i = 0; i < before.size(); ++i) {
    if (!SameSetting(before[i], after[i])) return whole;
    Compare(before[i], after[i], areas);
    if (areas.MakeWhole()) return whole;
  }
  std::vector<PixelRect> rects = areas.Take();
  Join(rects);
  int64_t area = 0;
  for (const PixelRect& rect : rects) area += rect.Area();
  if (double(area) > kMostShareOfTarget * double(whole[0].Area())) return whole;
  return rects;
}

}  // namespace tesslo
