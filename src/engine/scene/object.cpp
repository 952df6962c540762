/*
 * Keeps the tree of objects consistent while it changes. A move goes through Relink, which only
 * rewires links, and the public setters then call RefreshActivity, which carries activity down the
 * subtree and lets its components run their handlers. Destroy takes a subtree out at once but
 * hands its memory to Lifecycle. Since handlers may change the tree themselves, the walks that run
 * them work on lists copied beforehand.
 */
#include "engine/scene/object.h"

#include "engine/core/classes.h"
#include "engine/core/log.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scenes.h"
#include "engine/scene/tree_builder.h"

namespace tesslo {

Object::Object(std::string objectName) : name(std::move(objectName)) {}

// Children are owned, so freeing an object frees its whole subtree. The parent's list is not
// touched here: Destroy unlinks the object first, or the parent would delete it again.
Object::~Object() {
  for (const Object* child : children_) delete child;
}

Object& Object::Create(std::string name, Object* parent) {
  return TreeBuilder::Plant(std::unique_ptr<Object>(new Object(std::move(name))), parent);
}

Object& Object::Clone(Object* parent) const {
  return TreeBuilder::Plant(TreeBuilder::Copy(*this), parent);
}

void Object::Destroy() {
  if (isEnding_) return;
  // Marked first, so that handlers can neither rescue a part of the subtree nor destroy it twice.
  const std::vector<Object*> objects = Subtree(Search::All);
  for (Object* object : objects) object->isEnding_ = true;
  for (Component* component : SubtreeComponents()) component->End();

  // References are cut only after every component has ended, so that a handler can still reach the
  // rest of the subtree.
  for (Object* object : objects) {
    object->isActiveInTree_ = false;
    object->CutRefs();
    for (const auto& component : object->components_) component->CutRefs();
  }
  if (parent_) std::erase(parent_->children_, this);
  parent_ = nullptr;
  ++treeRevision_;
  // Only the top object is handed over; its descendants are still linked below it and go with it.
  Lifecycle::FreeLater(std::unique_ptr<Object>(this));
}

void Object::DestroyChildren() {
  // Walks a copy, because each Destroy erases its object from children_.
  for (Object* child : std::vector(children_)) child->Destroy();
}

void Object::KeepAcrossScenes() { SetParentKeepingWorld(&Scenes::Kept().Holder()); }

void Object::SetActive(bool active) {
  if (std::exchange(isActive_, active) == active) return;
  ++treeRevision_;
  RefreshActivity();
}

// Compares the stored activity with the one due now, so handlers run only on a real change. An
// active object moved under an inactive parent goes from true to false and spreads it. A scene's
// holder has no parent and keeps the flag its scene gave it.
void Object::RefreshActivity() {
  if (isEnding_ || !parent_) return;
  const bool active = isActive_ && parent_->isActiveInTree_;
  if (std::exchange(isActiveInTree_, active) != active) SpreadActivity();
}

void Object::SpreadActivity() {
  // Parents come before their children in the list, so a parent's flag is final when its
  // children's are worked out. This object's own flag must be set already.
  for (const Object* object : Subtree(Search::All)) {
    for (Object* child : object->children_) {
      child->isActiveInTree_ = child->isActive_ && object->isActiveInTree_;
    }
  }
  const std::vector<Component*> components = SubtreeComponents();
  for (Component* component : components) {
    if (!component->isCreated_ && component->owner_->isActiveInTree_) {
      component->Run(&Component::OnPrepare);
    }
  }
  // Each phase covers the whole subtree before the next begins, so a creation handler finds every
  // due component below prepared.
  for (Component* component : components) component->CreateIfDue();
  for (Component* component : components) component->Settle();
}

Scene& Object::OwnScene() const {
  if (scene_) return *scene_;
  return parent_ ? parent_->OwnScene() : Scenes::Active();
}

// The parent_ of a root is the scene's hidden holder, which callers must not see as a parent.
Object* Object::Parent() const { return parent_ && !parent_->scene_ ? parent_ : nullptr; }

bool Object::Relink(Object* parent) {
  if (!parent) parent = &OwnScene().Holder();
  if (isEnding_ || parent->isEnding_) return false;
  // Such a link would close a loop, and walks up or down the tree would never end.
  if (parent->IsWithin(*this)) {
    Log::Error("{} cannot go under its own descendant {}", Path(), parent->name);
    return false;
  }
  // Erasing first makes a move to the same parent a move to the end: A, B, C becomes B, C, A.
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  parent->children_.push_back(this);
  ++treeRevision_;
  MarkStale();
  return true;
}

void Object::SetParent(Object* parent) {
  if (Relink(parent)) RefreshActivity();
}

void Object::SetParentKeepingWorld(Object* parent) {
  // Read before the move, since all four depend on the old parent.
  const Vec3 position = WorldPosition();
  const Quat rotation = WorldRotation();
  const Vec3 scale = WorldScale();
  const Vec2 size = Size();
  if (!Relink(parent)) return;

  const Vec3 inherited = parent_->WorldScale();
  // A zero axis cannot be divided by, so the local scale then stays. Otherwise a world scale of 2
  // under a parent scaled by 4 becomes 0.5.
  const bool isFlat = inherited.x == 0 || inherited.y == 0 || inherited.z == 0;
  if (!isFlat) SetLocalScale(scale / inherited);
  SetSize(size);
  SetWorldRotation(rotation);
  SetWorldPosition(position);
  RefreshActivity();
}

bool Object::IsWithin(const Object& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

std::string Object::Path() const { return Parent() ? parent_->Path() + '/' + name : name; }

int Object::SiblingIndex() const {
  if (!parent_) return 0;
  return static_cast<int>(std::ranges::find(parent_->children_, this) - parent_->children_.begin());
}

void Object::SetSiblingIndex(int index) {
  if (!parent_) return;
  std::vector<Object*>& siblings = parent_->children_;
  std::erase(siblings, this);
  // The index counts among the other siblings, as this one is already out: moving A to 1 in A, B,
  // C gives B, A, C.
  siblings.insert(siblings.begin() + std::clamp(index, 0, parent_->ChildCount()), this);
  ++treeRevision_;
}

Object* Object::FindChild(std::string_view path) const {
  const size_t slash = path.find('/');
  for (Object* child : children_) {
    if (child->name != path.substr(0, slash)) continue;
    if (slash == std::string_view::npos) return child;
    // Siblings may share a name, so a dead end below one match goes on to the next.
    if (Object* found = child->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::vector<Object*> Object::Subtree(Search search) {
  std::vector<Object*> objects;
  CollectSubtree(search, objects);
  return objects;
}

void Object::CollectSubtree(Search search, std::vector<Object*>& objects) {
  objects.push_back(this);
  for (Object* child : children_) {
    if (child->Passes(search)) child->CollectSubtree(search, objects);
  }
}

std::vector<Component*> Object::SubtreeComponents() { return AllBelow<Component>(Search::All); }

void Object::Attach(std::unique_ptr<Component> component) {
  Component& added = *components_.emplace_back(std::move(component));
  added.owner_ = this;
  ComponentsChanged();
  // On an ending object the component is ended at once, as the pass in Destroy may have gone by
  // already.
  if (!isEnding_) return added.Settle();
  added.End();
  added.CutRefs();
}

bool Object::CallComponents(std::string_view method, const Argument& argument) {
  // A called method may remove components, so each is held by a reference and skipped once it is
  // gone.
  std::vector<Ref<Component>> receivers;
  receivers.reserve(components_.size());
  for (const auto& component : components_) receivers.emplace_back(*component);
  bool answered = false;
  for (const Ref<Component>& receiver : receivers) {
    if (receiver) Guarded(method, [&] { answered |= receiver->Call(method, argument); });
  }
  return answered;
}

void Object::ThrowMissing(const std::type_info& type) const {
  const ClassInfo* info = Classes::Find(type);
  throw std::logic_error(fmt::format("{} has no {}", Path(), info ? info->name : type.name()));
}

}  // namespace tesslo
