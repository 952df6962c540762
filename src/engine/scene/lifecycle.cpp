#include "engine/scene/lifecycle.h"

namespace tesslo {
namespace {

// Walked by index, because handlers create components.
std::vector<Component*> created;
std::vector<std::unique_ptr<Referable>> destroyed;

}  // namespace

void Lifecycle::Enrol(Component& component) { created.push_back(&component); }
void Lifecycle::FreeLater(std::unique_ptr<Referable> one) { destroyed.push_back(std::move(one)); }

void Lifecycle::Start() {
  // A start handler may enable a component that the pass has already gone by.
  for (bool startedAny = true; std::exchange(startedAny, false);) {
    for (size_t i = 0; i < created.size(); ++i) {
      Component& component = *created[i];
      if (!component.isActive_ || component.isStarted_) continue;
      component.isStarted_ = true;
      startedAny = true;
      component.Run(&Component::OnStart);
    }
  }
}

void Lifecycle::RunStarted(void (Component::*handler)()) {
  for (size_t i = 0; i < created.size(); ++i) {
    if (created[i]->isActive_ && created[i]->isStarted_) created[i]->Run(handler);
  }
}

void Lifecycle::RunCreated(void (Component::*handler)()) {
  for (size_t i = 0, count = created.size(); i < count; ++i) {
    if (!created[i]->isEnding_ && created[i]->owner_->IsActiveInTree()) created[i]->Run(handler);
  }
}

void Lifecycle::Update() { RunStarted(&Component::OnUpdate); }
void Lifecycle::LateUpdate() { RunStarted(&Component::OnLateUpdate); }
void Lifecycle::Pause() { RunCreated(&Component::OnPause); }
void Lifecycle::Resume() { RunCreated(&Component::OnResume); }
void Lifecycle::Quit() { RunCreated(&Component::OnQuit); }

void Lifecycle::FreeDestroyed() {
  while (!destroyed.empty()) {
    std::erase_if(created, [](const Component* component) { return component->isEnding_; });
    std::exchange(destroyed, {}).clear();
  }
}

}  // namespace tesslo
