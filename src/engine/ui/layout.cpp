/*
 * Finds out what size objects want and applies it to a tree, one axis at a time. Update walks a
 * list of the objects with a group or a fitter, which is cached per root until the tree's revision
 * changes. Widths are finished before heights, because a grid may count its rows from its width.
 */
#include "engine/ui/layout_groups.h"
#include "engine/ui/ui_parts.h"

#include <unordered_map>

namespace tesslo::Layout {
namespace {

struct Job {
  Object* object;
  LayoutGroup* group;
  SizeFitter* fitter;
};

void CollectJobs(Object& object, std::vector<Job>& jobs) {
  const UiParts parts(object);
  // Parents come before their children, so reading the list backwards visits the leaves first.
  if (parts.layout || parts.fitter) jobs.push_back({&object, parts.layout, parts.fitter});
  for (Object* child : object.Children()) {
    if (child->IsActive()) CollectJobs(*child, jobs);
  }
}

/// The jobs below each object that was laid out since the tree last changed.
std::unordered_map<const Object*, std::vector<Job>> plans;
uint64_t plannedAt = 0;

std::vector<Job> JobsBelow(Object& object) {
  // The plans hold raw pointers, so a changed tree discards all of them.
  if (std::exchange(plannedAt, Object::TreeRevision()) != Object::TreeRevision()) plans.clear();
  const auto [plan, isNew] = plans.try_emplace(&object);
  if (isNew) CollectJobs(object, plan->second);
  return plan->second;
}

void Fit(const Job& job, Axis axis) {
  if (!job.fitter || !(axis == kHorizontal ? job.fitter->horizontal : job.fitter->vertical)) return;
  SetSizeAlong(*job.object, axis, WishOf(*job.object, axis).preferred);
}

}  // namespace

SizeWish WishOf(const Object& object, Axis axis) {
  const UiParts parts(object);
  SizeWish wish;
  if (parts.layout) {
    wish = parts.layout->Wish(axis);
  } else if (parts.graphic) {
    wish.preferred = parts.graphic->PreferredSize(axis);
  }
  if (const LayoutElement* element = parts.element) {
    if (element->minSize[axis] >= 0) wish.min = element->minSize[axis];
    if (element->preferredSize[axis] >= 0) wish.preferred = element->preferredSize[axis];
    if (element->flexibleSize[axis] >= 0) wish.flexible = element->flexibleSize[axis];
  }
  // A minimum of 80 lifts a preferred 50 to 80.
  wish.preferred = std::max(wish.preferred, wish.min);
  return wish;
}

void SetSizeAlong(Object& object, Axis axis, float size) {
  const float span = (object.AnchorMax() - object.AnchorMin())[axis];
  Vec2 delta = object.SizeDelta();
  // The delta is what the anchors do not supply: under a parent of 400, anchors half of it apart
  // leave 50 of a size of 250.
  delta[axis] = size - (object.Parent() ? object.Parent()->Size()[axis] * span : 0);
  object.SetSizeDelta(delta);
}

void Update(Object& object) {
  // A copy, since a job's arrangement may lay out something else.
  const std::vector<Job> jobs = JobsBelow(object);
  for (const Axis axis : {kHorizontal, kVertical}) {
    // From the leaves up first, so that a group finds its fitted children at their final size.
    for (auto job = jobs.rbegin(); job != jobs.rend(); ++job) Fit(*job, axis);
    for (const Job& job : jobs) {
      // A group above may just have resized this object, so it is fitted again before its own
      // children are placed.
      Fit(job, axis);
      if (job.group) job.group->Arrange(axis);
    }
  }
}

}  // namespace tesslo::Layout
