/// A named node of the scene tree, with a place, a rectangle and components.
///
/// Every object is anchored in its parent's rectangle. For objects in the world both rectangles
/// are empty, so the anchored position is simply the local position.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/describe.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tesslo {

class Component;
class Scene;

/// Whether a search also looks at inactive objects.
enum class Search { Active, All };

/// Bit n stands for layer n.
using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xffffffff;

class Object final : public Referable {
 public:
  /// Without a parent the object is a root of the active scene.
  static Object& Create(std::string name, Object* parent = nullptr);
  Object(const Object&) = delete;
  ~Object() override;

  /// A copy of the subtree with its described fields, under the same name. References within the
  /// subtree point into the copy.
  Object& Clone(Object* parent) const;
  /// Runs the subtree's disable and destroy handlers and takes it out of the tree at once. Its
  /// memory lasts to the end of the frame.
  void Destroy();
  void DestroyChildren();
  /// Makes this object a root that scene changes leave alone.
  void KeepAcrossScenes();

  bool IsActive() const { return isActive_; }
  /// Active, and so are all its ancestors.
  bool IsActiveInTree() const { return isActiveInTree_; }
  void SetActive(bool active);
  bool IsIn(LayerMask mask) const { return (mask >> (layer & 31) & 1) != 0; }

  // The tree.

  Scene& OwnScene() const;
  /// None for a root.
  Object* Parent() const;
  /// Goes last among its new siblings and keeps its local values. None makes it a root.
  void SetParent(Object* parent);
  /// The same, but it keeps its world pose and its size.
  void SetParentKeepingWorld(Object* parent);
  /// True for `ancestor` itself too.
  bool IsWithin(const Object& ancestor) const;
  /// "Root/Child/Name".
  std::string Path() const;

  /// Changes while objects come and go; copy it to loop over it while doing so.
  const std::vector<Object*>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  /// Throws when out of range.
  Object& Child(int index) const { return *children_.at(index); }
  int SiblingIndex() const;
  /// Clamped, so a large index means last.
  void SetSiblingIndex(int index);
  /// Follows "Child/Grandchild", through inactive objects too.
  Object* FindChild(std::string_view path) const;
  /// This object and its descendants in tree order.
  std::vector<Object*> Subtree(Search search = Search::Active);

  // Components. T may be a class or an interface; the first match in tree order wins.

  /// `prepare` sets fields before the creation handler runs.
  template <class T>
  T& Add(const std::function<void(T&)>& prepare = {}) {
    auto component = std::make_unique<T>();
    T& added = *component;
    if (prepare) prepare(added);
    Attach(std::move(component));
    return added;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  template <class T>
  T* Get() const {
    for (const auto& component : components_) {
      if (T* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
  }
  /// Throws when there is none.
  template <class T>
  T& Require() const {
    T* match = Get<T>();
    if (!match) ThrowMissing(typeid(T));
    return *match;
  }
  /// Here or in the nearest ancestor.
  template <class T>
  T* FindAbove() const {
    T* match = Get<T>();
    return match || !parent_ ? match : parent_->FindAbove<T>();
  }
  /// Here or in a descendant.
  template <class T>
  T* FindBelow(Search search = Search::Active) const {
    T* match = Get<T>();
    for (auto child = children_.begin(); !match && child != children_.end(); ++child) {
      if ((*child)->Passes(search)) match = (*child)->FindBelow<T>(search);
    }
    return match;
  }
  template <class T>
  std::vector<T*> AllBelow(Search search = Search::Active) {
    std::vector<T*> matches;
    for (const Object* object : Subtree(search)) {
      for (const auto& component : object->components_) {
        if (T* match = dynamic_cast<T*>(component.get())) matches.push_back(match);
      }
    }
    return matches;
  }
  /// What `make` finds in the components, kept until one is added, removed, enabled or disabled.
  /// For what a frame asks of every object, such as the parts that drawing and layout use. The
  /// reference lasts until the components change or another kind is first kept.
  template <class T>
  const T& Kept(T (*make)(const Object&)) const {
    const auto key = reinterpret_cast<void (*)()>(make);
    auto entry = std::ranges::find(kept_, key, &KeptEntry::make);
    if (entry == kept_.end()) entry = kept_.insert(kept_.end(), {.make = key});
    if (!entry->value || entry->revision != componentsRevision_) {
      entry->value = std::make_shared<T>(make(*this));
      entry->revision = componentsRevision_;
    }
    return *static_cast<const T*>(entry->value.get());
  }
  /// Grows whenever any object anywhere is moved in the tree, destroyed, shown or hidden, or gains,
  /// loses, enables or disables a component: what was found by walking the tree holds while it
  /// stays the same.
  static uint64_t TreeRevision() { return treeRevision_; }
  /// Calls the described method of that name on each component that has it. False if none has.
  bool CallComponents(std::string_view method, const Argument& argument = {});

  // The pose within the parent.

  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 position);
  /// Moves it by `offset` within its parent, whatever its anchors.
  void Translate(Vec3 offset) { Change(pose_.position, pose_.position + offset); }
  Quat LocalRotation() const { return pose_.rotation; }
  void SetLocalRotation(Quat rotation) { Change(pose_.rotation, rotation); }
  Vec3 LocalEuler() const { return ToEuler(pose_.rotation); }
  void SetLocalEuler(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
  Vec3 LocalScale() const { return pose_.scale; }
  void SetLocalScale(Vec3 scale) { Change(pose_.scale, scale); }

  // The pose in the world.

  const Mat4& WorldMatrix() const { return Placed().matrix; }
  Vec3 WorldPosition() const { return WorldMatrix()[3]; }
  void SetWorldPosition(Vec3 position);
  Quat WorldRotation() const;
  void SetWorldRotation(Quat rotation);
  /// The product of the scales above; exact unless a stretched ancestor is also turned.
  Vec3 WorldScale() const;
  Vec3 ToWorld(Vec3 localPoint) const { return Apply(WorldMatrix(), localPoint); }
  Vec3 ToLocal(Vec3 worldPoint) const { return Apply(Inverse(WorldMatrix()), worldPoint); }

  // The rectangle. Anchors are fractions of the parent's rectangle, the pivot one of its own.

  Vec2 AnchorMin() const { return pose_.anchorMin; }
  Vec2 AnchorMax() const { return pose_.anchorMax; }
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 Pivot() const { return pose_.pivot; }
  void SetPivot(Vec2 pivot) { Change(pose_.pivot, pivot); }
  /// From the anchors to the pivot.
  Vec2 AnchoredPosition() const { return pose_.position; }
  void SetAnchoredPosition(Vec2 position);
  /// How much larger the rectangle is than the span of its anchors.
  Vec2 SizeDelta() const { return pose_.sizeDelta; }
  void SetSizeDelta(Vec2 delta) { Change(pose_.sizeDelta, delta); }
  Vec2 Size() const { return LocalRect().Size(); }
  void SetSize(Vec2 size);
  /// In the object's own space, whose origin is the pivot.
  const Rect& LocalRect() const { return Placed().rect; }

  std::string name;
  std::string tag;
  /// 0 to 31.
  int layer = 0;

  TESSLO_DESCRIBE(Object, (), name, tag, layer, SetActive, Destroy)

 private:
  friend class Component;
  friend class Scene;
  friend class TreeBuilder;

  struct Pose {
    Vec3 position{0};
    Quat rotation = kNoRotation;
    Vec3 scale{1};
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 sizeDelta{0};
  };
  struct KeptEntry {
    void (*make)() = nullptr;
    std::shared_ptr<const void> value;
    uint32_t revision = 0;
  };
  struct Placement {
    Mat4 matrix{1};
    Rect rect;
    bool isStale = true;
  };

  explicit Object(std::string objectName);

  template <class T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    MarkStale();
  }
  void MarkStale();
  const Placement& Placed() const;
  Rect ParentRect() const;
  Vec2 AnchorPoint() const;

  bool Passes(Search search) const { return isActive_ || search == Search::All; }
  void CollectSubtree(Search search, std::vector<Object*>& objects);
  std::vector<Component*> SubtreeComponents();
  void Attach(std::unique_ptr<Component> component);
  void ComponentsChanged() {
    ++componentsRevision_;
    ++treeRevision_;
  }
  /// Takes no notice of activity; false when the move is refused.
  bool Relink(Object* parent);
  void RefreshActivity();
  void SpreadActivity();
  [[noreturn]] void ThrowMissing(const std::type_info& type) const;

  Object* parent_ = nullptr;
  /// Set only on the hidden object that holds a scene's roots.
  Scene* scene_ = nullptr;
  /// Owned.
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<KeptEntry> kept_;
  uint32_t componentsRevision_ = 0;
  static inline uint64_t treeRevision_ = 0;
  Pose pose_;
  mutable Placement placement_;
  bool isActive_ = true;
  bool isActiveInTree_ = false;
  bool isEnding_ = false;
};

}  // namespace tesslo
