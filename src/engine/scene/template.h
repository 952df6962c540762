/// A tree of objects, compiled from a `*.template.yaml` file, that can be made any number of times.
#pragma once

#include "engine/assets/asset.h"
#include "engine/scene/object.h"

namespace tesslo {

struct TreeDescription;

class Template : public Asset {
 public:
  static constexpr std::string_view kAssetType = "Template";
  /// A scene file is stored as a template whose root's children are the scene's roots.
  static constexpr std::string_view kSceneType = "Scene";

  static std::shared_ptr<Asset> Decode(std::string bytes);

  /// The creation and enable handlers run inside this call, after `prepare` has seen the tree.
  /// Throws when the file does not fit the classes it names.
  Object& Instantiate(Object* parent = nullptr,
                      const std::function<void(Object&)>& prepare = {}) const;
  /// The tree as the file describes it, to be read and never changed: built on first use, in no
  /// scene, and no handler of it ever runs. Throws as Instantiate does.
  Object& Prototype() const;

 private:
  friend class TreeBuilder;
  std::shared_ptr<const TreeDescription> tree_;
  mutable std::unique_ptr<Object> prototype_;
};

}  // namespace tesslo
