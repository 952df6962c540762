#include "engine/scene/lifecycle.h"

namespace tesslo {
namespace {

// Walked by index, because handlers create components.
std::vector<Component*> created;
/// Those of them that have not started yet, in the same order, so that a frame looks at no other.
std::vector<Component*> unstarted;
/// Those of them that may still handle these phases.
std::vector<Component*> updating;
std::vector<Component*> lateUpdating;
std::vector<std::unique_ptr<Referable>> destroyed;

}  // namespace

void Lifecycle::Enrol(Component& component) {
  created.push_back(&component);
  unstarted.push_back(&component);
  updating.push_back(&component);
  lateUpdating.push_back(&component);
}
void Lifecycle::FreeLater(std::unique_ptr<Referable> one) { destroyed.push_back(std::move(one)); }

void Lifecycle::Start() {
  // A start handler may enable a component that the pass has already gone by.
  for (bool startedAny = true; std::exchange(startedAny, false);) {
    for (size_t i = 0; i < unstarted.size(); ++i) {
      Component& component = *unstarted[i];
      if (!component.isActive_ || component.isStarted_) continue;
      component.isStarted_ = true;
      startedAny = true;
      component.Run(&Component::OnStart);
    }
  }
  std::erase_if(unstarted, [](const Component* one) { return one->isStarted_; });
}

void Lifecycle::RunStarted(std::vector<Component*>& components, void (Component::*handler)(),
                           uint8_t bit) {
  const auto isLeftOut = [bit](const Component* one) {
    return one->isEnding_ || !(one->handlesFrames_ & bit);
  };
  bool leavesOut = false;
  for (size_t i = 0; i < components.size(); ++i) {
    Component& component = *components[i];
    if (component.isActive_ && component.isStarted_ && !isLeftOut(&component)) {
      component.Run(handler);
    }
    leavesOut |= isLeftOut(&component);
  }
  if (leavesOut) std::erase_if(components, isLeftOut);
}

void Lifecycle::RunCreated(void (Component::*handler)()) {
  for (size_t i = 0, count = created.size(); i < count; ++i) {
    if (!created[i]->isEnding_ && created[i]->owner_->IsActiveInTree()) created[i]->Run(handler);
  }
}

void Lifecycle::Update() { RunStarted(updating, &Component::OnUpdate, Component::kHandlesUpdate); }
void Lifecycle::LateUpdate() {
  RunStarted(lateUpdating, &Component::OnLateUpdate, Component::kHandlesLateUpdate);
}
void Lifecycle::Pause() { RunCreated(&Component::OnPause); }
void Lifecycle::Resume() { RunCreated(&Component::OnResume); }
void Lifecycle::Quit() { RunCreated(&Component::OnQuit); }

void Lifecycle::FreeDestroyed() {
  while (!destroyed.empty()) {
    const auto isEnding = [](const Component* component) { return component->isEnding_; };
    for (auto* list : {&created, &unstarted, &updating, &lateUpdating})
      std::erase_if(*list, isEnding);
    std::exchange(destroyed, {}).clear();
  }
}

}  // namespace tesslo
