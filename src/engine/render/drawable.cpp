#include "engine/render/drawable.h"

#include <mutex>

namespace tesslo {
namespace {

std::vector<Drawable*> drawables;
/// The content build makes components on several threads to check their classes.
std::mutex enrolment;

}  // namespace

// Enrolled for life, so that subclasses keep OnEnable and OnDisable to themselves.
Drawable::Drawable() {
  const std::lock_guard lock(enrolment);
  drawables.push_back(this);
}

Drawable::~Drawable() {
  const std::lock_guard lock(enrolment);
  drawables.erase(std::ranges::find(drawables, this));
}

const std::vector<Drawable*>& Drawable::All() { return drawables; }

}  // namespace tesslo
