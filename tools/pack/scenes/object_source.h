/// The objects of a file once its templates, variables and repeats have been spelled out.
#pragma once

#include "engine/scene/tree_builder.h"
#include "tools/pack/scenes/scene_compiler.h"

namespace tesslo {

struct ObjectSource {
  const std::string& Name() const;
  /// The object's own keys, checked and turned into a pose.
  ObjectSetup Setup() const;

  /// A map of the lower-case keys.
  SourceNode properties;
  /// A map from "Class" or "Class#2" to the component's fields.
  SourceNode components;
  std::vector<ObjectSource> children;
  /// How far a repeat moves this copy.
  Vec3 shift{0};
};

/// An unnamed object whose children are the scene's roots.
ObjectSource ExpandScene(const SourceNode& source, const SourceCatalogue& catalogue);
ObjectSource ExpandTemplate(const SourceNode& source, const std::string& name,
                            const SourceCatalogue& catalogue);

/// A list of two or three numbers; the third defaults to `z`.
Vec3 ReadVec3(const SourceNode& node, float z);

}  // namespace tesslo
