/*
 * Turns a compiled document into a checked, flat list of nodes, and turns that list or a live
 * object into a tree that stands in no scene yet. Decode fills the list once. Build and Copy then
 * work in two passes, first making the objects and components and afterwards filling their fields,
 * since a field may refer to something that comes later in the tree. Plant links the finished tree
 * to its parent.
 */
#include "engine/scene/tree_builder.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/assets/document.h"
#include "engine/core/classes.h"
#include "engine/core/log.h"
#include "engine/scene/component.h"

namespace tesslo {

/// A compiled file is a list of objects in tree order:
/// {"parent": index, "setup": ObjectSetup, "components": [{"class", "enabled", "fields"}]}.
/// A reference is [object index] or [object index, component index].
struct TreeDescription {
  // The fields stay as JSON, because they are read anew into each component that Build makes from
  // this part.
  struct Part {
    const ClassInfo* info;
    bool enabled;
    Json fields;
  };
  struct Node {
    // An index into `nodes`. The first node's value must be present, but it is not used.
    size_t parent;
    ObjectSetup setup;
    std::vector<Part> components;
  };
  std::vector<Node> nodes;
};

namespace {

// Resolves references by position, so `objects_` must be in node order and outlive the linker. An
// index out of range throws, which Build reports as damage.
class TreeLinker : public NeedsLinker {
 public:
  TreeLinker(const Template& source, const std::vector<Object*>& objects)
      : NeedsLinker(source.needs), objects_(objects) {}

  RefBase Reference(const Json& json) override {
    const Object* object = objects_.at(json.at(0).get<size_t>());
    if (json.size() == 1) return RefBase(object);
    return RefBase(object->Components().at(json.at(1).get<size_t>()).get());
  }

 private:
  const std::vector<Object*>& objects_;
};

// Moves the fields out of `json`. Classes without a create function are refused here, so Build
// calls it without a check.
TreeDescription::Part ReadPart(Json& json) {
  const auto name = json.at("class").get<std::string>();
  const ClassInfo* info = Classes::Find(name);
  if (!info || !info->create) throw std::runtime_error("the component " + name + " is unknown");
  return {info, json.at("enabled").get<bool>(), std::move(json.at("fields"))};
}

}  // namespace

// NOLINTNEXTLINE(performance-unnecessary-value-param): every Decoder takes its bytes so.
std::shared_ptr<Asset> Template::Decode(std::string bytes) {
  auto tree = std::make_shared<TreeDescription>();
  for (Json& json : DecodeDocument(bytes)) {
    TreeDescription::Node node{json.at("parent").get<size_t>()};
    // Build indexes its objects by parent without a check and relies on this. When two nodes have
    // been read, the third may name parent 0 or 1, but not 2, which is itself.
    if (!tree->nodes.empty() && node.parent >= tree->nodes.size()) {
      throw std::runtime_error("an object comes before its parent");
    }
    ReadValue(json.at("setup"), TypeOf<ObjectSetup>(), &node.setup);
    for (Json& part : json.at("components")) node.components.push_back(ReadPart(part));
    tree->nodes.push_back(std::move(node));
  }
  if (tree->nodes.empty()) throw std::runtime_error("it holds no object");
  auto result = std::make_shared<Template>();
  result->tree_ = std::move(tree);
  return result;
}

Object& Template::Instantiate(Object* parent, const std::function<void(Object&)>& prepare) const {
  std::unique_ptr<Object> root = TreeBuilder::Build(*this);
  if (prepare) prepare(*root);
  return TreeBuilder::Plant(std::move(root), parent);
}

Object& Template::Prototype() const {
  // A build that throws leaves `prototype_` empty, so the next call tries again.
  if (!prototype_) prototype_ = TreeBuilder::Build(*this);
  return *prototype_;
}

std::unique_ptr<Object> TreeBuilder::MakeObject(const ObjectSetup& setup) {
  std::unique_ptr<Object> object(new Object(setup.name));
  object->tag = setup.tag;
  object->layer = setup.layer;
  object->isActive_ = setup.active;
  object->pose_ = {setup.position,  FromEuler(setup.rotation), setup.scale,
                   setup.anchorMin, setup.anchorMax,           setup.pivot,
                   setup.size};
  return object;
}

// Sets both sides of the link. The list holds plain pointers, so the child leaves its unique_ptr
// here.
Object& TreeBuilder::Adopt(Object& parent, std::unique_ptr<Object> child) {
  child->parent_ = &parent;
  return *parent.children_.emplace_back(child.release());
}

// The type is tested before the release, so that on a mismatch `made` still frees the object. The
// enabled state is set before Attach, which thus meets its final value.
void TreeBuilder::AddComponent(Object& owner, std::unique_ptr<Referable> made, bool enabled) {
  if (!dynamic_cast<Component*>(made.get())) throw std::runtime_error("a class is no component");
  std::unique_ptr<Component> component(static_cast<Component*>(made.release()));
  component->isEnabled_ = enabled;
  owner.Attach(std::move(component));
}

// The try block spans the whole function, so a failure in either pass is reported with the file's
// path.
std::unique_ptr<Object> TreeBuilder::Build(const Template& source) try {
  const std::vector<TreeDescription::Node>& nodes = source.tree_->nodes;
  std::unique_ptr<Object> root = MakeObject(nodes.front().setup);
  std::vector<Object*> objects;
  for (const auto& node : nodes) {
    Object& object = objects.empty() ? *root : Adopt(*objects[node.parent], MakeObject(node.setup));
    for (const auto& part : node.components) {
      AddComponent(object, part.info->create(), part.enabled);
    }
    objects.push_back(&object);
  }

  TreeLinker linker(source, objects);
  for (size_t i = 0; i < nodes.size(); ++i) {
    for (size_t k = 0; k < nodes[i].components.size(); ++k) {
      const TreeDescription::Part& part = nodes[i].components[k];
      // A dynamic_cast to void* gives the start of the most derived object, whichever base the
      // pointer is typed as.
      void* fields = dynamic_cast<void*>(objects[i]->components_[k].get());
      ReadValue(part.fields, *part.info->members, fields, &linker);
    }
  }
  return root;
} catch (const std::exception& error) {
  throw std::runtime_error(fmt::format("{} is damaged: {}", source.resourcePath, error.what()));
}

// Lists each original beside its copy, because positions cannot be relied on to match them: a
// component that cannot be created is logged and skipped, which shifts those after it.
std::unique_ptr<Object> TreeBuilder::CopyShape(
    const Object& original, std::vector<std::pair<const Referable*, Referable*>>& copies) {
  std::unique_ptr<Object> copy(new Object(original.name));
  copy->isActive_ = original.isActive_;
  copy->pose_ = original.pose_;
  copies.emplace_back(&original, copy.get());
  for (const auto& component : original.components_) {
    const ClassInfo* info = Classes::Of(*component);
    if (!info || !info->create) {
      Log::Error("{} is not registered and cannot be copied", component->ClassName());
      continue;
    }
    AddComponent(*copy, info->create(), component->isEnabled_);
    copies.emplace_back(component.get(), copy->components_.back().get());
  }
  for (const Object* child : original.children_) Adopt(*copy, CopyShape(*child, copies));
  return copy;
}

std::unique_ptr<Object> TreeBuilder::Copy(const Object& original) {
  std::vector<std::pair<const Referable*, Referable*>> copies;
  std::unique_ptr<Object> root = CopyShape(original, copies);
  const std::unordered_map<const Referable*, Referable*> copyOf(copies.begin(), copies.end());
  // A reference into the copied tree is turned to the matching copy. One that is null, points
  // outside the tree or names a skipped component is kept as it is.
  const auto remap = [&](const RefBase& reference) {
    const auto found = copyOf.find(reference.Target());
    return found == copyOf.end() ? reference : RefBase(found->second);
  };
  for (const auto& [from, to] : copies) {
    CopyValue(*Classes::Of(*from)->members, dynamic_cast<const void*>(from),
              dynamic_cast<void*>(to), remap);
  }
  return root;
}

// The unique_ptr lets go first, since in both outcomes the tree is no longer its to free: it is
// either linked or told to destroy itself.
Object& TreeBuilder::Plant(std::unique_ptr<Object> root, Object* parent) {
  Object& planted = *root.release();
  if (planted.Relink(parent)) {
    planted.RefreshActivity();
  } else {
    planted.Destroy();  // Its parent is being destroyed, and it shares that fate.
  }
  return planted;
}

}  // namespace tesslo
